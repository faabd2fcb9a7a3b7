// The test window and the calibration window against the simulated
// transmitter: forced transmissions, the OCXO box that follows only the
// transmitter, the calibration's opening queries, its status box, the
// polls, ABORT and a lost link.

#include "ServiceFixture.h"

#include "sim/SimFaults.h"
#include "workflows/CalibrationLogic.h"
#include "workflows/ServiceTexts.h"
#include "workflows/TxTestLogic.h"

#include <algorithm>
#include <map>

using namespace tavin;
using namespace tavin::test;

namespace {

// Records what TxTestController shows or asks through its view, so tests can check the OCXO box,
// the channel limits and the messages without a window.
class RecordingTestView : public TxTestView {
public:
    // The count of calls lets a test see how often the controller set the box, not just its last
    // state.
    void SetOcxoChecked(bool checked) override {
        ocxo = checked;
        ++ocxoSets;
    }
    void SetChannelMaximum(int maximum) override { channelMax = maximum; }
    void SetChannel(int value) override { channel = value; }
    void ShowInfoBox(const std::string& text) override { infos.push_back(text); }
    void ShowErrorBox(const std::string& text) override { errors.push_back(text); }
    // Always answers no, so any question the controller asks is declined and only recorded.
    bool AskYesNo(const std::string& text) override {
        asked.push_back(text);
        return false;
    }

    bool ocxo = false;
    int ocxoSets = 0;
    // Starts at 266, the limit the tests expect back whenever the bit rate is not the 1200 one.
    int channelMax = 266;
    int channel = 1;
    std::vector<std::string> infos;
    std::vector<std::string> errors;
    std::vector<std::string> asked;
};

class TxTest : public ServiceFixture {
protected:
    // Opens the test window on the service link and routes each received line to the controller's
    // packet handler, which must happen before any command is sent.
    void OpenWindow() {
        ASSERT_TRUE(Open(ServiceWindow::TxTest,
                         [this](const std::string& line) { test.PacketHandler(line); }));
    }
    // Advances the virtual clock by ms, calling OnTimer as the window's timer would; answers
    // parsed by PacketHandler reach the view only through OnTimer.
    void RunWindow(std::int64_t ms) {
        Run(
            ms, [this] { test.OnTimer(); }, 30);
    }

    RecordingTestView view;
    // The view is declared first, so it is built before the controller takes a reference to it.
    TxTestController test{link, view};
};

} // namespace

TEST_F(TxTest, ForceTxBuildsTypeChannelAndRate) {
    OpenWindow();
    // With the OCXO not on, Force Tx shows an info box and queues nothing.
    test.ForceTx(0, 95, 1, false);
    EXPECT_EQ(view.infos, std::vector<std::string>{texts::kOcxoNotOn});
    EXPECT_TRUE(link.ListXmitCmd().empty());

    test.OcxoClicked(true);
    RunWindow(500);
    EXPECT_TRUE(view.ocxo) << "ticked by the transmitter's FTX=E";
    // The type and rate are indexes: type 3 goes out as 4, rate index 1 as 300, and rate index 2
    // as 1200 on the next line.
    test.ForceTx(3, 95, 1, view.ocxo); // "Fixed Message", 300 BPS
    test.ForceTx(4, 7, 2, view.ocxo);
    test.StopTx();
    RunWindow(500);
    const auto cmds = SimCommands();
    // The expected list fixes the exact order, including the FTX? query that follows FTX=E and
    // STX.
    EXPECT_EQ(cmds, (std::vector<std::string>{"FTX=E", "FTX?", "FTX=4,95,300", "FTX=5,7,1200",
                                              "STX", "FTX?"}));
    EXPECT_TRUE(view.errors.empty());
}

TEST_F(TxTest, BitRate1200LimitsTheChannel) {
    // The arguments are the bit-rate index and the current channel; index 1 leaves the limit at
    // 266.
    test.BitRateChanged(1, 200);
    EXPECT_EQ(view.channelMax, 266);
    // Index 2 halves the limit to 133 and clamps channel 200 down to it, with one info box.
    test.BitRateChanged(2, 200);
    EXPECT_EQ(view.infos, std::vector<std::string>{texts::kChannelRange1200});
    EXPECT_EQ(view.channel, 133);
    EXPECT_EQ(view.channelMax, 133);
    test.BitRateChanged(2, 100);
    EXPECT_EQ(view.infos.size(), 1u) << "a channel within range is left alone";
    // Leaving the 1200 rate restores the 266 limit.
    test.BitRateChanged(0, 133);
    EXPECT_EQ(view.channelMax, 266);
}

