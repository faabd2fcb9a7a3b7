/*
 * Checks the editor's configuration area by area and records the first failure as a code, a row, a
 * control name and a page name. Each area check returns at once when err already holds a code, so
 * running them in CheckAreas' order keeps only the first error. Table rows come from XmtrConfig
 * and single fields from EditorValues, which EditorValuesFromModel can fill from a model alone.
 * FindTableGaps and GapText report rows in use after a table's first unused row, and
 * GetErrorString and ErrorGridColumn turn a recorded error into text and a grid column for
 * navigation.
 */
#include "editor/LocalValidation.h"

#include "editor/EditorNames.h"
#include "protocol/PlatformId.h"
#include "protocol/UtilityControl.h"
#include "support/FixedFormats.h"
#include "support/StringRoutines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace tavin {
namespace {

// Row counts used without long intervals or extended tables. The 20 format rows are also the fixed
// range of the enabled timed check and of the random check.
constexpr int kShortSDI12Rows = 10;
constexpr int kShortInternRows = 5;
constexpr int kFormatRowsChecked = 20;
constexpr int kShortTriggerRows = 15;

// Overwrites every field of err, so each caller returns first when a code is already set. The row
// stays 0 for controls that are not grids.
void Fail(TConfigCheckError& err, std::uint8_t code, const char* control, const char* page,
          int row = 0) {
    err.ErrorCode = code;
    err.ErrorRow = row;
    err.ErrorControl = control;
    err.ErrorPage = page;
}

// Only the first character is checked: an empty header fails, and the first character must lie
// between '?' and '~'.
bool OutsidePrintableHeader(const std::string& text) {
    if (text.empty()) {
        return true;
    }
    const auto c = static_cast<unsigned char>(text.front());
    return c < 0x3F || c > 0x7E;
}

// Rows of source type 'I' or 'S' carry sensor values; header rows ('H') are judged separately.
bool IsSensorValue(char type) {
    return type == 'I' || type == 'S';
}

// The value count, field width and slope rules of a sensor row sent by the
// transmitter itself. A later finding in the row replaces an earlier one.
std::uint8_t SensorRowCode(const TDataFormatRow& row, std::uint8_t dataFormat) {
    std::uint8_t code = 0;
    // Example: with format 0, a row with no values, no stats and width 20 reports the field width,
    // not the value count.
    if (row.ValueCount == 0 && row.StatFlags == 0) {
        code = kErrInvalidValueCount;
    }
    const int width = std::abs(row.FieldWidth);
    // Format 0 allows widths up to 16, zero included, and never checks the slope. Other formats
    // need a width of 1 to 4 in magnitude (so -3 passes) and, only then, a non-zero slope.
    if (dataFormat == 0) {
        if (width > 16) {
            code = kErrInvalidFieldWidth;
        }
    } else if (row.FieldWidth == 0 || width > 4) {
        code = kErrInvalidFieldWidth;
    } else if (row.Slope == 0.0) {
        code = kErrZeroSlope;
    }
    return code;
}

} // namespace

// A '\0' header or replacement character becomes empty text, which the general and advanced checks
// then reject.
EditorValues EditorValuesFromModel(const XmtrConfig& cfg, bool advancedSettings) {
    EditorValues ed;
    const auto charText = [](char c) { return c == '\0' ? std::string() : std::string(1, c); };
    ed.PB1 = charText(cfg.General.PseudoBinaryHeader1);
    ed.PB2 = charText(cfg.General.PseudoBinaryHeader2);
    ed.GpsTimeSync = cfg.General.GpsTimeSync;
    ed.GpsTcxoCal = cfg.General.GpsTcxoCal;
    ed.GpsOcxoCal = cfg.General.GpsOcxoCal;
    ed.GpsSyncTimeout = cfg.General.GpsSyncTimeout;
    ed.InvalidReplace = charText(cfg.General.InvalidReplaceChar);
    ed.TxPower100 = cfg.General.TxPower100;
    ed.TxPower300 = cfg.General.TxPower300;
    ed.TxPower1200 = cfg.General.TxPower1200;
    ed.TimedChecked = cfg.TimedEnabled;
    ed.RandomChecked = cfg.RandomEnabled;
    ed.TimedTxInterval = cfg.TimedTx.Interval;
    ed.AdvancedSettings = advancedSettings;
    ed.GoesPlatformId = cfg.PlatformIdGoes;
    ed.ArgosMode = cfg.RandomTx.ArgosEnabled;
    return ed;
}

