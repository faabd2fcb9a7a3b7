// The configuration diff by meaning: what two configurations would put on the
// wire, named field by field; the golden check that judges only what a
// partial golden states; and what a send would change on a unit.
#include "files/ConfigDiff.h"
#include "files/ConfigFile.h"
#include "files/ConfigSamples.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace tavin;
using tavin::testing::FileHost;
using tavin::testing::LoadedText;

namespace {

// A station: timed transmission of two SDI-12 sensors.
constexpr char kStation[] = "NID=1234ABCE\r\nTCH=95,300\r\nTTI=00:01:00:00\r\nTDS=Sensor\r\n"
                            "SSX=0,0,0,1,00:15:00,00:00:00,1\r\nSLX=0,LVL\r\n"
                            "SSX=1,1,0,1,00:30:00,00:00:00,1\r\nSLX=1,WIND\r\nTDP=0,S0,1,6\r\n";

class ConfigDiffTest : public ::testing::Test {
protected:
    FileHost host{153, false};

    XmtrConfig Load(const std::string& text) { return LoadedText(host, text); }
    std::string Saved(const XmtrConfig& cfg) {
        ParseContext ctx = host.Ctx;
        ctx.RederiveTxMode(cfg);
        return JoinConfigLines(CreateConfigData(cfg, ctx));
    }
};

// Models that differ only in how they keep a value, or in what is never
// sent, are equal; the plain field comparison would call them different.
TEST_F(ConfigDiffTest, WhatSendsTheSameCommandsIsEqual) {
    struct Case {
        const char* name;
        std::function<void(XmtrConfig&)> change;
    };
    const Case cases[] = {
        // Cleared as "0", read back as "None": both send "TBA=0".
        {"reset interval cleared and read",
         [](XmtrConfig& c) { c.TippingBucket.ResetInterval = "None"; }},
        {"editor bookkeeping",
         [](XmtrConfig& c) {
             c.TimedTx.Modified = true;
             c.SDI12[4].Enabled = true;
         }},
        {"the ARGOS id of a GOES station", [](XmtrConfig& c) { c.PlatformIdArgos = "A1B2C3D"; }},
        // Tables stop at their first undefined row.
        {"a row after a gap",
         [](XmtrConfig& c) {
             c.SDI12[9].Address = "5";
             c.SDI12[9].Value = 1;
         }},
        {"advanced settings not shown", [](XmtrConfig& c) { c.General.GpsTcxoCal = 50; }},
    };
    const XmtrConfig base = Load(kStation);
    ASSERT_EQ(base.TippingBucket.ResetInterval, "0");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        XmtrConfig changed = base;
        k.change(changed);
        ASSERT_FALSE(changed == base);
        EXPECT_EQ(DiffText(DiffMeaning(base, changed, host.Ctx)), "");
        EXPECT_EQ(DiffText(DiffMeaning(changed, base, host.Ctx)), "");
    }
    // The field comparison alone is fooled by the first case.
    XmtrConfig none = base;
    none.TippingBucket.ResetInterval = "None";
    EXPECT_FALSE(DiffConfigs(base, none, ClearedConfig(host.Ctx), {}).empty());
}

TEST_F(ConfigDiffTest, DifferencesNamedFieldByFieldAndByPage) {
    struct Case {
        const char* name;
        std::string lines; // added after the station's own
        std::string text;
        std::string page;
    };
    const Case cases[] = {
        {"a setting", "TCH=96,300\r\n", "TimedTx.Channel: 95 -> 96\n", "Transmission Setup"},
        {"a label", "SLX=1,GUST\r\n", "SDI12[1] changed: Label \"WIND\" -> \"GUST\"\n",
         "SDI-12 Sensors"},
        {"a row added", "SSX=2,2,0,1,00:30:00,00:00:00,1\r\nSLX=2,RAIN\r\n",
         "SDI12[2] added: Label \"RAIN\", Address \"2\", Interval \"00:30:00\"\n",
         "SDI-12 Sensors"},
        {"a format row changed", "TDP=0,S1,1,6\r\n", "TimedData[0] changed: SourceIndex 0 -> 1\n",
         "Timed Data Buffer"},
        {"flags", "TOF=81\r\n",
         "TimedTx.OpFlags: [false,false,false,false,false,false,false,false] -> "
         "[true,false,false,false,false,false,false,true]\n",
         "Transmission Setup"},
        {"a header character", "PB1=#\r\n", "General.PseudoBinaryHeader1: \"@\" -> \"#\"\n",
         "General Setup"},
    };
    const XmtrConfig base = Load(kStation);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const auto differences = DiffMeaning(base, Load(kStation + k.lines), host.Ctx);
        EXPECT_EQ(DiffText(differences), k.text);
        ASSERT_EQ(differences.size(), 1u);
        EXPECT_EQ(differences[0].page, k.page);
    }
}

TEST_F(ConfigDiffTest, ARowRemovedAndTheOthersMovedUp) {
    const XmtrConfig before = Load(kStation);
    const XmtrConfig after = Load("NID=1234ABCE\r\nTCH=95,300\r\nTTI=00:01:00:00\r\nTDS=Sensor\r\n"
                                  "SSX=0,1,0,1,00:30:00,00:00:00,1\r\nSLX=0,WIND\r\n"
                                  "TDP=0,S0,1,6\r\n");
    EXPECT_EQ(DiffText(DiffMeaning(before, after, host.Ctx)),
              "SDI12[0] changed: Label \"LVL\" -> \"WIND\", Address \"0\" -> \"1\", "
              "Interval \"00:15:00\" -> \"00:30:00\"\n"
              "SDI12[1] removed: Label \"WIND\", Address \"1\", Interval \"00:30:00\"\n");
}

