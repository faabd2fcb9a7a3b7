/*
 * Checks the internal-sensor protocol in both directions. ParseInternalSensorConfiguration reads
 * IS, IL, ISN, IM and tipping-bucket TB lines into the Harness config, and BuildInternSensCmd,
 * BuildInternSensLabelCmd, BuildTippingBucketCmds and ConfigInternSens turn that config back into
 * command lines. Almost every test starts from a fresh Harness, so state carries over only within
 * one test. Comparisons go through Dump, so every field of the config is checked, not only the
 * ones a case names. The number passed to Harness or Firmware changes which forms the builders
 * emit, and the last test parses everything ConfigInternSens sends to tie the two directions
 * together.
 */
#include "FormatTestSupport.h"

#include "protocol/InternSensConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tavin;
using tavin::test::Dump;
using tavin::test::Harness;

namespace {

// Feeds one line to the parser with the harness's own config and context, so a test reads as a
// sequence of received lines.
void Parse(Harness& h, std::string_view line) {
    ParseInternalSensorConfiguration(line, h.cfg, h.ctx);
}

// One expected outcome per input line. row is the table index the line addresses, whether it is
// written as ISn= or as ISX=n,. The other fields are what that row must hold afterwards. The cases
// show trig as bits: H alone gives 1, L alone gives 2 and HL gives 3.
struct RowCase {
    const char* line;
    int row;
    const char* type;
    const char* interval;
    const char* offset;
    const char* timeFormat;
    int logRate;
    bool delta;
    int trig;
};

} // namespace

// The short form puts the type where the extended form puts the row number. A numeric type stays
// the text given ("1"), not a mnemonic. In "x5H" the log word is not a number, so the log rate
// falls back to 1, yet the trailing H still sets trig to 1. An overflowing log word gives rate 1
// and no trigger.
TEST(InternSensParse, RowsInBothForms) {
    const RowCase cases[] = {
        {"ISX=2,TM,00:15:00,00:00:00,4HL", 2, "TM", "00:15:00", "00:00:00", "", 4, false, 3},
        {"IS1=CL,01:00:00,00:00:00,H:M:S", 1, "CL", "01:00:00", "00:00:00", "H:M:S", 1, false, 0},
        {"IS0=1,00:10:00,00:05:00,D", 0, "1", "00:10:00", "00:05:00", "", 1, true, 0},
        {"ISX=63,E12,00:01:00,00:00:30,0L", 63, "E12", "00:01:00", "00:00:30", "", 0, false, 2},
        {"IS12=BV,00:30:00,00:00:00,H", 12, "BV", "00:30:00", "00:00:00", "H", 1, false, 0},
        // No log word, or one that is not a number: log rate 1.
        {"ISX=4,TC,00:15:00,00:00:00", 4, "TC", "00:15:00", "00:00:00", "", 1, false, 0},
        {"ISX=4,TV,00:15:00,00:00:00,x5H", 4, "TV", "00:15:00", "00:00:00", "", 1, false, 1},
        {"ISX=4,TV,00:15:00,00:00:00,99999999999", 4, "TV", "00:15:00", "00:00:00", "", 1, false,
         0},
        // A time of the wrong shape leaves that field as it was.
        {"ISX=5,TM,1:00:00,0a:00:00,2", 5, "TM", "00:00:00", "00:00:00", "", 2, false, 0},
    };
    for (const auto& c : cases) {
        Harness h;
        // Starting each case with InternalPresent false lets the last check show that any accepted
        // row line sets it.
        h.cfg.InternalPresent = false;
        Parse(h, c.line);
        // The row is looked up by the expected index, so a line written to the wrong row fails on
        // Type even though it parsed.
        const TInternSensor& r = h.cfg.Internal[c.row];
        SCOPED_TRACE(c.line);
        EXPECT_EQ(r.Type, c.type);
        EXPECT_EQ(r.Interval, c.interval);
        EXPECT_EQ(r.Offset, c.offset);
        EXPECT_EQ(r.TimeFormat, c.timeFormat);
        EXPECT_EQ(r.LogRate, c.logRate);
        EXPECT_EQ(r.Delta, c.delta);
        EXPECT_EQ(r.Trig, c.trig);
        EXPECT_TRUE(h.cfg.InternalPresent);
    }
}

