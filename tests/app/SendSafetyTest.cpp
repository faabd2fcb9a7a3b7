// The send preview's lines and the window's memory of what a unit holds,
// without a display: a table of edits against a retrieved station in the
// pages' words, a deleted sensor, a preview longer than the box, what
// factory defaults take, which unit a retrieve belongs to, and a history
// that cannot be written.

#include "app/SendSafety.h"
#include "editor/SDI12GridRules.h"
#include "files/ConfigFile.h"
#include "files/ConfigSamples.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <functional>

using namespace tavin;
using tavin::testing::FileHost;
using tavin::testing::LoadedText;

namespace {

// A station: timed transmission of two SDI-12 sensors.
constexpr char kStation[] = "NID=1234ABCE\r\nPIS=WILLOW CREEK\r\nTCH=95,300\r\nTTI=00:01:00:00\r\n"
                            "TDS=Sensor\r\nSSX=0,0,0,1,00:15:00,00:00:00,1\r\nSLX=0,LVL\r\n"
                            "SSX=1,1,0,1,00:30:00,00:00:00,1\r\nSLX=1,WIND\r\nTDP=0,S0,1,6\r\n";

class SendSafetyTest : public ::testing::Test {
protected:
    FileHost host{153, false};

    XmtrConfig Load(const std::string& text) { return LoadedText(host, text); }
};

// The preview as the technician's own edits since a retrieve give it.
std::vector<std::string> Lines(const XmtrConfig& held, const XmtrConfig& next,
                               const ParseContext& ctx) {
    return SendPreview(&held, next, &held, ctx).lines;
}

TEST_F(SendSafetyTest, PreviewNamesEachEditUnderItsPageWithTheValuesThePageShows) {
    struct Case {
        const char* name;
        std::function<void(XmtrConfig&)> edit;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"nothing edited",
         [](XmtrConfig&) {},
         {"The transmitter already holds these settings: nothing changes."}},
        {"two settings on two pages",
         [](XmtrConfig& c) {
             c.TimedTx.Channel = 123;
             c.General.PlatformIdString = "BEAR LAKE";
         },
         {"General Setup:", "   Platform ID String: \"WILLOW CREEK\" -> \"BEAR LAKE\"",
          "Transmission Setup:", "   Timed Channel: 95 -> 123"}},
        {"a bit rate, as the choice reads",
         [](XmtrConfig& c) { c.TimedTx.BitRate = 2; },
         {"Transmission Setup:", "   Timed Bit Rate: 300 bps -> 1200 bps"}},
        {"a data format, as the choice reads",
         [](XmtrConfig& c) { c.TimedTx.DataFormat = 1; },
         {"Transmission Setup:", "   Timed Data Format: ASCII -> Pseudo"}},
        {"the GOES id, typed on the start page",
         [](XmtrConfig& c) { c.PlatformIdGoes = "1234ABCC"; },
         {"Configuration Options:", "   GOES Platform ID: 1234ABCE -> 1234ABCC"}},
        {"a label",
         [](XmtrConfig& c) { c.SDI12[1].Label = "RAIN"; },
         {"SDI-12 Sensors:", "   WIND, SDI-12 row 1, changed: Label \"WIND\" -> \"RAIN\""}},
        {"a format row's sensor, by its name",
         [](XmtrConfig& c) { c.TimedData[0].SourceIndex = 1; },
         {"Timed Data Buffer:",
          "   Timed Data Buffer row 0, changed: Type LVL (SDI-12 : 0) -> WIND (SDI-12 : 1)"}},
        {"a row added",
         [](XmtrConfig& c) {
             c.SDI12[2] = c.SDI12[1];
             c.SDI12[2].Address = "2";
             c.SDI12[2].Label = "SNOW";
         },
         {"SDI-12 Sensors:", "   SNOW, SDI-12 row 2, added: Label \"SNOW\", Address 2, "
                             "Interval 00:30:00"}},
        // The model's single-byte text reaches the box as it is.
        {"an accented label",
         [](XmtrConfig& c) { c.SDI12[1].Label = "CAF\xC9"; },
         {"SDI-12 Sensors:", "   WIND, SDI-12 row 1, changed: Label \"WIND\" -> \"CAF\xC9\""}},
    };
    const XmtrConfig held = Load(kStation);
    for (const Case& c : cases) {
        XmtrConfig next = held;
        c.edit(next);
        EXPECT_EQ(Lines(held, next, host.Ctx), c.lines) << c.name;
    }
}

