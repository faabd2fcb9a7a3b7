// The command pump on the virtual clock: the rhythm of command and prompt,
// wake-up, the empty command and ESC, time-outs and retries.
#include "LinkFixture.h"
#include "link/WindowMessages.h"

#include <gmock/gmock.h>

namespace tavin::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Adds nothing to LinkFixture; every test below uses its link, virtual clock, scripted peer, the
// parsed list and helpers such as WriteTime, which serves both as a write's virtual time and,
// while negative, as a sign that nothing was written yet.
class Pump : public LinkFixture {};

// Each line is dispatched as soon as its bytes are in, and the prompt sends
// the next command at once.
TEST_F(Pump, AValueLineAndItsPromptAreTakenAsTheyArriveAndTheNextCommandFollows) {
    RecordParsedLines();
    std::vector<std::int64_t> parsedAt;
    // This parser is registered beside the recording one, so each dispatched line also gets its
    // virtual arrival time: parsedAt[0] belongs to the value line and parsedAt[1] to the prompt.
    link.AddReplyParser([&](const std::string&) { parsedAt.push_back(clock.NowMs()); });
    // Only TCH? gets a value line before its prompt; any other line sent to the peer is answered
    // by a bare prompt.
    peer.Answer = [](const std::string& l) { return l == "TCH?" ? "TCH=1,300\r\n>" : ">"; };
    link.QueueCommand("TCH?");
    link.QueueCommand("RCH?");
    ASSERT_TRUE(clock.RunUntil([&] { return parsed.size() >= 2; }, 2000));

    EXPECT_THAT(parsed, ElementsAre("TCH=1,300", ">"));
    // Line feed and prompt: two bytes at 9600 baud.
    EXPECT_EQ(parsedAt[1] - parsedAt[0], 2);
    // The prompt alone released TCH? and started RCH?, with no pump tick in between.
    EXPECT_EQ(link.CurrentCommand(), "RCH?");
    // RCH? is written in the same virtual millisecond as the prompt's dispatch, so the write
    // happens inside the handling of that line.
    EXPECT_EQ(WriteTime("RCH?\r"), parsedAt[1]);
    // The wake-up is traced before the first send, and both reply lines come before the next send,
    // which is the order the pump must keep.
    EXPECT_THAT(clock.traces, ElementsAre("WAKE TAVIN", "S=TCH?", "R=TCH=1,300", "R=>", "S=RCH?"));
}

TEST_F(Pump, AValueLineAndItsPromptCompleteTheCommandOverTwoTicks) {
    // In tick-paced mode lines are handed over on the reply timer, and the next command waits for
    // the comm timer instead of going out on the prompt.
    link.SetTickPaced(true);
    RecordParsedLines();
    std::vector<std::int64_t> parsedAt;
    link.AddReplyParser([&](const std::string&) { parsedAt.push_back(clock.NowMs()); });
    peer.Answer = [](const std::string& l) { return l == "TCH?" ? "TCH=1,300\r\n>" : ">"; };
    link.QueueCommand("TCH?");
    link.QueueCommand("RCH?");
    ASSERT_TRUE(clock.RunUntil([&] { return parsed.size() >= 2; }, 2000));

    EXPECT_THAT(parsed, ElementsAre("TCH=1,300", ">"));
    EXPECT_EQ(parsedAt[1] - parsedAt[0], TransmitterLink::kXmitReplyMs); // consecutive ticks
    // The prompt has ended TCH?, but RCH? is not current yet; an empty current command marks that
    // gap.
    EXPECT_EQ(link.CurrentCommand(), "");
    // The next command goes out at the following pump tick.
    clock.RunUntil([&] { return WriteTime("RCH?\r") >= 0; }, 1000);
    // RCH? is sent strictly after the prompt and no later than parsedAt[1] + kCommMs.
    EXPECT_GT(WriteTime("RCH?\r"), parsedAt[1]);
    EXPECT_LE(WriteTime("RCH?\r"), parsedAt[1] + TransmitterLink::kCommMs);
}