// IS3=C and ISX=12,C clear the rows in both forms. Matching a fresh Harness's dump shows that
// clearing also drops the labels set by ILX and IL and leaves nothing else in the config changed.
TEST(InternSensParse, ClearingARowRestoresItsDefaultLabel) {
    Harness h;
    Parse(h, "ISX=3,TM,00:15:00,00:00:00,4HL");
    Parse(h, "ILX=3,Temp");
    Parse(h, "ISX=12,TM,00:15:00,00:00:00,4");
    Parse(h, "IL12=Deep");
    Parse(h, "IS3=C");
    Parse(h, "ISX=12,C");
    EXPECT_EQ(Dump(h.cfg), Dump(Harness().cfg));
}

// Every line must leave the dump as it was and write nothing to the test output. These include
// queries ending in ?, CLEAR commands on an untouched config, rows outside 0..63, rows with no
// fields or an unknown type (XX, a bare E), labels with nothing after them, and bad TB values.
// Test mode is off here, so IM0=12.5 is also ignored.
TEST(InternSensParse, LinesThatChangeNothing) {
    const char* lines[] = {
        "ISX=*?", "ISX=*", "IS*?", "IS*=CLEAR", "IL*=CLEAR", "ILX=*?", "ISN?", "IST=1",
        "ISX=64,TM,00:15:00,00:00:00,4", "ISX=99999999999,TM,00:15:00,00:00:00,4",
        "ISX=-1,TM,00:15:00,00:00:00,4", "ISX=x,TM,00:15:00,00:00:00,4", "ISX=2",
        "ISX=2,XX,00:15:00,00:00:00,4", "ISX=2,E,00:15:00,00:00:00,4", "IS=TM,00:15:00",
        "IS 2=TM,00:15:00", "IS2", "IL2", "ILX=2,", "IL2=", "ILX=70,LBL", "TIL=Short", "RIL=None",
        // Another command's text is not an internal row.
        "PIS=ISX=2,TM,00:15:00,00:00:00,4", "EQN=0,ISX=2,TM", "SL3=ISN=9", "TDP=0,T,\"ISX=2,TM\"",
        "TDP=1,T,\"TBA=7\"", "ISN=abc", "ISN=", "TBA=", "TBA=#", "TBA=99999999999", "TBR=abc",
        "TBR=-5", "TBR=99999999999", "TBR=", "TBM=0.03", "TBM=abc", "TBM=1e1", "TBM=-1",
        "TBM=", "IM0=12.5", ""};
    // A fresh Harness per line keeps one line's effect from masking another's.
    for (const char* line : lines) {
        Harness h;
        const std::string before = Dump(h.cfg);
        Parse(h, line);
        EXPECT_EQ(Dump(h.cfg), before) << line;
        EXPECT_TRUE(h.testOutput.empty()) << line;
    }
}

// Longer labels keep their first four characters: Temperature becomes Temp, and Rain,x becomes
// Rain. Anything else, including a mnemonic or an equals sign, is stored literally.
TEST(InternSensParse, LabelsAndCount) {
    Harness h;
    Parse(h, "ILX=2,Temperature");
    Parse(h, "IL3=AB");
    Parse(h, "IL10=Rain,x");
    // Labels that spell a mnemonic are still labels.
    Parse(h, "ILX=4,ISN1");
    Parse(h, "IL5=TIL");
    Parse(h, "ILX=6,PIS");
    Parse(h, "IL7=TBA=");
    EXPECT_EQ(h.cfg.Internal[2].Label, "Temp");
    EXPECT_EQ(h.cfg.Internal[3].Label, "AB");
    EXPECT_EQ(h.cfg.Internal[10].Label, "Rain");
    EXPECT_EQ(h.cfg.Internal[4].Label, "ISN1");
    EXPECT_EQ(h.cfg.Internal[5].Label, "TIL");
    EXPECT_EQ(h.cfg.Internal[6].Label, "PIS");
    EXPECT_EQ(h.cfg.Internal[7].Label, "TBA=");
    // Labelling rows as high as 10 leaves the count at 5, so labels do not raise it. ResetInterval
    // still "0" shows that IL7=TBA= was not read as a tipping-bucket line.
    EXPECT_EQ(h.cfg.SensorCountInternal, 5);
    EXPECT_EQ(h.cfg.TippingBucket.ResetInterval, "0");
    Parse(h, "ISN=12");
    EXPECT_EQ(h.cfg.SensorCountInternal, 12);
    // A count of 2 is stored as 5, not rejected, since the 12 from the line before is replaced.
    Parse(h, "ISN=2");
    EXPECT_EQ(h.cfg.SensorCountInternal, 5);
}