// A station of three sensors, each named by a timed format row.
constexpr char kThreeSensors[] =
    "NID=1234ABCE\r\nTCH=95,300\r\nTTI=00:01:00:00\r\nTDS=Sensor\r\n"
    "SSX=0,0,0,1,00:15:00,00:00:00,1\r\nSLX=0,LVL\r\nSSX=1,1,0,1,00:15:00,00:00:00,1\r\n"
    "SLX=1,GUST\r\nSSX=2,2,0,1,00:30:00,00:00:00,1\r\nSLX=2,WIND\r\n"
    "TDP=0,S0,1,6\r\nTDP=1,S1,1,6\r\nTDP=2,S2,1,6\r\n";

// A sensor deleted in the middle moves the rows under it up: the preview
// names the sensor that went, not the rows that moved.
TEST_F(SendSafetyTest, ADeletedSensorIsNamedByItsLabelAndRow) {
    const XmtrConfig held = Load(kThreeSensors);
    XmtrConfig next = held;
    ASSERT_TRUE(SDI12GridRules(next, host.Utility, host.Ini).DeleteSensor(1).accepted);
    ASSERT_EQ(next.SDI12[1].Label, "WIND");
    EXPECT_EQ(Lines(held, next, host.Ctx),
              (std::vector<std::string>{
                  "SDI-12 Sensors:",
                  "   GUST, SDI-12 row 1, removed: Label \"GUST\", Address 1, "
                  "Interval 00:15:00",
                  "Timed Data Buffer:",
                  "   Timed Data Buffer row 1, removed: Type GUST (SDI-12 : 1), Value Count 1, "
                  "Field Width 6"}));
}

// A configuration opened over a retrieve differs from the unit in many rows;
// the technician's one edit is listed first, the rest is summed up by page,
// and the details hold every change.
TEST_F(SendSafetyTest, ALongPreviewShowsTheOwnEditFirstAndKeepsEveryChangeInTheDetails) {
    XmtrConfig held = Load(kThreeSensors);
    for (std::size_t i = 0; i < 40; ++i) {
        held.SDI12[i] = held.SDI12[0];
        held.SDI12[i].Address = std::string(1, static_cast<char>('0' + i % 10));
        held.SDI12[i].Label = "L" + std::to_string(i);
    }
    for (std::size_t i = 0; i < 30; ++i) {
        held.TimedData[i] = held.TimedData[0];
        held.TimedData[i].SourceIndex = static_cast<std::uint8_t>(i);
    }
    // The file: three sensors fewer, one changed, no timed format rows.
    XmtrConfig opened = held;
    for (std::size_t i = 37; i < 40; ++i) {
        opened.SDI12[i] = opened.SDI12[63];
    }
    opened.SDI12[5].Interval = "00:05:00";
    for (std::size_t i = 0; i < 30; ++i) {
        opened.TimedData[i] = opened.TimedData[99];
    }
    XmtrConfig next = opened;
    next.TimedTx.Channel = 123;

    const PreviewText preview = SendPreview(&held, next, &opened, host.Ctx);
    EXPECT_EQ(preview.lines,
              (std::vector<std::string>{
                  "Your edits:", "Transmission Setup:", "   Timed Channel: 95 -> 123",
                  "Other differences from what the unit holds:",
                  "   SDI-12 Sensors: 3 rows removed, 1 changed, 1 setting changed",
                  "   Timed Data Buffer: 30 rows removed",
                  "Every change is listed under \"Show Details...\"."}));

    // Every change one a line under its page, the own edit first.
    const std::vector<PreviewChange> all =
        PreviewChanges(held, next, SendChanges(held, next, host.Ctx), host.Ctx);
    // The sensor count is a setting of the SDI-12 page.
    ASSERT_EQ(all.size(), 36u);
    const std::vector<std::string>& details = preview.details;
    ASSERT_GE(details.size(), 3u);
    EXPECT_EQ(details[0], "Your edits:");
    EXPECT_EQ(details[2], "   Timed Channel: 95 -> 123");
    for (const PreviewChange& c : all) {
        EXPECT_EQ(std::count(details.begin(), details.end(), "   " + c.text), 1) << c.text;
    }
    EXPECT_NE(std::find(details.begin(), details.end(),
                        "   L38, SDI-12 row 38, removed: Label \"L38\", Address 8, "
                        "Interval 00:15:00"),
              details.end());

    // Without a known start nothing is the user's own: all of it is summed.
    const PreviewText unknown = SendPreview(&held, next, nullptr, host.Ctx);
    EXPECT_EQ(unknown.lines, (std::vector<std::string>{
                                 "Transmission Setup: 1 setting changed",
                                 "SDI-12 Sensors: 3 rows removed, 1 changed, 1 setting changed",
                                 "Timed Data Buffer: 30 rows removed",
                                 "Every change is listed under \"Show Details...\"."}));
    // What fits is shown whole and has no details.
    EXPECT_TRUE(SendPreview(&held, next, &opened, host.Ctx, 60).details.empty());
}