TEST_F(TxTest, OcxoRefusedWhileTransmittingShowsItsMessageOnceAndStaysUnticked) {
    // A transmitter that is running refuses FTX=E.
    sim.Commands().Unit().run = sim::RunState::Enabled;
    OpenWindow();
    test.OcxoClicked(true);
    EXPECT_FALSE(view.ocxo) << "the box waits for the transmitter";
    // The request flag stays set until the answer to FTX=E arrives.
    EXPECT_TRUE(test.OcxoRequest());
    bool everTicked = false;
    // Runs in 25 ms steps, so a tick that lasts only one timer call would still be seen.
    for (int i = 0; i < 40; ++i) {
        RunWindow(25);
        everTicked = everTicked || view.ocxo;
    }
    EXPECT_FALSE(everTicked) << "not even by the echo of FTX=E";
    EXPECT_EQ(view.errors, std::vector<std::string>{texts::kOcxoFailed});
    EXPECT_FALSE(test.OcxoRequest());
    // Two FTX lines reach the simulator, so the refusal does not make the controller retry.
    EXPECT_EQ(sim.ReceivedCount("FTX"), 2);
}

TEST_F(TxTest, AnswerTicksTheBoxWithoutSendingAndFailSafeErrorIsReported) {
    OpenWindow();
    // Unsolicited answers alone set the box state once OnTimer runs, and send nothing back.
    test.PacketHandler("FTX=E");
    test.OnTimer();
    EXPECT_TRUE(view.ocxo);
    test.PacketHandler("FTX=D");
    test.OnTimer();
    EXPECT_FALSE(view.ocxo);
    EXPECT_TRUE(link.ListXmitCmd().empty());

    // Under 1.12 the simulator refuses FSR, which must show the fail-safe error and clear its
    // flag.
    sim.SetFirmwareVersion("1.10"); // the fail-safe reset came with 1.12
    test.ResetFailSafe();
    RunWindow(500);
    EXPECT_EQ(view.errors, std::vector<std::string>{texts::kFailSafeFailed});
    EXPECT_FALSE(test.FailSafeRequest());
}

// A flag ends with the answer to its own request, whatever it is: after an
// accepted "FTX=E" and an accepted "FSR", a refused Force Tx shows neither
// the OCXO's nor the fail-safe's failure.
TEST_F(TxTest, RequestFlagsEndWithTheirAnswer) {
    OpenWindow();
    test.OcxoClicked(true);
    test.ResetFailSafe();
    RunWindow(600);
    EXPECT_TRUE(view.ocxo);
    EXPECT_FALSE(test.OcxoRequest());
    EXPECT_FALSE(test.FailSafeRequest());
    // Only the Force Tx command is refused; ForceTx(0, 95, 1) goes out as FTX=1,95,300.
    sim.Inject(sim::ErrOn{"FTX=1", 1});
    test.ForceTx(0, 95, 1, true);
    RunWindow(400);
    // Three FTX lines: the OCXO request, its query and the refused Force Tx.
    EXPECT_EQ(sim.ReceivedCount("FTX"), 3);
    EXPECT_TRUE(view.errors.empty()) << view.errors.front();
}

namespace {

// Records what CalibrationController shows, asks and reports through its host, keeping each
// displayed value in fields under the command that supplies it.
class RecordingCalHost : public CalibrationHost {
public:
    bool CheckLinkReady(bool showMessage) override {
        if (showMessage) {
            ++checksWithMessage;
        }
        // With a link attached, readiness also needs the transmitter to be answering, so an
        // unplugged line makes the check fail.
        return linkReady && (!link || link->TransmitterAnswering());
    }
    bool AskYesNo(const std::string& text) override {
        asked.push_back(text);
        // Returns yes, so a test decides the answer by setting this field before the call.
        return yes;
    }
    void ShowErrorBox(const std::string& text) override { errors.push_back(text); }
    void ShowInfoBox(const std::string& text) override { infos.push_back(text); }
    void ShowSynthesizerCorrection(const std::string& t) override { fields["SFC"] = t; }
    void ShowTcxoCorrection(const std::string& t) override { fields["TCR"] = t; }
    void ShowTcxoAging(const std::string& t) override { fields["TCA"] = t; }
    void ShowTcxoSerialNumber(const std::string& t) override { fields["TSN"] = t; }
    void ShowTcxoOk(bool ok) override { fields["OK"] = ok ? "1" : "0"; }
    void ShowOcxoCorrection(const std::string& t) override { fields["OCR"] = t; }
    // Keeps a pointer to the controller's box, so tests can read its labels and click Cancel on
    // it.
    void ShowStatusBox(OperationBox& box, const std::string& caption) override {
        shownBox = &box;
        captions.push_back(caption);
    }
    // Records the operation label at every change, giving the sequence of states the box passed
    // through.
    void StatusBoxChanged(const OperationBox& box) override {
        states.push_back(box.Get(BoxLabel::Operation).text);
    }
    void StatusBoxClosed(int result) override { results.push_back(result); }

