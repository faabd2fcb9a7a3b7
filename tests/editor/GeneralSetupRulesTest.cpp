/*
 * Checks the rules behind the general setup page. GeneralSetupViewFor turns a configuration and a
 * set of switches into the groups that are shown, ticked or enabled. StorePlatformId and
 * PlatformIdOfMode keep separate GOES and ARGOS identifiers, chosen by the ARGOS flag.
 * PageInfoLine picks the information line of a page, and ArgosDataPackUsable weighs the random
 * source against the editing flag. The limit constants are checked against the values a
 * default-constructed configuration holds, and each test builds its own XmtrConfig, so no state
 * passes between tests.
 */
#include "editor/GeneralSetupRules.h"
#include "editor/SetupPageTexts.h"

#include <gtest/gtest.h>

using namespace tavin;

TEST(GeneralSetupRules, TransmissionTypeDecidesChoiceAndPowers) {
    XmtrConfig cfg;
    cfg.RandomTx.ScdEnabled = true; // kept while ARGOS is off
    // While ARGOS is off, the choice is disabled and shows -1 despite the stored flag, and only
    // the GOES powers are shown.
    GeneralSetupView v = GeneralSetupViewFor(cfg, {});
    EXPECT_FALSE(v.ArgosTicked);
    EXPECT_FALSE(v.ChoiceEnabled);
    EXPECT_EQ(v.ScdChoice, -1);
    EXPECT_TRUE(v.GoesPowersShown);
    EXPECT_FALSE(v.ArgosPowerShown);

    // Turning ARGOS on reveals the stored flag as kChoiceScd and swaps the GOES powers for the
    // ARGOS power.
    cfg.RandomTx.ArgosEnabled = true;
    v = GeneralSetupViewFor(cfg, {});
    EXPECT_TRUE(v.ChoiceEnabled);
    EXPECT_EQ(v.ScdChoice, kChoiceScd);
    EXPECT_FALSE(v.GoesPowersShown);
    EXPECT_TRUE(v.ArgosPowerShown);
    cfg.RandomTx.ScdEnabled = false;
    // Clearing the flag selects kChoiceArgos, so the choice reflects ScdEnabled in both
    // directions.
    EXPECT_EQ(GeneralSetupViewFor(cfg, {}).ScdChoice, kChoiceArgos);
}

TEST(GeneralSetupRules, FeatureSwitchesAndAdvancedSettingsShowTheirGroups) {
    const XmtrConfig cfg;
    // Empty switches hide or disable every optional group, and all four switches on show them all.
    GeneralSetupView v = GeneralSetupViewFor(cfg, {});
    EXPECT_FALSE(v.SlashShown || v.TimeZoneShown || v.LoggerEnabled || v.AdvancedShown ||
                 v.AllGpsFieldsShown);
    v = GeneralSetupViewFor(cfg, {true, true, true, true});
    EXPECT_TRUE(v.SlashShown && v.TimeZoneShown && v.LoggerEnabled && v.AdvancedShown &&
                v.AllGpsFieldsShown);
}

TEST(GeneralSetupRules, PlatformIdFollowsTheArgosFlag) {
    XmtrConfig cfg;
    // ARGOS is off in a default configuration, so the identifier goes to the GOES field.
    StorePlatformId(cfg, "3A5C1E22");
    EXPECT_EQ(cfg.PlatformIdGoes, "3A5C1E22");
    cfg.RandomTx.ArgosEnabled = true;
    StorePlatformId(cfg, "ABCDE");
    EXPECT_EQ(cfg.PlatformIdArgos, "ABCDE");
    // Storing under ARGOS leaves the GOES identifier as it was, and the mode lookup returns the
    // ARGOS one.
    EXPECT_EQ(cfg.PlatformIdGoes, "3A5C1E22");
    EXPECT_EQ(PlatformIdOfMode(cfg), "ABCDE");
}