// More own edits than the box takes: those that fit are listed, the others
// are summed up with the rest, and the details still hold them all.
TEST_F(SendSafetyTest, OwnEditsBeyondTheBoxAreSummedUpWithTheRest) {
    std::vector<PreviewChange> changes;
    for (int i = 0; i < 10; ++i) {
        PreviewChange c;
        c.page = "General Setup";
        c.text = "a" + std::to_string(i);
        c.own = true;
        changes.push_back(c);
    }
    for (int i = 0; i < 5; ++i) {
        PreviewChange c;
        c.page = "SDI-12 Sensors";
        c.row = true;
        c.kind = ConfigDifference::Kind::Removed;
        c.text = "r" + std::to_string(i);
        changes.push_back(c);
    }
    const PreviewText text = PreviewLines(changes, 8);
    EXPECT_EQ(text.lines,
              (std::vector<std::string>{"Your edits:", "General Setup:", "   a0", "   a1",
                                        "Also changed:", "   General Setup: 8 settings changed",
                                        "   SDI-12 Sensors: 5 rows removed",
                                        "Every change is listed under \"Show Details...\"."}));
    ASSERT_EQ(text.details.size(), 19u);
    EXPECT_EQ(text.details[11], "   a9");
    EXPECT_EQ(text.details[12], "Other differences from what the unit holds:");
    EXPECT_EQ(text.details.back(), "   r4");
}

// The factory defaults' question says what the unit will lose, or that it
// is not known.
TEST_F(SendSafetyTest, FactoryDefaultsListWhatTheUnitWillLose) {
    const XmtrConfig held = Load(kStation);
    const PreviewText lost = FactoryDefaultsPreview(&held, host.Ctx);
    ASSERT_FALSE(lost.lines.empty());
    EXPECT_EQ(lost.lines[0], "The unit will lose:");
    const auto has = [&](const std::string& line) {
        return std::find(lost.lines.begin(), lost.lines.end(), line) != lost.lines.end();
    };
    EXPECT_TRUE(has("   Timed Channel: 95 -> 0"));
    EXPECT_TRUE(has("   Platform ID String: \"WILLOW CREEK\" -> \"\""));
    EXPECT_TRUE(has("   LVL, SDI-12 row 0, removed: Label \"LVL\", Address 0, "
                    "Interval 00:15:00"));
    EXPECT_FALSE(has("Configuration Options:")) << "the unit keeps its own id";
    EXPECT_EQ(FactoryDefaultsPreview(nullptr, host.Ctx).lines,
              (std::vector<std::string>{"No retrieve from this unit in this session: what it "
                                        "holds, and so what it will lose, is not known."}));
}

