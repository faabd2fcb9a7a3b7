// The unit against its platform's assignment: a table of units that differ
// from the assignment in one way each and the verdicts they draw, the
// channel numbering of 1200 bps, the clock, the timed message's fit in its
// window against durations worked out by hand, and the next windows.
#include "editor/AssignmentCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

using namespace tavin;
using ::testing::HasSubstr;

namespace {

// 2026-12-14 00:00:00 UTC.
constexpr std::int64_t kMidnight = 1797206400;

// A unit set exactly as Assigned() says: channel 95 at 300 bps, first
// transmission 00:10:00, hourly, 30 s windows, random channel 151.
XmtrConfig Unit() {
    // The leading field of Interval is days, so "00:01:00:00" is one hour. The "interval without
    // days" case shows that the day field may also be left out.
    XmtrConfig c;
    c.PlatformIdGoes = "1234ABCE";
    c.TimedEnabled = true;
    c.TimedTx.Channel = 95;
    c.TimedTx.BitRate = 1; // 300
    c.TimedTx.Interval = "00:01:00:00";
    c.TimedTx.FirstTx = "00:10:00";
    c.TimedTx.WindowLength = 30;
    c.RandomEnabled = true;
    c.RandomTx.Channel = 151;
    c.RandomTx.BitRate = 1;
    // A 20-byte message: one text entry.
    c.TimedData[0].SourceType = 'T';
    c.TimedData[0].Text = "ABCDEFGHIJKLMNOPQRST";
    return c;
}

// FirstTxSecond 600 is the unit's 00:10:00, and IntervalSeconds 3600 is its one-hour interval.
PlatformAssignment Assigned() {
    PlatformAssignment a;
    a.Agency = "NOAA";
    a.PlatformId = "1234ABCE";
    a.Type = PlatformType::SelfTimedRandom;
    a.TimedChannel = 95;
    a.BitRate = 300;
    a.FirstTxSecond = 600;
    a.IntervalSeconds = 3600;
    a.WindowSeconds = 30;
    a.RandomChannel = 151;
    return a;
}

// This is a linear search by key. It returns a pointer into r.Rows, or null when no row has that
// key.
const AssignmentCheckRow* Find(const AssignmentReport& r, const std::string& key) {
    for (const auto& row : r.Rows) {
        if (row.Key == key) {
            return &row;
        }
    }
    return nullptr;
}

// The rows point into a report, which must outlive them.
const AssignmentCheckRow* Find(AssignmentReport&&, const std::string&) = delete;

std::vector<std::string> Keys(const AssignmentReport& r) {
    std::vector<std::string> out;
    for (const auto& row : r.Rows) {
        out.push_back(row.Key);
    }
    return out;
}

// Without options there are no clock or next-window rows: exactly these nine rows, in this order.
TEST(AssignmentCheck, AUnitAsAssignedPassesEveryRow) {
    const AssignmentReport r = CheckAssignment(Unit(), Assigned());
    EXPECT_EQ(r.Overall, CheckVerdict::Pass);
    EXPECT_THAT(Keys(r), ::testing::ElementsAre("platform-id", "timed-channel", "timed-bit-rate",
                                                "interval", "first-tx", "window", "message-fit",
                                                "random-channel", "random-bit-rate"));
    for (const auto& row : r.Rows) {
        EXPECT_EQ(row.Verdict, CheckVerdict::Pass) << row.Key << ": " << row.Why;
    }
    EXPECT_TRUE(FailingCheckLines(r).empty());
}

// key names the row to check, why is a substring of that row's reason, and overall is the verdict
// for the whole report.
struct Case {
    const char* name;
    std::function<void(XmtrConfig&, PlatformAssignment&)> change;
    const char* key;
    CheckVerdict verdict;
    const char* why;
    CheckVerdict overall;
};

using V = CheckVerdict;
using U = XmtrConfig;
using A = PlatformAssignment;

TEST(AssignmentCheck, EachDifferenceDrawsItsVerdict) {
    const Case cases[] = {
        {"another id", [](U& u, A&) { u.PlatformIdGoes = "1234ABCF"; }, "platform-id", V::Fail,
         "differs", V::Fail},
        {"the id's case does not matter", [](U&, A& a) { a.PlatformId = "1234abce"; },
         "platform-id", V::Pass, "case", V::Pass},
        {"no id in the unit", [](U& u, A&) { u.PlatformIdGoes.clear(); }, "platform-id", V::Fail,
         "no platform id", V::Fail},
        {"an ARGOS unit", [](U& u, A&) { u.RandomTx.ArgosEnabled = true; }, "mode", V::Fail,
         "ARGOS", V::Fail},
        {"another channel", [](U& u, A&) { u.TimedTx.Channel = 96; }, "timed-channel", V::Fail,
         "differs", V::Fail},
        {"timed off", [](U& u, A&) { u.TimedEnabled = false; }, "timed-channel", V::Fail,
         "self-timed transmissions are off", V::Fail},
        {"another bit rate", [](U& u, A&) { u.TimedTx.BitRate = 0; }, "timed-bit-rate", V::Fail,
         "differs", V::Fail},
        {"another bit rate: channels compared as they are", [](U& u, A&) { u.TimedTx.BitRate = 0; },
         "timed-channel", V::Pass, "compared as they are", V::Fail},
        {"interval differs", [](U& u, A&) { u.TimedTx.Interval = "00:02:00:00"; }, "interval",
         V::Fail, "differs", V::Fail},
        {"interval without days", [](U& u, A&) { u.TimedTx.Interval = "01:00:00"; }, "interval",
         V::Pass, "equal", V::Pass},
        {"interval unreadable", [](U& u, A&) { u.TimedTx.Interval = "1 hour"; }, "interval",
         V::Fail, "cannot be read", V::Fail},
        {"first transmission differs", [](U& u, A&) { u.TimedTx.FirstTx = "00:10:01"; }, "first-tx",
         V::Fail, "differs", V::Fail},
        {"first transmission outside the interval",
         [](U& u, A& a) {
             // A first transmission equal to the interval is out of range even though the unit and
             // the assignment agree on it.
             u.TimedTx.FirstTx = "01:00:00";
             a.FirstTxSecond = 3600;
         },
         "first-tx", V::Fail, "0 <= first < interval", V::Fail},
        {"window longer than assigned", [](U& u, A&) { u.TimedTx.WindowLength = 31; }, "window",
         V::Fail, "outside its slot", V::Fail},
        {"window shorter than assigned", [](U& u, A&) { u.TimedTx.WindowLength = 20; }, "window",
         V::Warning, "shorter", V::Warning},
        {"random channel differs", [](U& u, A&) { u.RandomTx.Channel = 152; }, "random-channel",
         V::Fail, "differs", V::Fail},
        {"random bit rate differs", [](U& u, A&) { u.RandomTx.BitRate = 2; }, "random-bit-rate",
         V::Fail, "differs", V::Fail},
        {"random assigned, unit's off", [](U& u, A&) { u.RandomEnabled = false; }, "random-channel",
         V::Fail, "the unit's are off", V::Fail},
        {"random channel 0 is off", [](U& u, A&) { u.RandomTx.Channel = 0; }, "random-channel",
         V::Fail, "the unit's are off", V::Fail},
        {"random not assigned, unit's on", [](U&, A& a) { a.Type = PlatformType::SelfTimed; },
         "random-channel", V::Fail, "assigned none", V::Fail},
        {"random off in both",
         [](U& u, A& a) {
             // When random transmission is off in both the unit and the assignment, the random row
             // passes.
             u.RandomEnabled = false;
             a.Type = PlatformType::SelfTimed;
         },
         "random-channel", V::Pass, "both off", V::Pass},
        {"random only: self-timed rows skipped",
         [](U& u, A& a) {
             // A random-only assignment replaces the self-timed rows with one Info row named
             // "timed". The loop below checks that the timed-channel and message-fit rows are
             // absent.
             u.TimedEnabled = false;
             a.Type = PlatformType::RandomOnly;
         },
         "timed", V::Info, "self-timed checks are skipped", V::Pass},
        {"random only, but the unit transmits self-timed",
         [](U&, A& a) { a.Type = PlatformType::RandomOnly; }, "timed", V::Fail,
         "transmits self-timed", V::Fail},
    };
    // Each case starts from a fresh Unit() and Assigned(), so no change carries over into the next
    // case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        XmtrConfig unit = Unit();
        PlatformAssignment a = Assigned();
        c.change(unit, a);
        const AssignmentReport r = CheckAssignment(unit, a);
        const AssignmentCheckRow* row = Find(r, c.key);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Verdict, c.verdict);
        EXPECT_THAT(row->Why, HasSubstr(c.why));
        EXPECT_EQ(r.Overall, c.overall);
        if (a.Type == PlatformType::RandomOnly) {
            EXPECT_EQ(Find(r, "timed-channel"), nullptr);
            EXPECT_EQ(Find(r, "message-fit"), nullptr);
        }
    }
}

