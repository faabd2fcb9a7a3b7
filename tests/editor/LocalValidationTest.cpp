/*
 * Runs the editor's local checks against a configuration that passes them, changed in one place
 * per case, and compares the first error reported (code, row, control name and page) with the
 * expected one. `Switches` turns a firmware version code into the capability switches the checks
 * read, so the same change can pass under one code and fail under another, as with rows past the
 * tenth or the min/max/avg table. The time-text rule, error strings, grid-column navigation and
 * the finder of empty rows followed by rows in use are tested on the same baseline.
 */
#include "editor/LocalValidation.h"
#include "editor/EditorNames.h"
#include "protocol/GlbIni.h"
#include "protocol/UtilityControl.h"

#include <gtest/gtest.h>

using namespace tavin;

namespace {

// Builds a fresh control for each call, so one test can compare two version codes side by side.
TUtilityControl Switches(int code) {
    TUtilityControl u;
    u.SetVersionCode(code, TGlbIni{}, true);
    return u;
}

// A configuration that passes every check: timed on, sensor source, ASCII.
struct Valid {
    XmtrConfig cfg;
    EditorValues ed;
    // Every case starts from this baseline, so a changed field must leave every other check
    // passing; ValidConfigurationPasses holds that under two version codes.
    Valid() {
        // '@' lies between the refused cases of EditorFieldErrors: above '>' and below DEL.
        ed.PB1 = "@";
        ed.PB2 = "@";
        ed.InvalidReplace = "$";
        // With AdvancedSettings a power of zero is refused, so all three start at 1.
        ed.TxPower100 = ed.TxPower300 = ed.TxPower1200 = 1;
        ed.TimedChecked = true;
        // One hour lies inside the range the interval cases probe, where 00:05:00 passes and
        // 00:04:59 does not.
        ed.TimedTxInterval = "01:00:00";
        ed.GoesPlatformId = "3A5C1E22";
        // DataFormatRows shows a sensor row with source 0 reported as code 8, so the baseline uses
        // 1.
        cfg.TimedTx.DataSource = 1;
        cfg.SDI12[0].Address = "0";
        // A nonzero interval: SensorTables shows 00:00:00 refused with code 2.
        cfg.SDI12[0].Interval = "00:15:00";
        cfg.Internal[0].Type = "BV";
        cfg.Internal[0].Interval = "01:00:00";
        // One value in a field of 6 passes the ASCII row checks that DataFormatRows probes.
        cfg.TimedData[0].SourceType = 'S';
        cfg.TimedData[0].ValueCount = 1;
        cfg.TimedData[0].FieldWidth = 6;
    }
};

TEST(LocalValidation, ValidConfigurationPasses) {
    Valid v;
    EXPECT_EQ(CheckLocalSetup(v.cfg, v.ed, Switches(130)).ErrorCode, kErrNone);
    // Advanced settings add checks on GPS calibration, the invalid-replace character and the
    // powers; the baseline's '$' and powers of 1 pass them.
    v.ed.AdvancedSettings = true;
    EXPECT_EQ(CheckLocalSetup(v.cfg, v.ed, Switches(111)).ErrorCode, kErrNone);
}

// The id a send would carry is judged as the send judges it, first of all,
// and a template, which carries none, is not asked for one.
TEST(LocalValidation, PlatformIdAsTheSendJudgesIt) {
    struct Case {
        const char* id;
        bool argos;
        int version;
        // Set when CheckLocalSetup must report kErrInvalidPlatformId.
        bool refused;
    };
    // Lower case passes, one changed or non-hex character is refused, an empty id passes under 153
    // but not 111, and in ARGOS mode no id is judged.
    const Case cases[] = {
        {"3A5C1E22", false, 111, false}, {"3a5c1e22", false, 153, false},
        {"3A5C1E23", false, 153, true},  {"3A5C1EZ2", false, 153, true},
        {"", false, 153, false},                                         // the unit keeps its own
        {"", false, 111, true},          {"3A5C1E23", true, 153, false}, // ARGOS sends no GOES id
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + (c.argos ? " ARGOS " : " GOES ") +
                     std::to_string(c.version));
        Valid v;
        v.ed.GoesPlatformId = c.id;
        v.ed.ArgosMode = c.argos;
        v.ed.PB1.clear(); // a later error does not hide the id's
        // The error code alone is compared, so other errors count as "not refused".
        const TConfigCheckError err = CheckLocalSetup(v.cfg, v.ed, Switches(c.version));
        EXPECT_EQ(err.ErrorCode == kErrInvalidPlatformId, c.refused);
        // A refusal points the window at the NESDIS id box on the options page.
        if (c.refused) {
            EXPECT_EQ(err.ErrorControl, names::kOvcNesdisID);
            EXPECT_EQ(err.ErrorPage, names::kTabConfigOptions);
        }
        // Whatever the id and mode, a template check never reports the id.
        EXPECT_NE(ValidateUserTemplate(v.cfg, v.ed, Switches(c.version)).ErrorCode,
                  kErrInvalidPlatformId);
    }
    // The model's own id is what the command-line tool checks.
    XmtrConfig cfg;
    cfg.PlatformIdGoes = "12345671";
    // The model's id reaches the editor values unchanged, so a check on them judges the stored id.
    EXPECT_EQ(EditorValuesFromModel(cfg, false).GoesPlatformId, "12345671");
}

