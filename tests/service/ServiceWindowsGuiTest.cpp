// Each service window opened from its menu item against the simulated
// transmitter on a pseudo-terminal, one button pressed end to end, and the
// main window polling again once it has closed.

#include "app/MainWindowFixture.h"
#include "app/MainWindowHost.h"
#include "common/SimProcess.h"
#include "link/qt/QtLink.h"
#include "service/ServiceWidgets.h"
#include "service/TFormOperationInfo.h"
#include "service/TFormTAVINCal.h"
#include "workflows/CalibrationLogic.h"
#include "editor/SDI12Query.h"
#include "workflows/ServiceTexts.h"
#include "workflows/Supervision.h"
#include "workflows/TransmitterSession.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <functional>

using namespace tavin;
using namespace tavin::test;

namespace {

class ServiceOnSim : public ::testing::Test {
protected:
    void SetUp() override {
        // The simulator starts from this one SSX line, written with CRLF;
        // DirectControlSendsATypedCommand expects exactly this text back for SSX=*?.
        const std::string config = dir.path().toStdString() + "/sim.txt";
        std::ofstream(config) << "SSX=0,3,M,1,00:15:00,00:00:00,1\r\n";
        std::string error;
        // If the simulator program fails to start, its error text is printed and the test ends
        // before any window exists.
        ASSERT_TRUE(sim.Start(TAVIN_SIM_PROGRAM, {"--config", config}, error)) << error;
        // ComNum=4 with Port4 set to the simulator's link points the main window at the
        // simulator's pseudo-terminal; the [PREFS] section sets CalOptionVisible.
        fixture = std::make_unique<MainWindowFixture>("[COMM]\nComNum=4\nPort4=" + sim.Link() +
                                                      "\n[PREFS]\nCalOptionVisible=1\n");
        fixture->Open();
        // Tests begin only once the link reports the transmitter answering; qWaitFor keeps the
        // event loop running for up to 10 s meanwhile.
        ASSERT_TRUE(QTest::qWaitFor([&] { return Link().TransmitterAnswering(); }, 10000));
    }

    TfrmXmtrCfg& W() { return *fixture->window; }
    TransmitterLink& Link() { return W().Link().Link(); }

    // Triggers a menu item whose window is modal; drive runs inside it and
    // the window is closed afterwards (a guard closes it after limitMs, so a
    // fault fails the test instead of hanging it).
    void RunWindow(const char* menuItem, const std::function<void(QDialog&)>& drive,
                   int limitMs = 30000) {
        // Stays false when the callback returns early, as it does when no modal window is found,
        // so the check after trigger reports it.
        bool driven = false;
        // Queued with zero delay, the callback runs only after trigger below has entered the modal
        // window's event loop, so activeModalWidget is the window the menu item opened.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr) << menuItem << " opened no window";
            // The guard is a local of this callback, so it exists only while drive runs; it fires
            // during any wait that spins the event loop, such as QTest::qWaitFor, and rejecting
            // the window ends the modal loop.
            QTimer guard;
            guard.setSingleShot(true);
            QObject::connect(&guard, &QTimer::timeout, dialog, [dialog] { dialog->reject(); });
            guard.start(limitMs);
            drive(*dialog);
            driven = true;
            dialog->accept();
        });
        // trigger blocks in the modal window until the callback above closes it, so the checks
        // that follow see the state after closing.
        W().findChild<QAction*>(menuItem)->trigger();
        EXPECT_TRUE(driven);
        // The window let go of the link and idle polling is back.
        EXPECT_FALSE(Link().ReplyHandler());
        EXPECT_TRUE(Link().AutoPollProcedure());
        EXPECT_TRUE(W().Host().AutoPollEnabled());
    }

    // The named ServiceMemoEdit must exist in the dialog, since findChild yields null otherwise.
    static QStringList Memo(QDialog& d, const char* name) {
        return d.findChild<ServiceMemoEdit*>(name)->Lines();
    }

    // Members are destroyed in reverse order: the window fixture goes first, then the simulator,
    // and the temporary directory with its files last.
    QTemporaryDir dir;
    SimProcess sim;
    std::unique_ptr<MainWindowFixture> fixture;
};

} // namespace