// Only failing rows give lines, in row order. Each line names the unit's value, the assignment's
// value and the reason; a 40 s window is longer than the 30 s assigned.
TEST(AssignmentCheck, TheFailingLinesNameBothValues) {
    XmtrConfig unit = Unit();
    unit.TimedTx.Channel = 96;
    unit.TimedTx.WindowLength = 40;
    const auto lines = FailingCheckLines(CheckAssignment(unit, Assigned()));
    EXPECT_THAT(lines,
                ::testing::ElementsAre(
                    "Self-timed channel: the unit 96, the assignment 95 - the unit differs from "
                    "the assignment",
                    "Window: the unit 40 s, the assignment 30 s - longer than assigned: the unit "
                    "may transmit outside its slot"));
}

// Worked numbers: 29 is odd, so 2·29−1 = 57; 2 is even, so 2·2 = 4; 133 is odd, giving 265.
TEST(AssignmentCheck, ChannelNumberingRuleBothWays) {
    // Unit channel A: 2A - 1 when odd, 2A when even.
    EXPECT_EQ(Channel1200In300Numbering(1), 1);
    EXPECT_EQ(Channel1200In300Numbering(2), 4);
    EXPECT_EQ(Channel1200In300Numbering(29), 57);
    EXPECT_EQ(Channel1200In300Numbering(100), 200);
    EXPECT_EQ(Channel1200In300Numbering(133), 265);
    for (int a = 1; a <= 133; ++a) {
        int back = 0;
        ASSERT_TRUE(Channel1200FromRate300(Channel1200In300Numbering(a), back)) << a;
        EXPECT_EQ(back, a);
    }
    int unit = -1;
    // None of these comes out of the rule. 2 would need A=1, but odd A gives 1. 3 needs A=2, but
    // even A gives 4. 6 needs A=3, which is odd. 7 needs A=4, which is even. 266 needs A=133,
    // which is odd. 269 needs A=135, which is past 133.
    for (int never : {2, 3, 6, 7, 266, 0, -3, 269}) {
        EXPECT_FALSE(Channel1200FromRate300(never, unit)) << never;
    }
    // On a failed conversion the output argument is left untouched.
    EXPECT_EQ(unit, -1);
}