    TransmitterLink* link = nullptr;
    bool linkReady = true;
    int checksWithMessage = 0;
    bool yes = true;
    std::vector<std::string> asked;
    std::vector<std::string> errors;
    std::vector<std::string> infos;
    std::map<std::string, std::string> fields;
    OperationBox* shownBox = nullptr;
    std::vector<std::string> captions;
    std::vector<std::string> states;
    std::vector<int> results;
};

class Calibration : public ServiceFixture {
protected:
    // Attaching the link makes CheckLinkReady follow whether the transmitter answers.
    Calibration() { host.link = &link; }
    void OpenWindow() {
        ASSERT_TRUE(Open(ServiceWindow::Calibration,
                         [this](const std::string& line) { cal.PacketHandler(line); }));
        // The controller is opened only after the packet handler is in place, so the replies to
        // its opening queries are not lost.
        cal.Open();
    }
    void RunWindow(std::int64_t ms) {
        Run(
            ms, [this] { cal.OnTimer(); }, 20);
    }
    // Runs the window timer until done holds or limitMs passes, returning whether done was
    // reached.
    bool RunWindowUntil(const std::function<bool()>& done, std::int64_t limitMs) {
        return RunUntil(
            done, limitMs, [this] { cal.OnTimer(); }, 20);
    }

    RecordingCalHost host;
    CalibrationController cal{link, host};
};

} // namespace

TEST_F(Calibration, OpeningQueriesFillTheFieldsAndNotActiveShowsNothing) {
    // A preset TCXO correction shows that the field takes the unit's own value.
    sim.Commands().Unit().calibration["TCR"] = "1.234567";
    OpenWindow();
    // Waits for every opening reply to be parsed and all six fields to be filled.
    ASSERT_TRUE(
        RunWindowUntil([&] { return cal.PendingLines() == 0 && host.fields.size() == 6; }, 3000));
    // The extra 300 ms shows that no command follows the opening queries when GCS answers Not
    // Active.
    RunWindow(300);
    EXPECT_EQ(SimCommands(),
              (std::vector<std::string>{"TSN?", "TSN", "OCR?", "SFC?", "TCA?", "TCR?", "GCS?"}));
    EXPECT_EQ(host.fields, (std::map<std::string, std::string>{{"OCR", "0.0012"},
                                                               {"OK", "1"},
                                                               {"SFC", "0.000000"},
                                                               {"TCA", "0.000"},
                                                               {"TCR", "1.234567"},
                                                               {"TSN", "10234"}}));
    EXPECT_FALSE(cal.Calibrating());
    EXPECT_TRUE(host.captions.empty());
    EXPECT_TRUE(host.errors.empty());
    EXPECT_TRUE(cal.CanClose());

    // The TCXO correction is the first value of its reply.
    cal.ParseLine("TCR=1.234567,0.5");
    EXPECT_EQ(host.fields["TCR"], "1.234567");
    // An invalid serial number clears the TCXO OK indicator.
    cal.ParseLine("TSN=INV");
    EXPECT_EQ(host.fields["OK"], "0");
}