TEST(GeneralSetupRules, InformationLines) {
    // Each case gives the page name, the editing flag, whether timed and random transmissions are
    // on and whether each uses source 1, and the expected line.
    struct Case {
        const char* page;
        bool editing;
        bool timed, timedSensor, random, randomSensor;
        const char* line;
    };
    const char* none = "";
    // While editing, the sensor pages show kSensorsNotEnabled unless an enabled transmission uses
    // sensors; a sensor source on a disabled transmission does not count. The format pages report
    // their own transmission disabled, the trigger page needs random sensors specifically, and
    // outside editing, or on the equations page, no line is shown.
    const Case cases[] = {
        {"TabSDI12", true, true, false, true, false, texts::kSensorsNotEnabled},
        {"TabInternalSensors", true, false, true, false, false, texts::kSensorsNotEnabled},
        {"TabSDI12", true, true, true, false, false, none},
        {"TabSDI12", true, false, false, true, true, none},
        {"TabSDI12", false, false, false, false, false, none},
        {"TabTimedDataFormat", true, false, false, true, true, texts::kTimedDisabledInfo},
        {"TabTimedDataFormat", true, true, false, false, false, none},
        {"TabRandomDataFormat", true, true, true, false, false, texts::kRandomDisabledInfo},
        {"TabRandomTrigger", true, true, true, true, false, texts::kSensorsNotEnabled},
        {"TabRandomTrigger", true, false, false, true, true, none},
        {"TabEquations", true, false, false, false, false, none},
    };
    for (const Case& c : cases) {
        XmtrConfig cfg;
        cfg.TimedEnabled = c.timed;
        cfg.TimedTx.DataSource = c.timedSensor ? 1 : 0;
        cfg.RandomEnabled = c.random;
        cfg.RandomTx.DataSource = c.randomSensor ? 1 : 0;
        EXPECT_EQ(PageInfoLine(c.page, cfg, {c.editing}), c.line) << c.page;
    }
    // The line the technician reads, spelled right.
    EXPECT_STREQ(texts::kSensorsNotEnabled,
                 "Sensors Have Not Been Enabled - Go To Transmission Setup To Enable Sensors");
}

TEST(GeneralSetupRules, DataPackUnusableWhileRandomSensorsInEditing) {
    XmtrConfig cfg;
    cfg.RandomTx.DataSource = 1;
    // The data pack is unusable only when random source 1 meets the editing flag; either one alone
    // leaves it usable.
    EXPECT_FALSE(ArgosDataPackUsable(cfg, {true}));
    EXPECT_TRUE(ArgosDataPackUsable(cfg, {false}));
    cfg.RandomTx.DataSource = 0;
    EXPECT_TRUE(ArgosDataPackUsable(cfg, {true}));
}

TEST(GeneralSetupRules, FieldLimitsHoldTheClearedValues) {
    // A limit that left out the value a cleared configuration holds would
    // mark every new configuration as out of limits.
    const XmtrConfig cleared;
    const TGeneralSettings& g = cleared.General;
    struct IntCase {
        const char* field;
        IntLimits limits;
        IntLimits expected;
        int cleared;
    };
    // Each case names a field, its limit constant, the range expected and the value a default
    // configuration holds there.
    const IntCase ints[] = {
        {"GPS time sync", kGpsTimeSyncLimits, {0, 999}, g.GpsTimeSync},
        {"GPS TCXO calibration", kGpsCalibrationLimits, {0, 99}, g.GpsTcxoCal},
        {"GPS OCXO calibration", kGpsCalibrationLimits, {0, 99}, g.GpsOcxoCal},
        {"GPS sync timeout", kGpsSyncTimeoutLimits, {15, 30}, g.GpsSyncTimeout},
        {"time zone", kTimeZoneLimits, {-12, 12}, g.TimeZoneOffset},
    };
    for (const IntCase& c : ints) {
        EXPECT_EQ(c.limits, c.expected) << c.field;
        EXPECT_TRUE(c.limits.Contains(c.cleared)) << c.field;
        // Both ends are inclusive, and one step past either end is rejected.
        EXPECT_TRUE(c.limits.Contains(c.expected.Min) && c.limits.Contains(c.expected.Max))
            << c.field;
        EXPECT_FALSE(c.limits.Contains(c.expected.Min - 1) || c.limits.Contains(c.expected.Max + 1))
            << c.field;
    }
    struct RealCase {
        const char* field;
        RealLimits limits;
        RealLimits expected;
        double cleared;
    };
    const RealCase reals[] = {
        {"power 100 bps", kGoesTxPowerLimits, {0.0, 99.9}, g.TxPower100},
        {"power 300 bps", kGoesTxPowerLimits, {0.0, 99.9}, g.TxPower300},
        {"power 1200 bps", kGoesTxPowerLimits, {0.0, 99.9}, g.TxPower1200},
        {"power 400 bps", kArgosTxPowerLimits, {0.0, 4.0}, cleared.RandomTx.ArgosTxPower},
    };
    for (const RealCase& c : reals) {
        EXPECT_EQ(c.limits, c.expected) << c.field;
        EXPECT_TRUE(c.limits.Contains(c.cleared)) << c.field;
        // For the real limits only the top is probed, 0.1 above the maximum.
        EXPECT_FALSE(c.limits.Contains(c.expected.Max + 0.1)) << c.field;
    }
}