// The fields are checked in order (PB1, PB2, then GPS time sync), and the first failure is the one
// reported.
void CheckGeneralSetup(TConfigCheckError& err, const EditorValues& ed) {
    if (err.ErrorCode != 0) {
        return;
    }
    const char* page = names::kTabGeneralTxConfiguration;
    if (OutsidePrintableHeader(ed.PB1)) {
        Fail(err, kErrInvalidData, names::kPB1, page);
    } else if (OutsidePrintableHeader(ed.PB2)) {
        Fail(err, kErrInvalidData, names::kPB2, page);
    } else if (ed.GpsTimeSync < 0) {
        Fail(err, kErrInvalidData, names::kRzGPSTimeSync, page);
    }
}

// The replacement character may be anything from space to '~', a wider range than the header's. A
// transmit power fails only when exactly zero.
void CheckAdvancedSettings(TConfigCheckError& err, const EditorValues& ed) {
    if (err.ErrorCode != 0) {
        return;
    }
    const char* page = names::kTabGeneralTxConfiguration;
    const auto replaceBad = [&] {
        if (ed.InvalidReplace.empty()) {
            return true;
        }
        const auto c = static_cast<unsigned char>(ed.InvalidReplace.front());
        return c < 0x20 || c > 0x7E;
    };
    if (ed.GpsTcxoCal < 0) {
        Fail(err, kErrInvalidData, names::kRzGPSTCXOCal, page);
    } else if (ed.GpsOcxoCal < 0) {
        Fail(err, kErrInvalidData, names::kRzGPSOCXOCal, page);
    } else if (ed.GpsSyncTimeout < 0) {
        Fail(err, kErrInvalidData, names::kRzGPSSyncCalTimeout, page);
    } else if (replaceBad()) {
        Fail(err, kErrInvalidData, names::kEdtInvalidReplace, page);
    } else if (ed.TxPower100 == 0.0) {
        Fail(err, kErrInvalidData, names::kRzSpinTxPwr100, page);
    } else if (ed.TxPower300 == 0.0) {
        Fail(err, kErrInvalidData, names::kRzSpinTxPwr300, page);
    } else if (ed.TxPower1200 == 0.0) {
        Fail(err, kErrInvalidData, names::kRzSpinTxPwr1200, page);
    }
}

// Text longer than eight characters starts with days: "02:01:00:00" gives days "02" and time
// "01:00:00". The time must reach five minutes and the days stay at or under 30; "00:04:59" fails
// at 299 seconds.
void CheckTxParams(TConfigCheckError& err, const EditorValues& ed) {
    if (err.ErrorCode != 0 || !ed.TimedChecked) {
        return;
    }
    const std::string& text = ed.TimedTxInterval;
    std::string dayPart = "00";
    std::string timePart = text;
    if (text.size() > 8) {
        dayPart = text.substr(0, 2);
        const auto colon = text.find(':');
        timePart = colon == std::string::npos ? std::string() : text.substr(colon + 1);
    }
    int h = 0, m = 0, s = 0;
    bool valid = ParseLongTime(timePart, h, m, s) && h * 3600 + m * 60 + s >= 5 * 60;
    if (valid && IsIntegerText(dayPart, false)) {
        std::int32_t days = 0;
        valid = TextToInt32(dayPart, days) && days <= 30;
    }
    if (!valid) {
        Fail(err, kErrInvalidTime, names::kTimedTxInterval, names::kTabTxSetup);
    }
}

