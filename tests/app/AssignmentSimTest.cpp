// The assignment against the simulated transmitter: a unit that differs from
// its platform's assignment in channel and window is named in the send's
// confirmation (the same question, one line per failing check) and asked
// about before "Enable TAVIN"; a unit as assigned adds nothing to either.
// The assignment window reads the unit's clock through the session.
#include "app/TfrmAssignment.h"
#include "app/WindowOnSim.h"
#include "files/PlatformAssignment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>

#include <fstream>
#include <iterator>

using namespace tavin;
using namespace tavin::test;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

constexpr char kSimConfig[] = "NID=3A5C1E22\r\nTCH=95,300\r\nTTI=00:01:00:00\r\nFTT=00:10:00\r\n"
                              "TWL=30\r\n";

class AssignmentOnSim : public WindowOnSim {
protected:
    void SetUp() override {
        const std::string config = data.path().toStdString() + "/sim.txt";
        std::ofstream(config) << kSimConfig;
        Start({"--config", config, "--transcript", Transcript()});
        ASSERT_TRUE(QTest::qWaitFor([&] { return W().UtilityControl().ExtendedTables(); }, 10000));
        EnterConfigControl();
        ClickAndWait("BtnRefreshAll");
        ASSERT_EQ(W().Config().TimedTx.Channel, 95);
        asked = fixture->prompter.questions.size();
    }
    // Questions asked since the retrieve.
    std::size_t Asked() const { return fixture->prompter.questions.size() - asked; }

    std::string Transcript() const { return data.path().toStdString() + "/transcript.txt"; }
    std::string Sent() const {
        std::ifstream in(Transcript());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The station's assignment, kept where the window keeps it.
    void Assign(int channel, int window) {
        PlatformAssignment a;
        a.Agency = "NOAA";
        a.PlatformId = "3A5C1E22";
        a.TimedChannel = channel;
        a.BitRate = 300;
        a.FirstTxSecond = 600;
        a.IntervalSeconds = 3600;
        a.WindowSeconds = window;
        a.Source = "entered by hand";
        ASSERT_TRUE(SaveStationAssignment(fixture->Folder() + "/history", "3A5C1E22", a).Ok);
    }
    std::string LastQuestion() const {
        const auto& q = fixture->prompter.questions;
        return q.empty() ? std::string() : q.back().text;
    }

    QTemporaryDir data;
    std::size_t asked = 0;
};

TEST_F(AssignmentOnSim, TheSendsConfirmationNamesEveryFailingCheck) {
    Assign(97, 20);
    ClickAndWait("BtnConfigAll");
    const std::string question = LastQuestion();
    EXPECT_THAT(question, HasSubstr("\r\rDiffers from the assignment:\r   "
                                    "Self-timed channel: the unit 95, the assignment 97"));
    EXPECT_THAT(question, HasSubstr("\r   Window: the unit 30 s, the assignment 20 s"));
    // One question, not a second one about the assignment.
    EXPECT_EQ(Asked(), 1u);

    // As assigned: the confirmation has nothing to add.
    Assign(95, 30);
    ClickAndWait("BtnConfigAll");
    EXPECT_THAT(LastQuestion(), Not(HasSubstr("assignment")));
    EXPECT_EQ(Asked(), 2u);
}

TEST_F(AssignmentOnSim, EnableAsksAboutTheFailingChecksAndNoStopsIt) {
    Assign(97, 30);
    fixture->prompter.answers.push_back(false);
    Find<QAbstractButton>("BtnEnableTx")->click();
    ASSERT_EQ(Asked(), 1u);
    const Question& asked = fixture->prompter.questions.back();
    EXPECT_EQ(asked.text, "The unit differs from its platform's assignment:\r   "
                          "Self-timed channel: the unit 95, the assignment 97 - the unit differs "
                          "from the assignment\r\rEnable transmissions anyway?");
    EXPECT_TRUE(asked.defaultNo) << "Enter must not enable a unit off its slot";
    QTest::qWait(300);
    EXPECT_THAT(Sent(), Not(HasSubstr("ETX")));

    // Yes enables it.
    ClickAndWait("BtnEnableTx");
    EXPECT_EQ(Asked(), 2u);
    EXPECT_THAT(Sent(), HasSubstr("ETX"));

    // As assigned: no question at all.
    Assign(95, 30);
    ClickAndWait("BtnEnableTx");
    EXPECT_EQ(Asked(), 2u);
}

TEST_F(AssignmentOnSim, TheWindowChecksTheUnitAndReadsItsClock) {
    Assign(95, 30);
    Find<QAction>("MenuAssignment")->trigger();
    auto* w = W().findChild<TfrmAssignment*>("FrmAssignment");
    ASSERT_NE(w, nullptr);
    EXPECT_THAT(w->findChild<QLabel*>("LblAssignmentStation")->text().toStdString(),
                HasSubstr("the unit, as last read"));
    w->findChild<QPushButton*>("BtnAssignmentRead")->click();
    EXPECT_TRUE(w->WaitingForClock());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->WaitingForClock(); }, 10000));
    ASSERT_TRUE(w->Browser().ClockRead());
    const AssignmentReport report = w->Browser().Report();
    const auto clock = std::find_if(report.Rows.begin(), report.Rows.end(),
                                    [](const AssignmentCheckRow& r) { return r.Key == "clock"; });
    ASSERT_NE(clock, report.Rows.end());
    EXPECT_NE(clock->Unit, "not read");
    EXPECT_THAT(clock->Why, HasSubstr("offset")) << clock->Unit;
}

} // namespace