TEST(LocalValidation, EditorFieldErrors) {
    struct Case {
        const char* name;
        void (*change)(EditorValues&);
        std::uint8_t code;
        const char* control;
        const char* page;
    };
    const char* general = names::kTabGeneralTxConfiguration;
    const char* txSetup = names::kTabTxSetup;
    // A code of 0 with empty control and page means no error. Intervals take hh:mm:ss from
    // 00:05:00 or days:hh:mm:ss, where 01:00:00:00 and under are refused, 01:00:05:00 to
    // 30:23:59:59 pass and 31:00:10:00 is refused; blanks and hour 24 are refused too.
    const Case cases[] = {
        {"PB1 empty", [](EditorValues& e) { e.PB1.clear(); }, 4, names::kPB1, general},
        {"PB1 below ?", [](EditorValues& e) { e.PB1 = ">"; }, 4, names::kPB1, general},
        {"PB2 DEL", [](EditorValues& e) { e.PB2 = "\x7F"; }, 4, names::kPB2, general},
        {"PB2 empty", [](EditorValues& e) { e.PB2.clear(); }, 4, names::kPB2, general},
        {"GTS negative", [](EditorValues& e) { e.GpsTimeSync = -1; }, 4, names::kRzGPSTimeSync,
         general},
        {"GOC negative", [](EditorValues& e) { e.AdvancedSettings = true, e.GpsOcxoCal = -1; }, 4,
         names::kRzGPSOCXOCal, general},
        {"IRC control", [](EditorValues& e) { e.AdvancedSettings = true, e.InvalidReplace = "\t"; },
         4, names::kEdtInvalidReplace, general},
        {"300 power zero", [](EditorValues& e) { e.AdvancedSettings = true, e.TxPower300 = 0; }, 4,
         names::kRzSpinTxPwr300, general},
        {"power unchecked without advanced", [](EditorValues& e) { e.TxPower300 = 0; }, 0, "", ""},
        {"interval 00:04:59", [](EditorValues& e) { e.TimedTxInterval = "00:04:59"; }, 1,
         names::kTimedTxInterval, txSetup},
        {"interval 00:05:00", [](EditorValues& e) { e.TimedTxInterval = "00:05:00"; }, 0, "", ""},
        {"days 00:00:04:59", [](EditorValues& e) { e.TimedTxInterval = "00:00:04:59"; }, 1,
         names::kTimedTxInterval, txSetup},
        {"days 01:00:00:00", [](EditorValues& e) { e.TimedTxInterval = "01:00:00:00"; }, 1,
         names::kTimedTxInterval, txSetup},
        {"days 01:00:05:00", [](EditorValues& e) { e.TimedTxInterval = "01:00:05:00"; }, 0, "", ""},
        {"days 30:23:59:59", [](EditorValues& e) { e.TimedTxInterval = "30:23:59:59"; }, 0, "", ""},
        {"days 31:00:10:00", [](EditorValues& e) { e.TimedTxInterval = "31:00:10:00"; }, 1,
         names::kTimedTxInterval, txSetup},
        {"blanks in mask", [](EditorValues& e) { e.TimedTxInterval = "01: 0:00"; }, 1,
         names::kTimedTxInterval, txSetup},
        {"hours 24", [](EditorValues& e) { e.TimedTxInterval = "24:00:00"; }, 1,
         names::kTimedTxInterval, txSetup},
    };
    const auto u = Switches(130);
    // A fresh Valid per case keeps one change in play, so the first error reported is the one the
    // case makes.
    for (const auto& c : cases) {
        Valid v;
        c.change(v.ed);
        const auto err = CheckLocalSetup(v.cfg, v.ed, u);
        EXPECT_EQ(err.ErrorCode, c.code) << c.name;
        EXPECT_EQ(err.ErrorControl, c.control) << c.name;
        EXPECT_EQ(err.ErrorPage, c.page) << c.name;
    }
}

