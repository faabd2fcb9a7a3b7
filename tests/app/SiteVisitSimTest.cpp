// A site visit in the window against tavin-sim: the record kept beside the
// station history as the visit goes, and File > Site Visit Report... writing
// the PDF and its JSON with what the technician filled in.

#include "app/MainWindowHost.h"
#include "app/TfrmSiteVisit.h"
#include "app/WindowOnSim.h"
#include "files/PlatformAssignment.h"
#include "files/qt/VisitJson.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdlib>
#include <fstream>

using namespace tavin;
using namespace tavin::test;

namespace {

constexpr char kSimConfig[] = "NID=3A5C1E22\r\nPIS=WILLOW CREEK\r\nTCH=95,300\r\n"
                              "TTI=00:01:00:00\r\nSSX=0,0,0,1,00:15:00,00:00:00,1\r\nSLX=0,AIR\r\n";

class SiteVisitOnSim : public WindowOnSim {
protected:
    void SetUp() override {
        const std::string config = data.path().toStdString() + "/sim.txt";
        std::ofstream(config) << kSimConfig;
        Start({"--config", config, "--log-days", "0"},
              "[HISTORY]\nHistoryFolder=" + HistoryRoot() + "\n");
        ASSERT_TRUE(QTest::qWaitFor([&] { return W().UtilityControl().ExtendedTables(); }, 10000));
        EnterConfigControl();
    }
    std::string HistoryRoot() const { return data.path().toStdString() + "/history"; }
    VisitRecord Kept() {
        VisitRecord r;
        std::string error;
        EXPECT_TRUE(LoadVisitFile(W().Host().Visit().JsonPath(), r, &error)) << error;
        return r;
    }
    std::vector<std::string> Kinds() {
        std::vector<std::string> kinds;
        for (const VisitEvent& e : Kept().events) {
            kinds.push_back(e.kind);
        }
        return kinds;
    }

