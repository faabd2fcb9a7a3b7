/*
 * Compares a transmitter's configuration with its platform assignment and builds a report. Each
 * row holds the unit's value, the assignment's value, a verdict and a reason, and an overall
 * verdict is taken from the rows. CheckAssignment runs the GOES checks: id, mode, an optional
 * clock reading, the timed slot with its message fit, the random channel, and optionally the next
 * three windows. CheckArgosAssignment checks the Argos id and the repetition interval. Channels at
 * 1200 bps are compared in the unit's numbering, converted from 300 bps numbering when the
 * assignment is, or seems to be, in it. AssignmentReportLines and FailingCheckLines turn a report
 * into text.
 */
#include "editor/AssignmentCheck.h"

#include "editor/AssignmentTexts.h"
#include "editor/MessageStats.h"
#include "support/CivilDate.h"
#include "support/FixedFormats.h"
#include "support/StringRoutines.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <ctime>

namespace tavin {

namespace {

// Seconds in a day, used to split moments into date and time and to bound slots.
constexpr int kDay = 86400;
// Highest unit channel at 1200 bps that is also given a 300 bps number here. When the numbering is
// not known, an assigned number above it is taken as 300 bps numbering.
constexpr int kMaxUnitChannel1200 = 133;
// A clock offset above 2 seconds warns and one above 30 seconds fails; exactly 2 or 30 stays in
// the lower band.
constexpr int kClockWarnSeconds = 2;
constexpr int kClockFailSeconds = 30;
// How many upcoming windows are listed for each side.
constexpr int kNextWindows = 3;
// The largest buffer searched for; far beyond any message a slot can hold.
constexpr int kBufferSearchLimit = 1 << 20;

// Output longer than 511 characters is cut by snprintf.
template <typename... Args> std::string Format(const char* fmt, Args... args) {
    char buf[512];
    std::snprintf(buf, sizeof buf, fmt, args...);
    return buf;
}

// The bit rate in bits per second of a TCH / RCH rate index.
int TimedRate(std::uint8_t index) {
    // Indexes 0 to 3 pick a rate; any other index gives 0 bps, which then compares as a rate of
    // its own.
    static constexpr int kRates[] = {100, 300, 1200, 4800};
    return index < 4 ? kRates[index] : 0;
}
int RandomRate(std::uint8_t index) {
    static constexpr int kRates[] = {100, 300, 1200, 400};
    return index < 4 ? kRates[index] : 0;
}

std::string RateText(int bps) {
    return Format(texts::kValueBitRate, bps);
}

// An empty part is not all digits, so "12::00" fails.
bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "hh:mm:ss" or "dd:hh:mm:ss", as the unit keeps its times and intervals.
bool ClockSeconds(std::string_view text, int& seconds) {
    // Splits on colons into up to four parts of one or two digits; three parts read as hh:mm:ss
    // and four as dd:hh:mm:ss. Minutes and seconds must be at most 59; hours and days are not
    // capped. E.g. "01:02:03:04" gives 86400 + 7200 + 180 + 4 = 93784. On false, seconds is left
    // unchanged.
    int parts[4] = {0, 0, 0, 0};
    int count = 0;
    std::size_t at = 0;
    while (count < 4) {
        const auto colon = text.find(':', at);
        const std::string_view part =
            text.substr(at, colon == std::string_view::npos ? std::string_view::npos : colon - at);
        if (part.size() > 2 || !AllDigits(part)) {
            return false;
        }
        parts[count++] = std::stoi(std::string(part));
        if (colon == std::string_view::npos) {
            break;
        }
        at = colon + 1;
    }
    // Fewer than three parts fails, as in "12:00". A colon after the fourth part fails too, as in
    // "1:2:3:4:5", which the loop stops before reading.
    if (count < 3 || at > text.size() || text.find(':', at) != std::string_view::npos) {
        return false;
    }
    // The last three parts are hours, minutes and seconds, whatever the count.
    const int* hms = parts + (count - 3);
    const int days = count == 4 ? parts[0] : 0;
    if (hms[1] > 59 || hms[2] > 59) {
        return false;
    }
    seconds = days * kDay + hms[0] * 3600 + hms[1] * 60 + hms[2];
    return true;
}

// "MM/DD/YYYY hh:mm:ss" of a moment (UTC seconds plus an offset).
void DateAndTime(std::int64_t t, std::string& date, std::string& time) {
    // Division that rounds down for moments before the epoch: t = -1 gives day -1 and 86399
    // seconds, that is 23:59:59 of the day before.
    long long days = t / kDay;
    long long rest = t % kDay;
    if (rest < 0) {
        rest += kDay;
        --days;
    }
    int y = 0, m = 0, d = 0;
    CivilFromDays(days, y, m, d);
    date = FormatShortDate(y, m, d);
    const int s = static_cast<int>(rest);
    time = FormatLongTime(s / 3600, s / 60 % 60, s % 60);
}

std::string TimeOfDay(std::int64_t t) {
    std::string date, time;
    DateAndTime(t, date, time);
    return time;
}

// Builds one report row: key, setting label, the unit's value, the assignment's value, the verdict
// and the reason.
AssignmentCheckRow Row(const char* key, std::string setting, std::string unit,
                       std::string assignment, CheckVerdict verdict, std::string why) {
    return AssignmentCheckRow{key,     std::move(setting), std::move(unit), std::move(assignment),
                              verdict, std::move(why)};
}

// A channel as the unit shows it: at 1200 bps with its 300 bps number too.
std::string UnitChannelText(int channel, int bps) {
    // Only a 1200 bps channel from 1 to 133 has a 300 bps number to show; other channels print as
    // plain numbers.
    if (bps == 1200 && channel >= 1 && channel <= kMaxUnitChannel1200) {
        return Format(texts::kValueChannel1200, channel, Channel1200In300Numbering(channel));
    }
    return std::to_string(channel);
}

// Compares a channel of the unit with the assignment's, in the unit's
// numbering; which numbering the assignment was taken in is always said.
AssignmentCheckRow CompareChannel(const char* key, const char* setting, int unitChannel,
                                  int unitBps, int assigned, int assignedBps,
                                  ChannelNumbering numbering) {
    // The row starts as Fail with no reason; each branch below sets both.
    AssignmentCheckRow row = Row(key, setting, UnitChannelText(unitChannel, unitBps),
                                 std::to_string(assigned), CheckVerdict::Fail, "");
    // Joins the equal or differs reason with the numbering note, separated by "; ".
    auto verdict = [&](bool equal, std::string why) {
        row.Verdict = equal ? CheckVerdict::Pass : CheckVerdict::Fail;
        row.Why = equal ? texts::kWhyEqual + std::string("; ") + why
                        : texts::kWhyDiffers + std::string("; ") + why;
    };
    // Unless both sides are at 1200 bps, the numbers are compared as they are. The note that the
    // rates differ is added only when they do.
    if (unitBps != 1200 || assignedBps != 1200) {
        const bool equal = unitChannel == assigned;
        if (unitBps != assignedBps) {
            verdict(equal, texts::kWhyRatesDiffer);
        } else {
            row.Verdict = equal ? CheckVerdict::Pass : CheckVerdict::Fail;
            row.Why = equal ? texts::kWhyEqual : texts::kWhyDiffers;
        }
        return row;
    }
    // The assignment is read in 300 bps numbering when it says so, or when the numbering is not
    // known and the number is above 133, which no unit 1200 bps channel has. E.g. 150 with unknown
    // numbering: 150 % 4 is 2, so it names no 1200 bps channel and the row fails.
    const bool taken300 =
        numbering == ChannelNumbering::Rate300 ||
        (numbering == ChannelNumbering::NotKnown && assigned > kMaxUnitChannel1200);
    if (taken300) {
        int inUnit = 0;
        if (!Channel1200FromRate300(assigned, inUnit)) {
            row.Why = Format(texts::kWhyNot1200Channel, assigned);
            return row;
        }
        row.Assignment = Format(texts::kValueChannel300Listed, assigned, inUnit);
        verdict(inUnit == unitChannel, numbering == ChannelNumbering::Rate300
                                           ? texts::kWhyNumbering300
                                           : texts::kWhyNumbering300Assumed);
        return row;
    }
    // Otherwise the number is taken as the unit's own 1200 bps channel.
    row.Assignment = UnitChannelText(assigned, 1200);
    if (assigned == unitChannel) {
        verdict(true, numbering == ChannelNumbering::Unit ? texts::kWhyNumberingUnit
                                                          : texts::kWhyNumberingUnitAssumed);
        return row;
    }
    int inUnit = 0;
    // E.g. assigned 5, unit 3, numbering not known: 5 is also the 300 bps number of channel 3,
    // since (5 + 1) / 2 = 3, so the row warns instead of failing.
    if (numbering == ChannelNumbering::NotKnown && Channel1200FromRate300(assigned, inUnit) &&
        inUnit == unitChannel) {
        // The numbers agree only in the other numbering: a question for the
        // user, never an answer made up for them.
        row.Verdict = CheckVerdict::Warning;
        row.Why = Format(texts::kWhyOnlyIn300, assigned, inUnit);
        return row;
    }
    // The numbers differ in the unit's numbering and find no match in the other numbering.
    verdict(false, numbering == ChannelNumbering::Unit ? texts::kWhyNumberingUnit
                                                       : texts::kWhyNumberingUnitAssumed);
    return row;
}

// Compares two bit rates as numbers and shows both as rate texts.
AssignmentCheckRow CompareRate(const char* key, const char* setting, int unitBps, int assignedBps) {
    const bool equal = unitBps == assignedBps;
    return Row(key, setting, RateText(unitBps), RateText(assignedBps),
               equal ? CheckVerdict::Pass : CheckVerdict::Fail,
               equal ? texts::kWhyEqual : texts::kWhyDiffers);
}

// The next windows of a slot (first second of the day, interval, length)
// that have not ended at `now`, counted from each UTC midnight.
std::vector<std::int64_t> NextWindowStarts(int first, int interval, int window, std::int64_t now) {
    // Works in UTC days, with midnight being now rounded down to a multiple of kDay. Each day from
    // yesterday on restarts its slots at first, then first + interval and so on while still inside
    // that day. Slots whose window has ended are skipped until three starts are found. E.g. first
    // 0, interval 600, window 60, now 1000 s after midnight: yesterday has none left and today's
    // slot at 600 ended at 660, so the starts are 1200, 1800 and 2400.
    std::vector<std::int64_t> out;
    // A zero or negative interval gives no windows, which also keeps the loop below from running
    // without end.
    if (interval <= 0) {
        return out;
    }
    // The double remainder stays non-negative for moments before the epoch.
    std::int64_t midnight = now - ((now % kDay) + kDay) % kDay;
    // A window opened late yesterday may still be open.
    for (std::int64_t day = midnight - kDay; out.size() < kNextWindows; day += kDay) {
        // A first second a day or more after midnight has no slot on any day.
        if (first >= kDay) {
            break;
        }
        // The first slot of this day whose window ends after now.
        std::int64_t k = 0;
        // behind >= 0 means slot 0's window has ended, a window ending exactly at now included.
        // behind / interval + 1 then skips every ended slot at once.
        const std::int64_t behind = now - window - (day + first);
        if (behind >= 0) {
            k = behind / interval + 1;
        }
        for (; first + k * interval < kDay && out.size() < kNextWindows; ++k) {
            out.push_back(day + first + k * interval);
        }
    }
    return out;
}

// Shows the UTC date, start time and end time, then the same shifted by the local offset taken at
// the start. The end shows only a time of day, even when the window runs past midnight.
std::string WindowText(std::int64_t start, int window, const LocalOffsetFunction& local) {
    std::string date, from, localDate, localFrom;
    DateAndTime(start, date, from);
    const int offset = local(start);
    DateAndTime(start + offset, localDate, localFrom);
    return Format(texts::kValueWindowTimes, date.c_str(), from.c_str(),
                  TimeOfDay(start + window).c_str(), localDate.c_str(), localFrom.c_str(),
                  TimeOfDay(start + offset + window).c_str());
}

// A slot's interval and first transmission as parsed seconds, each with a flag saying whether its
// text could be read.
struct UnitSlot {
    bool IntervalRead = false;
    bool FirstRead = false;
    int Interval = 0;
    int First = 0;
};

// Compares the unit's clock with the computer's UTC; an unset or unreadable clock fails. Otherwise
// offset = unit − computer, so a positive offset means the unit is ahead, and it is kept in
// report.ClockOffset for the message fit. E.g. −5 s warns and 31 s fails.
void ClockRow(const UnitClockReading& clock, AssignmentReport& report) {
    std::string computerDate, computerTime;
    DateAndTime(clock.ComputerUtc, computerDate, computerTime);
    const std::string computer =
        Format(texts::kValueClockComputer, computerDate.c_str(), computerTime.c_str());
    if (clock.NotSet) {
        report.Rows.push_back(Row("clock", texts::kRowClock, texts::kValueNotSet, computer,
                                  CheckVerdict::Fail, texts::kWhyClockNotSet));
        return;
    }
    const std::string unitText =
        Format(texts::kValueClockUnit, clock.Date.c_str(), clock.Time.c_str());
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!ParseShortDate(clock.Date, y, mo, d) || !ParseLongTime(clock.Time, h, mi, s)) {
        report.Rows.push_back(Row("clock", texts::kRowClock, unitText, computer, CheckVerdict::Fail,
                                  texts::kWhyClockUnreadable));
        return;
    }
    const std::int64_t unit = DaysFromCivil(y, mo, d) * kDay + h * 3600 + mi * 60 + s;
    const std::int64_t offset = unit - clock.ComputerUtc;
    report.ClockOffset = offset;
    const std::int64_t size = offset < 0 ? -offset : offset;
    std::string why = Format(texts::kWhyClockOffset, static_cast<long long>(offset));
    CheckVerdict verdict = CheckVerdict::Pass;
    if (size > kClockFailSeconds) {
        verdict = CheckVerdict::Fail;
        why += texts::kWhyClockFail;
    } else if (size > kClockWarnSeconds) {
        verdict = CheckVerdict::Warning;
        why += texts::kWhyClockWarning;
    }
    // An unsynchronised computer clock adds a note and turns a Pass into Info; a warning or a
    // failure stays as it is.
    if (clock.Sync != ComputerClockSync::Synchronised) {
        why += texts::kWhyClockNotSynchronised;
        if (verdict == CheckVerdict::Pass) {
            verdict = CheckVerdict::Info;
        }
    }
    report.Rows.push_back(Row("clock", texts::kRowClock, unitText, computer, verdict, why));
}

// Adds the timed rows in order: channel, bit rate, interval, first transmission, window and
// message fit. The channel fails without comparison when the unit's timed transmission is off.
void TimedRows(const XmtrConfig& unit, const PlatformAssignment& a, bool timedOn,
               const UnitSlot& slot, AssignmentReport& report) {
    const auto& tx = unit.TimedTx;
    const int unitBps = TimedRate(tx.BitRate);

    if (timedOn) {
        report.Rows.push_back(CompareChannel("timed-channel", texts::kRowTimedChannel, tx.Channel,
                                             unitBps, a.TimedChannel, a.BitRate, a.Numbering));
    } else {
        report.Rows.push_back(Row("timed-channel", texts::kRowTimedChannel, texts::kValueOff,
                                  std::to_string(a.TimedChannel), CheckVerdict::Fail,
                                  texts::kWhyTimedOff));
    }
    report.Rows.push_back(
        CompareRate("timed-bit-rate", texts::kRowTimedBitRate, unitBps, a.BitRate));

    const std::string assignedInterval = SecondsAsClock(a.IntervalSeconds);
    // An unreadable interval shows the unit's raw text and fails.
    if (!slot.IntervalRead) {
        report.Rows.push_back(Row("interval", texts::kRowInterval, tx.Interval, assignedInterval,
                                  CheckVerdict::Fail, texts::kWhyUnreadable));
    } else {
        // Shown in the assignment's form, so that "00:01:00:00" and
        // "01:00:00" read as the one interval they are.
        const bool equal = slot.Interval == a.IntervalSeconds;
        report.Rows.push_back(Row("interval", texts::kRowInterval, SecondsAsClock(slot.Interval),
                                  assignedInterval, equal ? CheckVerdict::Pass : CheckVerdict::Fail,
                                  equal ? texts::kWhyEqual : texts::kWhyDiffers));
    }

    const std::string assignedFirst = SecondsAsClock(a.FirstTxSecond);
    if (!slot.FirstRead) {
        report.Rows.push_back(Row("first-tx", texts::kRowFirstTx, tx.FirstTx, assignedFirst,
                                  CheckVerdict::Fail, texts::kWhyUnreadable));
    } else {
        // An unreadable interval fails its own row; it says nothing here.
        const bool unitInside = !slot.IntervalRead || slot.First < slot.Interval;
        // A first transmission must fall inside its own interval: e.g. first 3600 with interval
        // 3600 fails even when both sides agree.
        const bool assignedInside = a.FirstTxSecond < a.IntervalSeconds;
        const bool equal = slot.First == a.FirstTxSecond;
        const char* why = !equal                           ? texts::kWhyDiffers
                          : !unitInside || !assignedInside ? texts::kWhyFirstOutside
                                                           : texts::kWhyEqual;
        report.Rows.push_back(Row(
            "first-tx", texts::kRowFirstTx, tx.FirstTx, assignedFirst,
            equal && unitInside && assignedInside ? CheckVerdict::Pass : CheckVerdict::Fail, why));
    }

    const int unitWindow = tx.WindowLength;
    CheckVerdict windowVerdict = CheckVerdict::Pass;
    const char* windowWhy = texts::kWhyEqual;
    // A unit window longer than the assigned one fails and a shorter one warns; e.g. unit 60 s
    // against assigned 90 s gives a warning.
    if (unitWindow > a.WindowSeconds) {
        windowVerdict = CheckVerdict::Fail;
        windowWhy = texts::kWhyWindowLonger;
    } else if (unitWindow < a.WindowSeconds) {
        windowVerdict = CheckVerdict::Warning;
        windowWhy = texts::kWhyWindowShorter;
    }
    report.Rows.push_back(Row("window", texts::kRowWindow, Format(texts::kValueSeconds, unitWindow),
                              Format(texts::kValueSeconds, a.WindowSeconds), windowVerdict,
                              windowWhy));

    // The message must fit the slot it is assigned and the window the unit
    // keeps: the shorter of the two.
    const int window = std::min(unitWindow, a.WindowSeconds);
    const bool errorKnown = report.ClockOffset.has_value();
    // The clock error is the offset's size, capped at one day; an offset of −40 s gives 40. With
    // no clock reading it is 0, and the row says the error is not known.
    const int error =
        errorKnown
            ? static_cast<int>(std::min<std::int64_t>(
                  *report.ClockOffset < 0 ? -*report.ClockOffset : *report.ClockOffset, kDay))
            : 0;
    // With timed transmission off, report.Fit keeps a default MessageFit rather than a computed
    // one.
    report.Fit = timedOn ? TimedMessageFit(unit, window, error, errorKnown) : MessageFit{};
    const MessageFit& fit = report.Fit;
    if (!fit.Applies) {
        report.Rows.push_back(Row("message-fit", texts::kRowMessageFit, texts::kValueNone,
                                  Format(texts::kValueFitWindow, window), CheckVerdict::Info,
                                  texts::kWhyNoTimedMessage));
        return;
    }
    // A negative LargestBuffer is shown as none.
    const std::string largest = fit.LargestBuffer < 0
                                    ? std::string(texts::kValueNone)
                                    : Format(texts::kWhyBufferBytes, fit.LargestBuffer);
    // When the message does not fit, the shortfall is shown as a positive number of seconds.
    std::string why = fit.Fits() ? Format(texts::kWhyFits, fit.Margin, largest.c_str())
                                 : Format(texts::kWhyDoesNotFit, -fit.Margin, largest.c_str());
    if (!errorKnown) {
        why += texts::kWhyClockErrorNotKnown;
    }
    const std::string errorText = errorKnown ? Format(texts::kValueClockError, error)
                                             : std::string(texts::kValueClockErrorUnknown);
    report.Rows.push_back(
        Row("message-fit", texts::kRowMessageFit,
            Format(texts::kValueFitUnit, fit.Seconds, fit.BufferBytes, errorText.c_str()),
            Format(texts::kValueFitWindow, window),
            fit.Fits() ? CheckVerdict::Pass : CheckVerdict::Fail, why));
}

// The random channel counts as on only when it is enabled with a channel above 0. Both sides off
// passes and one side only fails; both on compares the channel and then the rate.
void RandomRows(const XmtrConfig& unit, const PlatformAssignment& a, AssignmentReport& report) {
    const auto& rx = unit.RandomTx;
    const bool unitOn = unit.RandomEnabled && rx.Channel > 0;
    const int unitBps = RandomRate(rx.BitRate);
    if (!unitOn && !a.HasRandom()) {
        report.Rows.push_back(Row("random-channel", texts::kRowRandomChannel, texts::kValueOff,
                                  texts::kValueOff, CheckVerdict::Pass, texts::kWhyBothOff));
        return;
    }
    if (!unitOn || !a.HasRandom()) {
        report.Rows.push_back(
            Row("random-channel", texts::kRowRandomChannel,
                unitOn ? UnitChannelText(rx.Channel, unitBps) : std::string(texts::kValueOff),
                a.HasRandom() ? std::to_string(a.RandomChannel) : std::string(texts::kValueOff),
                CheckVerdict::Fail, unitOn ? texts::kWhyRandomNotAssigned : texts::kWhyRandomOff));
        return;
    }
    report.Rows.push_back(CompareChannel("random-channel", texts::kRowRandomChannel, rx.Channel,
                                         unitBps, a.RandomChannel, a.BitRate, a.Numbering));
    report.Rows.push_back(
        CompareRate("random-bit-rate", texts::kRowRandomBitRate, unitBps, a.BitRate));
}

// Always adds three Info rows, pairing the unit's and the assignment's next windows by position
// and showing none where a side has fewer. The unit's side is listed only when its timed
// transmission is on and both its slot fields were read.
void NextWindowRows(const XmtrConfig& unit, const PlatformAssignment& a, bool timedOn,
                    const UnitSlot& slot, std::int64_t now, const LocalOffsetFunction& local,
                    AssignmentReport& report) {
    const auto unitStarts =
        timedOn && slot.IntervalRead && slot.FirstRead
            ? NextWindowStarts(slot.First, slot.Interval, unit.TimedTx.WindowLength, now)
            : std::vector<std::int64_t>{};
    const auto assignedStarts =
        NextWindowStarts(a.FirstTxSecond, a.IntervalSeconds, a.WindowSeconds, now);
    for (int i = 0; i < kNextWindows; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const std::string u = at < unitStarts.size()
                                  ? WindowText(unitStarts[at], unit.TimedTx.WindowLength, local)
                                  : std::string(texts::kValueNone);
        const std::string s = at < assignedStarts.size()
                                  ? WindowText(assignedStarts[at], a.WindowSeconds, local)
                                  : std::string(texts::kValueNone);
        report.Rows.push_back(Row(("next-window-" + std::to_string(i + 1)).c_str(),
                                  Format(texts::kRowNextWindow, i + 1), u, s, CheckVerdict::Info,
                                  unitStarts.empty() && assignedStarts.empty()
                                      ? texts::kWhyNoSlot
                                      : texts::kWhyNextWindow));
    }
}

} // namespace

