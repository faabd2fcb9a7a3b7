// The end of a load (1126), a dead link (1128), and the handlers of the
// SDI-12 query and the internal sensor tests.

#include "SupervisionTestFixture.h"

#include "editor/SDI12GridRules.h"
#include "link/WindowMessages.h"

using namespace tavin;
using namespace tavin::test;

namespace {

using Lines = std::vector<std::string>;

class Messages : public SupervisionFixture {};

} // namespace

// With no operation box open, the end-of-load message leaves the link's load-end marker as it was.
// HandleWindowMessage returns true for that message but false for the error and enabled messages,
// which are passed here with a zero parameter.
TEST_F(Messages, EndLoadWithoutABoxChangesNothing) {
    link.SetLoadEndMarker("RDP=");
    EXPECT_TRUE(sup.HandleWindowMessage(UMEndLoadMessage, 1000));
    EXPECT_EQ(link.LoadEndMarker(), "RDP=");
    EXPECT_FALSE(sup.HandleWindowMessage(UMTAVINErrorMessage, 0));
    EXPECT_FALSE(sup.HandleWindowMessage(UMTAVINEnabled, 0));
}

// The parameter of UMEndLoadMessage acts as the close delay in milliseconds. With 1000, the
// command label and OK hide, Cancel stays, and the marker "RDP=" clears. The box is still open
// after 999 ms and closes with mrOk at exactly 1000. With 0 the box closes at once, and the marker
// "CFS" is kept, so the clearing seen above does not happen for every marker.
TEST_F(Messages, EndLoadClosesTheBoxAtOnceOrAfterTheDelay) {
    OperationBox& box = host.OpenBox();
    box.SetCaption(BoxLabel::Command, "RDP?");
    box.SetVisible(BoxLabel::Command, true);
    link.SetLoadEndMarker("RDP=");
    sup.UMEndLoadMessage(1000);
    EXPECT_TRUE(box.IsOpen());
    EXPECT_FALSE(box.Get(BoxLabel::Command).visible);
    EXPECT_FALSE(box.Get(BoxButton::OK).visible);
    EXPECT_TRUE(box.Get(BoxButton::Cancel).visible); // the user may still cancel
    EXPECT_EQ(link.LoadEndMarker(), "");
    const std::int64_t at = clock.NowMs();
    Run(999);
    EXPECT_TRUE(box.IsOpen());
    Run(1);
    EXPECT_EQ(host.boxResult, mrOk);
    // The delay is measured from the clock at the moment the message was handled, so it starts
    // with the message and not with the opening of the box.
    EXPECT_EQ(host.boxClosedAtMs - at, 1000);

    host.OpenBox();
    link.SetLoadEndMarker("CFS");
    sup.UMEndLoadMessage(0);
    EXPECT_EQ(host.boxResult, mrOk);
    EXPECT_EQ(link.LoadEndMarker(), "CFS");
}

// Table of UMCommTimeOut outcomes, in which Monitor mode and the port state pick the status text
// and the platform ID caption. Only Monitor mode with an open port sets the re-identify flag.
// Every row sets the identify flag, clears the serial number, shows the error indicator and leaves
// a 2000 ms poll interval.
TEST_F(Messages, TimeOutStatusTexts) {
    struct Case {
        bool monitor;
        bool open;
        const char* status;
        const char* caption;
        bool reidentify;
    };
    for (const Case& c : {
             Case{true, true, "COM3 No TAVIN", "Platform ID : No TAVIN", true},
             Case{true, false, "COM None", "Platform ID", false},
             Case{false, true, "COM3", "Platform ID : 1234ABCD", false},
             Case{false, false, "COM None", "Platform ID : 1234ABCD", false},
         }) {
        if (c.open) {
            clock.OpenPort();
        } else {
            clock.ClosePort();
        }
        host.monitor = c.monitor;
        // The flags and fields are reset before each row, so every expectation below comes from
        // this UMCommTimeOut call and not from the previous row.
        sup.SetReidentifyPending(false);
        sup.SetIdentifyPending(false);
        sup.Status().PlatformIdCaption = "Platform ID : 1234ABCD";
        sup.Status().SerialNumber = " 10234";
        link.SetIndicator(IndicatorLook::Ok);

        sup.UMCommTimeOut();
        EXPECT_EQ(host.commStatus.back(), c.status);
        EXPECT_EQ(sup.Status().PlatformIdCaption, c.caption);
        EXPECT_EQ(sup.ReidentifyPending(), c.reidentify);
        EXPECT_TRUE(sup.IdentifyPending());
        EXPECT_EQ(sup.Status().SerialNumber, "");
        EXPECT_EQ(link.Indicator(), IndicatorLook::Error);
        EXPECT_EQ(host.pollMs, 2000);
    }
}