TEST_F(Pump, TheFirstCommandIsWokenUpAndSoIsOneAfterThreeIdleSeconds) {
    peer.Answer = [](const std::string& l) { return Answer(l, {}); };
    link.QueueCommand("TCH?");
    clock.AdvanceMs(500);
    // The pump's first tick comes after its created interval of 40 ms.
    ASSERT_GE(clock.writes.size(), 2u);
    EXPECT_EQ(clock.writes[0].bytes, "\r");
    // The wake byte goes out on that first tick, and the command follows exactly kWakeUpMs later.
    EXPECT_EQ(clock.writes[0].atMs, kCommInitialMs);
    EXPECT_EQ(clock.writes[1].bytes, "TCH?\r");
    EXPECT_EQ(clock.writes[1].atMs, kCommInitialMs + TransmitterLink::kWakeUpMs);
    EXPECT_THAT(clock.traces, ::testing::Contains("WAKE TAVIN"));

    // idleMs is extra silence before the next command, suppressWake is applied first, and wakes
    // says whether a lone carriage return must precede the command.
    struct Case {
        std::int64_t idleMs;
        bool suppressWake;
        bool wakes;
    };
    // 2000 ms stays under the three-second idle limit and 3500 ms goes past it; with SuppressWake
    // set, no wake is sent even after 10000 ms. The setting persists, so the last two cases both
    // run suppressed.
    for (const Case c : {Case{2000, false, false}, Case{3500, false, true}, Case{3500, true, false},
                         Case{10000, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.idleMs << " ms idle, SuppressWake " << c.suppressWake);
        link.SetSuppressWake(c.suppressWake);
        clock.AdvanceMs(c.idleMs);
        const std::size_t before = clock.writes.size();
        link.QueueCommand("RCH?");
        // Waits for a write that is not a lone carriage return, so both the wake byte, if any, and
        // the command are in writes.
        clock.RunUntil(
            [&] { return clock.writes.size() > before && clock.writes.back().bytes != "\r"; },
            1000);
        ASSERT_GT(clock.writes.size(), before);
        // The first write after the command was queued tells whether a wake preceded it.
        const bool woke = clock.writes[before].bytes == "\r";
        EXPECT_EQ(woke, c.wakes);
        if (woke) {
            EXPECT_EQ(clock.writes[before + 1].atMs - clock.writes[before].atMs,
                      TransmitterLink::kWakeUpMs);
        }
        // Gives the command time to be answered before the next case counts its own idle time.
        clock.AdvanceMs(200);
    }
}

TEST_F(Pump, TheEmptyCommandWaitsForItsPromptAndEscDoesNotWait) {
    // Lists every write, wake bytes included, which is why wake-up is suppressed first.
    auto SentCommands = [&] {
        std::vector<std::string> out;
        for (const auto& w : clock.writes) {
            out.push_back(w.bytes);
        }
        return out;
    };
    link.SetSuppressWake(true);
    // The empty command is sent as a lone carriage return and stays current, so it waits for a
    // prompt like any other command.
    link.QueueCommand("");
    clock.AdvanceMs(50);
    EXPECT_THAT(SentCommands(), ElementsAre("\r"));
    EXPECT_EQ(link.CurrentCommand(), "\r");
    link.QueueCommand("ARG?");
    clock.AdvanceMs(300); // no prompt: ARG? waits
    EXPECT_THAT(SentCommands(), ElementsAre("\r"));
    // Only this prompt lets ARG? go out.
    clock.SendFromPeer(">");
    clock.AdvanceMs(100);
    EXPECT_THAT(SentCommands(), ElementsAre("\r", "ARG?\r"));

    // Nothing answers ARG?, so it is released by hand before the ESC case.
    link.ReleaseCurrentCommand();
    // ESC is queued as the single byte kEsc and is written without a carriage return.
    link.QueueCommand(std::string(1, TransmitterLink::kEsc));
    link.QueueCommand("TCH?");
    clock.AdvanceMs(100); // ESC, then TCH? at the next tick
    EXPECT_THAT(SentCommands(), ElementsAre("\r", "ARG?\r", "\x1b", "TCH?\r"));
    // ESC is not held waiting for a prompt, so TCH? goes out exactly one comm interval later, at
    // the very next tick.
    EXPECT_EQ(WriteTime("TCH?\r") - WriteTime("\x1b"), TransmitterLink::kCommMs);
    EXPECT_THAT(clock.traces, ::testing::Contains("ESC SENT"));
    EXPECT_THAT(clock.traces, ::testing::Contains("S=TCH?"));
}

TEST_F(Pump, SlowCommandsGetALongerFirstTick) {
    struct Case {
        const char* command;
        int firstTickMs;
    };
    // Without wake bytes the last write is the command itself, so sentAt is its send time.
    link.SetSuppressWake(true);
    // The exact strings matter: RST? gets 400 but RST gets the plain 30, and ISX=*? gets 4000 but
    // IMX=*? gets 30.
    for (const Case c :
         {Case{"RGP?", 250},    Case{"LGC?", 250},    Case{"TCR?", 250},    Case{"RST?", 400},
          Case{"SS*?", 4000},   Case{"TDP=*?", 4000}, Case{"SSX=*?", 4000}, Case{"MMA?", 4000},
          Case{"CFS", 4000},    Case{"RDP=*?", 4000}, Case{"SLX=*?", 4000}, Case{"ILX=*?", 4000},
          Case{"ISX=*?", 4000}, Case{"IM*?", 4000},   Case{"SM*?", 4000},   Case{"IS*?", 4000},
          Case{"IL*?", 4000},   Case{"SL*?", 4000},   Case{"EQN?", 4000},   Case{"TDP?", 4000},
          Case{"RDP?", 4000},   Case{"TCH?", 30},     Case{"RST", 30},      Case{"IMX=*?", 30}}) {
        SCOPED_TRACE(c.command);
        const std::int64_t sentBefore = static_cast<std::int64_t>(clock.writes.size());
        link.QueueCommand(c.command);
        clock.RunUntil([&] { return static_cast<std::int64_t>(clock.writes.size()) > sentBefore; },
                       200);
        const std::int64_t sentAt = clock.writes.back().atMs;
        // The interval is read right after the send, before any later tick; those later ticks run
        // at 30 ms.
        EXPECT_EQ(clock.TimerInterval(LinkTimer::Comm), c.firstTickMs);
        // Unanswered, it times out after its first tick and 33 more of 30 ms.
        clock.RunUntil([&] { return link.CurrentCommand().empty(); }, 10000);
        // Worked values: RST? times out 400 + 990 = 1390 ms after its send, a 4000 ms command
        // after 4990 ms, and TCH? after 30 + 990 = 1020 ms.
        EXPECT_EQ(clock.NowMs() - sentAt, c.firstTickMs + 33 * 30);
        // The timed-out command was put back and one retry spent, so both are cleared to keep the
        // next case independent.
        link.ClearQueue();
        link.ResetRetries();
    }
}

// Builds its own clock and peer instead of the fixture's and gives the peer no Answer, so every
// command goes unanswered.
TEST(PumpTimeOut, AnUnansweredCommandIsRetriedTwiceThenTheLinkIsDeclaredDead) {
    struct Case {
        std::vector<std::string> queued;
        std::vector<std::string> sent; // each time-out puts the command at the end
        std::vector<std::string> left;
    };
    // In the second case TCH? times out and goes behind RCH?, then RCH? times out and goes behind
    // TCH?. TCH? then times out a third time and the link dies; that last command is not put back,
    // leaving only RCH?.
    const std::vector<Case> cases = {
        {{"TCH?"}, {"TCH?\r", "TCH?\r", "TCH?\r"}, {}},
        // Three time-outs in a row kill the link, whichever commands they hit.
        {{"TCH?", "RCH?"}, {"TCH?\r", "RCH?\r", "TCH?\r"}, {"RCH?"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.queued.size());
        VirtualClock clock;
        ScriptedPeer peer;
        clock.AttachPeer(&peer);
        clock.OpenPort();
        clock.StartPump();
        for (const auto& q : c.queued) {
            clock.Link().QueueCommand(q);
        }
        clock.AdvanceMs(10000);
        std::vector<std::string> sent;
        for (const auto& w : clock.writes) {
            // Drops wake bytes so that only command sends are compared.
            if (w.bytes != "\r") {
                sent.push_back(w.bytes);
            }
        }
        EXPECT_THAT(sent, ElementsAreArray(c.sent));
        // The single message marks the death, at 140 + 3 × 1020 + 2 × 30 = 3260 ms.
        ASSERT_EQ(clock.CountMessages(UMCommTimeOut), 1);
        // 140 ms to the first send, 1020 ms per time-out, a tick to send each
        // retry.
        EXPECT_EQ(clock.messages[0].atMs, 140 + 3 * 1020 + 2 * 30);
        // Once the link is dead, the pump stops its timer, the link reports no transmitter, the
        // indicator shows the error, and the queue is not cleared.
        EXPECT_FALSE(clock.TimerEnabled(LinkTimer::Comm));
        EXPECT_FALSE(clock.Link().TransmitterAnswering());
        EXPECT_EQ(clock.indicator, IndicatorLook::Error);
        EXPECT_THAT(clock.Link().ListXmitCmd(), ElementsAreArray(c.left)); // left untouched
    }
}

TEST_F(Pump, AfterTheLinkDiedOneTimeOutIsEnoughUntilALineArrives) {
    // The main window's answer to 1128: empty the queue, restart the pump.
    clock.onMessage = [&](const WindowMessage& m) {
        if (m.message == UMCommTimeOut) {
            link.ClearQueue();
            link.ReleaseCurrentCommand();
            // Without this the pump would stay stopped after the death, and the second ARG? would
            // never be sent.
            clock.EnableTimer(LinkTimer::Comm, true);
        }
    };
    link.QueueCommand("ARG?");
    clock.RunUntil([&] { return clock.CountMessages(UMCommTimeOut) == 1; }, 10000);
    const std::int64_t firstDeath = clock.NowMs();
    link.QueueCommand("ARG?");
    clock.RunUntil([&] { return clock.CountMessages(UMCommTimeOut) == 2; }, 10000);
    // One 1020 ms time-out plus a tick fits under 1200 ms, while three tries would take over 3000
    // ms, so the dead link must not have regained its retries.
    EXPECT_LT(clock.NowMs() - firstDeath, 1200);

    // A line brings the retries back and marks the transmitter answering.
    peer.Answer = [](const std::string& l) { return Answer(l, {"ARG=0"}); };
    link.QueueCommand("ARG?");
    clock.RunUntil([&] { return link.TransmitterAnswering(); }, 2000);
    // A received line restores the full three retries.
    EXPECT_EQ(link.RetriesLeft(), 3);
    clock.AdvanceMs(100);
    EXPECT_EQ(clock.indicator, IndicatorLook::Ok);
}

TEST(PumpRestart, ATimeOutRestartsAWholeRetrieveOrConfigureSequence) {
    const std::vector<std::string> list = {"IST=0", "ARG?", "SCD?", "NID?"};
    for (bool configure : {false, true}) {
        SCOPED_TRACE(configure ? "configure" : "retrieve");
        VirtualClock clock;
        ScriptedPeer peer;
        TransmitterLink& link = clock.Link();
        clock.AttachPeer(&peer);
        clock.OpenPort();
        clock.StartPump();
        // Ends any sequence left over from set-up, so the Begin call starts from none.
        link.EndSequences();
        if (configure) {
            link.BeginConfigureAll();
        } else {
            link.BeginRetrieveAll();
        }
        // Queues the sequence's commands; the link calls it back through the restart hooks, so a
        // restart refills the queue exactly as at the start.
        auto requeue = [&] {
            for (const auto& c : list) {
                link.QueueCommand(c);
            }
        };
        clock.onRestartRetrieve = requeue;
        clock.onRestartConfigure = requeue;
        link.QueueCommand("DTX"); // queued before the sequence: not part of a restart
        requeue();
        // Everything answered but "SCD?".
        peer.Answer = [](const std::string& l) { return l == "SCD?" ? "" : Answer(l, {"OK"}); };
        // Waits for the first restart of either kind; the kind that was not begun must stay at
        // zero.
        clock.RunUntil([&] { return clock.retrieveRestarts + clock.configureRestarts > 0; }, 10000);
        EXPECT_EQ(clock.retrieveRestarts, configure ? 0 : 1);
        EXPECT_EQ(clock.configureRestarts, configure ? 1 : 0);
        EXPECT_EQ(link.CurrentCommand(), "");
        // The queue holds the list once: NID?, still queued when SCD? timed out, was dropped
        // before the requeue, so it does not appear twice.
        EXPECT_THAT(link.ListXmitCmd(), ElementsAreArray(list)); // "NID?" not left behind
        // The sequence runs again from its start.
        clock.AdvanceMs(200);
        // IST=0 went out again as the restarted sequence's first command, while DTX, queued ahead
        // of the sequence, was not repeated.
        EXPECT_EQ(peer.Count("IST=0"), 2);
        EXPECT_EQ(peer.Count("DTX"), 1);
    }
}

TEST_F(Pump, ARetryAfterTrimmingSendsTheCommandAsItWasQueued) {
    // "TCH?" is answered by its value but the prompt never comes.
    peer.Answer = [](const std::string& l) { return l == "TCH?" ? "TCH=1,300\r\n" : ""; };
    link.QueueCommand("TCH?");
    // After the value line the current command is held as TCH, with its question mark trimmed, and
    // the countdown reads 0 at that point.
    clock.RunUntil([&] { return link.CurrentCommand() == "TCH"; }, 1000);
    const std::int64_t answeredAt = clock.NowMs();
    EXPECT_EQ(link.ReplyCountdown(), 0);
    // The indicator turns green, but without the prompt the command times
    // out once the line has been silent for the whole countdown.
    clock.RunUntil([&] { return link.CurrentCommand().empty(); }, 2000);
    EXPECT_EQ(clock.indicator, IndicatorLook::Ok);
    // The silence lasts about kReplyCountdownReload comm ticks, give or take two ticks.
    EXPECT_NEAR(static_cast<double>(clock.NowMs() - answeredAt),
                TransmitterLink::kReplyCountdownReload * TransmitterLink::kCommMs,
                2.0 * TransmitterLink::kCommMs);
    EXPECT_THAT(link.ListXmitCmd(), ElementsAre("TCH?"));
    clock.AdvanceMs(100);
    // The trimmed form is never sent; the retry reaches the peer as TCH? again.
    EXPECT_EQ(peer.Count("TCH?"), 2);
    EXPECT_EQ(peer.Count("TCH"), 0);
}

TEST_F(Pump, AClosedPortDiscardsTheQueueAndTurnsTheIndicatorRedOnce) {
    peer.Answer = [](const std::string& l) { return Answer(l, {}); };
    link.QueueCommand("TCH?");
    clock.AdvanceMs(400);
    EXPECT_EQ(clock.indicator, IndicatorLook::Ok);
    // With the port closed, the queued RCH? is dropped instead of written, the countdown reads -1,
    // and no time-out message is posted.
    clock.ClosePort();
    link.QueueCommand("RCH?");
    const std::size_t written = clock.writes.size();
    clock.AdvanceMs(300);
    EXPECT_TRUE(link.ListXmitCmd().empty());
    EXPECT_EQ(clock.writes.size(), written);
    EXPECT_EQ(clock.indicator, IndicatorLook::Error);
    EXPECT_EQ(link.ReplyCountdown(), -1);
    EXPECT_EQ(clock.CountMessages(UMCommTimeOut), 0);
}

TEST_F(Pump, ALostPortEndsAWaitingOperationAsALinkFailure) {
    link.QueueCommand("TCH?");
    clock.AdvanceMs(200);
    // PortLost posts its message, and DeliverPosted hands it over so it can be counted.
    link.PortLost();
    clock.DeliverPosted();
    EXPECT_EQ(clock.CountMessages(UMCommTimeOut), 1);
    EXPECT_FALSE(link.PortReady());
    EXPECT_FALSE(clock.TimerEnabled(LinkTimer::Comm));
}

// At 9600 baud a line of 150 characters takes about 160 ms, longer than the
// few ticks a dispatched line leaves the countdown: whoever consumes the
// answer, the command must not time out while its bytes still arrive.
TEST_F(Pump, ALongAnswerIsNeverRequestedTwiceWhileItArrives) {
    // Each answer is the echoed command, 30 rows of 150 digits and a prompt, and only MMA? rows
    // begin with MMA=. At about 160 ms a row, the rows take some 4.8 s, far beyond the 1020 ms a
    // plain command gets.
    const std::string row(150, '7');
    peer.Answer = [&](const std::string& l) {
        if (l != "LHD?" && l != "MMA?") {
            return Answer(l, {});
        }
        std::string out = l + "\r\n";
        for (int i = 0; i < 30; ++i) {
            out += (l == "MMA?" ? "MMA=" : "") + row + "\r\n";
        }
        return out + ">";
    };
    // These are the three ways a line can be consumed; each run clears the other two, so only one
    // of them sees the rows.
    enum class Consumer { ReplyHandler, OperationHandler, Parsers };
    for (Consumer c : {Consumer::ReplyHandler, Consumer::OperationHandler, Consumer::Parsers}) {
        SCOPED_TRACE(static_cast<int>(c));
        std::vector<std::string> got;
        const auto keep = [&](const std::string& l) {
            // Skips the echo and the prompt, so got counts rows only.
            if (l.find(row) != std::string::npos) {
                got.push_back(l);
            }
        };
        link.SetReplyHandler(nullptr);
        link.ClearOperationHandler();
        link.ClearReplyParsers();
        const char* command = "LHD?";
        if (c == Consumer::ReplyHandler) {
            link.SetReplyHandler(keep);
        } else if (c == Consumer::OperationHandler) {
            link.SetOperationHandler(keep);
        } else {
            link.SetReplyParsers({keep});
            command = "MMA?"; // rows that contain the command reset the countdown
        }
        // peer.Count is cumulative over runs, so the difference counts this run's sends.
        const int before = peer.Count(command);
        link.QueueCommand(command);
        ASSERT_TRUE(clock.RunUntil(
            [&] { return link.CurrentCommand().empty() && link.ListXmitCmd().empty(); }, 20000));
        // Exactly one send, all 30 rows and no time-out mean the command was never requested
        // twice.
        EXPECT_EQ(peer.Count(command) - before, 1);
        EXPECT_EQ(got.size(), 30u);
        EXPECT_EQ(clock.CountMessages(UMCommTimeOut), 0);
        // Lets the link settle before the next consumer is tried.
        clock.AdvanceMs(200);
    }
}

} // namespace
} // namespace tavin::test
