// The send preview's lines and the window's memory of what a unit holds,
// without a display: a table of edits against a retrieved station, the
// grouping by page, the cut at the box's length, which unit a retrieve
// belongs to, and a history that cannot be written.

#include "app/SendSafety.h"
#include "files/ConfigFile.h"
#include "files/ConfigSamples.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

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

TEST_F(SendSafetyTest, PreviewNamesEachEditByPageWithOldAndNewValues) {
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
         {"General Setup:", "   Platform Id String: \"WILLOW CREEK\" -> \"BEAR LAKE\"",
          "Transmission Setup:", "   Timed Channel: 95 -> 123"}},
        {"a label",
         [](XmtrConfig& c) { c.SDI12[1].Label = "RAIN"; },
         {"SDI-12 Sensors:", "   Row 1 changed: Label \"WIND\" -> \"RAIN\""}},
        {"a row added",
         [](XmtrConfig& c) {
             c.SDI12[2] = c.SDI12[1];
             c.SDI12[2].Address = "2";
             c.SDI12[2].Label = "SNOW";
         },
         {"SDI-12 Sensors:"}},
        {"the last row removed",
         [](XmtrConfig& c) { c.SDI12[1] = c.SDI12[5]; },
         {"SDI-12 Sensors:"}},
    };
    const XmtrConfig held = Load(kStation);
    for (const Case& c : cases) {
        XmtrConfig next = held;
        c.edit(next);
        const std::vector<std::string> lines = SendPreviewLines(SendChanges(held, next, host.Ctx));
        if (c.lines.size() == 1 && c.lines[0] == "SDI-12 Sensors:") {
            // A row's line names the row and its fields; what matters here is
            // that it is one line under its page and says added or removed.
            ASSERT_EQ(lines.size(), 2u) << c.name;
            EXPECT_EQ(lines[0], c.lines[0]) << c.name;
            const bool added = std::string(c.name).find("added") != std::string::npos;
            EXPECT_EQ(lines[1].rfind(added ? "   Row 2 added: " : "   Row 1 removed: ", 0), 0u)
                << c.name << ": " << lines[1];
        } else {
            EXPECT_EQ(lines, c.lines) << c.name;
        }
    }
}

TEST_F(SendSafetyTest, ALongPreviewIsCutAndCountsWhatItLeftOut) {
    XmtrConfig held = Load(kStation);
    XmtrConfig next = held;
    // Thirty labels on one page: a heading and thirty changes.
    for (int i = 0; i < 30; ++i) {
        held.SDI12[static_cast<std::size_t>(i)] = held.SDI12[0];
        held.SDI12[static_cast<std::size_t>(i)].Address = std::string(1, char('a' + i % 26));
        next.SDI12[static_cast<std::size_t>(i)] = held.SDI12[static_cast<std::size_t>(i)];
        next.SDI12[static_cast<std::size_t>(i)].Label = "N" + std::to_string(i);
    }
    const auto changes = SendChanges(held, next, host.Ctx);
    ASSERT_GE(changes.size(), 30u);
    const std::vector<std::string> lines = SendPreviewLines(changes, 25);
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines[0], "SDI-12 Sensors:");
    // A heading and 23 changes shown, the rest counted.
    EXPECT_EQ(lines.back(), "... and " + std::to_string(changes.size() - 23) + " more");

    // Exactly as many lines as the box takes: nothing is cut.
    const std::vector<std::string> whole =
        SendPreviewLines(changes, static_cast<int>(changes.size()) + 1);
    EXPECT_EQ(whole.size(), changes.size() + 1);
    EXPECT_EQ(whole.back().find("... and"), std::string::npos);
}

TEST_F(SendSafetyTest, ACutNeverLeavesAPageHeadingAlone) {
    std::vector<ConfigDifference> changes(4);
    const char* pages[] = {"A", "A", "B", "B"};
    for (std::size_t i = 0; i < changes.size(); ++i) {
        changes[i].path = "X" + std::to_string(i);
        changes[i].page = pages[i];
        changes[i].oldValue = "1";
        changes[i].newValue = "2";
    }
    // "A:", two changes, "B:" would be line 4: it goes, the count takes it.
    const std::vector<std::string> lines = SendPreviewLines(changes, 5);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"A:", "   X0: 1 -> 2", "   X1: 1 -> 2", "... and 2 more"}));
}

// The box shows single-byte texts: a label's accent comes back as its byte.
TEST_F(SendSafetyTest, ThePreviewShowsAccentsAsTheBoxTakesThem) {
    ConfigDifference d;
    d.path = "X";
    d.page = "A";
    d.oldValue = "\"CAF\xC3\x89\"";
    d.newValue = "\"\xC2\xB0" "C\"";
    EXPECT_EQ(SendPreviewLines({d}), (std::vector<std::string>{"A:", "   X: \"CAF\xC9\" -> \"\xB0"
                                                                     "C\""}));
}

TEST_F(SendSafetyTest, WhatAUnitHoldsBelongsToItsPortAndSerialNumber) {
    SendSafety safety;
    const XmtrConfig held = Load(kStation);
    EXPECT_EQ(safety.Preview(held, {4, ""}, host.Ctx),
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
