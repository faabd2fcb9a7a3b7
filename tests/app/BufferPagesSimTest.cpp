// The data buffer pages end to end: retrieve from tavin-sim, edit through
// the grids, send, and read the transmitter back.

#include "app/BufferPages.h"
#include "app/MainWindowFixture.h"
#include "app/MainWindowHost.h"
#include "app/ProgressBoxClick.h"
#include "common/SimProcess.h"
#include "editor/qt/DataFormatPage.h"
#include "editor/qt/DataPackPage.h"
#include "editor/qt/GridTableModel.h"
#include "editor/qt/RandomTriggerPage.h"
#include "link/qt/QtLink.h"
#include "service/TFormOperationInfo.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <fstream>

using namespace tavin;
using namespace tavin::test;

namespace {

class BuffersOnSim : public ::testing::Test {
protected:
    // Writes the sim's configuration, starts tavin-sim, then opens the main window with port 4
    // pointed at the sim's link. It waits up to 10 s for the transmitter to answer before
    // switching to config control, because buttons that send need a live link.
    void Start(const std::string& configText) {
        const std::string config = dir.path().toStdString() + "/sim.txt";
        std::ofstream(config) << configText;
        std::string error;
        ASSERT_TRUE(sim.Start(TAVIN_SIM_PROGRAM, {"--config", config}, error)) << error;
        fixture =
            std::make_unique<MainWindowFixture>("[COMM]\nComNum=4\nPort4=" + sim.Link() + "\n");
        fixture->Open();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return W().Link().Link().TransmitterAnswering(); }, 10000));
        fixture->window->findChild<QToolButton*>("SBtnConfigControl")->click();
        ASSERT_EQ(W().Mode(), OperatingMode::ConfigControl);
    }
    TfrmXmtrCfg& W() { return *fixture->window; }

    // Clicks a button whose progress box must close by itself.
    void ClickAndWait(const char* button) {
        QStringList commands;
        // A click passes only if its progress box closed by itself and no error was shown.
        EXPECT_TRUE(ClickThroughProgressBox(W(), fixture->prompter, button, commands)) << button;
        EXPECT_TRUE(fixture->prompter.Texts("error").empty()) << button;
    }
    // What the transmitter holds, read back into an emptied model.
    void ReadBack() {
        // Emptying the three buffers first means any value found after the refresh must have come
        // from the transmitter, not from what was sent.
        W().Config().TimedData = {};
        W().Config().RandomTriggers = {};
        W().Config().RandomTx.ArgosDataPack = {};
        ClickAndWait("BtnRefreshAll");
    }
    GridTableModel& Model(const char* grid) {
        return fixture->window->findChild<GridView*>(grid)->Model();
    }

    QTemporaryDir dir;
    SimProcess sim;
    std::unique_ptr<MainWindowFixture> fixture;
};

