// The version the station history keeps for a send is what the unit holds
// afterwards: a read of the unit right after it finds nothing to differ,
// whatever the send left alone (an empty GOES id, settings never read).

#include "app/MainWindowHost.h"
#include "app/SendSafety.h"
#include "app/WindowOnSim.h"
#include "files/ConfigDiff.h"
#include "files/StationHistory.h"
#include "workspace/Workspace.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <fstream>
#include <functional>
#include <iterator>

using namespace tavin;
using namespace tavin::test;

namespace {

// Seeds the simulated unit with a platform id, a station string, timed and random channel settings
// and one SDI-12 sensor. The sent-paths test expects the NID value to survive every send,
// including the one that cleared the id field.
constexpr char kSimConfig[] = "NID=3A5C1E22\r\nPIS=WILLOW CREEK\r\nTCH=95,300\r\n"
                              "TTI=00:01:00:00\r\nRCH=120,300\r\n"
                              "SSX=0,0,0,1,00:15:00,00:00:00,1\r\nSLX=0,AIR\r\n";

// Starts the simulated transmitter with a transcript file that records every byte it receives, and
// points the station history at a folder under the temporary directory. Both can then be read back
// after each send.
class SentVersionOnSim : public WindowOnSim {
protected:
    void SetUp() override {
        const std::string config = data.path().toStdString() + "/sim.txt";
        std::ofstream(config) << kSimConfig;
        Start({"--config", config, "--transcript", Transcript()},
              "[HISTORY]\nHistoryFolder=" + HistoryRoot() + "\n");
        // Waits up to ten seconds for the alive poll to report the extended tables before entering
        // configuration mode, so the pages offer that firmware's fields when the tests begin.
        ASSERT_TRUE(QTest::qWaitFor([&] { return W().UtilityControl().ExtendedTables(); }, 10000));
        EnterConfigControl();
    }
    std::string HistoryRoot() const { return data.path().toStdString() + "/history"; }
    std::string Transcript() const { return data.path().toStdString() + "/transcript.txt"; }
    // Reads the whole transcript in binary so its size can serve as a mark: any text past an
    // earlier size is what a later action put on the wire.
    std::string Received() const {
        std::ifstream in(Transcript(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Walks each station's versions from the newest back and returns the first one kept for a
    // send. The first station that has any sent version wins, and an empty string means no send
    // was kept at all.
    std::string LastSentText() const {
        for (const std::string& station : StationHistory(HistoryRoot()).Stations()) {
            const auto versions = StationHistory(HistoryRoot()).Versions(station);
            for (auto v = versions.rbegin(); v != versions.rend(); ++v) {
                if (v->kind == HistoryKind::Sent) {
                    std::ifstream in(v->path, std::ios::binary);
                    return std::string(std::istreambuf_iterator<char>(in), {});
                }
            }
        }
        return {};
    }

    // Holds the simulator's config, the transcript and the history folder; it is removed with the
    // fixture, so no run sees another's files.
    QTemporaryDir data;
};

TEST_F(SentVersionOnSim, TheKeptVersionIsWhatTheUnitHoldsOnEverySendPath) {
    struct Path {
        const char* name;
        bool retrieveFirst;
        std::function<void()> edit;
    };
    // There are four send paths. One sends from an editor that never read the unit. The other
    // three read first and then change one thing: the GOES id is cleared, timed transmissions are
    // switched off, or random ones are.
    const std::vector<Path> paths = {
        {"a fresh editor", false, [] {}},
        {"an empty id", true, [this] { Find<QLineEdit>("OvcNesdisID")->clear(); }},
        {"timed off", true, [this] { Find<QCheckBox>("cbTimed")->click(); }},
        {"random off", true, [this] { Find<QCheckBox>("cbRandom")->click(); }},
    };
    for (const Path& p : paths) {
        SCOPED_TRACE(p.name);
        if (p.retrieveFirst) {
            ClickAndWait("BtnRefreshAll");
        } else {
            // With no read before the send, the host's send safety is made to forget what it
            // learned from earlier iterations, so this path really starts as a fresh editor.
            W().Host().Safety().Forget();
        }
        p.edit();
        ClickAndWait("BtnConfigAll");
        // The front of the error list is streamed only when the assertion fails, that is only when
        // the list holds at least one text.
        ASSERT_TRUE(fixture->prompter.Texts("error").empty())
            << fixture->prompter.Texts("error").front();
        const std::string kept = LastSentText();
        ASSERT_FALSE(kept.empty());
        // Read the unit back and judge the kept version against it.
        ClickAndWait("BtnRefreshAll");
        // The kept text is compared against a fresh read of the unit. Any difference means the
        // history stored something other than what the unit ended up holding.
        const std::vector<ConfigDifference> differences =
            VerifyAgainst(kept, W().Config(), W().Work().Context(), false);
        EXPECT_TRUE(differences.empty()) << DiffText(differences) << "\nkept:\n" << kept;
        // Even on the path that cleared the id field, the unit still reports its own id
        // afterwards.
        EXPECT_EQ(PlatformIdOf(W().Config()), "3A5C1E22") << "the unit kept its own id";
    }
}

// A configuration the checks refuse puts nothing on the wire: an id the unit
// would refuse is said before any question or read, and a send over a gap
// that the user declines sends nothing either.
TEST_F(SentVersionOnSim, ARefusedSendPutsNothingOnTheWire) {
    // A read, then a short pause so the transcript has caught up. Its size then marks where
    // anything sent by this test would begin.
    ClickAndWait("BtnRefreshAll");
    QTest::qWait(200);
    const std::size_t before = Received().size();

    // This id differs from the unit's in its last character. The send must stop with exactly one
    // error naming an invalid platform id, ask no question and add no byte to the transcript.
    Find<QLineEdit>("OvcNesdisID")->setText("3A5C1E23");
    const std::size_t asked = fixture->prompter.Texts("ask").size();
    Find<QPushButton>("BtnConfigAll")->click();
    QTest::qWait(300);
    ASSERT_EQ(fixture->prompter.Texts("error").size(), 1u);
    EXPECT_NE(fixture->prompter.Texts("error")[0].find("INVALID GOES PLATFORM ID"),
              std::string::npos);
    EXPECT_EQ(fixture->prompter.Texts("ask").size(), asked) << "nothing asked";
    EXPECT_EQ(Received().size(), before) << Received().substr(before);

    Find<QLineEdit>("OvcNesdisID")->setText("3A5C1E22");
    XmtrConfig& cfg = W().Config();
    // Copies timed row 0 into row 2 as a sensor row and resets row 1 to a default record, so row 2
    // sits after a gap. ChannelsLoaded pushes this into the views, and the send then asks whether
    // rows would not be sent.
    cfg.TimedData[2] = cfg.TimedData[0];
    cfg.TimedData[2].SourceType = 'S';
    cfg.TimedData[2].ValueCount = 1;
    cfg.TimedData[2].FieldWidth = 6;
    cfg.TimedData[1] = XmtrConfig().TimedData[1];
    W().Host().ChannelsLoaded();
    // The queued answer declines that question, so no DTX command may appear after the mark.
    fixture->prompter.answers = {false};
    Find<QPushButton>("BtnConfigAll")->click();
    QTest::qWait(300);
    const auto questions = fixture->prompter.Texts("ask");
    ASSERT_EQ(questions.size(), asked + 1);
    EXPECT_NE(questions.back().find("Would Not Be Sent"), std::string::npos) << questions.back();
    EXPECT_EQ(Received().find("DTX", before), std::string::npos) << Received().substr(before);
    // Rows a send would leave behind make No the default: Enter sends nothing.
    ASSERT_FALSE(fixture->prompter.questions.empty());
    EXPECT_TRUE(fixture->prompter.questions.back().defaultNo);
    // With pressEnter the prompter takes the question's default. Because that default is No, the
    // transcript must again gain no DTX.
    fixture->prompter.pressEnter = true;
    Find<QPushButton>("BtnConfigAll")->click();
    QTest::qWait(300);
    fixture->prompter.pressEnter = false;
    EXPECT_EQ(Received().find("DTX", before), std::string::npos) << Received().substr(before);
}

} // namespace