// Fail, and any value outside the four named verdicts, give the fail word.
std::string_view VerdictWord(CheckVerdict verdict) {
    switch (verdict) {
    case CheckVerdict::Pass:
        return texts::kVerdictPass;
    case CheckVerdict::Info:
        return texts::kVerdictInfo;
    case CheckVerdict::Warning:
        return texts::kVerdictWarning;
    case CheckVerdict::Fail:
        break;
    }
    return texts::kVerdictFail;
}

// Offset of the computer's local time from UTC at that moment, in seconds east, from localtime_r
// and tm_gmtoff; 0 if the conversion fails.
int ComputerLocalOffset(std::int64_t utc) {
    const std::time_t t = static_cast<std::time_t>(utc);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) {
        return 0;
    }
    return static_cast<int>(local.tm_gmtoff);
}

// Odd n gives 2n − 1 and even n gives 2n: 3 → 5, 4 → 8.
int Channel1200In300Numbering(int unitChannel) {
    return unitChannel % 2 != 0 ? 2 * unitChannel - 1 : 2 * unitChannel;
}

// The inverse: a 300 bps number ≡ 1 mod 4 gives (c + 1) / 2, and one ≡ 0 mod 4 gives c / 2. Other
// numbers, and results outside 1 to 133, return false with unitChannel unchanged. E.g. 5 → 3, 8 →
// 4, 6 → none.
bool Channel1200FromRate300(int channel300, int& unitChannel) {
    int a = 0;
    if (channel300 % 4 == 1) {
        a = (channel300 + 1) / 2;
    } else if (channel300 % 4 == 0) {
        a = channel300 / 2;
    } else {
        return false;
    }
    if (a < 1 || a > kMaxUnitChannel1200) {
        return false;
    }
    unitChannel = a;
    return true;
}

