/*
 * Parses internal-sensor and tipping-bucket replies into the config's Internal rows and
 * TippingBucket, and builds the commands that configure them. A row comes either in the short form
 * ("IS12=", "IL12="), with the row number in the key, or in the extended form ("ISX=2,...",
 * "ILX=2,..."), with the row as the first value. ConfigInternSens picks the form from the utility
 * switches and sends the clear commands for IS and IL before any row. The bucket's reset interval
 * stores the text it was read as, together with the code that text meant, so that an unchanged
 * interval goes back in its original spelling.
 */
#include "protocol/InternSensConfig.h"

#include "protocol/CommandLine.h"
#include "protocol/TableLine.h"
#include "protocol/Vocabulary.h"
#include "support/StringRoutines.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

namespace tavin {
namespace {

// Rows sent in the short form; the extended form sends as many as DefinedInternSensCount gives.
constexpr int kShortFormRows = 5;

// A log field equal to one of kTimeFormatCodes is a time format rather than a rate.
bool IsTimeFormatCode(std::string_view word) {
    return std::any_of(kTimeFormatCodes.begin(), kTimeFormatCodes.end(),
                       [&](const char* code) { return word == code; });
}

// The types a row may carry: the letter codes, the older digit codes, and
// "E" followed by an equation number.
bool IsSensorType(std::string_view type) {
    static constexpr std::array<std::string_view, 9> kTypes = {"C",  "TM", "TC", "TV", "BV",
                                                               "CL", "1",  "2",  "3"};
    if (std::find(kTypes.begin(), kTypes.end(), type) != kTypes.end()) {
        return true;
    }
    // Example: "E12" passes, "E" alone fails the size check, and "EX" fails the integer check.
    return type.size() > 1 && type.front() == 'E' && IsIntegerText(type.substr(1), false);
}

// The short form carries temperature, count and value as digits.
std::string_view ShortFormType(std::string_view type) {
    if (type == "TM") {
        return "1";
    }
    if (type == "TC") {
        return "2";
    }
    if (type == "TV") {
        return "3";
    }
    // Any other type passes through unchanged, so "BV" stays "BV" and IsBasicType then rejects it.
    return type;
}

// The only types a short-form command may carry when triggers are not allowed; see
// BuildInternSensCmd.
bool IsBasicType(std::string_view shortType) {
    return shortType == "1" || shortType == "2" || shortType == "3";
}

// A cleared row holds its default label, so ConfigInternSens treats the label as unchanged and
// sends no label command for it.
void ClearRow(XmtrConfig& cfg, int row) {
    cfg.Internal[row] = TInternSensor{};
    cfg.Internal[row].Label = DefaultInternLabel(row);
}

void SetLabel(XmtrConfig& cfg, int row, std::string_view text) {
    // Labels are cut to four characters. An empty text keeps the old label.
    const std::string_view label = text.substr(0, 4);
    if (!label.empty()) {
        cfg.Internal[row].Label = std::string(label);
    }
}

// "ISX=2,TM,..." and "ILX=2,LBL": the row number up to the first ",", then
// the rest. Nothing when either part is missing or the row is not a row.
std::optional<std::pair<int, std::string_view>> ExtendedRow(std::string_view line) {
    const auto value = TextAfter(line, '=');
    if (!value) {
        return std::nullopt;
    }
    const auto rest = TextAfter(*value, ',');
    const auto row = RowNumber(TextBefore(*value, ','), kInternRows);
    if (!rest || !row) {
        return std::nullopt;
    }
    return std::make_pair(*row, *rest);
}

// "IS12=..." and "IL12=...": the digits between the prefix and "=".
std::optional<std::pair<int, std::string_view>> ShortRow(std::string_view line) {
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) {
        return std::nullopt;
    }
    // The prefix is two characters ("IS" or "IL"), so the row text starts at index 2: "IS12=x"
    // gives row text "12" and value "x".
    const auto row = RowNumber(line.substr(2, eq - 2), kInternRows);
    if (!row) {
        return std::nullopt;
    }
    return std::make_pair(*row, line.substr(eq + 1));
}

// Only the number before any ',' counts, and a count below kMinInternCount is raised to it. A
// value that is not a number leaves the count as it was.
void ParseSensorCount(std::string_view line, XmtrConfig& cfg) {
    const auto value = TextAfter(line, '=');
    std::int32_t n = 0;
    if (value && TextToInt32(TextBefore(*value, ','), n)) {
        cfg.SensorCountInternal = std::max(n, kMinInternCount);
    }
}

// Zero-padded to two digits: 5 becomes "05".
std::string TwoDigits(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

// The reset interval in the form it is sent in, whatever the firmware: "0"
// for none, the day count, "D," with the hour, or the interval's letter.
std::string ResetCode(const TTippingBucket& tb) {
    const std::string& interval = tb.ResetInterval;
    if (interval == "None" || interval.empty()) {
        return "0";
    }
    // Example: Daily with ResetHour 5 gives "D,05", and Days with ResetDays 7 gives "7".
    if (interval == "Daily") {
        return "D," + TwoDigits(tb.ResetHour);
    }
    if (interval == "Days") {
        return FormatInt(tb.ResetDays);
    }
    return interval.substr(0, 1); // "M", "Q", "B", "A"; the cleared "0" stays "0"
}

// Sets the reset interval from a "TBA=" value; false when the value is no
// reset code and the interval stays as it was.
bool SetResetInterval(std::string_view from, TTippingBucket& tb) {
    // Word 1 is the "TBA" key itself, so for "TBA=D,5" word 2 is "D" and word 3 is "5".
    const std::string v1 = SplitWord(2, from, "=,");
    const std::string v2 = SplitWord(3, from, "=,");
    std::int32_t n = 0;
    // A number is a day count: "TBA=7" sets Days with 7, and "TBA=0" sets None. A number
    // TextToInt32 cannot read changes nothing.
    if (IsIntegerText(v1, false)) {
        if (!TextToInt32(v1, n)) {
            return false;
        }
        if (n > 0) {
            tb.ResetInterval = "Days";
            tb.ResetDays = n;
        } else {
            tb.ResetInterval = "None";
        }
        return true;
    }
    if (v1.empty()) {
        return false;
    }
    // Only the first letter counts, in either case, so "Monthly" and "m" both give Monthly.
    switch (UpperChar(v1.front())) {
    case 'A':
        tb.ResetInterval = "Annually";
        break;
    case 'B':
        tb.ResetInterval = "Bi-Annually";
        break;
    case 'M':
        tb.ResetInterval = "Monthly";
        break;
    case 'Q':
        tb.ResetInterval = "Quarterly";
        break;
    case 'D':
        tb.ResetInterval = "Daily";
        // The hour stays as it was when the second field is missing or not a number.
        if (IsIntegerText(v2, false) && TextToInt32(v2, n)) {
            tb.ResetHour = n;
        }
        break;
    default:
        // "N", or a letter the utility has no interval for; anything that is
        // not a letter is no reset code and leaves the interval as it was.
        if (std::isalpha(static_cast<unsigned char>(v1.front())) == 0) {
            return false;
        }
        tb.ResetInterval = "None";
        break;
    }
    return true;
}

// The unit and files spell one interval in several ways ("D,5" and "D,05",
// "N" and "0", "Monthly" and "M", "007" and "7"): the text is kept with what
// it set, so that the interval goes back as it came while nobody changes it.
void ParseResetInterval(std::string_view line, XmtrConfig& cfg) {
    const std::string_view from = line.substr(FindInLine(line, "TBA="));
    TTippingBucket& tb = cfg.TippingBucket;
    if (SetResetInterval(from, tb)) {
        // The text after "TBA=" is paired with the code it produced. Example: "TBA=D,5" stores
        // Text "D,5" and Meaning "D,05".
        tb.ResetRead = {std::string(from.substr(4)), ResetCode(tb)};
    }
}

// Only lines starting with "TBR=" reach here, so the '=' that the dereference relies on is
// present.
void ParseRollOver(std::string_view line, XmtrConfig& cfg) {
    const std::string_view v = *TextAfter(line, '=');
    std::int32_t n = 0;
    if (IsIntegerText(v, false) && TextToInt32(v, n)) {
        cfg.TippingBucket.RollOver = n;
    }
}

void ParseMultiplier(std::string_view line, XmtrConfig& cfg) {
    const std::string_view v = *TextAfter(line, '=');
    double m = 0;
    if (!IsFloatText(v, false) || !TextToReal(v, m)) {
        return;
    }
    // The value must equal an entry of kBucketMultiplierValues exactly; its index is stored. An
    // unknown value leaves the multiplier unchanged.
    for (int i = 0; i < kBucketMultiplierCount; ++i) {
        if (m == kBucketMultiplierValues[i]) {
            cfg.TippingBucket.Multiplier = i;
            return;
        }
    }
}

// Lines reach the test output only when a callback is set; otherwise they are dropped.
void ToTestOutput(std::string_view line, ParseContext& ctx) {
    if (ctx.AppendTestOutput) {
        ctx.AppendTestOutput(line);
    }
}

std::string ResetIntervalValue(const TTippingBucket& tb, const ParseContext& ctx) {
    if (tb.ResetInterval == "Daily" && !FeatureOn(ctx, UtilitySwitch::DailyBucketReset)) {
        return "0"; // firmware without the daily reset
    }
    std::string code = ResetCode(tb);
    // Example: read as "D,5" meaning "D,05". While the bucket still yields "D,05", "D,5" goes
    // back. Once the interval changes, the new code is sent.
    if (!tb.ResetRead.Text.empty() && code == tb.ResetRead.Meaning) {
        return tb.ResetRead.Text;
    }
    return code;
}

} // namespace

void ParseInternalSensorConfiguration(std::string_view line, XmtrConfig& cfg, ParseContext& ctx) {
    const auto has = [&](std::string_view token) { return LineHas(line, token); };
    if (has(mn::PIS)) {
        return; // the platform id string is free text
    }
    // Branch order matters: ISN, ISX and ILX are tested before the bare IS and IL prefixes, and
    // the prefix tests also exclude IST, TIL, RIL and the "?" and "*" forms that share the
    // letters.
    if (has("ISN") && !has("ISN?")) {
        ParseSensorCount(line, cfg);
    } else if (has("ISX=") && !has("ISX=*")) {
        if (const auto row = ExtendedRow(line)) {
            ParseInternSensStr(row->second, row->first, cfg);
        }
    } else if (has("ILX=") && !has("ILX=*")) {
        if (const auto row = ExtendedRow(line)) {
            SetLabel(cfg, row->first, row->second);
        }
    } else if (line.starts_with(mn::IS) && !has("IST") && !has("IS*?") && !has("ISX") &&
               !has("ISN")) {
        // While the internal sensor test runs, IS lines are readings and go to the test output
        // instead of changing rows.
        if (ctx.InternalSensorTestOn) {
            ToTestOutput(line, ctx);
        } else if (const auto row = ShortRow(line)) {
            ParseInternSensStr(row->second, row->first, cfg);
        }
    } else if (line.starts_with(mn::IL) && !has("IL*") && !has("TIL") && !has("RIL") &&
               !has("ILX")) {
        if (const auto row = ShortRow(line)) {
            SetLabel(cfg, row->first, row->second);
        }
    } else if (has("TBA=")) {
        ParseResetInterval(line, cfg);
    } else if (line.starts_with("TBR=")) {
        ParseRollOver(line, cfg);
    } else if (line.starts_with("TBM=")) {
        ParseMultiplier(line, cfg);
    } else if (line.starts_with(mn::IM) && line.find("Time") == std::string_view::npos) {
        if (ctx.InternalSensorTestOn) {
            ToTestOutput(line, ctx);
        }
    }
}

void ParseInternSensStr(std::string_view value, int row, XmtrConfig& cfg) {
    if (row < 0 || row >= kInternRows) {
        return;
    }
    // "C" resets the row to defaults with its default label.
    if (value == "C") {
        ClearRow(cfg, row);
        return;
    }
    const std::string type = SplitWord(1, value, ",");
    if (!IsSensorType(type)) {
        return;
    }
    TInternSensor& r = cfg.Internal[row];
    // Any accepted type marks the internal section present; ConfigInternSens sends no rows without
    // that mark.
    cfg.InternalPresent = true;
    r.Type = type;
    if (const std::string interval = SplitWord(2, value, ","); IsTimeForm(interval)) {
        r.Interval = interval;
    }
    if (const std::string offset = SplitWord(3, value, ","); IsTimeForm(offset)) {
        r.Offset = offset;
    }
    std::string log = SplitWord(4, value, ",");
    if (log == "D") {
        r.Delta = true;
        r.LogRate = 1;
        r.TimeFormat.clear(); // neither is sent with delta logging
        r.Trig = 0;
        return;
    }
    if (IsTimeFormatCode(log)) {
        r.TimeFormat = log;
        r.LogRate = 1;
        r.Trig = 0;
        r.Delta = false;
        return;
    }
    r.TimeFormat.clear();
    r.Trig = 0;
    // The log field may carry H and L trigger letters after the rate. Example: "5HL" sets both
    // trigger bits and rate 5, and "HX" leaves "X", which gives rate 1.
    if (log.find('H') != std::string::npos) {
        r.Trig |= kTrigHigh;
        log = StripChar(log, 'H');
    }
    if (log.find('L') != std::string::npos) {
        r.Trig |= kTrigLow;
        log = StripChar(log, 'L');
    }
    std::int32_t rate = 1;
    // A log field that is empty, or not a number once H and L are removed, gives rate 1.
    if (!IsIntegerText(log, false) || !TextToInt32(log, rate)) {
        rate = 1;
    }
    r.LogRate = rate;
    r.Delta = false;
}

std::string BuildInternSensCmd(const XmtrConfig& cfg, int row, bool extendedForm,
                               bool allowTriggers) {
    // An empty result makes ConfigInternSens stop sending rows at this row.
    if (row < 0 || row >= kInternRows || !cfg.Internal[row].IsDefined()) {
        return {};
    }
    const TInternSensor& r = cfg.Internal[row];
    std::vector<std::string> values;
    if (extendedForm) {
        values.push_back(FormatInt(row));
        values.push_back(r.Type);
    } else {
        const std::string_view type = ShortFormType(r.Type);
        // In the short form without triggers, a type other than 1, 2 or 3 is sent as a clear "C"
        // for the row.
        if (!allowTriggers && !IsBasicType(type)) {
            return RowSetCmd(mn::IS, row, {"C"}); // older firmware knows only these types
        }
        values.emplace_back(type);
    }
    values.push_back(r.Interval);
    values.push_back(r.Offset);
    // The log field is a CL row's time format, else "D" for delta, else the rate, with H and L
    // added only when triggers are allowed. A negative rate sends no log field.
    if (r.Type == "CL" && !r.TimeFormat.empty()) {
        values.push_back(r.TimeFormat);
    } else if (r.Delta) {
        values.emplace_back("D");
    } else if (r.LogRate >= 0) {
        std::string log = FormatInt(r.LogRate);
        if (allowTriggers) {
            if (r.Trig & kTrigHigh) {
                log += 'H';
            }
            if (r.Trig & kTrigLow) {
                log += 'L';
            }
        }
        values.push_back(std::move(log));
    }
    return extendedForm ? SetCmd(mn::ISX, values) : RowSetCmd(mn::IS, row, values);
}

std::string BuildInternSensLabelCmd(const XmtrConfig& cfg, int row, bool extendedForm) {
    if (row < 0 || row >= kInternRows || cfg.Internal[row].Label.empty()) {
        return {};
    }
    // Labels go out cut to four characters, the same limit SetLabel keeps when reading.
    const std::string label = cfg.Internal[row].Label.substr(0, 4);
    return extendedForm ? SetCmd(mn::ILX, {FormatInt(row), label})
                        : RowSetCmd(mn::IL, row, {label});
}

std::vector<std::string> BuildTippingBucketCmds(const XmtrConfig& cfg, const ParseContext& ctx) {
    const TTippingBucket& tb = cfg.TippingBucket;
    std::vector<std::string> lines;
    lines.push_back(SetCmd(mn::TBA, {ResetIntervalValue(tb, ctx)}));
    lines.push_back(SetCmd(mn::TBR, {FormatInt(tb.RollOver)}));
    // TBA and TBR are always built. TBM is built only for a multiplier index inside the table.
    if (tb.Multiplier >= 0 && tb.Multiplier < kBucketMultiplierCount) {
        lines.push_back(SetCmd(mn::TBM, {kBucketMultiplierTexts[tb.Multiplier]}));
    }
    return lines;
}

void ConfigInternSens(const XmtrConfig& cfg, const ParseContext& ctx, CommandSink& sink) {
    sink.Add(ClearCmd(mn::IS));
    sink.Add(ClearCmd(mn::IL));
    const bool extended = FeatureOn(ctx, UtilitySwitch::ExtendedTables);
    // Extended tables imply triggers, whatever the trigger switch says.
    const bool triggers = extended || FeatureOn(ctx, UtilitySwitch::SensorTriggers);
    // The short form always covers five rows, however many are defined.
    const int rows = extended ? cfg.DefinedInternSensCount() : kShortFormRows;
    if (cfg.InternalPresent) {
        for (int i = 0; i < rows; ++i) {
            std::string cmd = BuildInternSensCmd(cfg, i, extended, triggers);
            // Rows are sent only up to the first undefined one, so a defined row after a gap is
            // not sent.
            if (cmd.empty()) {
                break;
            }
            sink.Add(std::move(cmd));
        }
        for (int i = 0; i < rows; ++i) {
            // Labels still at their default are not sent.
            if (cfg.Internal[i].Label != DefaultInternLabel(i)) {
                if (std::string cmd = BuildInternSensLabelCmd(cfg, i, extended); !cmd.empty()) {
                    sink.Add(std::move(cmd));
                }
            }
        }
    }
    // Bucket commands go out even when no internal sensor was read.
    for (std::string& line : BuildTippingBucketCmds(cfg, ctx)) {
        sink.Add(std::move(line));
    }
}

} // namespace tavin