TEST_F(BuffersOnSim, TimedFormatAndTriggerReachTheTransmitter) {
    Start("TCH=95,100\r\nTWL=10\r\nTDS=Sensor\r\nRCH=101,100\r\nRDS=Sensor\r\n"
          "SSX=0,0,0,1,00:15:00,00:00:00,1\r\nTDP=0,H0\r\nRRT=0,I,3600\r\n");
    ClickAndWait("BtnRefreshAll");
    GridTableModel& timed = Model("GridTimedDataFormat");
    // Row 0 of the timed format is the Platform ID header, so the test's own rows start at 1.
    EXPECT_EQ(timed.data(timed.index(0, kDfType)).toString(), "Platform ID");
    EXPECT_EQ(W().findChild<QLabel*>("LblTimedBufferSize")->text(), "0 bytes");

    // A text and a sensor value after the header; the sensor is the one the
    // Type list offers for SDI-12 row 0.
    std::string sensor;
    // The loop keeps the last entry whose Kind is "SDI-12 : 0". An empty name afterwards means the
    // Type list offered no such sensor.
    for (const DataFormatTypeEntry& e : W().Buffers().TimedPage()->Rules().TypeList()) {
        if (e.Kind == "SDI-12 : 0") {
            sensor = e.Name;
        }
    }
    ASSERT_FALSE(sensor.empty());
    ASSERT_TRUE(timed.setData(timed.index(1, kDfType), "Text"));
    ASSERT_TRUE(timed.setData(timed.index(1, kDfValueCount), "HI,\"X\""));
    ASSERT_TRUE(timed.setData(timed.index(2, kDfType), QString::fromStdString(sensor)));
    ASSERT_TRUE(timed.setData(timed.index(2, kDfValueCount), "2"));
    ASSERT_TRUE(timed.setData(timed.index(2, kDfFieldWidth), "5"));
    ASSERT_TRUE(timed.setData(timed.index(2, kDfFlags), "ls"));
    EXPECT_EQ(W().findChild<QLabel*>("LblTimedBufferSize")->text(), "23 bytes");

    GridTableModel& triggers = Model("GridRandomTriggers");
    ASSERT_TRUE(triggers.setData(triggers.index(1, kRtType), "High"));
    ASSERT_TRUE(triggers.setData(triggers.index(1, kRtSensor), QString::fromStdString(sensor)));
    ASSERT_TRUE(triggers.setData(triggers.index(1, kRtLimit), "25.5"));

    // A copy taken before the send. The read-back replaces the model's contents, so this copy is
    // what the comparison checks against.
    const XmtrConfig sent = W().Config();
    ClickAndWait("BtnConfigAll");
    ReadBack();
    // Only the first four rows are compared: the header, the two rows edited here and the first
    // row left blank.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(W().Config().TimedData[static_cast<std::size_t>(i)],
                  sent.TimedData[static_cast<std::size_t>(i)])
            << "row " << i;
        EXPECT_EQ(W().Config().RandomTriggers[static_cast<std::size_t>(i)],
                  sent.RandomTriggers[static_cast<std::size_t>(i)])
            << "trigger " << i;
    }
    EXPECT_EQ(W().Config().TimedData[1].Text, "HI,\"X\"");
    EXPECT_EQ(W().Config().RandomTriggers[1].Limit, 25.5);

    // The check shows the transmitter's test buffer of that format.
    auto* check = W().findChild<QCheckBox*>("cbTimedDataBufferCheck");
    check->click();
    auto* memo = W().findChild<QPlainTextEdit*>("memoTimedBufferCheck");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !memo->toPlainText().isEmpty(); }, 10000));
    EXPECT_TRUE(memo->toPlainText().startsWith("H0")) << memo->toPlainText().toStdString();

    // "Refresh" sends the format again and checks anew; its box closes by itself.
    memo->clear();
    ClickAndWait("btnTimedBufferRefresh");
    // The prompter's queued answers are cleared after the refresh click so that none carries over
    // to later prompts in this test.
    fixture->prompter.answers.clear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !memo->toPlainText().isEmpty(); }, 10000));
    EXPECT_TRUE(memo->toPlainText().startsWith("H0"));
    check->click();
    // Unchecking the box hides the memo again.
    EXPECT_TRUE(memo->isHidden());
}

TEST_F(BuffersOnSim, DataPackReachesTheTransmitter) {
    Start("ARG=1\r\nAID=ABC77\r\nRCH=D17+S55\r\nRDS=RS-232\r\nADP=0,8\r\n");
    ClickAndWait("BtnRefreshAll");
    // With ARG=1, the sim's configuration puts the transmitter in a mode other than GOES, which is
    // the mode that shows the data pack grid.
    ASSERT_NE(W().TxType().Mode(), TTAVINTXType::kGoes);
    GridTableModel& pack = Model("GridARGOSSCDDatapak");
    EXPECT_EQ(pack.data(pack.index(0, 1)).toString(), "8");
    ASSERT_TRUE(pack.setData(pack.index(0, 2), "16"));
    ASSERT_TRUE(pack.setData(pack.index(1, 2), "4")); // entry 9, after a gap: not sent
    // 28 equals 8 + 16 + 4. The label counts the entry after the gap even though that entry is not
    // sent.
    EXPECT_EQ(W().findChild<QLabel*>("LblARGOSBufferSize")->text(), "28 Bits");
    ClickAndWait("BtnConfigAll");
    ReadBack();
    EXPECT_EQ(W().Config().RandomTx.ArgosDataPack[0], 8);
    EXPECT_EQ(W().Config().RandomTx.ArgosDataPack[1], 16);
    // Entry 9 reads back as 0, which shows that the entry after the gap never reached the
    // transmitter.
    EXPECT_EQ(W().Config().RandomTx.ArgosDataPack[9], 0);
    EXPECT_EQ(pack.data(pack.index(0, 2)).toString(), "16");
}

} // namespace
