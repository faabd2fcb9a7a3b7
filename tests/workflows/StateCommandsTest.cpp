// The transmitter state commands against the simulated transmitter (and a
// scripted one for the replies the simulator never gives), and the mapping
// from a refused command to its control.
#include "SessionFixture.h"
#include "link/WindowMessages.h"
#include "workflows/WorkflowTexts.h"

#include <gmock/gmock.h>

namespace tavin::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Every state test starts on firmware 1.53, whose feature switches are set before the one exchange
// that makes the link count the transmitter as answering; no command here is issued to a silent
// link unless a test makes it so.
class StateFixture : public SessionFixture {
protected:
    StateFixture() {
        UseFirmware("1.53");
        Connect();
    }
    // Result is the outcome of the most recent state command, and Done turns true once that
    // outcome has left Pending, which is the condition most waits below run the virtual clock on.
    StateCommands& State() { return session.State(); }
    const CommandResult& Result() { return State().LastResult(); }
    bool Done() { return Result().Outcome != CommandOutcome::Pending; }
};

// Each row issues one command through a member-function pointer, then checks the box's caption,
// the outcome text it shows, its modal result, the state the simulator ends in and the command's
// recorded outcome.
TEST_F(StateFixture, EnableEnableLoggerAndDisable) {
    struct Case {
        const char* name;
        void (StateCommands::*click)();
        bool clockSet;
        const char* caption;
        const char* shown;
        int result;
        sim::RunState state;
    };
    // The rows run in order on one simulator, and the two refused rows expect LoggerOnly because
    // that is the state the earlier logger row left; a refused command leaves the state as it was,
    // so reordering the rows changes their expected states.
    const Case cases[] = {
        {"enable", &StateCommands::EnableTransmissions, true, "Enabling TAVIN", "TAVIN Enabled", mrOk,
         sim::RunState::Enabled},
        {"disable", &StateCommands::DisableTransmissions, true, "Disabling TAVIN", "TAVIN Disabled",
         mrOk, sim::RunState::Disabled},
        {"logger", &StateCommands::EnableLogger, true,
         "Enabling TAVIN Logger - No Transmissions", "TAVIN Logger Enabled", mrOk,
         sim::RunState::LoggerOnly},
        {"logger without a clock", &StateCommands::EnableLogger, false,
         "Enabling TAVIN Logger - No Transmissions",
         "TAVIN Logger Not Enabled - Check Configuration", mrCancel, sim::RunState::LoggerOnly},
        {"enable without a clock", &StateCommands::EnableTransmissions, false, "Enabling TAVIN",
         "TAVIN Not Enabled - Check Configuration", mrCancel, sim::RunState::LoggerOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Once unset the clock stays unset for every later row, so the two rows without a clock
        // must stay at the end.
        if (!c.clockSet) {
            sim.Clock().Unset();
        }
        host.boxResults.clear();
        // Reset to true so the check below proves that the command itself turned auto polling off.
        host.autoPoll = true;
        (State().*c.click)();
        EXPECT_FALSE(host.autoPoll);
        ASSERT_NE(session.ProgressBox(), nullptr);
        EXPECT_EQ(session.ProgressBoxCaption(), c.caption);
        // The box shows nothing but its outcome, then closes by itself.
        EXPECT_FALSE(session.ProgressBox()->Get(BoxLabel::Operation).visible);
        EXPECT_FALSE(session.ProgressBox()->Get(BoxButton::Cancel).visible);
        // DelayPending marks the moment the outcome is shown and the 1500 ms close delay has
        // started; waiting for it, not for the box to close, lets the outcome contents be checked
        // while the box is still open.
        ASSERT_TRUE(RunUntil([&] { return session.ProgressBox()->DelayPending(); }, 3000));
        const OperationBox& box = *session.ProgressBox();
        EXPECT_EQ(box.Get(BoxLabel::Command).text, c.shown);
        EXPECT_TRUE(box.Get(BoxLabel::Command).visible);
        EXPECT_EQ(box.Get(BoxButton::Cancel).caption, "OK");
        EXPECT_TRUE(box.Get(BoxButton::Cancel).visible);
        EXPECT_EQ(box.DelayMs(), 1500);
        // 1600 ms covers the 1500 ms delay with slack; Step calls ProgressBoxDelayElapsed once
        // virtual time reaches the host's recorded due time, which is what closes the box.
        ASSERT_TRUE(RunUntilBoxClosed(1600));
        EXPECT_THAT(host.boxResults, ElementsAre(c.result));
        EXPECT_EQ(sim.State(), c.state);
        EXPECT_EQ(Result().Text, c.shown);
        // mrOk must map to Ok and the only other result in these rows, mrCancel, to Refused.
        EXPECT_EQ(Result().Outcome,
                  c.result == mrOk ? CommandOutcome::Ok : CommandOutcome::Refused);
        // After every row idle polling holds the link again and nothing is queued, so the next
        // row's command starts on a quiet link.
        EXPECT_TRUE(PollRestored());
        EXPECT_TRUE(Idle());
    }
}

// A unit off its assignment is enabled only when the user says so; the
// logger and disable, which send nothing, never ask, nor does enable when
// every check passes.
TEST_F(StateFixture, EnableAsksFirstWhenTheUnitDiffersFromItsAssignment) {
    // With no enableLines every check passes, so the first enable asks nothing and runs straight
    // to its box.
    State().EnableTransmissions();
    ASSERT_TRUE(RunUntil([&] { return Done(); }, 3000));
    EXPECT_THAT(host.asked, IsEmpty());
    ASSERT_TRUE(RunUntilBoxClosed(1600));

    // Two failing checks make the question: the expected text joins them with a carriage return
    // and three spaces, then a blank line and the prompt.
    host.enableLines = {"Self-timed channel: the unit 96, the assignment 95 - the unit differs "
                        "from the assignment",
                        "Window: the unit 40 s, the assignment 30 s - longer than assigned"};
    // The simulator's count of ETX lines received shows whether an enable went out.
    const int etxBefore = sim.ReceivedCount("ETX");
    // Answering No declines before any box opens or any line is queued.
    host.yesNo = {false};
    State().EnableTransmissions();
    ASSERT_EQ(host.asked.size(), 1u);
    EXPECT_EQ(host.asked[0].text, "The unit differs from its platform's assignment:\r   " +
                                      host.enableLines[0] + "\r   " + host.enableLines[1] +
                                      "\r\rEnable transmissions anyway?");
    // defaultNo: the question's default button is No, so a careless Enter does not enable.
    EXPECT_TRUE(host.asked[0].defaultNo);
    EXPECT_EQ(Result().Outcome, CommandOutcome::Declined);
    EXPECT_EQ(session.ProgressBox(), nullptr);
    // Half a second of virtual time would be enough for a queued line to reach the simulator; the
    // unchanged count shows none was queued.
    clock.AdvanceMs(500);
    EXPECT_EQ(sim.ReceivedCount("ETX"), etxBefore);

    // Answering Yes sends exactly one more ETX and ends as Ok.
    host.yesNo = {true};
    State().EnableTransmissions();
    ASSERT_TRUE(RunUntil([&] { return Done(); }, 3000));
    EXPECT_EQ(Result().Outcome, CommandOutcome::Ok);
    EXPECT_EQ(sim.ReceivedCount("ETX"), etxBefore + 1);
    ASSERT_TRUE(RunUntilBoxClosed(1600));

    // The failing enableLines are still set, yet the logger and disable must not ask; the two
    // questions recorded are both from enable.
    State().EnableLogger();
    ASSERT_TRUE(RunUntil([&] { return Done(); }, 3000));
    ASSERT_TRUE(RunUntilBoxClosed(1600));
    State().DisableTransmissions();
    ASSERT_TRUE(RunUntil([&] { return Done(); }, 3000));
    EXPECT_EQ(host.asked.size(), 2u);
}

// The injected silence keeps the simulator from answering; waiting on the session's time-out
// count, not on Done, lets the box be checked while it still shows the time-out text.
TEST_F(StateFixture, NoAnswerShowsTheTimeOutInTheBox) {
    sim.Inject(sim::NoAnswer{-1});
    State().EnableTransmissions();
    ASSERT_TRUE(RunUntil([&] { return TimeOuts() > 0; }, 10000));
    ASSERT_NE(session.ProgressBox(), nullptr);
    EXPECT_EQ(session.ProgressBox()->Get(BoxLabel::Command).text, "COMMUNICATION TIMED OUT");
    ASSERT_TRUE(RunUntilBoxClosed(1600));
    EXPECT_THAT(host.boxResults, ElementsAre(mrCancel));
    EXPECT_EQ(Result().Outcome, CommandOutcome::TimedOut);
    // Three ETX lines reached the simulator before the time-out was declared.
    EXPECT_EQ(sim.ReceivedCount("ETX"), 3);
}

// SetClock takes the time and date from the host's fields; only hours and minutes are compared
// because virtual seconds pass during the exchange.
TEST_F(StateFixture, ClockAndUTCPresets) {
    // Set clock from the fields.
    host.clockTime = "13:45:10";
    host.clockDate = "07/04/2025";
    State().SetClock();
    ASSERT_TRUE(RunUntil([&] { return Done(); }, 3000));
    EXPECT_THAT(host.infos, ElementsAre("Clock Set"));
    EXPECT_EQ(sim.Clock().DateText(clock.NowMs()), "07/04/2025");
    EXPECT_EQ(sim.Clock().TimeText(clock.NowMs()).substr(0, 5), "13:45");
    // The clock command must leave the link out of configure-all mode when it ends.
    EXPECT_FALSE(link.ConfiguringAll());

    // From the PC's clock, while idle polling holds the link again.
    ASSERT_TRUE(PollRestored());
    // std::tm counts years from 1900 and months from zero, so tm_mon 0 is January; the expected
    // DAT=01/02/2026 shows the date is sent month first.
    host.pcTime.tm_year = 2026 - 1900;
    host.pcTime.tm_mon = 0;
    host.pcTime.tm_mday = 2;
    host.pcTime.tm_hour = 3;
    host.pcTime.tm_min = 4;
    host.pcTime.tm_sec = 5;
    State().SetClockFromPc();
    ASSERT_TRUE(RunUntil([&] { return Done(); }, 3000));
    // The last two lines received are the time, then the date.
    EXPECT_EQ(sim.ReceivedLines().back(), "DAT=01/02/2026");
    EXPECT_EQ(sim.ReceivedLines()[sim.ReceivedLines().size() - 2], "TIM=03:04:05");

    // "ERR" to the time: the date is not sent.
    sim.Inject(sim::ErrOn{"TIM"});
    sim.ResetCounts();
    host.infos.clear();
    State().SetClock();
    ASSERT_TRUE(RunUntil([&] { return Done(); }, 3000));
    EXPECT_THAT(host.errors, ElementsAre("TAVIN CLOCK HAS NOT BEEN SET"));
    RunMs(500);
    EXPECT_EQ(sim.ReceivedCount("DAT"), 0);
    // Cleared so the next step meets no injected error.
    sim.ClearFaults();

    // "INV" to the date (a bad field) is reported too instead of hanging.
    host.errors.clear();
    // Month 13 and day 45 are out of range; the INV answer ends the command as Invalid with the
    // same error box, and the link leaves configure-all mode.
    host.clockDate = "13/45/2025";
    State().SetClock();
    ASSERT_TRUE(RunUntil([&] { return Done(); }, 3000));
    EXPECT_EQ(Result().Outcome, CommandOutcome::Invalid);
    EXPECT_THAT(host.errors, ElementsAre("TAVIN CLOCK HAS NOT BEEN SET"));
    EXPECT_FALSE(link.ConfiguringAll());

    // Read clock: the fields show the transmitter's clock.
    host.shownDate.clear();
    // The read's answer arrives through shownDate, cleared first so a stale value cannot satisfy
    // the wait.
    State().ReadClock();
    ASSERT_TRUE(RunUntil([&] { return Idle() && !host.shownDate.empty(); }, 3000));
    EXPECT_EQ(host.shownDate, sim.Clock().DateText(clock.NowMs()));
}

// Each row sets the UTC field text and an optional fault, then checks the boxes shown, the source
// text, the stored correction and that the link left configure-all mode.
TEST_F(StateFixture, UTCPresetOutcomes) {
    struct Case {
        const char* text;
        std::function<void()> fault;
        const char* info;
        const char* error;
        const char* source;
        int correction;
    };
    // Only "-5" is accepted as typed; an empty field, a leading plus sign and a leading space are
    // all Invalid and leave -13. INV to UTC reports the correction as taken from GPS with source
    // "From Almanac"; ERR shows the version note with an empty source.
    const Case cases[] = {
        {"-5", [] {}, "UTC Set", nullptr, "Manual Set", -5},
        {"", [] {}, nullptr, "Invalid UTC Correction", "", -13},
        {"+5", [] {}, nullptr, "Invalid UTC Correction", "", -13},
        {" 5", [] {}, nullptr, "Invalid UTC Correction", "", -13},
        {"7", [&] { sim.Inject(sim::InvOn{"UTC"}); }, "UTC Correction Acquired from GPS", nullptr,
         "From Almanac", -13},
        {"7", [&] { sim.Inject(sim::ErrOn{"UTC"}); },
         "Manual UTC Correction not Availible.\rSupported in TAVIN Version 1.12 and Higher.",
         nullptr, "", -13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        // The stored correction is reset to -13 for each row, so any change seen comes from that
        // row alone.
        ini.Correction = -13;
        host.infos.clear();
        host.errors.clear();
        host.utcSource.clear();
        host.shownUTC.reset();
        sim.ClearFaults();
        c.fault();
        host.utcText = c.text;
        State().SetUTC();
        // The wait's result is not asserted; each row is judged only by what it showed and stored.
        RunUntil([&] { return Done(); }, 3000);
        if (c.info) {
            EXPECT_THAT(host.infos, ElementsAre(c.info));
        } else {
            EXPECT_THAT(host.infos, IsEmpty());
        }
        if (c.error) {
            EXPECT_THAT(host.errors, ElementsAre(c.error));
            EXPECT_EQ(host.shownUTC, -13); // the spin edit shows the stored value again
        } else {
            EXPECT_THAT(host.errors, IsEmpty());
        }
        EXPECT_EQ(host.utcSource, c.source);
        EXPECT_EQ(ini.Correction, c.correction);
        EXPECT_FALSE(link.ConfiguringAll());
    }
    // After every row the unit still holds the "-5" set by the first row; the rejected and faulted
    // rows changed nothing in it.
    EXPECT_EQ(sim.Commands().Unit().utcCorrection, "-5");

    // Read: the spin edit and the preference follow the transmitter.
    sim.ClearFaults();
    host.shownUTC.reset();
    // The pending flag is set as soon as the read is issued and cleared once the answer has been
    // shown.
    State().ReadUTC();
    EXPECT_TRUE(session.UTCReadPending());
    ASSERT_TRUE(RunUntil([&] { return Idle() && host.shownUTC.has_value(); }, 3000));
    // -5 is what the first row of the table set in the unit.
    EXPECT_EQ(host.shownUTC, -5);
    EXPECT_FALSE(session.UTCReadPending());
}

// A scripted peer answers CTX? with the current row's verdict between the echo and the prompt, and
// echoes any other line followed by the prompt.
TEST_F(StateFixture, CheckConfigurationVerdicts) {
    ScriptedPeer scripted;
    scripted.sleepAfterMs = -1;
    clock.AttachPeer(&scripted);
    std::string verdict;
    scripted.Answer = [&](const std::string& line) {
        if (line == "CTX?") {
            return "CTX?\r\n" + verdict + "\r\n>";
        }
        return line + "\r\n>";
    };
    struct Case {
        const char* reply;
        const char* shown;
        CommandOutcome outcome;
    };
    // "Enabled" and "Logger Enabled" both show the enabled text as Ok; any other CTX= text is
    // shown after "ERROR - " as Refused, and a bare "OK" counts as Configuration OK.
    const Case cases[] = {
        {"CTX=OK", "Configuration OK", CommandOutcome::Ok},
        {"CTX=Enabled", "TAVIN Enabled - Configuration OK", CommandOutcome::Ok},
        {"CTX=Logger Enabled", "TAVIN Enabled - Configuration OK", CommandOutcome::Ok},
        {"CTX=TIM Not Set", "ERROR - TIM Not Set", CommandOutcome::Refused},
        {"CTX=A & B", "ERROR - A & B", CommandOutcome::Refused},
        {"OK", "Configuration OK", CommandOutcome::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        verdict = c.reply;
        host.infos.clear();
        // Clearing the handler before each row means the alive poll handler seen afterwards was
        // put back by that row's command.
        link.ClearOperationHandler();
        State().CheckUnitConfig();
        ASSERT_TRUE(RunUntil([&] { return Done() && Idle(); }, 3000));
        EXPECT_THAT(host.infos, ElementsAre(c.shown));
        EXPECT_EQ(Result().Outcome, c.outcome);
        EXPECT_TRUE(PollRestored());
    }
    // The simulator's own verdict on a unit whose clock is not set.
    clock.AttachPeer(&peer);
    sim.Clock().Unset();
    host.infos.clear();
    State().CheckUnitConfig();
    ASSERT_TRUE(RunUntil([&] { return Done() && Idle(); }, 6000));
    EXPECT_THAT(host.infos, ElementsAre("ERROR - TIM Not Set"));
}

// With the transmitter not answering, two state commands and a retrieve each show the connect
// error, queue nothing and open no box; the last state command records Declined.
TEST_F(StateFixture, ActionsNeedAnAnsweringTransmitter) {
    link.SetTransmitterAnswering(false);
    State().EnableTransmissions();
    State().CheckUnitConfig();
    session.Transfer().RetrieveConfiguration();
    EXPECT_THAT(host.errors, ElementsAre("Please Connect TAVIN to Com Port 0",
                                         "Please Connect TAVIN to Com Port 0",
                                         "Please Connect TAVIN to Com Port 0"));
    EXPECT_TRUE(link.ListXmitCmd().empty());
    EXPECT_EQ(session.ProgressBox(), nullptr);
    EXPECT_EQ(Result().Outcome, CommandOutcome::Declined);
}

// FocusForErrorCmd maps a refused command to its tab, control, grid and row; the callback decides
// whether a tab may be selected, and here it allows every tab.
TEST(FocusForErrorCmd, PageControlAndRow) {
    struct Case {
        const char* command;
        const char* page;
        bool pageChange;
        const char* focus;
        const char* grid;
        int row;
    };
    // Rows are one past the index in the command: TDP=3 gives 4, RRT=14 gives 15, SS9 gives 10;
    // TDP=20, RRT=15, SS12 and the non-numeric SSX give no grid and row -1. PageChange is true
    // only for FTT, TCH, RCH and PIS.
    const Case cases[] = {
        {"TDP=3,S0,1,6", "TabTimedDataFormat", false, "", "GridTimedDataFormat", 4},
        {"TDP=19,S0,1,6", "TabTimedDataFormat", false, "", "GridTimedDataFormat", 20},
        {"TDP=20,S0,1,6", "TabTimedDataFormat", false, "", "", -1},
        {"RDP=0,I1,1,5", "TabRandomDataFormat", false, "", "GridRandomDataFormat", 1},
        {"RRT=14,H,S0,25.5", "TabRandomTrigger", false, "", "GridRandomTriggers", 15},
        {"RRT=15,H,S0,25.5", "TabRandomTrigger", false, "", "", -1},
        {"SSX=3,0,0,1,00:15:00,00:00:00,1", "TabSDI12", false, "", "", -1}, // row text "X"
        {"SS12=0,0,1,00:15:00,00:00:00,1", "TabSDI12", false, "", "", -1},  // beyond row 10
        {"SS9=0,0,1,00:15:00,00:00:00,1", "TabSDI12", false, "", "GridSDI12", 10},
        {"SL2=WIND", "TabSDI12", false, "", "GridSDI12", 3},
        {"SSN=12", "TabSDI12", false, "", "", -1},
        {"IS4=BV,01:00:00,00:00:00,1", "TabInternalSensors", false, "", "GridInternSens", 5},
        {"IL1=BATT", "TabInternalSensors", false, "", "GridInternSens", 2},
        {"ISX=1,BV,01:00:00,00:00:00,1", "TabInternalSensors", false, "", "", -1},
        {"IRC=$", "TabGeneralTxConfiguration", false, "EdtInvalidReplace", "", -1},
        {"FTT=00:10:00", "TabTxSetup", true, "TimedFirstTx", "", -1},
        {"TCH=95,300", "TabTxSetup", true, "RzTimedChannel", "", -1},
        {"TWL=10", "TabTxSetup", false, "RzTimedWindowLength", "", -1},
        {"RCH=101,300", "TabTxSetup", true, "RzRandomChannel", "", -1},
        {"PIS=SITE", "TabGeneralTxConfiguration", true, "PIS", "", -1},
        {"PB2=B", "TabGeneralTxConfiguration", false, "PB2", "", -1},
        {"DAT=01/01/2024", "", false, "RzMskEdtDate", "", -1},
        {"TIM=12:00:00", "TabConfigOptions", false, "OvcTime", "", -1},
        {"TDT", "TabTxSetup", false, "", "", -1},
        {"TSN=1", "", false, "", "", -1},
        {"CFS", "", false, "", "", -1},
        {"EQN=0,S1", "", false, "", "", -1},
        {"SS", "", false, "", "", -1},
        {"", "", false, "", "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const FocusTarget t = FocusForErrorCmd(c.command, [](const std::string&) { return true; });
        EXPECT_EQ(t.Page, c.page);
        EXPECT_EQ(t.PageChange, c.pageChange);
        EXPECT_EQ(t.Focus, c.focus);
        EXPECT_EQ(t.Grid, c.grid);
        EXPECT_EQ(t.Row, c.row);
        EXPECT_FALSE(t.ShowAdvancedSettings);
    }
    // With a null callback TXP still gets its tab and control, and it also asks for the advanced
    // settings to be shown.
    const FocusTarget txp = FocusForErrorCmd("TXP=7.5,10,14", nullptr);
    EXPECT_TRUE(txp.ShowAdvancedSettings);
    EXPECT_EQ(txp.Focus, "RzSpinTxPwr100");
    EXPECT_EQ(txp.Page, "TabGeneralTxConfiguration");
    // A disabled sensor tab is not selected; the row still becomes current.
    const FocusTarget hidden =
        FocusForErrorCmd("SS2=0,0,1,00:15:00,00:00:00,1",
                         [](const std::string& page) { return page != "TabSDI12"; });
    // The callback refuses TabSDI12, so no tab is selected, yet SS2 still sets row 3.
    EXPECT_EQ(hidden.Page, "");
    EXPECT_EQ(hidden.Row, 3);
}

// "TB" maps to no control, so nothing is focused, yet the page-change notice is still given; TTI
// then focuses its control and the count reaches 2.
TEST_F(StateFixture, SetFocusToErrorCmdAlwaysEndsWithThePageChange) {
    State().SetFocusToErrorCmd("TB");
    EXPECT_THAT(host.focus, IsEmpty());
    EXPECT_EQ(host.pageChanges, 1);
    State().SetFocusToErrorCmd("TTI=00:01:00:00");
    ASSERT_EQ(host.focus.size(), 1u);
    EXPECT_EQ(host.focus[0].Focus, "TimedTxInterval");
    EXPECT_EQ(host.pageChanges, 2);
}

} // namespace
} // namespace tavin::test
