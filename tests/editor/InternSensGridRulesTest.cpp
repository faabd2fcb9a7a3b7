/*
 * Checks InternSensGridRules, which shows the rows of cfg.Internal as grid cells and turns cell
 * edits, clean-up and inserts into changes to those rows. The Intern fixture builds the sensor
 * fixture for a firmware code, 153 unless one is given, and binds a rules object to its cfg and
 * utility. Tests can therefore set rows in cfg directly and read them back through the rules, or
 * edit through the rules and inspect cfg. The firmware code decides how many rows the table has
 * and which type entries are offered and stored. Refused edits and inserts are expected to leave
 * the configuration exactly as it was.
 */
#include "editor/InternSensGridRules.h"
#include "SensorRulesFixture.h"
#include "editor/SensorGridTexts.h"

#include <gtest/gtest.h>

using namespace tavin;
using tavin::test::ExpectCells;
using tavin::test::SensorRulesFixture;
using C = InternSensGridRules::Column;

namespace {

struct Intern : SensorRulesFixture {
    explicit Intern(int code = 153) : SensorRulesFixture(code) {}
    // The base class is built before this member, so the cfg and utility it binds to already
    // exist.
    InternSensGridRules rules{cfg, utility};
    std::vector<std::string> Types() const {
        std::vector<std::string> out;
        for (const TInternSensor& r : cfg.Internal) {
            out.push_back(r.Type);
        }
        // Padding with empty strings, or trimming, to six lets the comparisons below look at the
        // first six rows whatever the table length.
        out.resize(6);
        return out;
    }
};

using Names = std::vector<std::string>;

TEST(InternSensGridRules, TypeListFollowsTheFirmware) {
    struct Case {
        int code;
        int rows;
        Names entries;
    };
    // Code 111 offers four types and 115 adds Battery. Code 130 adds Clock plus one EQN entry per
    // equation, here two. Codes 111 and 115 have 5 rows and 130 has 64.
    const Case cases[] = {
        {111, 5, {"None", "Temp", "Count", "Value"}},
        {115, 5, {"None", "Temp", "Count", "Value", "Battery"}},
        {130, 64, {"None", "Temp", "Count", "Value", "Battery", "Clock", "EQN0", "EQN1"}},
    };
    for (const Case& c : cases) {
        Intern f(c.code);
        f.cfg.Equations = {"S0*2", "I1+1"};
        EXPECT_EQ(f.rules.TypeEntries(), c.entries) << c.code;
        EXPECT_EQ(f.rules.RowCount(), c.rows) << c.code;
        // The type cell offers the same list as TypeEntries.
        EXPECT_EQ(f.rules.Cell(0, C::kType).entries, c.entries) << c.code;
    }
}

TEST(InternSensGridRules, TypeNames) {
    // Both letter codes and digit codes map to names, and "C" as well as an empty code mean None.
    const std::pair<const char*, const char*> cases[] = {
        {"C", "None"},   {"", "None"},      {"TM", "Temp"},   {"TC", "Count"},
        {"TV", "Value"}, {"BV", "Battery"}, {"CL", "Clock"},  {"E3", "EQN3"},
        {"1", "Temp"},   {"2", "Count"},    {"4", "Battery"}, {"5", "Clock"},
    };
    for (const auto& [code, name] : cases) {
        EXPECT_EQ(InternTypeName(code), name) << code;
    }
}

TEST(InternSensGridRules, ChoosingATypeStoresItsCode) {
    struct Case {
        int code;
        const char* chosen;
        const char* type;
    };
    // Firmware 111 stores the digit code "2" for Count while 115 and 130 store letter codes; an
    // equation entry stores E and its index.
    const Case cases[] = {
        {130, "Temp", "TM"}, {130, "Battery", "BV"}, {130, "Clock", "CL"},
        {130, "EQN1", "E1"}, {111, "Count", "2"},    {115, "Value", "TV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        Intern f(c.code);
        f.cfg.Equations = {"S0*2", "I1+1"};
        EXPECT_TRUE(f.rules.Edit(1, C::kType, c.chosen).accepted);
        EXPECT_EQ(f.cfg.Internal[1].Type, c.type);
        EXPECT_EQ(f.rules.Cell(1, C::kType).text, c.chosen);
    }
    Intern f(111);
    // Battery is not offered under 111, so the edit is refused and the row keeps the free type
    // "C".
    EXPECT_FALSE(f.rules.Edit(1, C::kType, "Battery").accepted); // not offered
    EXPECT_EQ(f.cfg.Internal[1].Type, "C");
}

TEST(InternSensGridRules, NoneGivesTheDefaultLabelOfItsPlace) {
    Intern f;
    // None resets the type to "C" and gives the row's default label: INT9 for row 9 but IN10 for
    // row 10, which keeps the label at four characters.
    for (int row : {9, 10}) {
        f.Internal(row, "TM", "HOT");
        EXPECT_TRUE(f.rules.Edit(row, C::kType, "None").accepted);
        EXPECT_EQ(f.cfg.Internal[row].Type, "C");
    }
    EXPECT_EQ(f.cfg.Internal[9].Label, "INT9");
    EXPECT_EQ(f.cfg.Internal[10].Label, "IN10");
}

TEST(InternSensGridRules, RowCells) {
    Intern f(153);
    f.Internal(0, "TM");
    f.cfg.Internal[0].LogRate = -1;
    f.Internal(1, "TC");
    f.cfg.Internal[1].Delta = true;
    f.Internal(2, "CL");
    f.cfg.Internal[2].TimeFormat = "H:M:S";
    // Each entry gives the row, column, cell kind, two state flags and the text shown. A Temp row
    // has both flags set as true, false throughout. A Count row with Delta set flips log rate and
    // trigger to false, true. A Clock row flips delta and log rate, and its trigger cell becomes a
    // list showing the time format.
    ExpectCells(f.rules, {
                             {0, C::kInterval, CellKind::Time, true, false, "01:00:00"},
                             {0, C::kDelta, CellKind::Check, true, false, ""},
                             {0, C::kLogRate, CellKind::Text, true, false,
                              ""}, // a negative rate shows empty
                             {0, C::kTrig, CellKind::List, true, false, "None"},
                             {1, C::kLogRate, CellKind::Text, false, true, ""},
                             {1, C::kTrig, CellKind::Text, false, true, ""},
                             {2, C::kDelta, CellKind::Text, false, true, ""},
                             {2, C::kLogRate, CellKind::Text, false, true, ""},
                             {2, C::kTrig, CellKind::List, true, false, "H:M:S"},
                             // A free row shows empty cells that take input.
                             {3, C::kType, CellKind::List, true, false, "None"},
                             {3, C::kInterval, CellKind::Time, true, false, ""},
                             {3, C::kOffset, CellKind::Time, true, false, ""},
                             {3, C::kDelta, CellKind::Text, true, false, ""},
                             {3, C::kLogRate, CellKind::Text, true, false, ""},
                             {3, C::kTrig, CellKind::Text, true, false, ""},
                             {3, C::kLabel, CellKind::Text, true, false, "INT3"},
                         });
    // A clock row offers 33 format entries starting with "S", while a Temp row offers the four
    // trigger levels.
    EXPECT_EQ(f.rules.Cell(2, C::kTrig).entries.size(), 33u);
    EXPECT_EQ(f.rules.Cell(2, C::kTrig).entries.front(), "S");
    EXPECT_EQ(f.rules.Cell(0, C::kTrig).entries, (Names{"None", "High", "Low", "H/L"}));
}

TEST(InternSensGridRules, ClockRowTakesAFormat) {
    Intern f(132);
    // Under 132, choosing Clock sets format "S" at once. A format is then taken through the
    // trigger column, but a trigger level is refused there, leaving the format and a Trig of 0 as
    // they were.
    EXPECT_TRUE(f.rules.Edit(0, C::kType, "Clock").accepted);
    EXPECT_EQ(f.cfg.Internal[0].TimeFormat, "S"); // something to send from the start
    EXPECT_TRUE(f.rules.Edit(0, C::kTrig, "J:H:M:S").accepted);
    EXPECT_EQ(f.cfg.Internal[0].TimeFormat, "J:H:M:S");
    EXPECT_FALSE(f.rules.Edit(0, C::kTrig, "High").accepted);
    EXPECT_EQ(f.cfg.Internal[0].TimeFormat, "J:H:M:S");
    EXPECT_EQ(f.cfg.Internal[0].Trig, 0);

    // Before the clock formats the format cannot be chosen.
    Intern g(130);
    g.Internal(0, "CL");
    EXPECT_FALSE(g.rules.Cell(0, C::kTrig).editable);
}

TEST(InternSensGridRules, LabelTimeAndRateEdits) {
    struct Case {
        int col;
        std::string typed;
        bool accepted;
        const char* message;
        const char* stored; // the interval, offset or log rate afterwards
    };
    // A too-short label falls back to the default and a tab is refused. A bad or empty time is
    // still accepted, with kInvalidTime, and anything that is not a plain number logs at rate 1.
    const Case cases[] = {
        {C::kLabel, "X", true, "", ""},                    // too short: default label
        {C::kLabel, "ABCDEFG", true, "", ""},              // cut to four
        {C::kLabel, "AB\tC", false, texts::kBadLabel, ""}, // not a label
        {C::kInterval, "24:00:00", true, "", "24:00:00"},
        // A bad time is reported and leaves no time at all.
        {C::kInterval, "24:00:01", true, texts::kInvalidTime, "00:00:00"},
        {C::kOffset, "99:99:99", true, texts::kInvalidTime, "00:00:00"},
        {C::kOffset, "", true, texts::kInvalidTime, "00:00:00"},
        {C::kLogRate, "12", true, "", "12"},
        // What is not a rate logs every sample.
        {C::kLogRate, "", true, "", "1"},
        {C::kLogRate, "-", true, "", "1"},
        {C::kLogRate, "1e3", true, "", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Intern f;
        f.Internal(4, "TV", "LVL");
        f.cfg.Internal[4].Offset = "00:05:00";
        f.cfg.Internal[4].LogRate = 7;
        // The copy lets a refused edit be shown to change nothing in the row.
        const TInternSensor before = f.cfg.Internal[4];
        const GridEditResult r = f.rules.Edit(4, c.col, c.typed);
        EXPECT_EQ(r.accepted, c.accepted);
        EXPECT_EQ(r.message, c.message);
        const TInternSensor& after = f.cfg.Internal[4];
        // Label cases leave stored empty and get no check here; their results are checked after
        // the loop.
        if (!c.accepted) {
            EXPECT_EQ(after, before);
        } else if (c.col == C::kInterval || c.col == C::kOffset) {
            EXPECT_EQ(c.col == C::kInterval ? after.Interval : after.Offset, c.stored);
        } else if (c.col == C::kLogRate) {
            // LogRate is an integer, so it is compared as its decimal text.
            EXPECT_EQ(std::to_string(after.LogRate), c.stored);
        }
    }
    Intern f;
    f.Internal(4, "TV");
    f.rules.Edit(4, C::kLabel, "X");
    EXPECT_EQ(f.cfg.Internal[4].Label, "INT4");
    f.rules.Edit(4, C::kLabel, "ABCDEFG");
    EXPECT_EQ(f.cfg.Internal[4].Label, "ABCD");
    f.rules.Edit(4, C::kLogRate, "");
    EXPECT_EQ(f.cfg.Internal[4].LogRate, 1);
}

TEST(InternSensGridRules, CleanUpClosesTheGapsKeepingOrderAndLabels) {
    Intern f;
    // Rows 0, 2 and 4 get types, while row 3 gets only a label.
    f.Internal(0, "TM", "AIR");
    f.Internal(2, "TC", "RAIN");
    f.Internal(4, "TV", "LVL");
    f.cfg.Internal[3].Label = "INT3";
    // The typed rows move up to rows 0 to 2 in their old order and take their labels with them.
    // Row 3 keeps INT3, and row 4 shows its default INT4.
    EXPECT_TRUE(f.rules.CleanUp().accepted);
    EXPECT_EQ(f.Types(), (Names{"TM", "TC", "TV", "C", "C", "C"}));
    EXPECT_EQ(f.cfg.Internal[1].Label, "RAIN");
    EXPECT_EQ(f.cfg.Internal[2].Label, "LVL");
    EXPECT_EQ(f.cfg.Internal[3].Label, "INT3");
    EXPECT_EQ(f.cfg.Internal[4].Label, "INT4");
    EXPECT_EQ(f.cfg.DefinedInternSensCount(), 5);
}

TEST(InternSensGridRules, Insert) {
    Intern f;
    f.Internal(0, "TM", "AIR");
    f.Internal(1, "TC", "RAIN");
    // Inserting at 1 copies TM from row 0 and pushes RAIN down to row 2. Inserting at 0 has no row
    // above, so a free row labelled INT0 goes in.
    EXPECT_TRUE(f.rules.Insert(1).accepted); // a copy of the row above
    EXPECT_EQ(f.Types(), (Names{"TM", "TM", "TC", "C", "C", "C"}));
    EXPECT_EQ(f.cfg.Internal[2].Label, "RAIN");
    EXPECT_TRUE(f.rules.Insert(0).accepted); // a free row on top
    EXPECT_EQ(f.Types(), (Names{"C", "TM", "TM", "TC", "C", "C"}));
    EXPECT_EQ(f.cfg.Internal[0].Label, "INT0");

    const XmtrConfig before = f.cfg;
    // Rows 0 to 3 are now typed, so row 4 is the first free row and 5 lies below it.
    EXPECT_FALSE(f.rules.Insert(5).accepted); // below the first free row
    EXPECT_EQ(f.cfg, before);
}

TEST(InternSensGridRules, InsertIntoAFullTableIsRefused) {
    // All five rows of firmware 115 get a type, leaving no free row, so the insert is refused with
    // kInternTableFull.
    Intern f(115); // 5 rows
    for (int i = 0; i < 5; ++i) {
        f.Internal(i, "TM");
    }
    const XmtrConfig before = f.cfg;
    const GridEditResult r = f.rules.Insert(2);
    EXPECT_FALSE(r.accepted);
    EXPECT_EQ(r.message, texts::kInternTableFull);
    EXPECT_EQ(f.cfg, before);
}

} // namespace