// Start(nullptr) puts nothing behind the link, so the queued commands go unanswered until the comm
// timeout fires. onRestartRetrieve queues a command again if the link restarts the retrieve, which
// would leave the queue non-empty and fail the checks below.
TEST_F(Messages, TimeOutAbandonsARetrieveAndWipesTheHalfReadConfiguration) {
    Start(nullptr); // nothing answers
    sup.DisableAutoPoll();
    cfg.TimedTx.Channel = 95;
    cfg.SDI12[0].Address = "0";
    cfg.MinMaxAvg[0].SourceType = 'S';
    link.BeginRetrieveAll();
    link.EndConfigureAll();
    clock.onRestartRetrieve = [&] { link.QueueCommand("TCH?"); };
    OperationBox& box = host.OpenBox();
    link.QueueCommand("TCH?");
    link.QueueCommand("TTI?");

    // Waits up to 10 s of virtual time for exactly one timeout message, then lets one more
    // millisecond pass before checking its effects.
    ASSERT_TRUE(RunUntil([&] { return clock.CountMessages(UMCommTimeOut) == 1; }, 10000));
    Run(1);
    EXPECT_FALSE(link.RetrievingAll());
    EXPECT_TRUE(link.ListXmitCmd().empty());
    EXPECT_EQ(link.CurrentCommand(), "");
    // The half-read values are reset: channel 95 goes back to 0, SDI-12 row 0 becomes undefined,
    // min/max/avg row 0 becomes free, and the views are refreshed once.
    EXPECT_EQ(cfg.TimedTx.Channel, 0);
    EXPECT_FALSE(cfg.SDI12[0].IsDefined());
    EXPECT_TRUE(cfg.MinMaxAvg[0].IsFree());
    EXPECT_EQ(host.refreshAll, 1);
    EXPECT_TRUE(clock.TimerEnabled(LinkTimer::Comm));

    // The box says why and closes by itself 1.5 s later.
    EXPECT_EQ(box.Get(BoxLabel::Command).text, "COMMUNICATION TIMED OUT");
    EXPECT_TRUE(box.Get(BoxLabel::Command).visible);
    // With Cancel hidden the user cannot close the box, so it closes itself, with mrCancel, about
    // 1500 ms later (within 2 ms).
    EXPECT_FALSE(box.Get(BoxButton::Cancel).visible);
    const std::int64_t at = clock.NowMs();
    ASSERT_TRUE(RunUntil([&] { return !box.IsOpen(); }, 3000));
    EXPECT_EQ(host.boxResult, mrCancel);
    EXPECT_NEAR(static_cast<double>(host.boxClosedAtMs - at), 1500, 2);
}

// The same timeout during a configure-all ends the send and empties the queue. Unlike the retrieve
// case, channel 95 survives and no refresh is made.
TEST_F(Messages, TimeOutEndsASendWithoutTouchingTheConfiguration) {
    Start(nullptr);
    sup.DisableAutoPoll();
    cfg.TimedTx.Channel = 95;
    link.BeginConfigureAll();
    clock.onRestartConfigure = [&] { link.QueueCommand("TCH=95,300"); };
    link.QueueCommand("TCH=95,300");
    ASSERT_TRUE(RunUntil([&] { return clock.CountMessages(UMCommTimeOut) == 1; }, 10000));
    Run(1);
    EXPECT_FALSE(link.ConfiguringAll());
    EXPECT_TRUE(link.ListXmitCmd().empty());
    EXPECT_EQ(cfg.TimedTx.Channel, 95);
    EXPECT_EQ(host.refreshAll, 0);
}

// Rules for the SDI-12 query memo. Lines starting "SDI=" and the ">" prompt are copied as they
// are. An "SM" line with an all-zero date and time becomes "<name> : Not Enabled", where the name
// is the text before '=' (or before ">="), so "SMX=3,…" gives "SMX". Dated lines and a bare "SM3"
// pass unchanged, while "SM*?" and unrelated lines add nothing.
TEST_F(Messages, SDI12QueryMemo) {
    struct Case {
        const char* line;
        Lines memo;
    };
    for (const Case& c : {
             Case{"TOT=23.5", {}},
             Case{"SDI=0!", {"SDI=0!"}},
             Case{"SDI=No Response", {"SDI=No Response"}},
             Case{">", {">"}},
             Case{"SM*?", {}},
             Case{"SM3=00/00/0000,00:00:00", {"SM3 : Not Enabled"}},
             Case{"SMX=3,00/00/0000,00:00:00", {"SMX : Not Enabled"}},
             Case{"SM3>=00/00/0000,00:00:00", {"SM3 : Not Enabled"}},
             Case{"SM3=07/04/2024,12:15:00", {"SM3=07/04/2024,12:15:00"}},
             Case{"SMX=3,07/04/2024,12:15:00", {"SMX=3,07/04/2024,12:15:00"}},
             Case{"SM3", {"SM3"}},
         }) {
        // The memo is cleared for each row so the comparison sees only this line's output, and the
        // streamed line names the failing row.
        host.sdi12Memo.clear();
        sup.SDI12SensorQueryHandler(c.line);
        EXPECT_EQ(host.sdi12Memo, c.memo) << c.line;
    }
}

