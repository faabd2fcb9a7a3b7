/*
 * Turns the tipping bucket record of XmtrConfig into what its setup group shows, and writes the
 * group's edits back within each field's limits. RefreshTippingBucketSetup also writes the
 * normalized reset kind into the record. SetTBResetNumber acts on whichever reset kind the record
 * holds at that moment, so a new kind must be chosen before its number is set.
 */
#include "editor/TippingBucketRules.h"

#include "editor/SensorGridTexts.h"
#include "protocol/UtilityControl.h"
#include "protocol/XmtrConfig.h"
#include "support/StringRoutines.h"

#include <algorithm>

namespace tavin {

namespace {

constexpr char kDaily[] = "Daily";
constexpr char kDays[] = "Days";
constexpr int kMaxDays = 120;
constexpr int kMaxHour = 23;
constexpr int kMaxRollOver = 65535;

// Index of the first entry that SameText matches with name, or -1 when none does.
int FindEntry(const std::vector<std::string>& entries, const std::string& name) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (SameText(entries[i], name)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace

std::vector<std::string> TBResetEntries(const TUtilityControl& utility) {
    std::vector<std::string> entries;
    // Entries keep the order of kBucketResetNames; "Daily" is left out unless the utility reports
    // DailyBucketReset, so on such a unit a stored "Daily" is not found.
    for (const char* name : kBucketResetNames) {
        if (std::string(name) != kDaily || utility.DailyBucketReset()) {
            entries.emplace_back(name);
        }
    }
    return entries;
}

TippingBucketView RefreshTippingBucketSetup(XmtrConfig& cfg, const TUtilityControl& utility) {
    TTippingBucket& tb = cfg.TippingBucket;
    TippingBucketView v;
    v.rollOver = tb.RollOver;
    // Only the view is clamped: a stored multiplier of -1 shows as entry 0 but stays -1 in the
    // record.
    v.multiplier = std::clamp(tb.Multiplier, 0, kBucketMultiplierCount - 1);
    v.resetEntries = TBResetEntries(utility);
    const int found = FindEntry(v.resetEntries, tb.ResetInterval);
    // An unknown kind gives -1, so entry 0 is taken and written back into the record, which also
    // gives the record the list's spelling; entries must not be empty.
    v.resetIndex = std::max(found, 0);
    tb.ResetInterval = v.resetEntries[v.resetIndex];
    // "Daily" counts hours, "Days" days ("0" days would go out as no
    // reset at all).
    struct NumberField {
        const char* kind;
        std::int32_t TTippingBucket::*value;
        int min;
        int max;
        const char* hint;
        const char* label;
    };
    static const NumberField kFields[] = {
        {kDaily, &TTippingBucket::ResetHour, 0, kMaxHour, texts::kTBDailyHint,
         texts::kTBDailyLabel},
        {kDays, &TTippingBucket::ResetDays, 1, kMaxDays, texts::kTBDaysHint, texts::kTBDaysLabel},
    };
    // Matching is exact, which holds after the write above; for any other kind numberShown stays
    // false and the number fields keep their defaults.
    for (const NumberField& f : kFields) {
        if (tb.ResetInterval == f.kind) {
            v.numberShown = true;
            v.numberMin = f.min;
            v.numberMax = f.max;
            v.numberValue = tb.*f.value;
            v.numberHint = f.hint;
            v.numberLabel = f.label;
        }
    }
    return v;
}

void ChooseTBResetInterval(XmtrConfig& cfg, const TUtilityControl& utility,
                           const std::string& name) {
    const std::vector<std::string> entries = TBResetEntries(utility);
    const int found = FindEntry(entries, name);
    // A name the list does not offer changes nothing. Choosing "Days" with ResetDays 0 stores 1;
    // choosing "Daily" with ResetHour 30 stores 23.
    if (found >= 0) {
        TTippingBucket& tb = cfg.TippingBucket;
        tb.ResetInterval = entries[found];
        if (tb.ResetInterval == kDaily) {
            tb.ResetHour = std::clamp(tb.ResetHour, 0, kMaxHour);
        } else if (tb.ResetInterval == kDays) {
            tb.ResetDays = std::clamp(tb.ResetDays, 1, kMaxDays);
        }
    }
}

void SetTBResetNumber(XmtrConfig& cfg, int value) {
    TTippingBucket& tb = cfg.TippingBucket;
    // With any other reset kind the value is dropped; 200 under "Days" stores 120.
    if (tb.ResetInterval == kDaily) {
        tb.ResetHour = std::clamp(value, 0, kMaxHour);
    } else if (tb.ResetInterval == kDays) {
        tb.ResetDays = std::clamp(value, 1, kMaxDays);
    }
}

void SetTBRollOver(XmtrConfig& cfg, int value) {
    cfg.TippingBucket.RollOver = std::clamp(value, 0, kMaxRollOver);
}

void SetTBMultiplier(XmtrConfig& cfg, int index) {
    // An index outside the multiplier list is ignored rather than clamped.
    if (index >= 0 && index < kBucketMultiplierCount) {
        cfg.TippingBucket.Multiplier = index;
    }
}

} // namespace tavin