TEST(AssignmentCheck, A1200ChannelIsComparedInTheUnitsNumberingAndSaysWhich) {
    struct NumberingCase {
        const char* name;
        int unitChannel;
        int assigned;
        ChannelNumbering numbering;
        CheckVerdict verdict;
        const char* assignmentText;
        const char* why;
    };
    // Unit channel 29 is 57 in the 300 bps numbering. An assigned 57 read in the unit's numbering
    // would be 113. 202 would need unit channel 101, which is odd and so gives 201.
    const NumberingCase cases[] = {
        {"same number, numbering not known", 29, 29, ChannelNumbering::NotKnown, V::Pass,
         "29 (57 in the 300 bps numbering)",
         "unit's numbering (1200 bps channels 1-133) is assumed"},
        {"above 133 can only be the 300 bps numbering", 100, 200, ChannelNumbering::NotKnown,
         V::Pass, "200 in the 300 bps numbering (100 in the unit's)", "above 133"},
        {"equal only in the other numbering: the user is asked", 29, 57, ChannelNumbering::NotKnown,
         V::Warning, "57 (113 in the 300 bps numbering)",
         "equal only if the assignment gives the 300 bps numbering (57 there is 29"},
        {"the record says 300 bps numbering", 29, 57, ChannelNumbering::Rate300, V::Pass,
         "57 in the 300 bps numbering (29 in the unit's)",
         "the assignment gives the 300 bps numbering"},
        {"the record says the unit's numbering", 29, 57, ChannelNumbering::Unit, V::Fail,
         "57 (113 in the 300 bps numbering)",
         "differs from the assignment; compared in the unit's numbering"},
        {"not a 1200 bps channel in the 300 bps numbering", 101, 202, ChannelNumbering::NotKnown,
         V::Fail, "202", "202 is not a 1200 bps channel"},
        {"differs in both numberings", 30, 57, ChannelNumbering::NotKnown, V::Fail,
         "57 (113 in the 300 bps numbering)", "differs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        XmtrConfig unit = Unit();
        // Bit rate code 2 on both the timed and the random side, against a 1200 bps assignment,
        // sends both channel rows through the numbering rule.
        unit.TimedTx.BitRate = 2;
        unit.TimedTx.Channel = c.unitChannel;
        unit.RandomTx.BitRate = 2;
        unit.RandomTx.Channel = c.unitChannel;
        PlatformAssignment a = Assigned();
        a.BitRate = 1200;
        a.TimedChannel = c.assigned;
        a.RandomChannel = c.assigned;
        a.Numbering = c.numbering;
        const AssignmentReport r = CheckAssignment(unit, a);
        for (const char* key : {"timed-channel", "random-channel"}) {
            const AssignmentCheckRow* row = Find(r, key);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->Verdict, c.verdict) << key;
            // The unit's column always shows the channel in both numberings.
            EXPECT_EQ(row->Unit, std::to_string(c.unitChannel) + " (" +
                                     std::to_string(Channel1200In300Numbering(c.unitChannel)) +
                                     " in the 300 bps numbering)");
            EXPECT_EQ(row->Assignment, c.assignmentText) << key;
            EXPECT_THAT(row->Why, HasSubstr(c.why)) << key;
        }
    }
}

