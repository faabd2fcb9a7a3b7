// Receiving bytes into the ring and framing them into reply lines: every
// complete line as soon as its bytes arrive, a bounded number per event; and,
// in the tick rhythm the link can still keep, one line per reply-timer tick.
#include "common/VirtualClock.h"
#include "link/TransmitterLink.h"
#include "link/WindowMessages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace tavin::test {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

class Framing : public ::testing::Test {
protected:
    Framing() : link(clock.Link()) {
        clock.OpenPort();
        link.SetDebugTrace(true);
        link.SetReplyHandler([this](const std::string& l) { lines.push_back(l); });
    }
    // Runs the zero timers the link asked for, as the event loop does after
    // each event, then ticks until a tick frames nothing; returns the number
    // of ticks that framed a line.
    int Settle() {
        clock.DeliverPosted();
        int ticks = 0;
        for (std::size_t before = lines.size();; before = lines.size()) {
            link.XmitReplyTimerTimer();
            clock.DeliverPosted();
            if (lines.size() == before) {
                return ticks;
            }
            ++ticks;
        }
    }
    // The tick rhythm: ticks until a tick frames nothing; returns the number
    // of ticks that did, each of which must have framed exactly one line.
    int TickUntilIdle() {
        int ticks = 0;
        for (;;) {
            std::size_t before = lines.size();
            link.XmitReplyTimerTimer();
            if (lines.size() == before) {
                return ticks;
            }
            EXPECT_EQ(lines.size(), before + 1) << "more than one line in a tick";
            ++ticks;
        }
    }

    VirtualClock clock;
    TransmitterLink& link;
    std::vector<std::string> lines;
};

struct FramingCase {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
    std::string partial;
};

std::vector<FramingCase> FramingCases() {
    return {
        {"value line then prompt", "TCH=1,300\r\n>", {"TCH=1,300", ">"}, ""},
        {"'>' inside a line is text", "A>B\r", {"A>B"}, ""},
        {"prompt needs no carriage return", ">X\r", {">", "X"}, ""},
        {"line feeds are dropped anywhere", "\nA\nB\n\r", {"AB"}, ""},
        {"carriage return after carriage return", "A\r\r", {"A", ""}, ""},
        {"three lines over three ticks", "L1\r\nL2\r\nL3\r\n", {"L1", "L2", "L3"}, ""},
        {"two prompts", ">>", {">", ">"}, ""},
        {"empty line then prompt", "\r>", {"", ">"}, ""},
        {"unterminated text waits", "TCH=1", {}, "TCH=1"},
        {"prompt then the start of a line", "OK\r\n>SS", {"OK", ">"}, "SS"},
    };
}

TEST_F(Framing, EveryCompleteLineIsFramedAsItsBytesArriveWithThePromptRule) {
    for (const auto& c : FramingCases()) {
        SCOPED_TRACE(c.what);
        lines.clear();
        link.ResetReceiveRing();
        link.ComPortTriggerAvail(c.bytes);
        EXPECT_THAT(lines, ElementsAreArray(c.lines)); // no tick needed
        EXPECT_EQ(link.PartialLine(), c.partial);
        EXPECT_EQ(Settle(), 0);
        EXPECT_TRUE(link.Ring().Empty());
    }
}

TEST_F(Framing, OneLinePerTickWithThePromptRuleInTheTickRhythm) {
    link.SetTickPaced(true);
    for (const auto& c : FramingCases()) {
        SCOPED_TRACE(c.what);
        lines.clear();
        link.ResetReceiveRing();
        link.ComPortTriggerAvail(c.bytes);
        EXPECT_EQ(TickUntilIdle(), static_cast<int>(c.lines.size()));
        EXPECT_THAT(lines, ElementsAreArray(c.lines));
        EXPECT_EQ(link.PartialLine(), c.partial);
    }
}

TEST_F(Framing, EveryLineIsTracedAndNoneQueuedWhileAReplyHandlerIsInstalled) {
    link.ComPortTriggerAvail("RBV=12.5\r\n>");
    TickUntilIdle();
    EXPECT_TRUE(link.ListXmitReply().empty());
    EXPECT_THAT(clock.traces, ElementsAreArray({"R=RBV=12.5", "R=>"}));
}

TEST_F(Framing, BytesOneAtATimeGiveTheSameLinesAsAllAtOnce) {
    const std::string alphabet = "AB=1,>\r\n";
    for (unsigned seed = 1; seed <= 40; ++seed) {
        // Half the seeds in the tick rhythm, which must frame alike.
        link.SetTickPaced(seed > 20);
        std::mt19937 rng(seed);
        std::string bytes;
        for (int i = 0; i < 900; ++i) {
            bytes.push_back(alphabet[rng() % alphabet.size()]);
        }
        lines.clear();
        link.ResetReceiveRing();
        link.ComPortTriggerAvail(bytes);
        Settle();
        const std::vector<std::string> allAtOnce = lines;

        lines.clear();
        link.ResetReceiveRing();
        for (char c : bytes) {
            link.ComPortTriggerAvail(std::string(1, c));
            if (link.TickPaced()) {
                link.XmitReplyTimerTimer();
            }
        }
        Settle();
        EXPECT_EQ(lines, allAtOnce) << "seed " << seed;
    }
}

