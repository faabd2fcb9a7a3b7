/*
 * Checks the tipping-bucket reset settings and the internal-sensor test commands, each test on a
 * fresh SensorRulesFixture whose argument selects the code level. RefreshTippingBucketSetup builds
 * the view from the config and also writes the shown reset entry back into ResetInterval, while
 * leaving the stored days, hour and roll-over as they were read. The Choose and Set calls change
 * the config directly, keeping numbers within the field limits, while a refresh shows out-of-range
 * values unchanged. The command builders are free functions that return the text to send, or
 * nullopt when there is nothing to test.
 */
#include "editor/TippingBucketRules.h"
#include "SensorRulesFixture.h"
#include "editor/InternalSensorTests.h"
#include "editor/SensorGridTexts.h"

#include <gtest/gtest.h>

using namespace tavin;
using tavin::test::SensorRulesFixture;

namespace {

TEST(TippingBucketRules, ResetListAndNumberField) {
    struct Case {
        int code;
        const char* stored;
        int days;
        int hour;
        const char* shown;
        bool numberShown;
        int value;
        const char* label;
    };
    // Each row traces a stored interval to its shown entry. Matching is case-blind ("annually"
    // shows "Annually"). "0" and the unknown "Weekly" fall back to "None", as does "Daily" at code
    // 130. Only Daily (the hour) and Days (the day count) show the number field.
    const Case cases[] = {
        {153, "Annually", 0, 0, "Annually", false, 0, ""},
        {153, "annually", 0, 0, "Annually", false, 0, ""},
        {153, "0", 0, 0, "None", false, 0, ""},
        {153, "Weekly", 0, 0, "None", false, 0, ""},
        {153, "Daily", 0, 5, "Daily", true, 5, texts::kTBDailyLabel},
        {130, "Daily", 0, 5, "None", false, 0, ""}, // not offered before 1.53
        {130, "Days", 7, 0, "Days", true, 7, texts::kTBDaysLabel},
        // Out of the field's limits, as read: shown and kept as it is.
        {130, "Days", 0, 0, "Days", true, 0, texts::kTBDaysLabel},
        {130, "Days", 500, 0, "Days", true, 500, texts::kTBDaysLabel},
        {153, "Daily", 0, 30, "Daily", true, 30, texts::kTBDailyLabel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " " << c.stored);
        SensorRulesFixture f(c.code);
        f.cfg.TippingBucket.ResetInterval = c.stored;
        f.cfg.TippingBucket.ResetDays = c.days;
        f.cfg.TippingBucket.ResetHour = c.hour;
        const TippingBucketView v = RefreshTippingBucketSetup(f.cfg, f.utility);
        // At code 153 and above the list holds seven entries, below that six, because Daily is
        // only offered from 153.
        EXPECT_EQ(v.resetEntries.size(), c.code >= 153 ? 7u : 6u);
        EXPECT_EQ(v.resetEntries[v.resetIndex], c.shown);
        // The refresh normalises the stored text, so "Weekly" is stored as "None" after this call.
        EXPECT_EQ(f.cfg.TippingBucket.ResetInterval, c.shown);
        // Days and hour stay as read even when they are out of limits, as with 500 days or hour
        // 30.
        EXPECT_EQ(f.cfg.TippingBucket.ResetDays, c.days);
        EXPECT_EQ(f.cfg.TippingBucket.ResetHour, c.hour);
        EXPECT_EQ(v.numberShown, c.numberShown);
        if (c.numberShown) {
            EXPECT_EQ(v.numberValue, c.value);
            EXPECT_EQ(v.numberLabel, c.label);
        }
    }
}

TEST(TippingBucketRules, Changes) {
    SensorRulesFixture f(153);
    // After Daily and a number of 30 the hour ends at 23, and it is still 23 after the later
    // switch to Days.
    ChooseTBResetInterval(f.cfg, f.utility, "Daily");
    SetTBResetNumber(f.cfg, 30);
    EXPECT_EQ(f.cfg.TippingBucket.ResetInterval, "Daily");
    EXPECT_EQ(f.cfg.TippingBucket.ResetHour, 23);
    ChooseTBResetInterval(f.cfg, f.utility, "Days");
    // Switching to Days starts the day count at 1, and a later number of 14 is taken as given.
    EXPECT_EQ(f.cfg.TippingBucket.ResetDays, 1);
    SetTBResetNumber(f.cfg, 14);
    EXPECT_EQ(f.cfg.TippingBucket.ResetDays, 14);
    EXPECT_EQ(f.cfg.TippingBucket.ResetHour, 23);
    // An unknown choice leaves the interval at its current value, "Days".
    ChooseTBResetInterval(f.cfg, f.utility, "Fortnightly");
    EXPECT_EQ(f.cfg.TippingBucket.ResetInterval, "Days");
    // A choice of the user brings the number within the field's limits.
    f.cfg.TippingBucket.ResetDays = 500;
    // Re-choosing the same interval still clamps: 500 days drops to the field maximum of 120.
    ChooseTBResetInterval(f.cfg, f.utility, "Days");
    EXPECT_EQ(f.cfg.TippingBucket.ResetDays, 120);
    // A roll-over read outside the field's limits is shown as it is.
    f.cfg.TippingBucket.RollOver = 70000;
    EXPECT_EQ(RefreshTippingBucketSetup(f.cfg, f.utility).rollOver, 70000);
    EXPECT_EQ(f.cfg.TippingBucket.RollOver, 70000);
    // A set clamps where a refresh does not: 70000 becomes 65535.
    SetTBRollOver(f.cfg, 70000);
    EXPECT_EQ(f.cfg.TippingBucket.RollOver, 65535);
    SetTBMultiplier(f.cfg, 2);
    // A multiplier of 12 is not stored; the earlier value of 2 remains.
    SetTBMultiplier(f.cfg, 12);
    EXPECT_EQ(f.cfg.TippingBucket.Multiplier, 2);
}

TEST(InternalSensorTests, Commands) {
    EXPECT_EQ(InternalTestQueries()[0].command, "IM*?");
    EXPECT_EQ(InternalTestQueries()[4].command, "TOT?");
    EXPECT_EQ(BucketPresetCommand(12), "TBC=12");
    EXPECT_EQ(InternalSensorTestModeCommand(true, false), "IST=1");
    EXPECT_EQ(InternalSensorTestModeCommand(true, true), "IST=3");
    EXPECT_EQ(InternalSensorTestModeCommand(false, false), "IST=0");

    SensorRulesFixture f;
    // With no internal sensors defined there is no equation to test.
    EXPECT_EQ(EquationTestCommand(f.cfg, 3), std::nullopt);
    f.Internal(1, "E4");
    f.Internal(2, "TM");
    f.Internal(5, "E0");
    // After rows 1, 2 and 5 are defined, argument 3 yields row 1's "E4", 5 yields "E0", and 0
    // yields nothing.
    EXPECT_EQ(EquationTestCommand(f.cfg, 3), "EQT=E4");
    EXPECT_EQ(EquationTestCommand(f.cfg, 5), "EQT=E0");
    EXPECT_EQ(EquationTestCommand(f.cfg, 0), std::nullopt);
}

} // namespace