// Applies only when the unit has a timed channel. Margin = window − message seconds − clock error,
// e.g. 60 − 45 − 5 = 10; a negative margin means the message does not fit. The largest buffer is
// then searched for against the same window and error.
MessageFit TimedMessageFit(const XmtrConfig& cfg, int windowSeconds, int clockError,
                           bool clockErrorKnown) {
    MessageFit fit;
    fit.Applies = cfg.TimedTx.Channel > 0;
    fit.WindowSeconds = windowSeconds;
    fit.ClockError = clockError;
    fit.ClockErrorKnown = clockErrorKnown;
    if (!fit.Applies) {
        return fit;
    }
    const MessageFigures figures = TimedMessageFigures(cfg);
    fit.BufferBytes = figures.BufferLength;
    fit.Seconds = figures.Seconds;
    fit.Margin = windowSeconds - fit.Seconds - clockError;
    // The duration grows with the buffer, never shrinks: the largest buffer
    // that fits is found by halving.
    auto fits = [&](int bytes) {
        int length = bytes;
        // The 1e-9 lets a duration equal to the window count as fitting despite rounding.
        return CalcTimedMsgLength(cfg, length) + clockError <= windowSeconds + 1e-9;
    };
    // If even an empty buffer does not fit, LargestBuffer is left as it was.
    if (!fits(0)) {
        return fit;
    }
    int low = 0, high = kBufferSearchLimit;
    // When the search limit itself fits, the limit is reported.
    if (fits(high)) {
        fit.LargestBuffer = high;
        return fit;
    }
    // Keeps fits(low) true and fits(high) false, so low ends as the largest fitting size.
    while (high - low > 1) {
        const int mid = low + (high - low) / 2;
        (fits(mid) ? low : high) = mid;
    }
    fit.LargestBuffer = low;
    return fit;
}