// Builds a reading of the unit's clock offset seconds from the computer's UTC.
UnitClockReading Clock(std::int64_t offset, ComputerClockSync sync) {
    UnitClockReading c;
    // The computer's UTC time is 01:30:00 of the day that starts at kMidnight.
    c.ComputerUtc = kMidnight + 5400; // 01:30:00
    const std::int64_t unit = c.ComputerUtc + offset;
    // Adding 86400 keeps the remainder non-negative down to an offset of −86400. For example,
    // −86400 gives −81000 + 86400 = 5400, which is 01:30:00 again.
    const int s = static_cast<int>(unit - kMidnight + 86400) % 86400;
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
    c.Time = time;
    // When the unit's time falls before kMidnight, the date is the day before. A full-day offset
    // therefore shows up in the date alone.
    c.Date = unit < kMidnight ? "12/13/2026" : "12/14/2026";
    c.Sync = sync;
    return c;
}

TEST(AssignmentCheck, TheClockAgainstTheComputersUtc) {
    using S = ComputerClockSync;
    struct ClockCase {
        const char* name;
        UnitClockReading clock;
        CheckVerdict verdict;
        const char* why;
    };
    UnitClockReading notSet = Clock(0, S::Synchronised);
    notSet.NotSet = true;
    UnitClockReading garbled = Clock(0, S::Synchronised);
    // A month of 13 and a day of 45 make the date unreadable.
    garbled.Date = "13/45/2026";
    // Offsets of up to 2 s pass, up to 30 s warn, and beyond 30 s fail. An unsynchronised or
    // unknown computer clock turns a good reading into Info but still lets a large offset fail.
    const ClockCase cases[] = {
        {"on time", Clock(0, S::Synchronised), V::Pass, "offset +0 s"},
        {"2 s is still right", Clock(-2, S::Synchronised), V::Pass, "offset -2 s"},
        {"3 s ahead", Clock(3, S::Synchronised), V::Warning, "offset +3 s (more than 2 s)"},
        {"30 s is a warning", Clock(30, S::Synchronised), V::Warning, "more than 2 s"},
        {"31 s behind", Clock(-31, S::Synchronised), V::Fail, "offset -31 s (more than 30 s)"},
        {"a day off by the date alone", Clock(-86400, S::Synchronised), V::Fail, "-86400"},
        {"not set", notSet, V::Fail, "not set"},
        {"unreadable", garbled, V::Fail, "cannot be read"},
        {"on time, computer not known to be right", Clock(0, S::NotKnown), V::Info,
         "not known to be synchronised"},
        {"on time, computer known not to be right", Clock(1, S::NotSynchronised), V::Info,
         "not known to be synchronised"},
        {"off, computer not known to be right", Clock(40, S::NotKnown), V::Fail,
         "more than 30 s); the computer's clock is not known"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AssignmentCheckOptions options;
        options.Clock = c.clock;
        const AssignmentReport r = CheckAssignment(Unit(), Assigned(), options);
        // The clock row comes last, and its assignment column shows the computer's UTC reading.
        ASSERT_EQ(r.Rows.back().Key, "clock");
        EXPECT_EQ(r.Rows.back().Verdict, c.verdict);
        EXPECT_THAT(r.Rows.back().Why, HasSubstr(c.why));
        EXPECT_THAT(r.Rows.back().Assignment, HasSubstr("computer: 12/14/2026 01:30:00 UTC"));
    }
}

// Durations by hand (seconds), from the message statistics' table.
TEST(AssignmentCheck, TheMessageFitsItsWindowWithTheClockError) {
    struct FitCase {
        const char* name;
        int bitRate, interleaver, preamble;
        int window, clockError;
        double seconds;
        // A largest value of −1 means no buffer size fits the window.
        int largest;
    };
    const FitCase cases[] = {
        // 20/37.5 + 0.8333 = 1.3667; (30 - 3 - 0.8333) * 37.5 = 981.25
        {"300 bps, no interleaver", 1, 0, 0, 30, 3, 1.3666666666666667, 981},
        // 20/12.5 + 1.52 = 3.12; (5 - 1.52) * 12.5 = 43.5
        {"100 bps, short preamble", 0, 0, 0, 5, 0, 3.12, 43},
        // 20/12.5 + 8.04 = 9.64: no buffer fits 5 s
        {"100 bps, long preamble", 0, 0, 1, 5, 0, 9.64, -1},
        // 20 + 8 = 28 -> 96 bytes: 96/150 + 0.28 = 0.92; 192 bytes would take
        // 1.56 s, past 2 - 1: the largest buffer is 96 - 8 = 88
        {"1200 bps, short interleaver", 2, 1, 0, 2, 1, 0.92, 88},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        XmtrConfig unit = Unit();
        unit.TimedTx.BitRate = static_cast<std::uint8_t>(c.bitRate);
        unit.TimedTx.Interleaver = static_cast<std::uint8_t>(c.interleaver);
        unit.TimedTx.Preamble = static_cast<std::uint8_t>(c.preamble);
        const MessageFit fit = TimedMessageFit(unit, c.window, c.clockError, true);
        EXPECT_TRUE(fit.Applies);
        EXPECT_EQ(fit.BufferBytes, 20);
        EXPECT_NEAR(fit.Seconds, c.seconds, 1e-9);
        // For the first case, the margin is 30 − 3 − 1.3667 = 25.6333.
        EXPECT_NEAR(fit.Margin, c.window - c.clockError - c.seconds, 1e-9);
        // The unit's buffer is 20 bytes, so the message fits only when the largest buffer that
        // fits is at least 20.
        EXPECT_EQ(fit.Fits(), c.largest >= 20);
        EXPECT_EQ(fit.LargestBuffer, c.largest);
    }
}

TEST(AssignmentCheck, TheFitRowUsesTheClockErrorAndTheShorterWindow) {
    AssignmentCheckOptions options;
    // A clock offset of −3 s is used as a 3 s clock error. That gives a margin of 30 − 3 − 1.367 =
    // 25.633 s.
    options.Clock = Clock(-3, ComputerClockSync::Synchronised);
    XmtrConfig unit = Unit();
    const AssignmentReport r = CheckAssignment(unit, Assigned(), options);
    const AssignmentCheckRow* fit = Find(r, "message-fit");
    ASSERT_NE(fit, nullptr);
    EXPECT_EQ(fit->Verdict, V::Pass);
    EXPECT_EQ(fit->Unit, "1.367 s (20 bytes) + clock error 3 s");
    EXPECT_EQ(fit->Assignment, "window 30 s");
    EXPECT_EQ(fit->Why, "margin 25.633 s; the largest buffer that still fits: 981 bytes");
    ASSERT_TRUE(r.ClockOffset.has_value());
    EXPECT_EQ(*r.ClockOffset, -3);

    // The unit keeps a 2 s window: the message must fit that.
    unit.TimedTx.WindowLength = 2;
    const AssignmentReport narrow = CheckAssignment(unit, Assigned(), options);
    const AssignmentCheckRow* tight = Find(narrow, "message-fit");
    ASSERT_NE(tight, nullptr);
    EXPECT_EQ(tight->Verdict, V::Fail);
    EXPECT_EQ(tight->Assignment, "window 2 s");
    EXPECT_THAT(tight->Why, HasSubstr("overruns the window by 2.367 s"));
    EXPECT_THAT(tight->Why, HasSubstr("still fits: none"));

    // Without a clock reading the error is not known, and it is said.
    const AssignmentReport unread = CheckAssignment(Unit(), Assigned());
    const AssignmentCheckRow* unknown = Find(unread, "message-fit");
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->Unit, "1.367 s (20 bytes) + clock error not known");
    EXPECT_THAT(unknown->Why, HasSubstr("(the unit's clock error is not known)"));
}