// TBA takes a number of days or a letter for a named interval, with D optionally followed by an
// hour; an unknown letter gives None. TBM is read as a bucket size and stored as a multiplier
// code: 0.01 gives 0, 0.025 gives 2, 0.10 gives 4 and 5 gives 11. Lines that are not TBA leave
// ResetInterval at "0".
TEST(InternSensParse, TippingBucket) {
    struct Case {
        const char* line;
        const char* interval;
        int days, hour, rollOver, multiplier;
    };
    const Case cases[] = {
        {"TBA=0", "None", 0, 0, 0, 1},     {"TBA=7", "Days", 7, 0, 0, 1},
        {"TBA=D,05", "Daily", 0, 5, 0, 1}, {"TBA=D", "Daily", 0, 0, 0, 1},
        {"TBA=D,x", "Daily", 0, 0, 0, 1},  {"TBA=Q", "Quarterly", 0, 0, 0, 1},
        {"TBA=M", "Monthly", 0, 0, 0, 1},  {"TBA=B", "Bi-Annually", 0, 0, 0, 1},
        {"TBA=A", "Annually", 0, 0, 0, 1}, {"TBA=N", "None", 0, 0, 0, 1},
        {"TBA=X", "None", 0, 0, 0, 1},     {"TBA=z,05", "None", 0, 0, 0, 1},
        {"TBR=100", "0", 0, 0, 100, 1},    {"TBR=65535", "0", 0, 0, 65535, 1},
        {"TBM=0.025", "0", 0, 0, 0, 2},    {"TBM=0.10", "0", 0, 0, 0, 4},
        {"TBM=5", "0", 0, 0, 0, 11},       {"TBM=0.01", "0", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        Harness h;
        Parse(h, c.line);
        const TTippingBucket& tb = h.cfg.TippingBucket;
        SCOPED_TRACE(c.line);
        EXPECT_EQ(tb.ResetInterval, c.interval);
        EXPECT_EQ(tb.ResetDays, c.days);
        EXPECT_EQ(tb.ResetHour, c.hour);
        EXPECT_EQ(tb.RollOver, c.rollOver);
        EXPECT_EQ(tb.Multiplier, c.multiplier);
    }
}

// With InternalSensorTestOn set, short-form IS rows and IM samples go verbatim to testOutput and
// the model is untouched. "IM Time 12:00:00" has no sample shape, so it is dropped. ISX and IL
// lines still reach the model and add nothing to testOutput, which stays at three lines.
TEST(InternSensParse, TestModeSendsShortRowsAndSamplesToTheTestOutput) {
    Harness h;
    h.ctx.InternalSensorTestOn = true;
    const std::string before = Dump(h.cfg);
    Parse(h, "IS2=TM,00:15:00,00:00:00,4");
    Parse(h, "IM0=12.5");
    Parse(h, "IMX=1,3.25");
    Parse(h, "IM Time 12:00:00"); // not a sample
    EXPECT_EQ(Dump(h.cfg), before);
    EXPECT_EQ(h.testOutput,
              (std::vector<std::string>{"IS2=TM,00:15:00,00:00:00,4", "IM0=12.5", "IMX=1,3.25"}));
    // X-form rows and labels are still read into the model.
    Parse(h, "ISX=2,TM,00:15:00,00:00:00,4");
    Parse(h, "IL2=Heat");
    EXPECT_EQ(h.cfg.Internal[2].Type, "TM");
    EXPECT_EQ(h.cfg.Internal[2].Label, "Heat");
    EXPECT_EQ(h.testOutput.size(), 3u);
}

// Without an AppendTestOutput callback the same line is dropped; it is not sent on to the model
// instead.
TEST(InternSensParse, TestModeWithoutAnOutputDropsTheLines) {
    Harness h;
    h.ctx.InternalSensorTestOn = true;
    h.ctx.AppendTestOutput = nullptr;
    const std::string before = Dump(h.cfg);
    Parse(h, "IS2=TM,00:15:00,00:00:00,4");
    EXPECT_EQ(Dump(h.cfg), before);
}

namespace {

// Builds a row with interval 00:15:00 and offset 00:00:00 fixed, so cases differ only in type, log
// rate, trigger bits, delta, clock format and label.
TInternSensor Row(const char* type, int logRate, std::uint8_t trig, bool delta = false,
                  const char* timeFormat = "", const char* label = "") {
    TInternSensor r;
    r.Label = label;
    r.Type = type;
    r.Interval = "00:15:00";
    r.Offset = "00:00:00";
    r.LogRate = logRate;
    r.Trig = trig;
    r.Delta = delta;
    r.TimeFormat = timeFormat;
    return r;
}

} // namespace

// In short form TM, TC and TV go out as 1, 2 and 3, and numeric types stay as given. BV and E3
// come out as IS2=C when triggers is false, while BV with triggers goes out by name. Trigger
// letters follow the log rate only when triggers is true. Delta sends D in place of the log rate,
// and a clock format takes that slot too. A log rate of -1 ends the line after the offset. Type C
// or an empty type builds nothing, and so does a row outside 0..63.
TEST(InternSensBuild, RowCommands) {
    struct Case {
        TInternSensor row;
        bool extended, triggers;
        const char* expected;
    };
    const Case cases[] = {
        {Row("TM", 4, 3), true, true, "ISX=2,TM,00:15:00,00:00:00,4HL"},
        {Row("TM", 4, 3), false, true, "IS2=1,00:15:00,00:00:00,4HL"},
        {Row("TM", 4, 3), false, false, "IS2=1,00:15:00,00:00:00,4"},
        {Row("TC", 1, 1), false, false, "IS2=2,00:15:00,00:00:00,1"},
        {Row("TV", 0, 2), false, true, "IS2=3,00:15:00,00:00:00,0L"},
        {Row("2", 1, 0), false, false, "IS2=2,00:15:00,00:00:00,1"},
        {Row("BV", 1, 1), false, false, "IS2=C"},
        {Row("E3", 1, 1), false, false, "IS2=C"},
        {Row("BV", 1, 1), false, true, "IS2=BV,00:15:00,00:00:00,1H"},
        {Row("CL", 1, 0, false, "H:M:S"), true, true, "ISX=2,CL,00:15:00,00:00:00,H:M:S"},
        // A clock row without a format (firmware before the clock formats)
        // carries its log rate like any other row.
        {Row("CL", 2, 1), true, true, "ISX=2,CL,00:15:00,00:00:00,2H"},
        {Row("TM", 4, 3, true), true, true, "ISX=2,TM,00:15:00,00:00:00,D"},
        {Row("TM", -1, 3), true, true, "ISX=2,TM,00:15:00,00:00:00"},
        {Row("C", 1, 0), true, true, ""},
        {Row("", 1, 0), true, true, ""},
    };
    for (const auto& c : cases) {
        Harness h;
        h.cfg.Internal[2] = c.row;
        EXPECT_EQ(BuildInternSensCmd(h.cfg, 2, c.extended, c.triggers), c.expected) << c.expected;
    }
    Harness h;
    EXPECT_EQ(BuildInternSensCmd(h.cfg, 64, true, true), "");
    EXPECT_EQ(BuildInternSensCmd(h.cfg, -1, true, true), "");
}

// Labels are cut to four characters on the way out as well. An empty label or an out-of-range row
// gives no line.
TEST(InternSensBuild, LabelCommands) {
    Harness h;
    h.cfg.Internal[2].Label = "Temperature";
    EXPECT_EQ(BuildInternSensLabelCmd(h.cfg, 2, true), "ILX=2,Temp");
    EXPECT_EQ(BuildInternSensLabelCmd(h.cfg, 2, false), "IL2=Temp");
    h.cfg.Internal[2].Label.clear();
    EXPECT_EQ(BuildInternSensLabelCmd(h.cfg, 2, true), "");
    EXPECT_EQ(BuildInternSensLabelCmd(h.cfg, 64, true), "");
}

// Output is both CLEAR lines, then the rows up to the first one with no type (row 2), then the
// labels, then three TB lines. Row 0's label INT0 gives no ILX line. Hour 5 is sent zero-padded as
// 05, and multiplier code 2 goes out as 0.025.
TEST(InternSensConfig, ExtendedFormWithLabelsAndTippingBucket) {
    Harness h(153);
    h.cfg.Internal[0] = Row("TM", 4, 3);
    h.cfg.Internal[1] = Row("TC", 1, 0);
    h.cfg.Internal[1].Label = "Rain";
    h.cfg.Internal[3] = Row("TV", 1, 0); // after the gap: not sent
    h.cfg.Internal[3].Label = "Lost";
    h.cfg.Internal[0].Label = "INT0";
    h.cfg.TippingBucket.ResetInterval = "Daily";
    h.cfg.TippingBucket.ResetHour = 5;
    h.cfg.TippingBucket.RollOver = 1000;
    h.cfg.TippingBucket.Multiplier = 2;
    CommandList out;
    ConfigInternSens(h.cfg, h.ctx, out);
    // The label loop covers the counted rows (at least 5), so row 3's label
    // still goes out although its row does not.
    EXPECT_EQ(out.Lines,
              (std::vector<std::string>{"IS*=CLEAR", "IL*=CLEAR", "ISX=0,TM,00:15:00,00:00:00,4HL",
                                        "ISX=1,TC,00:15:00,00:00:00,1", "ILX=1,Rain", "ILX=3,Lost",
                                        "TBA=D,05", "TBR=1000", "TBM=0.025"}));
}

TEST(InternSensConfig, ShortFormCoversFiveRows) {
    // This firmware allows only IS0 to IS4 in short form, even with seven rows set. The line count
    // is two CLEAR lines, five rows and three TB lines, and the Daily reset is sent as TBA=0.
    Harness h(115); // triggers, no extended tables
    for (int i = 0; i < 7; ++i) {
        h.cfg.Internal[i] = Row("TM", 1, 1);
    }
    h.cfg.TippingBucket.ResetInterval = "Daily"; // no daily reset before 1.53
    CommandList out;
    ConfigInternSens(h.cfg, h.ctx, out);
    ASSERT_EQ(out.Lines.size(), 2u + 5u + 3u);
    EXPECT_EQ(out.Lines[2], "IS0=1,00:15:00,00:00:00,1H");
    EXPECT_EQ(out.Lines[6], "IS4=1,00:15:00,00:00:00,1H");
    EXPECT_EQ(out.Lines[7], "TBA=0");

    // Dropping to 111 keeps the short form but removes the H after the log rate.
    h.Firmware(111); // no triggers either
    out = CommandList{};
    ConfigInternSens(h.cfg, h.ctx, out);
    EXPECT_EQ(out.Lines[2], "IS0=1,00:15:00,00:00:00,1");
}

// With InternalPresent false no row or label is sent, though row 0 is set; only the CLEAR and TB
// lines remain. Named intervals map to their letter codes, while "0", None and an empty name all
// give TBA=0. The default multiplier, 1, goes out as TBM=0.02.
TEST(InternSensConfig, ResetCodesAndAbsentSensors) {
    struct Case {
        const char* interval;
        int days;
        const char* expected;
    };
    const Case cases[] = {{"0", 0, "TBA=0"},         {"None", 0, "TBA=0"},
                          {"Days", 7, "TBA=7"},      {"Monthly", 0, "TBA=M"},
                          {"Quarterly", 0, "TBA=Q"}, {"Bi-Annually", 0, "TBA=B"},
                          {"Annually", 0, "TBA=A"},  {"", 0, "TBA=0"}};
    for (const auto& c : cases) {
        Harness h;
        h.cfg.InternalPresent = false;
        h.cfg.Internal[0] = Row("TM", 1, 0);
        h.cfg.TippingBucket.ResetInterval = c.interval;
        h.cfg.TippingBucket.ResetDays = c.days;
        CommandList out;
        ConfigInternSens(h.cfg, h.ctx, out);
        EXPECT_EQ(out.Lines, (std::vector<std::string>{"IS*=CLEAR", "IL*=CLEAR", c.expected,
                                                       "TBR=0", "TBM=0.02"}));
    }
    Harness h;
    h.cfg.TippingBucket.Multiplier = 12; // not a multiplier: the line is left out
    // Gives the tipping-bucket lines alone, with no CLEAR or row lines in front.
    const auto lines = BuildTippingBucketCmds(h.cfg, h.ctx);
    EXPECT_EQ(lines, (std::vector<std::string>{"TBA=0", "TBR=0"}));
}

// The reset interval a unit or a file gave goes back in the form it came in
// while it still means the same; changed or never read, it goes out in the
// utility's own form.
TEST(InternSensConfig, AnUnchangedResetIntervalGoesBackInTheFormItWasRead) {
    // Steps are replayed in order. The firmware defaults to 153, the level the last case's comment
    // marks as having the daily reset.
    struct Case {
        // In order: a "TBA=" reply is read, "interval X", "days N" and "hour N"
        // set the field (as the editor does), "clear" clears the section.
        std::vector<std::string> steps;
        const char* sent;
        int firmware = 153;
    };
    for (const Case& c : {
             Case{{"TBA=D,5"}, "TBA=D,5"},
             Case{{"TBA=D"}, "TBA=D"},
             Case{{"TBA=N"}, "TBA=N"},
             Case{{"TBA=0"}, "TBA=0"},
             Case{{"TBA=Monthly"}, "TBA=Monthly"},
             Case{{"TBA=q"}, "TBA=q"},
             Case{{"TBA=007"}, "TBA=007"},
             Case{{"TBA=D,5", "hour 6"}, "TBA=D,06"},
             Case{{"TBA=D,5", "hour 6", "hour 5"}, "TBA=D,5"},
             Case{{"TBA=007", "days 8"}, "TBA=8"},
             Case{{"TBA=Monthly", "interval Quarterly"}, "TBA=Q"},
             Case{{"TBA=N", "interval Days", "days 3"}, "TBA=3"},
             Case{{"TBA=Monthly", "hour 7"}, "TBA=Monthly"}, // no hour goes with it
             Case{{"TBA=Monthly", "TBA=Q"}, "TBA=Q"},
             Case{{"TBA=007", "TBA=#"}, "TBA=007"}, // no reset code: nothing read
             Case{{"interval Monthly"}, "TBA=M"},
             Case{{"interval Daily", "hour 5"}, "TBA=D,05"},
             Case{{"TBA=Monthly", "clear", "interval Monthly"}, "TBA=M"},
             Case{{"TBA=D,5"}, "TBA=0", 152}, // no daily reset before 1.53
         }) {
        // The rule the cases show: a spelling that was read (D,5, q, 007, Monthly) goes back
        // unchanged while days, hour and interval still match what was read. A change sends the
        // utility's own form (hour 6 gives D,06), and changing back restores the read form. A TBA
        // line with no valid code reads nothing and keeps the earlier form, and clear forgets it.
        Harness h(c.firmware);
        TTippingBucket& tb = h.cfg.TippingBucket;
        for (const std::string& step : c.steps) {
            // Splits a step at its first space. For "hour 6" the word is "hour" and arg starts one
            // past it, at "6". With no space the word is the whole step, the bool adds 0 and arg
            // is empty.
            const std::string word = step.substr(0, step.find(' '));
            const std::string arg = step.substr(word.size() + (word.size() < step.size()));
            if (word == "clear") {
                h.cfg.ClearInternal();
            } else if (word == "interval") {
                tb.ResetInterval = arg;
            } else if (word == "days") {
                tb.ResetDays = std::stoi(arg);
            } else if (word == "hour") {
                tb.ResetHour = std::stoi(arg);
            } else {
                // Any other step is treated as a reply line and parsed.
                Parse(h, step);
            }
        }
        EXPECT_EQ(BuildTippingBucketCmds(h.cfg, h.ctx).front(), c.sent)
            << ::testing::PrintToString(c.steps);
    }
    // The form is no setting: records read from either spelling are equal.
    Harness a, b;
    // The remembered spelling is not part of equality: D,5 and D,05 give equal records.
    Parse(a, "TBA=D,5");
    Parse(b, "TBA=D,05");
    EXPECT_TRUE(a.cfg == b.cfg);
}

// Covers a clock format, a delta E row, a BV row with log rate 0 and a low trigger, labels and a
// days-based reset. Dumps must match after the round trip at the same firmware.
TEST(InternSensConfig, WhatIsSentReadsBackTheSame) {
    Harness sent(153);
    sent.cfg.Internal[0] = Row("TM", 4, 3, false, "", "INT0");
    sent.cfg.Internal[1] = Row("CL", 1, 0, false, "J:H:M:S", "Clk");
    sent.cfg.Internal[2] = Row("E7", 1, 0, true, "", "INT2");
    sent.cfg.Internal[3] = Row("BV", 0, 2, false, "", "Batt");
    sent.cfg.TippingBucket = {500, 7, "Days", 30, 0, {}};
    CommandList out;
    ConfigInternSens(sent.cfg, sent.ctx, out);
    Harness read(153);
    for (const auto& line : out.Lines) {
        // Lines go straight to the parser in order, so the leading CLEAR lines must not wipe the
        // rows and labels that follow them.
        ParseInternalSensorConfiguration(line, read.cfg, read.ctx);
    }
    EXPECT_EQ(Dump(read.cfg), Dump(sent.cfg));
}