// Builds the GOES report in order: id, mode, the optional clock, then the timed rows, or a single
// row when nothing timed is assigned. The random rows follow, then the next windows when a current
// time is given. The overall verdict comes last.
AssignmentReport CheckAssignment(const XmtrConfig& unit, const PlatformAssignment& a,
                                 const AssignmentCheckOptions& options) {
    AssignmentReport report;

    // Platform id, case-blind.
    const std::string& unitId = unit.PlatformIdGoes;
    // An empty unit id fails. Ids that match ignoring case pass, with a note when only the case
    // differs.
    if (unitId.empty()) {
        report.Rows.push_back(Row("platform-id", texts::kRowPlatformId, "", a.PlatformId,
                                  CheckVerdict::Fail, texts::kWhyNoUnitId));
    } else {
        const bool same = SameText(unitId, a.PlatformId);
        report.Rows.push_back(Row("platform-id", texts::kRowPlatformId, unitId, a.PlatformId,
                                  same ? CheckVerdict::Pass : CheckVerdict::Fail,
                                  !same                    ? texts::kWhyDiffers
                                  : unitId == a.PlatformId ? texts::kWhyEqual
                                                           : texts::kWhyIdCase));
    }
    // A mode mismatch adds a failing row, but the checks go on.
    if (unit.DerivedTxMode() != kTxModeGoes) {
        report.Rows.push_back(Row("mode", texts::kRowMode, texts::kValueArgosMode,
                                  texts::kValueGoesMode, CheckVerdict::Fail, texts::kWhyArgosMode));
    }

    // The clock first: its error is part of the message's fit.
    if (options.Clock) {
        ClockRow(*options.Clock, report);
    }
    // Index of the clock row, the last one pushed; unused when there is no clock.
    const auto clockRow = report.Rows.size() - (options.Clock ? 1 : 0);

    const bool timedOn = unit.TimedEnabled && unit.TimedTx.Channel > 0;
    UnitSlot slot;
    slot.IntervalRead = ClockSeconds(unit.TimedTx.Interval, slot.Interval);
    // A first transmission a day or more after midnight counts as unreadable.
    slot.FirstRead = ClockSeconds(unit.TimedTx.FirstTx, slot.First) && slot.First < kDay;
    if (a.HasTimed()) {
        TimedRows(unit, a, timedOn, slot, report);
    } else {
        // With no timed assignment, a unit sending timed transmissions fails and one not sending
        // them is Info.
        report.Rows.push_back(
            Row("timed", texts::kRowTimed,
                timedOn ? UnitChannelText(unit.TimedTx.Channel, TimedRate(unit.TimedTx.BitRate))
                        : std::string(texts::kValueOff),
                texts::kValueNone, timedOn ? CheckVerdict::Fail : CheckVerdict::Info,
                timedOn ? texts::kWhyRandomOnlyButTimed : texts::kWhyRandomOnlySkipped));
    }
    RandomRows(unit, a, report);

    // The clock is shown after the settings whose fit it bears on.
    if (options.Clock) {
        // Rotates the clock row to the end and keeps the other rows in order: e.g. [id, clock,
        // timed…, random] becomes [id, timed…, random, clock].
        std::rotate(report.Rows.begin() + static_cast<std::ptrdiff_t>(clockRow),
                    report.Rows.begin() + static_cast<std::ptrdiff_t>(clockRow) + 1,
                    report.Rows.end());
    }
    if (options.NowUtc && a.HasTimed()) {
        // Without a given offset function, the computer's own local offset is used.
        const LocalOffsetFunction local =
            options.LocalOffset ? options.LocalOffset : LocalOffsetFunction(ComputerLocalOffset);
        NextWindowRows(unit, a, timedOn, slot, *options.NowUtc, local, report);
    }

    // Any Fail makes the whole report Fail; otherwise any Warning makes it Warning; Info never
    // changes it.
    report.Overall = CheckVerdict::Pass;
    for (const auto& row : report.Rows) {
        if (row.Verdict == CheckVerdict::Fail) {
            report.Overall = CheckVerdict::Fail;
        } else if (row.Verdict == CheckVerdict::Warning && report.Overall == CheckVerdict::Pass) {
            report.Overall = CheckVerdict::Warning;
        }
    }
    return report;
}