// Colons become spaces so that one scan reads three integers; fewer than three fails. With
// longTimes, "12:30:02" passes, "12:30:01" fails on the odd second, "24:00:00" passes and
// "24:00:02" fails. Without longTimes, 12:00:00 is the only time accepted from hour 12 on.
bool ValidTimeString(std::string_view text, bool longTimes, bool allowZero) {
    std::string spaced(text);
    std::replace(spaced.begin(), spaced.end(), ':', ' ');
    std::vector<ScanValue> v;
    if (ScanFormatted(spaced, "%d %d %d", v, 2) < 3) {
        return false;
    }
    const int h = v[0].integer, m = v[1].integer, s = v[2].integer;
    // A negative field is no time, whatever the bounds below would say.
    if (h < 0 || m < 0 || s < 0) {
        return false;
    }
    if (!allowZero && h == 0 && m == 0 && s == 0) {
        return false;
    }
    if (h < 12) {
        return m < 60 && s < 60;
    }
    if (longTimes) {
        if (h <= 23) {
            return m < 60 && s < 60 && s % 2 == 0;
        }
        return h == 24 && m == 0 && s == 0;
    }
    return h == 12 && m == 0 && s == 0;
}

// The row count follows LongSensorIntervals. A row with no address that is not appended is
// skipped. An appended row needs only a non-zero value; any other row also needs a valid interval
// and offset. The first bad row is reported with its index.
void CheckSDI12Sensors(TConfigCheckError& err, const XmtrConfig& cfg,
                       const TUtilityControl& utility) {
    if (err.ErrorCode != 0) {
        return;
    }
    const bool longTimes = utility.LongSensorIntervals();
    const int rows = longTimes ? kSDI12Rows : kShortSDI12Rows;
    for (int i = 0; i < rows; ++i) {
        const TSDI12Row& r = cfg.SDI12[i];
        if (!r.Append && r.Address.empty()) {
            continue;
        }
        std::uint8_t code = 0;
        if (r.Value == 0) {
            code = kErrInvalidParameter;
        } else if (!r.Append) {
            if (!ValidTimeString(r.Interval, longTimes, false)) {
                code = kErrInvalidInterval;
            } else if (!ValidTimeString(r.Offset, longTimes, true)) {
                code = kErrInvalidOffset;
            }
        }
        if (code != 0) {
            Fail(err, code, names::kGridSDI12, names::kTabSDI12, i);
            return;
        }
    }
}

namespace {

// Interval (zero not allowed) then offset (zero allowed) of a timed row.
std::uint8_t TimingCode(const std::string& interval, const std::string& offset, bool longTimes) {
    if (!ValidTimeString(interval, longTimes, false)) {
        return kErrInvalidInterval;
    }
    if (!ValidTimeString(offset, longTimes, true)) {
        return kErrInvalidOffset;
    }
    return 0;
}

} // namespace

// Rows typed "0" or "C", the no-sensor codes of both type schemes, are skipped. Every other row in
// range needs a valid interval and offset.
void CheckInternalSensors(TConfigCheckError& err, const XmtrConfig& cfg,
                          const TUtilityControl& utility) {
    if (err.ErrorCode != 0) {
        return;
    }
    const bool longTimes = utility.LongSensorIntervals();
    const int rows = longTimes ? kInternRows : kShortInternRows;
    for (int i = 0; i < rows; ++i) {
        const TInternSensor& r = cfg.Internal[i];
        if (r.Type == "0" || r.Type == "C") {
            continue;
        }
        if (const auto code = TimingCode(r.Interval, r.Offset, longTimes); code != 0) {
            Fail(err, code, names::kGridInternSens, names::kTabInternalSensors, i);
            return;
        }
    }
}