TEST(AssignmentCheck, TheNextThreeWindowsInUtcAndLocalTime) {
    struct WindowCase {
        const char* name;
        int first, interval, window;
        std::int64_t now;
        std::vector<std::string> expected;
    };
    // With the first transmission at 600 and an interval of 3600, the windows open at minute 10 of
    // each hour. A now of 5400 (01:30:00) gives 02:10, 03:10 and 04:10. At 4210 (01:10:10), the
    // window that is open now counts. At 4230, the moment it closes, it does not.
    const WindowCase cases[] = {
        {"later today",
         600,
         3600,
         30,
         kMidnight + 5400,
         {"12/14/2026 02:10:00-02:10:30 UTC, 12/13/2026 21:10:00-21:10:30 local",
          "12/14/2026 03:10:00-03:10:30 UTC, 12/13/2026 22:10:00-22:10:30 local",
          "12/14/2026 04:10:00-04:10:30 UTC, 12/13/2026 23:10:00-23:10:30 local"}},
        {"one open now counts",
         600,
         3600,
         30,
         kMidnight + 4210,
         {"12/14/2026 01:10:00-01:10:30 UTC, 12/13/2026 20:10:00-20:10:30 local",
          "12/14/2026 02:10:00-02:10:30 UTC, 12/13/2026 21:10:00-21:10:30 local",
          "12/14/2026 03:10:00-03:10:30 UTC, 12/13/2026 22:10:00-22:10:30 local"}},
        {"one just closed does not",
         600,
         3600,
         30,
         kMidnight + 4230,
         {"12/14/2026 02:10:00-02:10:30 UTC, 12/13/2026 21:10:00-21:10:30 local",
          "12/14/2026 03:10:00-03:10:30 UTC, 12/13/2026 22:10:00-22:10:30 local",
          "12/14/2026 04:10:00-04:10:30 UTC, 12/13/2026 23:10:00-23:10:30 local"}},
        {"the schedule starts again at midnight",
         3 * 3600,
         6 * 3600,
         60,
         kMidnight + 23 * 3600,
         {"12/15/2026 03:00:00-03:01:00 UTC, 12/14/2026 22:00:00-22:01:00 local",
          "12/15/2026 09:00:00-09:01:00 UTC, 12/15/2026 04:00:00-04:01:00 local",
          "12/15/2026 15:00:00-15:01:00 UTC, 12/15/2026 10:00:00-10:01:00 local"}},
        {"a window open across midnight",
         86390,
         86400,
         30,
         kMidnight + 10,
         {"12/13/2026 23:59:50-00:00:20 UTC, 12/13/2026 18:59:50-19:00:20 local",
          "12/14/2026 23:59:50-00:00:20 UTC, 12/14/2026 18:59:50-19:00:20 local",
          "12/15/2026 23:59:50-00:00:20 UTC, 12/15/2026 18:59:50-19:00:20 local"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        XmtrConfig unit = Unit();
        PlatformAssignment a = Assigned();
        a.FirstTxSecond = c.first;
        a.IntervalSeconds = c.interval;
        a.WindowSeconds = c.window;
        // SecondsAsClock writes the same seconds as clock text, so the unit matches the assignment
        // and both columns must show the same windows.
        unit.TimedTx.FirstTx = SecondsAsClock(c.first);
        unit.TimedTx.Interval = SecondsAsClock(c.interval);
        unit.TimedTx.WindowLength = c.window;
        AssignmentCheckOptions options;
        options.NowUtc = c.now;
        options.LocalOffset = [](std::int64_t) { return -5 * 3600; }; // New York in winter
        const AssignmentReport r = CheckAssignment(unit, a, options);
        for (int i = 0; i < 3; ++i) {
            const AssignmentCheckRow* row = Find(r, "next-window-" + std::to_string(i + 1));
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->Setting, "Next window " + std::to_string(i + 1));
            EXPECT_EQ(row->Verdict, V::Info);
            EXPECT_EQ(row->Assignment, c.expected[static_cast<std::size_t>(i)]);
            EXPECT_EQ(row->Unit, c.expected[static_cast<std::size_t>(i)]);
        }
        EXPECT_EQ(r.Overall, V::Pass);
    }
}

TEST(AssignmentCheck, NextWindowsOfAUnitThatDiffersAndOneThatSendsNone) {
    AssignmentCheckOptions options;
    options.NowUtc = kMidnight + 5400;
    options.LocalOffset = [](std::int64_t) { return 3600; };
    XmtrConfig unit = Unit();
    // The unit's first transmission at 00:20:00 puts its next window at 02:20, while the
    // assignment's stays at 02:10.
    unit.TimedTx.FirstTx = "00:20:00";
    const AssignmentReport r = CheckAssignment(unit, Assigned(), options);
    const AssignmentCheckRow* first = Find(r, "next-window-1");
    ASSERT_NE(first, nullptr);
    EXPECT_THAT(first->Unit, HasSubstr("02:20:00-02:20:30 UTC"));
    EXPECT_THAT(first->Assignment, HasSubstr("02:10:00-02:10:30 UTC"));

    // With self-timed transmission off, the unit's column reads "none" but the assigned windows
    // are still listed.
    unit.TimedEnabled = false;
    const AssignmentReport timedOff = CheckAssignment(unit, Assigned(), options);
    const AssignmentCheckRow* off = Find(timedOff, "next-window-2");
    ASSERT_NE(off, nullptr);
    EXPECT_EQ(off->Unit, "none");
    EXPECT_THAT(off->Assignment, HasSubstr("03:10:00-03:10:30 UTC"));
}

} // namespace