// Argos check: a unit in GOES mode fails, the Argos id must be non-empty and match ignoring case,
// and the repetition interval must equal the assigned one. Overall is Fail if any row fails, else
// Pass.
AssignmentReport CheckArgosAssignment(const XmtrConfig& unit, const ArgosAssignment& a) {
    AssignmentReport report;
    if (unit.DerivedTxMode() == kTxModeGoes) {
        report.Rows.push_back(Row("mode", texts::kRowMode, texts::kValueGoesMode,
                                  texts::kValueArgosMode, CheckVerdict::Fail, texts::kWhyGoesMode));
    }
    const std::string& unitId = unit.PlatformIdArgos;
    const bool same = !unitId.empty() && SameText(unitId, a.PlatformId);
    report.Rows.push_back(Row("platform-id", texts::kRowArgosId, unitId, a.PlatformId,
                              same ? CheckVerdict::Pass : CheckVerdict::Fail,
                              unitId.empty() ? texts::kWhyNoUnitId
                              : !same        ? texts::kWhyDiffers
                                             : texts::kWhyEqual));
    const int interval = unit.RandomTx.ArgosInterval;
    const bool equal = interval == a.RepetitionInterval;
    report.Rows.push_back(Row("repetition", texts::kRowRepetition, std::to_string(interval),
                              std::to_string(a.RepetitionInterval),
                              equal ? CheckVerdict::Pass : CheckVerdict::Fail,
                              equal ? texts::kWhyEqual : texts::kWhyDiffers));
    report.Overall =
        std::any_of(report.Rows.begin(), report.Rows.end(),
                    [](const AssignmentCheckRow& row) { return row.Verdict == CheckVerdict::Fail; })
            ? CheckVerdict::Fail
            : CheckVerdict::Pass;
    return report;
}