TEST(LocalValidation, TimeTextRule) {
    struct Case {
        const char* text;
        bool longTimes, allowZero, valid;
    };
    // With longTimes the top is 24:00:00, otherwise 12:00:00; 12:00:01 is refused either way.
    // allowZero decides 00:00:00, and minute 60, letters, a sign and empty text are refused.
    const Case cases[] = {
        {"12:00:01", true, true, false},  {"12:00:02", true, true, true},
        {"24:00:00", true, true, true},   {"24:00:01", true, true, false},
        {"23:59:58", true, true, true},   {"12:00:00", false, true, true},
        {"11:59:59", false, true, true},  {"12:00:01", false, true, false},
        {"00:00:00", true, false, false}, {"00:00:00", true, true, true},
        {"00:60:00", false, true, false}, {"ab", true, true, false},
        {"-1:00:00", true, true, false},  {"", false, true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ValidTimeString(c.text, c.longTimes, c.allowZero), c.valid)
            << c.text << " long=" << c.longTimes << " zero=" << c.allowZero;
    }
}

TEST(LocalValidation, SensorTables) {
    const auto modern = Switches(130);
    {
        Valid v; // an interval of zero is refused, an offset of zero is not
        v.cfg.SDI12[1].Address = "1";
        v.cfg.SDI12[1].Interval = "00:00:00";
        const auto err = CheckLocalSetup(v.cfg, v.ed, modern);
        // Row 1 of the SDI-12 grid is reported with code 2 on the SDI-12 page.
        EXPECT_EQ(err, (TConfigCheckError{2, 1, names::kGridSDI12, names::kTabSDI12}));
    }
    {
        Valid v; // an appended row is checked for its value number only
        v.cfg.SDI12[1].Append = true;
        v.cfg.SDI12[1].Value = 0;
        // A bad interval is ignored on an appended row; only Value 0 is refused, and Value 2
        // clears the error.
        v.cfg.SDI12[1].Interval = "bad";
        EXPECT_EQ(CheckLocalSetup(v.cfg, v.ed, modern).ErrorCode, kErrInvalidParameter);
        v.cfg.SDI12[1].Value = 2;
        EXPECT_EQ(CheckLocalSetup(v.cfg, v.ed, modern).ErrorCode, kErrNone);
    }
    {
        Valid v; // rows past 10 are checked only with long sensor intervals
        v.cfg.SDI12[12].Address = "5";
        v.cfg.SDI12[12].Interval = "00:00:00";
        // Under 111 row 12 is not examined; under 130 its zero interval is reported with that row.
        EXPECT_EQ(CheckLocalSetup(v.cfg, v.ed, Switches(111)).ErrorCode, kErrNone);
        EXPECT_EQ(CheckLocalSetup(v.cfg, v.ed, modern).ErrorRow, 12);
    }
    {
        Valid v; // a bad offset on an internal row
        v.cfg.Internal[2].Type = "TM";
        v.cfg.Internal[2].Interval = "00:10:00";
        v.cfg.Internal[2].Offset = "13:00:00";
        // An internal row's offset of 13:00:00 is refused with code 3 at row 2, while its interval
        // passes.
        EXPECT_EQ(CheckLocalSetup(v.cfg, v.ed, Switches(111)),
                  (TConfigCheckError{3, 2, names::kGridInternSens, names::kTabInternalSensors}));
    }
    {
        Valid v; // min/max/average rows only when the feature is on
        v.cfg.MinMaxAvg[0].SourceType = 'S';
        v.cfg.MinMaxAvg[0].Interval = "00:00:00";
        // Code 111 skips the min/max/avg table, so the zero interval is reported only under 130.
        EXPECT_EQ(CheckLocalSetup(v.cfg, v.ed, Switches(111)).ErrorCode, kErrNone);
        EXPECT_EQ(CheckLocalSetup(v.cfg, v.ed, modern),
                  (TConfigCheckError{2, 0, names::kGridMinMaxAvg, names::kTabMinMaxAvg}));
    }
    {
        Valid v; // an empty min/max/average table is no error
        EXPECT_EQ(CheckLocalSetup(v.cfg, v.ed, modern).ErrorCode, kErrNone);
    }
}

