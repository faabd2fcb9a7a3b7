// The line rhythm: replies taken as their bytes arrive, the next command on
// the prompt. Taking many lines in one event must give each line to the same
// consumer, in the same order, as one line per tick did; and what only time
// tells (wake-up, time-outs, a posted message handled first, the prompt gap)
// stays as it was.
#include "LinkFixture.h"
#include "link/WindowMessages.h"

#include <gmock/gmock.h>

#include <random>

namespace tavin::test {
namespace {

using ::testing::ElementsAre;

// Everything the consumers of a byte stream saw, in order: "P:" parsers,
// "O:" the operation handler, "R:" the reply handler, "M:" a window message.
// The handlers install and remove each other on some lines, as windows and
// operations do, and one line posts the end message.
std::vector<std::string> Consumers(const std::string& bytes, bool tickPaced) {
    VirtualClock clock;
    TransmitterLink& link = clock.Link();
    link.SetTickPaced(tickPaced);
    std::vector<std::string> log;
    TransmitterLink::LineHandler reply = [&](const std::string& l) {
        log.push_back("R:" + l);
        if (l == "DR") {
            link.SetReplyHandler(nullptr);
        }
    };
    TransmitterLink::LineHandler operation = [&](const std::string& l) {
        log.push_back("O:" + l);
        if (l == "DO") {
            link.ClearOperationHandler();
        } else if (l == "IR") {
            link.SetReplyHandler(reply);
        }
    };
    link.SetReplyParsers({[&](const std::string& l) {
        log.push_back("P:" + l);
        if (l == "IO") {
            link.SetOperationHandler(operation);
        } else if (l == "IR") {
            link.SetReplyHandler(reply);
        }
    }});
    link.SetLoadEndMarker("MARK");
    clock.onMessage = [&](const WindowMessage& m) {
        log.push_back("M:" + std::to_string(m.message));
    };
    clock.OpenPort();
    link.ComPortTriggerAvail(bytes);
    clock.DeliverPosted();
    for (int i = 0; i < 100000 && !(link.Ring().Empty() && link.ListXmitReply().empty()); ++i) {
        link.XmitReplyTimerTimer();
        clock.DeliverPosted();
    }
    return log;
}

TEST(LineRhythm, ManyLinesInOneEventReachTheSameConsumersAsOneLinePerTick) {
    const std::vector<std::string> tokens = {"V1\r\n", "OK\r\n", "IO\r\n",   "DO\r\n",
                                             "IR\r\n", "DR\r\n", "MARK\r\n", ">"};
    for (unsigned seed = 1; seed <= 50; ++seed) {
        std::mt19937 rng(seed);
        std::string bytes;
        for (int i = 0; i < 300; ++i) {
            bytes += tokens[rng() % tokens.size()];
        }
        const auto perTick = Consumers(bytes, true);
        const auto atOnce = Consumers(bytes, false);
        ASSERT_GT(perTick.size(), 300u);
        EXPECT_EQ(atOnce, perTick) << "seed " << seed;
    }
}

// A handler may call back into the engine (bytes, a tick, a zero timer run
// by an event loop of its own): the line in hand is finished first, and every
// line comes once, in the order of its bytes.
TEST(LineRhythm, AHandlerThatCallsBackIntoTheEngineDoesNotNestLines) {
    VirtualClock clock;
    TransmitterLink& link = clock.Link();
    clock.OpenPort();
    std::vector<std::string> seen;
    int depth = 0, deepest = 0;
    link.SetReplyParsers({[&](const std::string& l) {
        deepest = std::max(deepest, ++depth);
        seen.push_back(l);
        if (l == "A") {
            link.ComPortTriggerAvail("Z\r");
            link.XmitReplyTimerTimer();
            link.ContinueReplies();
        }
        --depth;
    }});
    link.ComPortTriggerAvail("A\rB\rC\r");
    EXPECT_THAT(seen, ElementsAre("A", "B", "C", "Z"));
    EXPECT_EQ(deepest, 1);
}

class Rhythm : public LinkFixture {
protected:
    // Records when each prompt was dispatched.
    void RecordPrompts() {
        link.SetReplyParsers({[this](const std::string& l) {
            if (l == ">") {
                promptsAt.push_back(clock.NowMs());
            }
        }});
    }
    std::vector<std::int64_t> promptsAt;
};

// "INV" and its prompt arrive in one read. The progress box closes on the
// posted 1126 and its cleanup empties the queue: the prompt must wait for it,
// or the next command of the abandoned send would go out.
TEST(LineRhythm, APromptBehindAPostedMessageWaitsForItsHandler) {
    for (bool tickPaced : {false, true}) {
        SCOPED_TRACE(tickPaced ? "tick rhythm" : "line rhythm");
        VirtualClock clock;
        ScriptedPeer peer;
        TransmitterLink& link = clock.Link();
        link.SetTickPaced(tickPaced);
        clock.SetPacing(false);
        clock.AttachPeer(&peer);
        clock.OpenPort();
        clock.StartPump();
        peer.sleepAfterMs = -1;
        peer.Answer = [](const std::string& l) {
            return Answer(l, {l == "TCH=1,300" ? "INV" : "OK"});
        };
        clock.onMessage = [&](const WindowMessage& m) {
            if (m.message == UMEndLoadMessage) {
                link.ClearQueue();
            }
        };
        link.BeginConfigureAll();
        link.SetLoadEndMarker("CFS");
        for (const char* c : {"TCH=1,300", "RCH=0", "CFS"}) {
            link.QueueCommand(c);
        }
        clock.AdvanceMs(2000);
        EXPECT_EQ(peer.Count("TCH=1,300"), 1);
        EXPECT_EQ(peer.Count("RCH=0"), 0);
        EXPECT_EQ(clock.CountMessages(UMEndLoadMessage), 1);
        EXPECT_EQ(link.CurrentCommand(), "");
    }
}

// An awake unit answers the wake-up with a prompt: the command still goes at
// the pump tick that prompt brings forward, as before, not on the prompt.
TEST_F(Rhythm, TheCommandAfterAWakeUpWaitsItsTickEvenWhenTheUnitAnswers) {
    RecordPrompts();
    peer.sleepAfterMs = -1;
    peer.Answer = [](const std::string& l) { return l.empty() ? ">" : Answer(l, {}); };
    link.QueueCommand("TCH?");
    clock.AdvanceMs(400);
    ASSERT_GE(clock.writes.size(), 2u);
    ASSERT_FALSE(promptsAt.empty());
    EXPECT_EQ(clock.writes[0].bytes, "\r");
    EXPECT_EQ(clock.writes[1].bytes, "TCH?\r");
    EXPECT_EQ(clock.writes[1].atMs - promptsAt[0], TransmitterLink::kCommMs);
    // After ESC the unit drops its line: the next command waits a pump tick.
    link.QueueCommand("RCH?");
    link.QueueCommand(std::string(1, TransmitterLink::kEsc));
    link.QueueCommand("TCH?");
    clock.AdvanceMs(400);
    ASSERT_GE(promptsAt.size(), 3u); // the wake-up's, TCH?'s, RCH?'s, ...
    EXPECT_EQ(WriteTime("\x1b"), promptsAt[2]);
    EXPECT_EQ(WriteTime("TCH?\r", 1) - WriteTime("\x1b"), TransmitterLink::kCommMs);
}

// Where nobody watches the line (the command-line tool), the command after a
// wake-up goes on the prompt that shows the unit awake; a sleeping unit
// gives none, and the command waits out the wake-up's tick, arriving whole.
// With a prompt gap the gap still counts from that prompt.
TEST_F(Rhythm, TheCommandAfterAWakeUpGoesOnItsPromptWhereAskedFor) {
    link.SetSendOnWakePrompt(true);
    struct Case {
        bool asleep;
        int gapMs;
    };
    for (const Case c : {Case{false, 0}, Case{false, 200}, Case{true, 0}}) {
        SCOPED_TRACE(testing::Message() << (c.asleep ? "asleep" : "awake") << ", gap " << c.gapMs);
        link.SetPromptGapMs(c.gapMs);
        peer.sleepAfterMs = c.asleep ? 3000 : -1;
        peer.Answer = [](const std::string& l) { return l.empty() ? ">" : Answer(l, {"TCH=0"}); };
        clock.AdvanceMs(5000); // silent long enough for a wake-up, and for sleep
        parsed.clear();
        promptsAt.clear();
        link.SetReplyParsers({[this](const std::string& l) {
            parsed.push_back(l);
            if (l == ">") {
                promptsAt.push_back(clock.NowMs());
            }
        }});
        const std::size_t before = clock.writes.size();
        const int wakeUpsBefore = peer.wakeUps;
        link.QueueCommand("TCH?");
        ASSERT_TRUE(clock.RunUntil([&] { return link.Idle(); }, 2000));
        ASSERT_EQ(clock.writes.size(), before + 2);
        EXPECT_EQ(clock.writes[before].bytes, "\r");
        EXPECT_EQ(clock.writes[before + 1].bytes, "TCH?\r");
        const std::int64_t wait = clock.writes[before + 1].atMs - clock.writes[before].atMs;
        if (c.asleep) {
            EXPECT_EQ(peer.wakeUps, wakeUpsBefore + 1);
            EXPECT_EQ(wait, TransmitterLink::kWakeUpMs);
        } else {
            ASSERT_FALSE(promptsAt.empty());
            EXPECT_EQ(clock.writes[before + 1].atMs - promptsAt.front(), c.gapMs);
        }
        EXPECT_THAT(parsed, ::testing::Contains("TCH=0"));
        EXPECT_EQ(clock.CountMessages(UMCommTimeOut), 0);
    }
}

// A caller that has queued on an idle line runs the pump at once instead of
// waiting for its tick: under the pump's rules, so a long silence still
// brings the wake-up first, and nothing goes while a command is in flight.
TEST_F(Rhythm, RunningThePumpNowSendsAtOnceUnderItsRules) {
    peer.sleepAfterMs = -1;
    peer.Answer = [](const std::string& l) { return l.empty() ? ">" : Answer(l, {}); };
    link.SetSendOnWakePrompt(true);
    clock.AdvanceMs(5000);
    const std::size_t before = clock.writes.size();
    link.QueueCommand("TCH?");
    link.PumpNow();
    ASSERT_EQ(clock.writes.size(), before + 1);
    EXPECT_EQ(clock.writes.back().bytes, "\r");
    EXPECT_EQ(clock.writes.back().atMs, clock.NowMs());
    ASSERT_TRUE(clock.RunUntil([&] { return link.Idle(); }, 2000));

    // Awake: the command itself goes now; a second one waits for its prompt.
    clock.AdvanceMs(TransmitterLink::kCommMs / 2);
    link.QueueCommand("RCH?");
    link.QueueCommand("TCH?");
    link.PumpNow();
    EXPECT_EQ(clock.writes.back().bytes, "RCH?\r");
    EXPECT_EQ(clock.writes.back().atMs, clock.NowMs());
    const std::size_t sent = clock.writes.size();
    link.PumpNow();
    EXPECT_EQ(clock.writes.size(), sent);
    ASSERT_TRUE(clock.RunUntil([&] { return link.Idle(); }, 2000));
    EXPECT_EQ(clock.CountMessages(UMCommTimeOut), 0);

    // A prompt gap still holds the command its time after the last prompt.
    link.SetPromptGapMs(200);
    const std::size_t beforeGap = clock.writes.size();
    link.QueueCommand("TCH?");
    link.PumpNow();
    EXPECT_EQ(clock.writes.size(), beforeGap);
    ASSERT_TRUE(clock.RunUntil([&] { return link.Idle(); }, 2000));
    link.SetPromptGapMs(0);

    // A stopped pump stays stopped.
    clock.EnableTimer(LinkTimer::Comm, false);
    const std::size_t beforeStop = clock.writes.size();
    link.QueueCommand("TCH?");
    link.PumpNow();
    EXPECT_EQ(link.CurrentCommand(), "");
    EXPECT_EQ(clock.writes.size(), beforeStop);
}

// A command sent on a prompt, between two pump ticks, gets its whole
// time-out from the moment it leaves.
TEST_F(Rhythm, ACommandSentOnAPromptTimesOutAfterItsFullTime) {
    struct Case {
        const char* command;
        int timeOutMs;
    };
    for (const Case c : {Case{"TCH?", 30 + 33 * 30}, Case{"RST?", 400 + 33 * 30},
                         Case{"RGP?", 250 + 33 * 30}, Case{"SS*?", 4000 + 33 * 30}}) {
        SCOPED_TRACE(c.command);
        const std::string command = c.command;
        peer.Answer = [command](const std::string& l) {
            return l == command ? std::string() : Answer(l, {"ARG=0"});
        };
        link.QueueCommand("ARG?");
        link.QueueCommand(command);
        ASSERT_TRUE(clock.RunUntil([&] { return link.CurrentCommand() == command; }, 5000));
        const std::int64_t sentAt = clock.writes.back().atMs;
        EXPECT_EQ(clock.writes.back().bytes, command + "\r");
        EXPECT_EQ(clock.TimerInterval(LinkTimer::Comm), c.timeOutMs - 33 * 30);
        ASSERT_TRUE(clock.RunUntil([&] { return link.CurrentCommand().empty(); }, 10000));
        EXPECT_EQ(clock.NowMs() - sentAt, c.timeOutMs);
        link.ClearQueue();
        link.ResetRetries();
        clock.AdvanceMs(100);
    }
}

// The "PromptGap" preference: the next command leaves that long after the
// prompt; none sends it at once.
TEST_F(Rhythm, ThePromptGapHoldsTheNextCommandThatLong) {
    peer.Answer = [](const std::string& l) { return Answer(l, {"V=1"}); };
    RecordPrompts();
    for (int gap : {0, 30, 200, 5000}) {
        SCOPED_TRACE(gap);
        link.SetPromptGapMs(gap);
        const std::size_t before = clock.writes.size();
        link.QueueCommand("TCH?");
        link.QueueCommand("RCH?");
        ASSERT_TRUE(clock.RunUntil(
            [&] { return clock.writes.size() > before && clock.writes.back().bytes == "RCH?\r"; },
            3000));
        ASSERT_GT(clock.writes.size(), before);
        EXPECT_EQ(clock.writes.back().atMs - promptsAt.back(),
                  std::min(gap, TransmitterLink::kMaxPromptGapMs));
        clock.RunUntil([&] { return link.CurrentCommand().empty(); }, 3000);
        clock.AdvanceMs(50);
    }
}

// The prompt sends only what the pump would send: not while the pump is
// stopped (the link was declared dead, or the window has not shown yet).
TEST_F(Rhythm, APromptSendsNothingWhileThePumpIsStopped) {
    peer.Answer = [](const std::string& l) { return Answer(l, {}); };
    link.QueueCommand("TCH?");
    ASSERT_TRUE(clock.RunUntil([&] { return link.CurrentCommand() == "TCH?"; }, 1000));
    link.QueueCommand("RCH?");
    clock.EnableTimer(LinkTimer::Comm, false);
    clock.AdvanceMs(300);
    EXPECT_EQ(link.CurrentCommand(), "");
    EXPECT_EQ(WriteTime("RCH?\r"), -1);
    clock.EnableTimer(LinkTimer::Comm, true);
    clock.AdvanceMs(TransmitterLink::kCommMs);
    EXPECT_EQ(WriteTime("RCH?\r"), clock.NowMs());
}

} // namespace
} // namespace tavin::test