// One formatted line for each failing row, in report order.
std::vector<std::string> FailingCheckLines(const AssignmentReport& report) {
    std::vector<std::string> out;
    for (const auto& row : report.Rows) {
        if (row.Verdict == CheckVerdict::Fail) {
            out.push_back(Format(texts::kFailingLine, row.Setting.c_str(), row.Unit.c_str(),
                                 row.Assignment.c_str(), row.Why.c_str()));
        }
    }
    return out;
}

// Pads the first four columns to their widest cell, header included, leaves the last column
// unpadded, and joins the cells with " | ". A blank line and a summary follow, e.g. "Overall: … (2
// checks fail, 1 warning)".
std::vector<std::string> AssignmentReportLines(const AssignmentReport& report) {
    std::vector<std::vector<std::string>> cells = {
        {"Setting", "Unit", "Assignment", "Verdict", "Why"}};
    int failing = 0, warnings = 0;
    for (const AssignmentCheckRow& row : report.Rows) {
        cells.push_back({row.Setting, row.Unit, row.Assignment,
                         std::string(VerdictWord(row.Verdict)), row.Why});
        failing += row.Verdict == CheckVerdict::Fail ? 1 : 0;
        warnings += row.Verdict == CheckVerdict::Warning ? 1 : 0;
    }
    std::size_t width[4] = {0, 0, 0, 0};
    for (const auto& r : cells) {
        for (std::size_t c = 0; c < 4; ++c) {
            width[c] = std::max(width[c], r[c].size());
        }
    }
    std::vector<std::string> lines;
    for (const auto& r : cells) {
        std::string line;
        for (std::size_t c = 0; c < 4; ++c) {
            line += r[c] + std::string(width[c] - r[c].size(), ' ') + " | ";
        }
        lines.push_back(line + r[4]);
    }
    std::string overall = "Overall: " + std::string(VerdictWord(report.Overall));
    std::vector<std::string> counts;
    if (failing > 0) {
        counts.push_back(std::to_string(failing) +
                         (failing == 1 ? " check fails" : " checks fail"));
    }
    if (warnings > 0) {
        counts.push_back(std::to_string(warnings) + (warnings == 1 ? " warning" : " warnings"));
    }
    if (!counts.empty()) {
        overall += " (" + counts.front() + (counts.size() > 1 ? ", " + counts[1] : "") + ")";
    }
    lines.push_back("");
    lines.push_back(overall);
    return lines;
}

} // namespace tavin