    QTemporaryDir data;
};

TEST_F(SiteVisitOnSim, TheVisitIsKeptAndReported) {
    namespace E = VisitEventKind;
    ClickAndWait("BtnRefreshAll");
    const std::string json = W().Host().Visit().JsonPath();
    ASSERT_FALSE(json.empty());
    EXPECT_EQ(
        QFileInfo(QString::fromStdString(json)).absolutePath().toStdString(),
        QDir(QString::fromStdString(HistoryRoot() + "/3A5C1E22")).absolutePath().toStdString());
    EXPECT_EQ(Kinds(), (std::vector<std::string>{E::kLinkUp, E::kRetrieve}));

    // The clock read is one entry, once both halves have answered.
    Find<QPushButton>("BtnReadClock")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Kinds().size() == 3; }, 10000));
    EXPECT_EQ(Kinds().back(), E::kClockRead);
    ASSERT_TRUE(Kept().clockFound);
    EXPECT_TRUE(Kept().clockFound->offsetKnown);

    // Setting the clock from the computer, then enabling transmissions.
    Find<QPushButton>("btnSetTimePC")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Kinds().back() == E::kClockSet; }, 10000));
    Find<QPushButton>("BtnReadClock")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Kinds().back() == E::kClockRead; }, 10000));
    ASSERT_EQ(Kept().clockAfterSet.size(), 1u);
    EXPECT_LE(std::llabs(Kept().clockAfterSet[0].offset), 2);
    // This unit refuses to be enabled ("TAVIN Not Enabled - Check
    // Configuration"): no entry; a disable it accepts is one.
    const std::size_t before = Kinds().size();
    ClickAndWait("BtnEnableTx");
    EXPECT_EQ(Kinds().size(), before);
    ClickAndWait("BtnDisableTx");
    EXPECT_EQ(Kinds().size(), before + 1);
    EXPECT_EQ(Kinds().back(), E::kDisable);

    // The status read in the status window: its keyword lines.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->findChild<QPushButton*>("BtnStatusRead")->click();
        QTest::qWait(1500);
        d->accept();
    });
    W().findChild<QAction*>("MenuTAVINStatus")->trigger();
    EXPECT_EQ(Kinds().back(), E::kStatusRead);
    const VisitPairs status = Kept().status;
    ASSERT_FALSE(status.empty());
    EXPECT_EQ(status[0].first, "State");
    EXPECT_EQ(Kept().serialNumber, "10234") << "the status names the unit";

    // A transmission forced in the test window, and its answer.
    bool forced = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        // A transmission is forced with the OCXO on.
        auto* ocxo = d->findChild<QCheckBox*>("cbEnableOCXO");
        ocxo->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return ocxo->isChecked(); }, 10000));
        QTest::qWait(300);
        EXPECT_TRUE(Kept().tests.empty()) << "switching the OCXO is no test transmission";
        d->findChild<QPushButton*>("BtnForceTx")->click();
        forced = QTest::qWaitFor([&] { return !Kept().tests.empty(); }, 10000);
        QTest::qWait(300);
        d->accept();
    });
    W().findChild<QAction*>("MenuTAVINTxTest")->trigger();
    ASSERT_TRUE(forced);
    ASSERT_EQ(Kept().tests.size(), 1u);
    EXPECT_EQ(Kept().tests[0].request.rfind("FTX=", 0), 0u) << Kept().tests[0].request;
    EXPECT_FALSE(Kept().tests[0].answers.empty());
    EXPECT_EQ(Kinds().back(), E::kTestTransmission);

    Find<QLineEdit>("PIS")->setText("RIVER GAUGE 7");
    ClickAndWait("BtnConfigAll");
    ASSERT_TRUE(fixture->prompter.Texts("error").empty()) << fixture->prompter.Texts("error")[0];
    EXPECT_EQ(Kinds().back(), E::kSend);
    ClickAndWait("BtnRefreshAll");
    const VisitRecord kept = Kept();
    EXPECT_EQ(kept.events.back().kind, E::kRetrieve);
    EXPECT_TRUE(kept.readAfterSend);
    ASSERT_EQ(kept.changes.size(), 1u);
    EXPECT_EQ(kept.changes[0].asFound, "WILLOW CREEK");
    EXPECT_EQ(kept.changes[0].asLeft, "RIVER GAUGE 7");

    // File > Site Visit Report...: the name and two checklist items, saved
    // where it offers, in the station's folder.
    QAction* menu = W().findChild<QAction*>("MenuSiteVisitReport");
    ASSERT_NE(menu, nullptr);
    menu->trigger();
    auto* dialog = W().findChild<TfrmSiteVisit*>("FrmSiteVisit");
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QLineEdit*>("EdtVisitTechnician")->setText("A. Tech");
    dialog->findChild<QComboBox*>("cbVisitCheck0")->setCurrentIndex(1); // done
    dialog->findChild<QComboBox*>("cbVisitCheck4")->setCurrentIndex(2); // action taken
    fixture->prompter.files = {std::nullopt}; // the first offer is cancelled: nothing written
    dialog->findChild<QPushButton*>("BtnSaveReport")->click();
    const std::string offered = fixture->prompter.Texts("save").back();
    const std::string folder = HistoryRoot() + "/3A5C1E22";
    const std::string base = VisitBaseName(kept);
    EXPECT_NE(offered.find(folder + "|" + base + ".pdf"), std::string::npos) << offered;
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(folder + "/" + base + ".pdf")));

    const std::string pdf = folder + "/" + base + ".pdf";
    fixture->prompter.files = {pdf};
    dialog->findChild<QPushButton*>("BtnSaveReport")->click();
    EXPECT_TRUE(QFileInfo(QString::fromStdString(pdf)).size() > 1000);
    // The record beside it is the visit's own, now with the technician's part.
    EXPECT_EQ(folder + "/" + base + ".json", json);
    const VisitRecord saved = Kept();
    EXPECT_EQ(saved.technician.name, "A. Tech");
    EXPECT_EQ(saved.technician.checklist[0].state, ChecklistState::Done);
    EXPECT_EQ(saved.technician.checklist[4].state, ChecklistState::ActionTaken);
    EXPECT_EQ(saved.technician.checklist[1].state, ChecklistState::NotDone);
    dialog->close();
}

// With an assignment kept for the station, the record holds the unit checked
// against it as found (the retrieve) and, until a send, as left.
TEST_F(SiteVisitOnSim, TheAssignmentCheckIsKeptAsFoundAndAsLeft) {
    PlatformAssignment a;
    a.Agency = "NOAA";
    a.PlatformId = "3A5C1E22";
    a.TimedChannel = 97;
    a.BitRate = 300;
    a.FirstTxSecond = 600;
    a.IntervalSeconds = 3600;
    a.WindowSeconds = 20;
    a.Source = "entered by hand";
    ASSERT_TRUE(SaveStationAssignment(HistoryRoot(), "3A5C1E22", a).Ok);

    ClickAndWait("BtnRefreshAll");
    VisitRecord r = Kept();
    ASSERT_TRUE(r.assignmentFound.checked);
    EXPECT_EQ(r.assignmentFound.overall, "Fail");
    EXPECT_FALSE(r.assignmentFound.rows.empty());

    // Until something is sent the unit is left as it was found.
    ASSERT_TRUE(r.assignmentLeft.checked);
    EXPECT_EQ(r.assignmentLeft.overall, "Fail");
}
} // namespace