TEST(LocalValidation, DataFormatRows) {
    struct Case {
        const char* name;
        int source, format;
        int valueCount, stat, width;
        double slope;
        std::uint8_t code;
    };
    // Formats 0, 1 and 2 are ASCII, pseudo and binary. Binary with slope 0 gives 13 before any
    // width or count error; widths too wide or zero give 12; a negative pseudo width passes; an
    // empty count gives 11 unless a statistic such as kStatAvg is set.
    const Case cases[] = {
        {"RS-232 source", 0, 0, 1, 0, 6, 1, 8},
        {"binary width 3 slope 0", 1, 2, 1, 0, 3, 0, 13},
        {"binary width 5", 1, 2, 1, 0, 5, 0, 12},
        {"pseudo width 0", 1, 1, 1, 0, 0, 1, 12},
        {"pseudo signed width -4", 1, 1, 1, 0, -4, 1, 0},
        {"ascii empty count width 20", 1, 0, 0, 0, 20, 1, 12},
        {"ascii empty count", 1, 0, 0, 0, 6, 1, 11},
        {"ascii summary only", 1, 0, 0, kStatAvg, 6, 1, 0},
        {"binary empty count slope 0", 1, 2, 0, 0, 2, 0, 13},
    };
    const auto u = Switches(130);
    for (const auto& c : cases) {
        Valid v;
        v.cfg.TimedTx.DataSource = static_cast<std::uint8_t>(c.source);
        v.cfg.TimedTx.DataFormat = static_cast<std::uint8_t>(c.format);
        auto& row = v.cfg.TimedData[3];
        // An internal source, which the checks examine, unlike the text row 0.
        row.SourceType = 'I';
        row.ValueCount = static_cast<std::uint8_t>(c.valueCount);
        row.StatFlags = static_cast<std::uint8_t>(c.stat);
        row.FieldWidth = c.width;
        row.Slope = c.slope;
        v.cfg.TimedData[0].SourceType = 'T'; // text rows are not examined
        const auto err = CheckLocalSetup(v.cfg, v.ed, u);
        EXPECT_EQ(err.ErrorCode, c.code) << c.name;
        // Errors come from row 3 of the timed format grid, the only row changed.
        if (c.code != 0) {
            EXPECT_EQ(err.ErrorRow, 3) << c.name;
            EXPECT_EQ(err.ErrorControl, names::kGridTimedDataFormat) << c.name;
        }
    }
}