// A burst is taken a bounded share per event, the rest on zero timers, so
// that the window paints in between; nothing is lost and the order is kept.
TEST_F(Framing, ABurstIsTakenInBoundedSharesAndLosesNothing) {
    std::string bytes;
    const int count = 100000;
    for (int i = 0; i < count; ++i) {
        bytes += "L" + std::to_string(1000000 + i) + "\r\n";
    }
    link.ComPortTriggerAvail(bytes);
    EXPECT_EQ(lines.size(), static_cast<std::size_t>(TransmitterLink::kLinesPerEvent));
    EXPECT_EQ(clock.scheduledReplies, 1);
    EXPECT_EQ(clock.gauge, 1023);
    link.ComPortTriggerAvail("TAIL\r"); // more arrives meanwhile: it waits its turn
    EXPECT_EQ(clock.scheduledReplies, 1);
    EXPECT_EQ(Settle(), 0);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(count) + 1);
    for (int i = 0; i < count; i += 997) {
        EXPECT_EQ(lines[i], "L" + std::to_string(1000000 + i));
    }
    EXPECT_EQ(lines.back(), "TAIL");
    EXPECT_EQ(link.MostLinesInOneEvent(), TransmitterLink::kLinesPerEvent);
    EXPECT_EQ(link.Ring().DroppedBytes(), 0u);
    EXPECT_TRUE(link.Ring().Empty());
}

TEST_F(Framing, ABurstFarLargerThanTheRingLosesNothing) {
    link.SetTickPaced(true); // the framer far behind: one line per tick
    // An unpaced log of several megabytes arrives in one read.
    std::string bytes;
    const int count = 400000;
    for (int i = 0; i < count; ++i) {
        bytes += "L" + std::to_string(1000000 + i) + "\r\n"; // 10 bytes a line
    }
    link.ComPortTriggerAvail(bytes);
    EXPECT_EQ(link.Ring().DroppedBytes(), 0u);
    EXPECT_TRUE(clock.overflowReports.empty());
    EXPECT_EQ(clock.gauge, 1023);
    // More arrives while the first is being framed; the order is kept.
    for (int n = 0; n < 5000; ++n) {
        link.XmitReplyTimerTimer();
    }
    link.ComPortTriggerAvail("TAIL\r");
    TickUntilIdle();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(count) + 1);
    for (int i = 0; i < count; i += 997) {
        EXPECT_EQ(lines[i], "L" + std::to_string(1000000 + i));
    }
    EXPECT_EQ(lines.back(), "TAIL");
    EXPECT_TRUE(link.Ring().Empty());
}

TEST(ReceiveRingLimit, BytesBeyondTheLimitAreDroppedCountedAndReportedOnce) {
    VirtualClock clock;
    TransmitterLink& link = clock.Link();
    // The framer takes nothing while a posted message waits.
    clock.PostWindowMessage(UMEndLoadMessage, 0);
    // The array and the backlog together hold 1023 bytes and the limit.
    const std::size_t quarter = ReceiveRing::kMaxBacklog / 4;
    const std::string chunk(quarter, 'x');
    for (int i = 0; i < 4; ++i) {
        link.ComPortTriggerAvail(chunk);
    }
    EXPECT_EQ(link.Ring().DroppedBytes(), 0u);
    link.ComPortTriggerAvail(chunk);
    const std::uint64_t lost = quarter - (ReceiveRing::kSize - 1);
    EXPECT_EQ(link.Ring().DroppedBytes(), lost);
    link.ComPortTriggerAvail("more");
    EXPECT_EQ(link.Ring().DroppedBytes(), lost + 4);
    EXPECT_EQ(clock.overflowReports, std::vector<std::uint64_t>{lost});
    link.ResetReceiveRing();
    EXPECT_TRUE(link.Ring().Empty());
    link.ComPortTriggerAvail("OK\r");
    EXPECT_EQ(link.Ring().Used(), 3u);
}

TEST_F(Framing, AnEndlessLineIsCutAndMemoryStaysBounded) {
    const std::string chunk(1000, 'x');
    for (int i = 0; i < 10; ++i) {
        link.ComPortTriggerAvail(chunk);
        link.XmitReplyTimerTimer();
        EXPECT_LE(link.PartialLine().size(), TransmitterLink::kMaxLineLength);
    }
    link.ComPortTriggerAvail("\r>");
    TickUntilIdle();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string(TransmitterLink::kMaxLineLength, 'x'));
    EXPECT_EQ(lines[1], ">");
    EXPECT_EQ(link.DroppedLineBytes(), 10000u - TransmitterLink::kMaxLineLength);
    EXPECT_THAT(clock.traces, ::testing::Contains("LINE TOO LONG, BYTES DROPPED: 5904"));
}

} // namespace
} // namespace tavin::test