TEST_F(ServiceOnSim, StatusWindowReadsTheStatus) {
    RunWindow("MenuTAVINStatus", [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "TAVIN Status");
        EXPECT_FALSE(d.findChild<QPushButton*>("BtnForceFix")->isVisible());
        d.findChild<QPushButton*>("BtnStatusRead")->click();
        // The read answers asynchronously, so the memo is polled until a Failsafe: line appears;
        // on timeout its lines are printed joined by |.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return Memo(d, "MemoGenStatus").join('|').contains("Failsafe:"); }, 10000))
            << Memo(d, "MemoGenStatus").join('|').toStdString();
    });
}

TEST_F(ServiceOnSim, DirectControlSendsATypedCommand) {
    RunWindow("MenuTAVINControl", [&](QDialog& d) {
        // WakeUnseen is expected while the direct-control window is open, and SuppressWake is
        // checked false once it has closed.
        EXPECT_TRUE(Link().WakeUnseen());
        auto* edit = d.findChild<QLineEdit*>("XmitCmdEdit");
        // With clear-on-enter ticked, Return sends the line and empties the edit, as the next
        // check confirms.
        d.findChild<QCheckBox*>("cbChkClearOnEnter")->setChecked(true);
        QTest::keyClicks(edit, "SSX=*?");
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_TRUE(edit->text().isEmpty());
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return Memo(d, "MemoTAVINResponse").contains("SSX=0,3,M,1,00:15:00,00:00:00,1");
            },
            10000))
            << Memo(d, "MemoTAVINResponse").join('|').toStdString();
        QTest::keyClick(edit, Qt::Key_Up);
        EXPECT_EQ(edit->text(), "SSX=*?");
        // Escape goes to the transmitter and leaves the window open.
        QTest::keyClick(edit, Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
    });
    EXPECT_FALSE(Link().SuppressWake());
}

TEST_F(ServiceOnSim, SDI12TerminalAsksASensor) {
    RunWindow("MenuSDI12Terminal", [](QDialog& d) {
        auto* edit = d.findChild<QLineEdit*>("SDI12CmdEdit");
        QTest::keyClicks(edit, "3M!");
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return Memo(d, "RzMemoSDI12Rsp").contains("30011"); }, 10000))
            << Memo(d, "RzMemoSDI12Rsp").join('|').toStdString();
        EXPECT_EQ(Memo(d, "RzMemoSDI12Rsp").front(), "3M!");
    });
}

TEST_F(ServiceOnSim, TestWindowSwitchesTheOcxoOnFromTheAnswer) {
    RunWindow("MenuTAVINTxTest", [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "TAVIN Test Options");
        auto* ocxo = d.findChild<QCheckBox*>("cbEnableOCXO");
        ocxo->click();
        // The click alone does not tick the box: it stays unticked until the transmitter's answer
        // arrives and sets it.
        EXPECT_FALSE(ocxo->isChecked()) << "waits for the transmitter";
        EXPECT_TRUE(QTest::qWaitFor([&] { return ocxo->isChecked(); }, 10000));
    });
}