// Only the defined rows are read, capped at the table size. Their times always follow the
// long-time rules, whatever the unit supports.
void CheckMinMaxAvgSensors(TConfigCheckError& err, const XmtrConfig& cfg,
                           const TUtilityControl& utility) {
    if (err.ErrorCode != 0 || !utility.MinMaxAvgEnabled()) {
        return;
    }
    const int rows = std::min(cfg.DefinedMinMaxAvgCount(), kMinMaxAvgRows);
    for (int i = 0; i < rows; ++i) {
        const TSensorMMA& r = cfg.MinMaxAvg[i];
        // An empty record (type 'C' or none at all) is the end marker, not a
        // sensor whose empty times would be reported.
        if (r.IsFree() || r.SourceType == '0') {
            continue;
        }
        if (const auto code = TimingCode(r.Interval, r.Offset, true); code != 0) {
            Fail(err, code, names::kGridMinMaxAvg, names::kTabMinMaxAvg, i);
            return;
        }
    }
}

// With timed sends off, any header or sensor row in range is an error. With them on, only the
// first 20 rows are read, and sensor rows are judged by the data source: source 0 takes no sensor
// rows, source 1 applies SensorRowCode with the timed data format, and other sources pass.
void CheckTimedDataParams(TConfigCheckError& err, const XmtrConfig& cfg, const EditorValues& ed,
                          const TUtilityControl& utility) {
    if (err.ErrorCode != 0) {
        return;
    }
    const char* grid = names::kGridTimedDataFormat;
    const char* page = names::kTabTimedDataFormat;
    if (!ed.TimedChecked) {
        const int rows = utility.ExtendedTables() ? kTimedDataRows : kFormatRowsChecked;
        for (int i = 0; i < rows; ++i) {
            const char t = cfg.TimedData[i].SourceType;
            if (t == 'H' || IsSensorValue(t)) {
                Fail(err, kErrTimedDisabled, grid, page, i);
                return;
            }
        }
        return;
    }
    const auto& tx = cfg.TimedTx;
    for (int i = 0; i < kFormatRowsChecked; ++i) {
        const TDataFormatRow& r = cfg.TimedData[i];
        if (!IsSensorValue(r.SourceType)) {
            continue;
        }
        std::uint8_t code = 0;
        if (tx.DataSource == 0) {
            code = kErrInvalidType;
        } else if (tx.DataSource == 1) {
            code = SensorRowCode(r, tx.DataFormat);
        }
        if (code != 0) {
            Fail(err, code, grid, page, i);
            return;
        }
    }
}

// One pass over 20 rows picks its rule by state. With random sends off, header and sensor rows
// fail; source 0 rejects sensor rows and the header of index 10; source 1 applies SensorRowCode
// with the random data format.
void CheckRandomTxParams(TConfigCheckError& err, const XmtrConfig& cfg, const EditorValues& ed) {
    if (err.ErrorCode != 0) {
        return;
    }
    const char* grid = names::kGridRandomDataFormat;
    const char* page = names::kTabRandomDataFormat;
    const auto& tx = cfg.RandomTx;
    constexpr int kTriggerCodeHeader = 10;
    for (int i = 0; i < kFormatRowsChecked; ++i) {
        const TDataFormatRow& r = cfg.RandomData[i];
        std::uint8_t code = 0;
        if (!ed.RandomChecked) {
            if (r.SourceType == 'H' || IsSensorValue(r.SourceType)) {
                code = kErrRandomDisabled;
            }
        } else if (tx.DataSource == 0) {
            if (IsSensorValue(r.SourceType) ||
                (r.SourceType == 'H' && r.SourceIndex == kTriggerCodeHeader)) {
                code = kErrInvalidType;
            }
        } else if (tx.DataSource == 1 && IsSensorValue(r.SourceType)) {
            code = SensorRowCode(r, tx.DataFormat);
        }
        if (code != 0) {
            Fail(err, code, grid, page, i);
            return;
        }
    }
}