TEST(AssignmentCheck, ArgosUnitsAgainstTheEnteredIdAndRepetition) {
    struct ArgosCase {
        const char* name;
        bool argos;
        std::string unitId;
        int unitInterval;
        CheckVerdict overall;
        // The mode row appears only for a unit whose ARGOS is off, which is why the GOES case has
        // three verdicts.
        std::vector<CheckVerdict> verdicts; // mode (when shown), id, repetition
    };
    const ArgosCase cases[] = {
        {"as entered, case aside", true, "1a2b3c4", 90, V::Pass, {V::Pass, V::Pass}},
        {"another id", true, "1A2B3C5", 90, V::Fail, {V::Fail, V::Pass}},
        {"no id", true, "", 90, V::Fail, {V::Fail, V::Pass}},
        {"another repetition", true, "1A2B3C4", 60, V::Fail, {V::Pass, V::Fail}},
        {"a GOES unit", false, "1A2B3C4", 90, V::Fail, {V::Fail, V::Pass, V::Pass}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        XmtrConfig unit;
        unit.RandomTx.ArgosEnabled = c.argos;
        unit.PlatformIdArgos = c.unitId;
        unit.RandomTx.ArgosInterval = c.unitInterval;
        // The ids are compared without regard to case, and the repetition 90 is compared exactly
        // with the unit's ArgosInterval.
        const AssignmentReport r = CheckArgosAssignment(unit, ArgosAssignment{"1A2B3C4", 90});
        EXPECT_EQ(r.Overall, c.overall);
        std::vector<CheckVerdict> verdicts;
        for (const auto& row : r.Rows) {
            verdicts.push_back(row.Verdict);
        }
        EXPECT_EQ(verdicts, c.verdicts);
        // Whatever rows come before it, the repetition row comes last.
        EXPECT_EQ(r.Rows.back().Key, "repetition");
    }
}