// Rules for the internal sensor memo. RBV, TBC and TBV values get a labelled prefix. TOT is
// labelled only while the temperature test is pressed and is dropped otherwise. IS and IM lines
// are copied from after any '>', so "x>IM2=12.5" gives "IM2=12.5". "IST=", wildcard queries, "OK"
// and a bare prompt add nothing, and "EQT=" keeps only its value.
TEST_F(Messages, InternalSensorTestMemo) {
    struct Case {
        bool temperature;
        const char* line;
        Lines memo;
    };
    for (const Case& c : {
             Case{false, "RBV=12.6", {"Battery Volts : 12.6"}},
             Case{false, "TBC=17", {"Bucket Count : 17"}},
             Case{false, "TBV=1.7", {"Bucket Value : 1.7"}},
             Case{true, "TOT=23.5", {"Temperature : 23.5"}},
             Case{true, ">TOT=23.5", {"Temperature : 23.5"}},
             Case{false, "TOT=23.5", {}},
             Case{false, "IS2=1,00:15:00", {"IS2=1,00:15:00"}},
             Case{false, ">IS2=1", {"IS2=1"}},
             Case{false, "IST=1", {}},
             Case{false, "IS*?", {}},
             Case{false, "IM2=12.5", {"IM2=12.5"}},
             Case{false, "x>IM2=12.5", {"IM2=12.5"}},
             Case{false, "IM*?", {}},
             Case{false, "EQT=0.000", {"0.000"}},
             Case{false, "OK", {}},
             Case{false, ">", {}},
         }) {
        host.internMemo.clear();
        // Set for each row because the TOT rows differ only in this flag.
        sup.SetTemperatureTestPressed(c.temperature);
        sup.InternalSensorTestHandler(c.line);
        EXPECT_EQ(host.internMemo, c.memo) << c.line;
    }
}

// Installing either query replaces both the poll handler and the poll procedure. While one is
// installed, an auto-poll tick queues nothing. ConfigureAutoPoll afterwards brings back the poll,
// which queues one command per tick.
TEST_F(Messages, QueriesSilenceThePollWhileTheyOwnTheLink) {
    clock.OpenPort();
    sup.ConfigureAutoPoll();
    sup.InstallSDI12SensorQuery();
    EXPECT_EQ(sup.InstalledHandler(), PollHandler::SDI12SensorQueryHandler);
    EXPECT_EQ(sup.InstalledProcedure(), PollProcedure::SDI12QueryPoll);
    sup.TimerAutoPollTimer();
    EXPECT_TRUE(link.ListXmitCmd().empty());

    sup.InstallInternalSensorTest();
    EXPECT_EQ(sup.InstalledHandler(), PollHandler::InternalSensorTestHandler);
    EXPECT_EQ(sup.InstalledProcedure(), PollProcedure::InternalSensorDataPoll);
    sup.TimerAutoPollTimer();
    EXPECT_TRUE(link.ListXmitCmd().empty());

    // Lines from the link reach the memo through the installed handler.
    link.OperationHandler()("RBV=12.6");
    EXPECT_EQ(host.internMemo, Lines{"Battery Volts : 12.6"});

    sup.ConfigureAutoPoll();
    sup.TimerAutoPollTimer();
    EXPECT_EQ(link.ListXmitCmd().size(), 1u); // the alive poll again
}

// For the SDI-12 grid, HintToStatusPane gives the measurement hint only when the flag is true and
// nullopt when it is false. Other hints pass through unchanged, and an empty hint gives nullopt
// even with the flag set.
TEST(HintToStatusPane, TheSDI12GridExplainsItsMeasurementColumn) {
    EXPECT_EQ(HintToStatusPane("SDI-12 Configuration Grid", true), "Measurement 0..9,T,B");
    EXPECT_EQ(HintToStatusPane("SDI-12 Configuration Grid", false), std::nullopt);
    EXPECT_EQ(HintToStatusPane("Timed Data Grid", false), "Timed Data Grid");
    EXPECT_EQ(HintToStatusPane("", true), std::nullopt);
}