// A negative version code is raised to 0 before GoesIdRefused sees it.
void CheckPlatformId(TConfigCheckError& err, const EditorValues& ed,
                     const TUtilityControl& utility) {
    if (err.ErrorCode == 0 &&
        GoesIdRefused(ed.GoesPlatformId, ed.ArgosMode, std::max(utility.VersionCode(), 0))) {
        Fail(err, kErrInvalidPlatformId, names::kOvcNesdisID, names::kTabConfigOptions);
    }
}

namespace {

// Every check is called even after a failure, but their guards make the later ones no-ops.
// Advanced settings are checked only when the editor shows them.
TConfigCheckError CheckAreas(const XmtrConfig& cfg, const EditorValues& ed,
                             const TUtilityControl& utility, bool withPlatformId) {
    TConfigCheckError err;
    if (withPlatformId) {
        CheckPlatformId(err, ed, utility);
    }
    CheckGeneralSetup(err, ed);
    if (ed.AdvancedSettings) {
        CheckAdvancedSettings(err, ed);
    }
    CheckTxParams(err, ed);
    CheckSDI12Sensors(err, cfg, utility);
    CheckInternalSensors(err, cfg, utility);
    CheckMinMaxAvgSensors(err, cfg, utility);
    CheckTimedDataParams(err, cfg, ed, utility);
    CheckRandomTxParams(err, cfg, ed);
    return err;
}

} // namespace

TConfigCheckError CheckLocalSetup(const XmtrConfig& cfg, const EditorValues& ed,
                                  const TUtilityControl& utility) {
    return CheckAreas(cfg, ed, utility, true);
}

TConfigCheckError ValidateUserTemplate(const XmtrConfig& cfg, const EditorValues& ed,
                                       const TUtilityControl& utility) {
    return CheckAreas(cfg, ed, utility, false);
}

namespace {

// The gap of one table of `rows` rows, if any.
template <typename Used>
void FindGap(std::vector<TableGap>& gaps, const char* table, const char* control, const char* page,
             int rows, Used used) {
    // empty stops at the first unused row, or at rows when every row is used, in which case
    // nothing is lost. -1 marks no lost row yet. Example: rows 0, 1, 3 and 5 used out of 8 give
    // EmptyRow 2, FirstLost 3 and LastLost 5.
    int empty = 0;
    while (empty < rows && used(empty)) {
        ++empty;
    }
    TableGap gap{table, control, page, empty, -1, -1};
    for (int i = empty + 1; i < rows; ++i) {
        if (used(i)) {
            gap.FirstLost = gap.FirstLost < 0 ? i : gap.FirstLost;
            gap.LastLost = i;
        }
    }
    if (gap.FirstLost >= 0) {
        gaps.push_back(std::move(gap));
    }
}

} // namespace

// SDI-12 and internal sensors are examined when present, Min/Max/Avg when enabled, timed data
// unless ARGOS is on, random data always, and random triggers only for data source 1. Without
// extended tables, the same short row counts as the checks apply.
std::vector<TableGap> FindTableGaps(const XmtrConfig& cfg, const TUtilityControl& utility) {
    const bool extended = utility.ExtendedTables();
    std::vector<TableGap> gaps;
    if (cfg.SDI12Present) {
        FindGap(gaps, "SDI-12 Sensors", names::kGridSDI12, names::kTabSDI12,
                extended ? kSDI12Rows : kShortSDI12Rows,
                [&](int i) { return cfg.SDI12[i].IsDefined(); });
    }
    if (cfg.InternalPresent) {
        FindGap(gaps, "Internal Sensors", names::kGridInternSens, names::kTabInternalSensors,
                extended ? kInternRows : kShortInternRows,
                [&](int i) { return cfg.Internal[i].IsDefined(); });
    }
    if (utility.MinMaxAvgEnabled()) {
        FindGap(gaps, "Min/Max/Avg", names::kGridMinMaxAvg, names::kTabMinMaxAvg, kMinMaxAvgRows,
                [&](int i) { return !cfg.MinMaxAvg[i].IsFree(); });
    }
    if (!cfg.RandomTx.ArgosEnabled) {
        FindGap(gaps, "Timed Data Format", names::kGridTimedDataFormat, names::kTabTimedDataFormat,
                extended ? kTimedDataRows : kFormatRowsChecked,
                [&](int i) { return !cfg.TimedData[i].IsFree(); });
    }
    FindGap(gaps, "Random Data Format", names::kGridRandomDataFormat, names::kTabRandomDataFormat,
            extended ? kRandomDataRows : kFormatRowsChecked,
            [&](int i) { return !cfg.RandomData[i].IsFree(); });
    if (cfg.RandomTx.DataSource == 1) {
        FindGap(gaps, "Random Triggers", names::kGridRandomTriggers, names::kTabRandomTrigger,
                extended ? kRandomTriggerRows : kShortTriggerRows,
                [&](int i) { return !cfg.RandomTriggers[i].IsFree(); });
    }
    return gaps;
}

