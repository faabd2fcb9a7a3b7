// The send's safety net against the simulated transmitter: the confirmation
// lists what the send changes, the station history keeps the retrieved and
// the sent configuration under $XDG_DATA_HOME, the history window shows the
// same differences and loads a version, and a history that cannot be
// written is reported once without stopping the send.

#include "app/HistoryBrowser.h"
#include "app/TfrmStationHistory.h"
#include "app/WindowOnSim.h"
#include "editor/SDI12GridRules.h"
#include "editor/qt/GridView.h"
#include "files/StationHistory.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

using namespace tavin;
using namespace tavin::test;

namespace {

constexpr char kSimConfig[] = "NID=3A5C1E22\r\nPIS=WILLOW CREEK\r\nTCH=95,300\r\n"
                              "TTI=00:01:00:00\r\nSSX=0,0,0,1,00:15:00,00:00:00,1\r\n"
                              "SLX=0,AIR\r\nSSX=1,1,0,1,00:30:00,00:00:00,1\r\nSLX=1,SOIL\r\n";

class SendPreviewOnSim : public WindowOnSim {
protected:
    void SetUp() override {
        if (const char* old = std::getenv("XDG_DATA_HOME")) {
            oldXdg = old;
        }
        setenv("XDG_DATA_HOME", data.path().toLocal8Bit().constData(), 1);
        const std::string config = data.path().toStdString() + "/sim.txt";
        std::ofstream(config) << kSimConfig;
        // An empty folder preference: the user's data folder.
        Start({"--config", config, "--transcript", Transcript()}, "[HISTORY]\nHistoryFolder=\n");
        ASSERT_TRUE(QTest::qWaitFor([&] { return W().UtilityControl().ExtendedTables(); }, 10000));
        EnterConfigControl();
    }
    void TearDown() override {
        fixture.reset();
        if (oldXdg) {
            setenv("XDG_DATA_HOME", oldXdg->c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
    }

    std::string Transcript() const { return data.path().toStdString() + "/transcript.txt"; }
    std::string HistoryRoot() const { return data.path().toStdString() + "/tavin-utility"; }
    std::vector<HistoryVersion> Versions() const {
        return StationHistory(HistoryRoot()).Versions("3A5C1E22");
    }
    std::string SentCommands() const {
        std::ifstream in(Transcript());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void SetCell(int row, int col, const QString& text) {
        QAbstractItemModel* m = Find<GridView>("GridSDI12")->model();
        ASSERT_TRUE(m->setData(m->index(row, col), text));
    }
    // Two fields and a grid row, as the user types them.
    void EditThree() {
        W().MainPageControl()->setCurrentWidget(Find<QWidget>("TabTxSetup"));
        QSpinBox* channel = Find<QSpinBox>("RzTimedChannel");
        channel->selectAll();
        QTest::keyClicks(channel, "123");
        W().MainPageControl()->setCurrentWidget(Find<QWidget>("TabGeneralTxConfiguration"));
        QLineEdit* pis = Find<QLineEdit>("PIS");
        pis->selectAll();
        QTest::keyClicks(pis, "BEAR LAKE");
        SetCell(1, SDI12GridRules::kLabel, "WIND");
        W().MainPageControl()->setCurrentWidget(Find<QWidget>("TabConfigOptions"));
    }
    // The question the send asked last.
    std::string SendQuestion() const {
        const auto asked = fixture->prompter.Texts("ask");
        return asked.empty() ? std::string() : asked.back();
    }

    QTemporaryDir data;
    std::optional<std::string> oldXdg;
};

const std::string kThreeChanges = "General Setup:\r"
                                  "   Platform ID String: \"WILLOW CREEK\" -> \"BEAR LAKE\"\r"
                                  "Transmission Setup:\r"
                                  "   Timed Channel: 95 -> 123\r"
                                  "SDI-12 Sensors:\r"
                                  "   SOIL, SDI-12 row 1, changed: Label \"SOIL\" -> \"WIND\"";

TEST_F(SendPreviewOnSim, TheConfirmationListsTheEditsAndTheHistoryKeepsBothSides) {
    // Nothing read from this unit yet: the notice says so.
    EXPECT_NE(W().Host().SendNotice().find("No retrieve from this unit in this session"),
              std::string::npos);

    ClickAndWait("BtnRefreshAll");
    ASSERT_EQ(Versions().size(), 1u) << "the retrieve is kept";
    EXPECT_EQ(Versions()[0].kind, HistoryKind::Retrieved);
    EXPECT_NE(W().Host().SendNotice().find("nothing changes"), std::string::npos);

    EditThree();
    ClickAndWait("BtnConfigAll");
    EXPECT_TRUE(fixture->prompter.Texts("error").empty());
    EXPECT_TRUE(fixture->prompter.Texts("info").empty());
    // The confirmation keeps its question and adds exactly the three changes.
    const std::string question = SendQuestion();
    const std::size_t at = question.find("\r\r");
    ASSERT_NE(at, std::string::npos) << question;
    EXPECT_EQ(question.substr(at + 2), kThreeChanges);

    // The transmitter holds them.
    const std::string sent = SentCommands();
    EXPECT_NE(sent.find("TCH=123,300"), std::string::npos);
    EXPECT_NE(sent.find("PIS=BEAR LAKE"), std::string::npos);
    EXPECT_NE(sent.find("SLX=1,WIND"), std::string::npos);
    // What was sent is now what the unit holds.
    EXPECT_NE(W().Host().SendNotice().find("nothing changes"), std::string::npos);

    const std::vector<HistoryVersion> versions = Versions();
    ASSERT_EQ(versions.size(), 2u);
    EXPECT_EQ(versions[1].kind, HistoryKind::Sent);

    // The history window lists both and shows the same three differences.
    Find<QAction>("MenuStationHistory")->trigger();
    auto* window = W().findChild<TfrmStationHistory*>("FrmStationHistory");
    ASSERT_NE(window, nullptr);
    auto* stations = window->findChild<QListWidget*>("LstHistoryStations");
    ASSERT_EQ(stations->count(), 1);
    EXPECT_EQ(stations->item(0)->text(), "3A5C1E22");
    auto* list = window->findChild<QListWidget*>("LstHistoryVersions");
    ASSERT_EQ(list->count(), 2);
    EXPECT_TRUE(list->item(0)->text().endsWith("sent"));
    EXPECT_TRUE(list->item(1)->text().endsWith("retrieved"));
    list->item(0)->setSelected(true);
    list->item(1)->setSelected(true);
    const QString diff = window->findChild<QPlainTextEdit*>("MemoHistoryDiff")->toPlainText();
    EXPECT_TRUE(diff.contains("Timed Channel: 95 -> 123")) << diff.toStdString();
    // Named as the confirmation named them.
    EXPECT_TRUE(diff.contains("Platform ID String: \"WILLOW CREEK\" -> \"BEAR LAKE\""));
    EXPECT_TRUE(diff.contains("SOIL, SDI-12 row 1, changed: Label \"SOIL\" -> \"WIND\""));
    EXPECT_EQ(diff.count('\n') + (diff.endsWith('\n') ? 0 : 1), 3) << diff.toStdString();

    // The retrieved version goes back into the editor as a file would.
    list->clearSelection();
    list->item(1)->setSelected(true);
    window->findChild<QPushButton*>("BtnHistoryLoad")->click();
    EXPECT_EQ(W().Config().TimedTx.Channel, 95);
    EXPECT_EQ(W().Config().General.PlatformIdString, "WILLOW CREEK");
    EXPECT_EQ(W().Config().SDI12[1].Label, "SOIL");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return W().findChild<TfrmStationHistory*>("FrmStationHistory") == nullptr; }, 5000))
        << "the window closes once the version is loaded";
}

// The confirmation's third button: after a retrieve, one field changed goes
// out in the send's frame without the rest, and a retrieve afterwards finds
// it.
TEST_F(SendPreviewOnSim, SendChangesOnlySendsTheOneFieldThatChanged) {
    ClickAndWait("BtnRefreshAll");
    W().MainPageControl()->setCurrentWidget(Find<QWidget>("TabGeneralTxConfiguration"));
    QLineEdit* pis = Find<QLineEdit>("PIS");
    pis->selectAll();
    QTest::keyClicks(pis, "BEAR LAKE");
    W().MainPageControl()->setCurrentWidget(Find<QWidget>("TabConfigOptions"));

    const std::size_t before = SentCommands().size();
    fixture->prompter.choices.push_back(Answer::Alternative);
    ClickAndWait("BtnConfigAll");
    EXPECT_EQ(fixture->prompter.alternatives, std::vector<std::string>{"Send Changes Only"});
    EXPECT_TRUE(fixture->prompter.Texts("error").empty());
    EXPECT_TRUE(fixture->prompter.Texts("info").empty());
    std::vector<std::string> settings;
    std::istringstream sent(SentCommands().substr(before));
    for (std::string line; std::getline(sent, line);) {
        const auto at = line.find(" R ");
        if (at == std::string::npos) {
            continue;
        }
        std::string command = line.substr(at + 3);
        if (!command.empty() && command.back() == '\r') {
            command.pop_back();
        }
        if (command.find('?') == std::string::npos && !command.empty()) {
            settings.push_back(command);
        }
    }
    // The unit has no random channel, so the read never asked for its
    // triggers: they are cleared as a full send clears them.
    EXPECT_EQ(settings, (std::vector<std::string>{"DTX", "CFB", "PIS=BEAR LAKE", "RTN=1",
                                                  "RRT=CLEAR", "CFS"}));

    pis->selectAll();
    QTest::keyClicks(pis, "OTHER");
    ClickAndWait("BtnRefreshAll");
    EXPECT_EQ(Find<QLineEdit>("PIS")->text(), "BEAR LAKE");
}

// A configuration opened over a retrieve differs from the unit in many
// rows: the one edit typed after it leads the confirmation, the rest is
// summed up by page, and the box's details list every change.
TEST_F(SendPreviewOnSim, AFileOpenedOverARetrieveShowsTheOwnEditFirstAndEveryChangeInTheDetails) {
    ClickAndWait("BtnRefreshAll");
    std::string text = "NID=3A5C1E22\r\nPIS=WILLOW CREEK\r\nTCH=95,300\r\nTTI=00:01:00:00\r\n"
                       "TDS=Sensor\r\n";
    for (int i = 0; i < 30; ++i) {
        const std::string n = std::to_string(i);
        text += "SSX=" + n + "," + std::to_string(i % 10) + ",0,1,00:15:00,00:00:00,1\r\nSLX=" + n +
                ",S" + n + "\r\nTDP=" + n + ",S" + n + ",1,6\r\n";
    }
    const std::string path = data.path().toStdString() + "/many.txt";
    std::ofstream(path, std::ios::binary) << text;
    ASSERT_TRUE(W().LoadConfigPath(path));
    W().MainPageControl()->setCurrentWidget(Find<QWidget>("TabTxSetup"));
    QSpinBox* channel = Find<QSpinBox>("RzTimedChannel");
    channel->selectAll();
    QTest::keyClicks(channel, "123");
    W().MainPageControl()->setCurrentWidget(Find<QWidget>("TabConfigOptions"));

    ClickAndWait("BtnConfigAll");
    ASSERT_FALSE(fixture->prompter.questions.empty());
    const Question& asked = fixture->prompter.questions.back();
    EXPECT_EQ(
        asked.text.rfind(std::string("This will change the current configuration\rDo you want "
                                     "to continue?\r\rYour edits:\rTransmission Setup:\r"
                                     "   Timed Channel: 95 -> 123\r"
                                     "Other differences from what the unit holds:\r"),
                         0),
        0u)
        << asked.text;
    EXPECT_LE(std::count(asked.text.begin(), asked.text.end(), '\r'), 4 + 25) << asked.text;
    EXPECT_NE(asked.text.find("SDI-12 Sensors: 28 rows added, 2 changed"), std::string::npos)
        << asked.text;
    // Every row the send adds is named in the details, by label and row.
    for (int i = 2; i < 30; ++i) {
        const std::string n = std::to_string(i);
        EXPECT_NE(asked.details.find("   S" + n + ", SDI-12 row " + n + ", added"),
                  std::string::npos)
            << n;
    }
    EXPECT_NE(SentCommands().find("SLX=29,S29"), std::string::npos);
}

// With no read of the unit known, the send reads it first, beside the
// edits: the confirmation compares with what the unit holds, the edits and
// the pages are untouched, and the read is kept in the history.
TEST_F(SendPreviewOnSim, WithoutARetrieveTheSendReadsTheUnitFirstAndKeepsTheEdits) {
    ClickAndWait("BtnRefreshAll");
    W().Host().Safety().Forget();
    EditThree();
    ASSERT_TRUE(W().Host().SendPreviewNeedsRead());
    ClickAndWait("BtnConfigAll");
    EXPECT_TRUE(fixture->prompter.Texts("error").empty());
    const std::string question = SendQuestion();
    const std::size_t at = question.find("\r\r");
    ASSERT_NE(at, std::string::npos) << question;
    EXPECT_EQ(question.substr(at + 2), kThreeChanges);

    EXPECT_EQ(W().Config().TimedTx.Channel, 123);
    EXPECT_EQ(Find<QSpinBox>("RzTimedChannel")->value(), 123);
    EXPECT_EQ(Find<QLineEdit>("PIS")->text(), "BEAR LAKE");
    const std::string sent = SentCommands();
    const std::size_t read = sent.find("TCH?", sent.find("TCH?") + 1);
    ASSERT_NE(read, std::string::npos) << "the unit was read a second time";
    EXPECT_LT(read, sent.find("DTX")) << "the read comes before the send";
    EXPECT_NE(sent.find("TCH=123,300"), std::string::npos);
    EXPECT_NE(sent.find("SLX=1,WIND"), std::string::npos);

    const std::vector<HistoryVersion> versions = Versions();
    ASSERT_EQ(versions.size(), 3u);
    EXPECT_EQ(versions[1].kind, HistoryKind::Retrieved);
    EXPECT_EQ(versions[2].kind, HistoryKind::Sent);
    EXPECT_FALSE(W().Host().SendPreviewNeedsRead());
}

// Cancel on that read cancels the send: nothing is asked, nothing is sent,
// and the edits stay.
TEST_F(SendPreviewOnSim, CancelOnTheReadCancelsTheSend) {
    ClickAndWait("BtnRefreshAll");
    W().Host().Safety().Forget();
    EditThree();
    const std::size_t asked = fixture->prompter.Texts("ask").size();
    ClickThroughProgressBox(W(), fixture->prompter, "BtnConfigAll", boxCommands, 30000, [&] {
        if (auto* box = W().Host().BoxDialog();
            box && box->windowTitle() == "Reading TAVIN Configuration") {
            box->Box().ClickCancel();
        }
    });
    fixture->prompter.answers.clear();
    EXPECT_EQ(fixture->prompter.Texts("ask").size(), asked);
    EXPECT_EQ(SentCommands().find("DTX"), std::string::npos);
    EXPECT_EQ(W().Config().TimedTx.Channel, 123);
    EXPECT_EQ(W().Config().SDI12[1].Label, "WIND");
    EXPECT_TRUE(W().Host().SendPreviewNeedsRead());
}

// Factory defaults ask with what the unit will lose, Enter keeping it; once
// done they leave the unit holding what the window never read: the preview
// no longer compares with the retrieve.
TEST_F(SendPreviewOnSim, FactoryDefaultsSayWhatTheUnitLosesAndMakeTheRememberedStateStale) {
    ClickAndWait("BtnRefreshAll");
    EXPECT_NE(W().Host().SendNotice().find("nothing changes"), std::string::npos);
    fixture->prompter.answers.push_back(true);
    Find<QPushButton>("BtnRestoreFactDefaults")->click();
    ASSERT_FALSE(fixture->prompter.questions.empty());
    const Question& asked = fixture->prompter.questions.back();
    EXPECT_TRUE(asked.defaultNo);
    EXPECT_EQ(asked.text.rfind("This will load the factory defaults\rDo you want to continue?\r\r"
                               "The unit will lose:\r",
                               0),
              0u)
        << asked.text;
    EXPECT_NE(asked.text.find("   Timed Channel: 95 -> 0"), std::string::npos) << asked.text;
    EXPECT_NE(asked.text.find("   SOIL, SDI-12 row 1, removed"), std::string::npos) << asked.text;
    EXPECT_NE(W().Host().SendNotice().find("No retrieve from this unit"), std::string::npos)
        << W().Host().SendNotice();
}

TEST_F(SendPreviewOnSim, AHistoryThatCannotBeWrittenIsReportedOnceAndTheSendGoesOn) {
    ClickAndWait("BtnRefreshAll");
    W().Host().Safety().SetWriter([](const std::string&, std::string_view, std::string* error) {
        *error = "No space left on device";
        return false;
    });
    EditThree();
    ClickAndWait("BtnConfigAll");
    EXPECT_NE(SentCommands().find("TCH=123,300"), std::string::npos) << "the send went out";
    // The box comes once the link's event that ended the send has returned.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fixture->prompter.Texts("info").empty(); }, 2000));
    const auto infos = fixture->prompter.Texts("info");
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_NE(infos[0].find("No space left on device"), std::string::npos) << infos[0];
    EXPECT_TRUE(Find<QLabel>("PaneParameterHint")->text().contains("No space left"));

    // The next failure goes to the status line alone.
    ClickAndWait("BtnRefreshAll");
    QTest::qWait(100);
    EXPECT_EQ(fixture->prompter.Texts("info").size(), 1u);
    EXPECT_EQ(Versions().size(), 1u) << "only the first retrieve was written";
}

} // namespace