TEST_F(SendSafetyTest, WhatAUnitHoldsBelongsToItsPortAndSerialNumber) {
    SendSafety safety;
    const XmtrConfig held = Load(kStation);
    EXPECT_EQ(safety.Preview(held, nullptr, {4, ""}, host.Ctx).lines,
              (std::vector<std::string>{
                  "No retrieve from this unit in this session: every setting will be sent."}));
    safety.Retrieved(held, {4, "1001"});
    EXPECT_NE(safety.Held({4, "1001"}), nullptr);
    EXPECT_NE(safety.Held({4, ""}), nullptr) << "a serial number not shown yet";
    EXPECT_EQ(safety.Held({4, "2002"}), nullptr) << "another unit on the same port";
    EXPECT_EQ(safety.Held({5, "1001"}), nullptr) << "another port";

    // After a send the unit holds what was sent; an empty id keeps its own,
    // and so do advanced settings the send did not carry.
    XmtrConfig withPower = held;
    withPower.General.AdvancedKnown |= kKnownTxPower;
    withPower.General.TxPower100 = 2.5;
    safety.Retrieved(withPower, {4, "1001"});
    XmtrConfig sent = held;
    sent.TimedTx.Channel = 123;
    sent.PlatformIdGoes.clear();
    sent.General.AdvancedKnown = 0;
    sent.General.TxPower100 = 1.0;
    safety.Sent(sent, {4, "1001"}, host.Ctx);
    ASSERT_NE(safety.Held({4, "1001"}), nullptr);
    EXPECT_EQ(safety.Held({4, "1001"})->TimedTx.Channel, 123);
    EXPECT_EQ(safety.Held({4, "1001"})->PlatformIdGoes, "1234ABCE");
    EXPECT_EQ(safety.Held({4, "1001"})->General.TxPower100, 2.5);
    safety.Forget();
    EXPECT_EQ(safety.Held({4, "1001"}), nullptr);
}

TEST_F(SendSafetyTest, HistoryFollowsThePreferencesAndReportsTheFirstFailureOnce) {
    QTemporaryDir dir;
    SendSafety safety;
    const XmtrConfig cfg = Load(kStation);
    HistoryPrefs prefs;
    prefs.Folder = dir.path().toStdString();

    prefs.Keep = false;
    EXPECT_FALSE(safety.Keep(HistoryKind::Retrieved, cfg, host.Ctx, prefs, "1001").attempted);
    EXPECT_TRUE(StationHistory(prefs.Folder).Stations().empty());

    prefs.Keep = true;
    const HistoryKeep kept = safety.Keep(HistoryKind::Retrieved, cfg, host.Ctx, prefs, "1001");
    ASSERT_TRUE(kept.result.Ok) << kept.result.Error;
    const auto versions = StationHistory(prefs.Folder).Versions("1234ABCE");
    ASSERT_EQ(versions.size(), 1u);
    std::string text;
    ASSERT_TRUE(StationHistory::Load(versions[0], text, nullptr));
    XmtrConfig back = Load(text);
    EXPECT_TRUE(DiffMeaning(cfg, back, host.Ctx).empty()) << text;
    EXPECT_EQ(StationHistory(prefs.Folder).SerialNumbers("1234ABCE"),
              std::vector<std::string>{"1001"});

    // A full disk: reported, the first time in a box.
    safety.SetWriter([](const std::string&, std::string_view, std::string* error) {
        *error = "No space left on device";
        return false;
    });
    const HistoryKeep first = safety.Keep(HistoryKind::Sent, cfg, host.Ctx, prefs, "1001");
    EXPECT_TRUE(first.attempted);
    EXPECT_FALSE(first.result.Ok);
    EXPECT_NE(first.result.Error.find("No space left"), std::string::npos) << first.result.Error;
    EXPECT_TRUE(first.firstFailure);
    const HistoryKeep second = safety.Keep(HistoryKind::Sent, cfg, host.Ctx, prefs, "1001");
    EXPECT_FALSE(second.result.Ok);
    EXPECT_FALSE(second.firstFailure);
    EXPECT_EQ(StationHistory(prefs.Folder).Versions("1234ABCE").size(), 1u);
}

} // namespace