std::string GapText(const TableGap& gap, std::string_view verb) {
    std::string text = gap.Table + " Row " + std::to_string(gap.EmptyRow) + " Is Empty: ";
    // One lost row reads "Row 5"; several read "Rows 4 To 6".
    if (gap.FirstLost == gap.LastLost) {
        text += "Row " + std::to_string(gap.FirstLost);
    } else {
        text += "Rows " + std::to_string(gap.FirstLost) + " To " + std::to_string(gap.LastLost);
    }
    return text + " After It Would Not Be " + std::string(verb);
}

std::string GetErrorString(const TConfigCheckError& err) {
    // Indexed by error code, so the order must follow the enum; codes of 16 and above give empty
    // text.
    static constexpr std::array<const char*, 16> kTexts = {
        "",
        "Invalid Time",
        "Invalid Interval",
        "Invalid Offset",
        "Invalid Data",
        "Timed Transmission Are Disabled",
        "Random Transmission Are Disabled",
        "Invalid Sensor",
        "Invalid Type",
        "Invalid Parameter",
        "Wrong Data Source",
        "Invalid Value Count",
        "Invalid Field Width",
        "Zero Slope",
        "Sensors Are Disabled",
        "Invalid GOES Platform ID: Eight Hexadecimal Digits, The Last One Even",
    };
    return err.ErrorCode < kTexts.size() ? kTexts[err.ErrorCode] : "";
}

// Sensor grids send interval and offset errors to their time columns; e.g. the internal sensor
// grid with code 3 gives 5. Their other codes, and the data-format codes not listed, select column
// 1.
int ErrorGridColumn(std::string_view control, std::uint8_t code) {
    struct GridColumns {
        const char* grid;
        int interval, offset; // codes 2 and 3
    };
    static constexpr GridColumns kSensorGrids[] = {
        {names::kGridSDI12, 7, 8},
        {names::kGridInternSens, 4, 5},
        {names::kGridMinMaxAvg, 3, 4},
    };
    for (const auto& g : kSensorGrids) {
        if (control == g.grid) {
            return code == kErrInvalidInterval ? g.interval
                   : code == kErrInvalidOffset ? g.offset
                                               : 1;
        }
    }
    if (control == names::kGridTimedDataFormat || control == names::kGridRandomDataFormat) {
        switch (code) {
        case kErrInvalidValueCount:
            return 2;
        case kErrInvalidFieldWidth:
            return 3;
        case kErrZeroSlope:
            return 5;
        default:
            return 1;
        }
    }
    return -1;
}

// The five plain edit controls that error navigation focuses.
bool IsFocusableEditControl(std::string_view control) {
    return control == names::kOvcNesdisID || control == names::kPB1 || control == names::kPB2 ||
           control == names::kEdtInvalidReplace || control == names::kTimedTxInterval;
}

} // namespace tavin