TEST_F(ConfigDiffTest, AGoldenIsJudgedOnWhatItStates) {
    FileHost h(153, true);
    const XmtrConfig held = tavin::testing::FullConfig(h, {});
    host.Ctx.AdvancedSettings = true;
    const std::string whole = Saved(held);
    struct Case {
        const char* name;
        std::string golden;
        std::string text;
    };
    const Case cases[] = {
        {"the unit's own file", whole, ""},
        {"two settings that hold", "TCH=95,300\r\nTTI=00:01:00:00\r\n", ""},
        {"a setting that drifted", "TCH=96,300\r\n", "TimedTx.Channel: 96 -> 95\n"},
        // Everything the golden leaves out is the unit's business.
        {"a reset interval stated", "TBA=0\r\n",
         "TippingBucket.ResetInterval: \"None\" -> \"Daily\"\n"
         "TippingBucket.ResetHour: 0 -> 6\n"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(DiffText(VerifyAgainst(k.golden, held, host.Ctx, false)), k.text);
    }

    // A table the golden names is stated whole: its first internal row
    // alone leaves the unit's nineteen further rows extra, and nothing else.
    std::string oneRow;
    for (const std::string& line : CreateConfigData(held, host.Ctx)) {
        if (line.rfind("ISX=0,", 0) == 0 || line.rfind("IL0=", 0) == 0) {
            oneRow += line + "\r\n";
        }
    }
    ASSERT_FALSE(oneRow.empty());
    const auto rows = VerifyAgainst(oneRow, held, host.Ctx, false);
    ASSERT_FALSE(rows.empty());
    for (const ConfigDifference& d : rows) {
        if (d.table.empty()) {
            EXPECT_EQ(d.path, "SensorCountInternal") << DiffText(rows);
            continue;
        }
        EXPECT_EQ(d.table, "Internal") << d.path;
        EXPECT_EQ(d.kind, ConfigDifference::Kind::Added) << DiffText({d});
        EXPECT_GE(d.row, 1);
    }
    EXPECT_EQ(rows.back().path, "Internal[19]");
}

TEST_F(ConfigDiffTest, AWholeGoldenIsComparedWhole) {
    FileHost h(153, false);
    XmtrConfig golden = tavin::testing::FullConfig(h, {});
    const std::string goldenText = Saved(golden);
    XmtrConfig loaded = Load(goldenText);
    EXPECT_TRUE(IsWholeConfiguration(goldenText, loaded, host.Ctx, false));
    // Without its closing store command a file still states everything.
    ASSERT_EQ(goldenText.substr(goldenText.size() - 5), "CFS\r\n");
    EXPECT_TRUE(
        IsWholeConfiguration(goldenText.substr(0, goldenText.size() - 5), loaded, host.Ctx, false));
    EXPECT_FALSE(IsWholeConfiguration("TCH=95,300\r\n", Load("TCH=95,300\r\n"), host.Ctx, false));

    // The unit lost its last SDI-12 row: the golden states all forty.
    XmtrConfig held = golden;
    held.SDI12[39] = TSDI12Row{};
    held.SDI12[39].Label = "SDI39";
    const std::string text = DiffText(VerifyAgainst(goldenText, held, host.Ctx, false));
    EXPECT_NE(text.find("SDI12[39] removed: "), std::string::npos) << text;
    EXPECT_EQ(text.find("Internal"), std::string::npos) << text;
}

TEST_F(ConfigDiffTest, ASendChangesOnlyWhatItSends) {
    FileHost h(153, true);
    host.Ctx.AdvancedSettings = true;
    const XmtrConfig held = tavin::testing::FullConfig(h, {});
    XmtrConfig next = held;
    // A file that never read the advanced settings and names no GOES id:
    // the unit keeps both.
    next.General.AdvancedKnown = 0;
    next.General.GpsTcxoCal = 90;
    next.PlatformIdGoes.clear();
    next.TimedTx.FirstTx = "00:20:00";
    EXPECT_EQ(DiffText(SendChanges(held, next, host.Ctx)),
              "TimedTx.FirstTx: \"00:12:30\" -> \"00:20:00\"\n");

    // Firmware before 1.15 takes the empty id.
    FileHost old(114, false);
    XmtrConfig oldNext = held;
    oldNext.PlatformIdGoes.clear();
    EXPECT_EQ(DiffText(SendChanges(held, oldNext, old.Ctx)),
              "PlatformIdGoes: \"1234ABCE\" -> \"\"\n");
}

TEST_F(ConfigDiffTest, FieldsAsJsonTexts) {
    XmtrConfig cfg = Load(kStation);
    cfg.General.PlatformIdString = "A \"B\"\\\xE9";
    cfg.General.TxPower100 = 2.5;
    std::map<std::string, std::string> byPath;
    for (const ConfigField& f : ConfigFields(cfg)) {
        byPath[f.path] = f.value;
    }
    EXPECT_EQ(byPath["General.PlatformIdString"], "\"A \\\"B\\\"\\\\\xC3\xA9\"");
    EXPECT_EQ(byPath["General.TxPower100"], "2.5");
    EXPECT_EQ(byPath["General.PowerUpEnable"], "false");
    EXPECT_EQ(byPath["TimedTx.Channel"], "95");
    EXPECT_EQ(byPath["SDI12[1].Label"], "\"WIND\"");
    EXPECT_EQ(byPath["Equations"], "[]");
}

} // namespace