TEST_F(Calibration, GpsCalibrationRunsToItsEndAndTheBoxClosesByItself) {
    OpenWindow();
    // Started at once: the opening "GCS=Not Active" is still to be parsed
    // and must not end the calibration.
    RunWindow(150);
    // The lines still pending include the opening GCS reply, which is parsed only after the
    // calibration has started.
    ASSERT_GT(cal.PendingLines(), 0u);
    // Declining the question must start nothing; only the question is recorded.
    host.yes = false;
    cal.StartGpsCalibration();
    EXPECT_EQ(host.asked, std::vector<std::string>{texts::kStartCalibrationAsk});
    EXPECT_FALSE(cal.Calibrating());

    host.yes = true;
    // Accepting opens the status box with ABORT in place of Cancel, hides OK and blocks closing
    // the window.
    cal.StartGpsCalibration();
    ASSERT_NE(host.shownBox, nullptr);
    EXPECT_EQ(host.captions, std::vector<std::string>{texts::kCalibrationStatus});
    OperationBox& box = *host.shownBox;
    EXPECT_EQ(box.Get(BoxButton::Cancel).caption, "ABORT");
    EXPECT_FALSE(box.Get(BoxButton::OK).visible);
    EXPECT_FALSE(cal.CanClose());
    EXPECT_EQ(host.errors, std::vector<std::string>{texts::kCalibratingWait});

    RunWindow(3000);
    EXPECT_TRUE(box.IsOpen());
    EXPECT_EQ(box.Get(BoxLabel::Operation).text.rfind("State : ", 0), 0u);
    EXPECT_NE(box.Get(BoxLabel::Instruction).text.find("OCXO : 0.0"), std::string::npos);
    EXPECT_NE(box.Get(BoxLabel::Command).text.find("TCXO : -0.0"), std::string::npos);
    EXPECT_TRUE(box.Progress().visible);
    // After 3 s of polls the progress bar has a maximum of 15 and has advanced at least 3 steps.
    EXPECT_EQ(box.Progress().maximum, 15);
    EXPECT_GE(box.Progress().position, 3);

    // The calibration ends by itself, closing the box with OK, sending no abort and leaving the
    // oscillator calibration recorded in the unit.
    ASSERT_TRUE(RunWindowUntil([&] { return !box.IsOpen(); }, 15000));
    EXPECT_EQ(host.results, std::vector<int>{mrOk});
    EXPECT_FALSE(cal.Calibrating());
    EXPECT_EQ(sim.ReceivedCount("GCS=ABORT"), 0);
    EXPECT_TRUE(sim.Commands().Unit().haveOscCal);
    const auto cmds = SimCommands();
    EXPECT_NE(std::find(cmds.begin(), cmds.end(), "DTX"), cmds.end());
    EXPECT_TRUE(cal.CanClose());
}

TEST_F(Calibration, AbortSendsTheAbortOfItsOperation) {
    OpenWindow();
    RunWindow(500);
    cal.StartGpsCalibration();
    RunWindow(1500);
    // Cancel closes the box at once and queues the abort of the running operation as the last
    // command.
    host.shownBox->ClickCancel();
    EXPECT_EQ(host.results, std::vector<int>{mrCancel});
    EXPECT_EQ(link.ListXmitCmd().back(), "GCS=ABORT");
    // The next status poll finds it stopped.
    ASSERT_TRUE(RunWindowUntil([&] { return !cal.Calibrating(); }, 3000));
    EXPECT_EQ(sim.Commands().Unit().gpsOperation, sim::GpsOperation::None);

    // Forcing a fix reuses the status box under its own caption, with the instruction line hidden.
    cal.ForceFix();
    EXPECT_EQ(host.captions.back(), texts::kForcingGpsFix);
    EXPECT_FALSE(host.shownBox->Get(BoxLabel::Instruction).visible);
    RunWindow(1000);
    host.shownBox->ClickCancel();
    EXPECT_FALSE(cal.Fixing());
    RunWindow(500);
    // Two FGF commands reach the simulator: the one that starts the fix and the one that Cancel
    // sends.
    EXPECT_EQ(sim.ReceivedCount("FGF"), 2);
}

TEST_F(Calibration, LostLinkEndsTheOperationAndCancelsTheBox) {
    OpenWindow();
    RunWindow(500);
    cal.StartGpsCalibration();
    RunWindow(500);
    // Unplugging stops all answers, so only the polls' time-outs can reveal the loss.
    sim.Inject(sim::Unplugged{});
    // Allows up to 20 s for the time-outs to declare the link lost.
    ASSERT_TRUE(RunWindowUntil([&] { return !host.errors.empty(); }, 20000));
    EXPECT_EQ(host.errors, std::vector<std::string>{texts::kCommLostCalibration});
    EXPECT_FALSE(cal.Calibrating());
    EXPECT_EQ(host.results, std::vector<int>{mrCancel});
    // Even with the link lost, the abort is queued, so it is sent if the line comes back.
    EXPECT_EQ(link.ListXmitCmd().back(), "GCS=ABORT");
}