TEST(LocalValidation, DisabledTransmissions) {
    const auto u = Switches(130);
    {
        Valid v; // timed off: a sensor row anywhere in the 100 rows is reported
        v.ed.TimedChecked = false;
        // Row 0 is cleared so only row 70 can be reported.
        v.cfg.TimedData[0] = TDataFormatRow{};
        v.cfg.TimedData[70].SourceType = 'H';
        EXPECT_EQ(
            CheckLocalSetup(v.cfg, v.ed, u),
            (TConfigCheckError{5, 70, names::kGridTimedDataFormat, names::kTabTimedDataFormat}));
        // Under 111 row 70 is not reported.
        EXPECT_EQ(CheckLocalSetup(v.cfg, v.ed, Switches(111)).ErrorCode, kErrNone);
    }
    {
        Valid v; // random off: only the first 20 rows count
        // Random transmission is off in the baseline; row 20 lies outside what is counted, row 19
        // inside it.
        v.cfg.RandomData[20].SourceType = 'S';
        EXPECT_EQ(CheckLocalSetup(v.cfg, v.ed, u).ErrorCode, kErrNone);
        v.cfg.RandomData[19].SourceType = 'S';
        EXPECT_EQ(CheckLocalSetup(v.cfg, v.ed, u).ErrorCode, kErrRandomDisabled);
    }
    {
        Valid v; // random from RS-232 may not carry the trigger code header
        v.ed.RandomChecked = true;
        v.cfg.RandomData[1].SourceType = 'H';
        // Header index 3 passes and index 10 is refused with code 8 at row 1.
        v.cfg.RandomData[1].SourceIndex = 3;
        EXPECT_EQ(CheckLocalSetup(v.cfg, v.ed, u).ErrorCode, kErrNone);
        v.cfg.RandomData[1].SourceIndex = 10;
        EXPECT_EQ(
            CheckLocalSetup(v.cfg, v.ed, u),
            (TConfigCheckError{8, 1, names::kGridRandomDataFormat, names::kTabRandomDataFormat}));
    }
}

TEST(LocalValidation, TextsAndNavigation) {
    TConfigCheckError err;
    // A default error and an unknown code both give empty text.
    EXPECT_EQ(GetErrorString(err), "");
    err.ErrorCode = 5;
    EXPECT_EQ(GetErrorString(err), "Timed Transmission Are Disabled");
    err.ErrorCode = 14;
    EXPECT_EQ(GetErrorString(err), "Sensors Are Disabled");
    err.ErrorCode = 200;
    EXPECT_EQ(GetErrorString(err), "");

    // The column to focus depends on grid and code; a control that is no grid gives -1.
    EXPECT_EQ(ErrorGridColumn(names::kGridSDI12, 2), 7);
    EXPECT_EQ(ErrorGridColumn(names::kGridSDI12, 9), 1);
    EXPECT_EQ(ErrorGridColumn(names::kGridInternSens, 3), 5);
    EXPECT_EQ(ErrorGridColumn(names::kGridMinMaxAvg, 2), 3);
    EXPECT_EQ(ErrorGridColumn(names::kGridRandomDataFormat, 13), 5);
    EXPECT_EQ(ErrorGridColumn(names::kGridTimedDataFormat, 8), 1);
    EXPECT_EQ(ErrorGridColumn(names::kRzGPSTimeSync, 4), -1);
    // The interval box can take focus, the power spinner cannot.
    EXPECT_TRUE(IsFocusableEditControl(names::kTimedTxInterval));
    EXPECT_FALSE(IsFocusableEditControl(names::kRzSpinTxPwr100));
}

} // namespace