TEST_F(ServiceOnSim, CalibrationReadsTheFieldsAndAGpsCalibrationCanBeAborted) {
    fixture->prompter.answers.push_back(true); // "Starting a Calibration ..."
    RunWindow(
        "MenuTAVINCal",
        [&](QDialog& d) {
            // The modal window is the TFormTAVINCal itself, so its labels and check boxes are read
            // directly.
            auto& form = static_cast<TFormTAVINCal&>(d);
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return form.LblFldTCXOSerNum->text() == "10234"; }, 10000));
            EXPECT_TRUE(QTest::qWaitFor([&] { return form.cbTCXOOK->isChecked(); }, 5000));
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return form.LblOCXOCorrection->text() == "0.0012"; }, 5000));
            bool sawState = false;
            // The GPS calibration click blocks in the status dialog it opens, so this queued
            // callback runs inside that dialog: it waits for a State line and then presses Cancel.
            QTimer::singleShot(0, [&] {
                ASSERT_NE(form.StatusDialog(), nullptr);
                TFormOperationInfo& box = *form.StatusDialog();
                sawState = QTest::qWaitFor(
                    [&] { return box.LblOperationString->text().startsWith("State : "); }, 10000);
                box.BtnCancel->click();
            });
            d.findChild<QPushButton*>("BtnStartGPSCal")->click();
            EXPECT_TRUE(sawState);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !form.Controller().Calibrating(); }, 10000));
        },
        60000);
    EXPECT_TRUE(fixture->prompter.Texts("error").empty());
}

TEST_F(ServiceOnSim, QuerySensorAsksTheCurrentRowsSensor) {
    // Config entries 0 and 1 both get address 3 and entry 1 is marked Append; the query on row 2
    // then goes out as SDI=3M! and gets SDI=30011 back.
    W().Config().SDI12[0].Address = "3";
    W().Config().SDI12[1].Append = true;
    W().Config().SDI12[1].Address = "3";
    W().SetCurrentSDI12Row(2); // appended: asked through the sensor above
    W().findChild<QPushButton*>("BtnSDI12Query")->click();
    auto* memo = W().findChild<ServiceMemoEdit*>("MemoSDI12Query");
    EXPECT_TRUE(QTest::qWaitFor([&] { return memo->Lines().contains("SDI=30011"); }, 10000))
        << memo->Lines().join('|').toStdString();
    EXPECT_EQ(memo->Lines().front(), "SDI=3M!");

    // No address is set for row 3 in this test, so its query raises only the info prompt asking
    // for an SDI address.
    W().SetCurrentSDI12Row(3);
    W().findChild<QPushButton*>("BtnSDI12Query")->click();
    EXPECT_EQ(fixture->prompter.Texts("info"), std::vector<std::string>{texts::kEnterSdiAddress});
    W().findChild<QPushButton*>("BtnClearSDI12Query")->click();
    EXPECT_TRUE(memo->Lines().isEmpty());
}

TEST_F(ServiceOnSim, MemoIsSavedToATextFile) {
    const std::string path = dir.path().toStdString() + "/status.txt";
    fixture->prompter.files.push_back(path);
    RunWindow("MenuTAVINStatus", [&](QDialog& d) {
        d.findChild<QPushButton*>("BtnGPSStatus")->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Memo(d, "MemoGenStatus").contains("GPS=No Fix"); },
                                    10000));
        d.findChild<QPushButton*>("BtnSaveMemo")->click();
    });
    // The file holds the memo lines in order: the GPS? command as sent, then the simulator's
    // GPS=No Fix reply.
    std::ifstream in(path);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(first, "GPS?");
    EXPECT_EQ(second, "GPS=No Fix");
}

TEST_F(ServiceOnSim, MonitorModePollsTheStatusPanelAgainAfterAServiceWindow) {
    // If entering Monitor mode leaves a box dialog open, this guard presses its Cancel after 20 s,
    // so the test fails instead of hanging.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (auto* box = W().Host().BoxDialog()) {
            box->Box().ClickCancel();
        }
    });
    guard.start(20000);
    W().findChild<QAbstractButton*>("SBtnMonitor")->click();
    ASSERT_EQ(W().Mode(), OperatingMode::Monitor);
    RunWindow("MenuTAVINStatus", [](QDialog&) {});
    // The monitor poll runs again, so the status panel keeps being refreshed.
    EXPECT_EQ(W().Session().Supervisor().InstalledProcedure(), PollProcedure::MonitorInspectPoll);
    EXPECT_EQ(W().Session().Supervisor().InstalledHandler(),
              PollHandler::MonitorInspectDataHandler);
}