namespace {

// Rows in use after an empty row are never sent nor saved: each table with
// such a gap is named with the empty row and the rows it would lose.
TEST(LocalValidation, GapsAreFoundByTableAndRow) {
    struct Case {
        const char* name;
        void (*make)(XmtrConfig&);
        std::vector<std::string> texts;
    };
    // Each text names the first empty row and the used rows after it, one or a range, one line per
    // table in order: SDI-12, internal, timed, random, triggers, min/max/avg.
    const Case cases[] = {
        {"no gap", [](XmtrConfig&) {}, {}},
        {"SDI-12 row 1 empty, 2 in use",
         [](XmtrConfig& c) { c.SDI12[2].Address = "2"; },
         {"SDI-12 Sensors Row 1 Is Empty: Row 2 After It Would Not Be Sent"}},
        {"internal rows 1 and 2 free, 3 and 4 in use",
         [](XmtrConfig& c) { c.Internal[3].Type = c.Internal[4].Type = "TM"; },
         {"Internal Sensors Row 1 Is Empty: Rows 3 To 4 After It Would Not Be Sent"}},
        {"timed and random format, triggers",
         [](XmtrConfig& c) {
             // Row 0 of the timed table is filled by Valid, so row 1 is the empty one.
             c.TimedData[5].SourceType = 'H';
             // A text row counts as in use for the random table.
             c.RandomData[1].SourceType = 'T';
             // Source 1 makes the trigger table count; without it row 7 is no gap, as the next
             // case shows.
             c.RandomTx.DataSource = 1;
             c.RandomTriggers[0].TriggerType = 'I';
             c.RandomTriggers[7].TriggerType = 'I';
         },
         {"Timed Data Format Row 1 Is Empty: Row 5 After It Would Not Be Sent",
          "Random Data Format Row 0 Is Empty: Row 1 After It Would Not Be Sent",
          "Random Triggers Row 1 Is Empty: Row 7 After It Would Not Be Sent"}},
        {"triggers are not sent with the RS-232 source",
         [](XmtrConfig& c) { c.RandomTriggers[7].TriggerType = 'I'; },
         {}},
        {"the timed buffer is not sent in ARGOS mode",
         [](XmtrConfig& c) {
             // With ARGOS enabled the timed table is not examined, so its gap at row 5 goes
             // unreported.
             c.RandomTx.ArgosEnabled = true;
             c.TimedData[5].SourceType = 'H';
         },
         {}},
        {"min/max/avg",
         [](XmtrConfig& c) { c.MinMaxAvg[2].SourceType = 'S'; },
         {"Min/Max/Avg Row 0 Is Empty: Row 2 After It Would Not Be Sent"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Valid v;
        c.make(v.cfg);
        std::vector<std::string> texts;
        // Code 153 holds the rows these cases fill.
        for (const TableGap& gap : FindTableGaps(v.cfg, Switches(153))) {
            texts.push_back(GapText(gap));
        }
        EXPECT_EQ(texts, c.texts);
    }
    // The window goes to the empty row of the first gap.
    Valid v;
    v.cfg.TimedData[3].SourceType = 'H';
    const auto gaps = FindTableGaps(v.cfg, Switches(153));
    ASSERT_EQ(gaps.size(), 1u);
    EXPECT_EQ(gaps[0].Control, names::kGridTimedDataFormat);
    EXPECT_EQ(gaps[0].Page, names::kTabTimedDataFormat);
    // The empty row is 1, not the used row 3, so the window opens where the user can fill the gap.
    EXPECT_EQ(gaps[0].EmptyRow, 1);
    // The optional second argument replaces the verb at the end of the text.
    EXPECT_EQ(GapText(gaps[0], "Saved"),
              "Timed Data Format Row 1 Is Empty: Row 3 After It Would Not Be Saved");
    // Rows past what the firmware's tables hold are no gap.
    Valid old;
    old.cfg.TimedData[25].SourceType = 'H';
    // Under 111 row 25 lies outside the timed table, so it makes no gap.
    EXPECT_TRUE(FindTableGaps(old.cfg, Switches(111)).empty());
}

} // namespace
