#pragma once
// Will this unit transmit where and when its platform was assigned? Each
// check compares one setting of the unit's configuration with the platform's
// assignment (files/PlatformAssignment.h) and gives a row: the setting, the
// unit's value, the assignment's, a verdict and why. The window, the send's
// confirmation and tavin-cli all show these rows; nothing here talks to the
// unit or reads a clock of its own: the caller passes what it read and when.

#include "files/PlatformAssignment.h"
#include "protocol/XmtrConfig.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavin {

// In order of weight: Info rows inform and never change the overall verdict.
enum class CheckVerdict { Pass, Info, Warning, Fail };

std::string_view VerdictWord(CheckVerdict verdict); // "Pass", "Info", "Warning", "Fail"

struct AssignmentCheckRow {
    // A stable name for programs reading the rows ("platform-id",
    // "timed-channel", "timed-bit-rate", "interval", "first-tx", "window",
    // "message-fit", "random-channel", "random-bit-rate", "timed", "mode",
    // "clock", "next-window-1" to "next-window-3"; for ARGOS, "repetition").
    std::string Key;
    std::string Setting; // what the user reads in the first column
    std::string Unit;
    std::string Assignment;
    CheckVerdict Verdict = CheckVerdict::Info;
    std::string Why;
};

// Whether the computer's own clock is known to keep UTC.
enum class ComputerClockSync { NotKnown, Synchronised, NotSynchronised };

// The unit's clock as read ("TIM?" and "DAT?"; the unit keeps UTC), and the
// computer's UTC at the moment the time's answer arrived. Read the date
// first: the time then fixes the moment, and a midnight between the two
// answers cannot shift the reading by a day unseen.
struct UnitClockReading {
    bool NotSet = false;          // either answer was "Not Set"
    std::string Time;             // "hh:mm:ss"
    std::string Date;             // "MM/DD/YYYY"
    std::int64_t ComputerUtc = 0; // seconds since 1970-01-01 00:00 UTC
    ComputerClockSync Sync = ComputerClockSync::NotKnown;
};

// Seconds east of UTC of the computer's local time at a moment (UTC).
using LocalOffsetFunction = std::function<int(std::int64_t utc)>;
int ComputerLocalOffset(std::int64_t utc);

struct AssignmentCheckOptions {
    std::optional<UnitClockReading> Clock; // no clock row without it
    std::optional<std::int64_t> NowUtc;    // no "next window" rows without it
    LocalOffsetFunction LocalOffset;       // empty: ComputerLocalOffset
};

// The timed message against the window it must fit in.
struct MessageFit {
    bool Applies = false; // the unit sends a self-timed message
    double Seconds = 0;   // the message's duration at the unit's bit rate
    int BufferBytes = 0;  // the data buffer it is made from
    int ClockError = 0;   // seconds allowed for the unit's clock error
    bool ClockErrorKnown = false;
    int WindowSeconds = 0;  // the window it must fit in
    double Margin = 0;      // window - duration - clock error; negative: overruns
    int LargestBuffer = -1; // bytes of the largest buffer that still fits; -1: none
    bool Fits() const { return Margin >= -1e-9; }
};

// The fit of cfg's timed message in windowSeconds, less clockError seconds.
MessageFit TimedMessageFit(const XmtrConfig& cfg, int windowSeconds, int clockError,
                           bool clockErrorKnown);

struct AssignmentReport {
    std::vector<AssignmentCheckRow> Rows;
    CheckVerdict Overall = CheckVerdict::Pass; // Fail, else Warning, else Pass
    MessageFit Fit;                            // the figures of the "message-fit" row
    std::optional<std::int64_t> ClockOffset;   // the unit's clock less the computer's, seconds

    bool Passed() const { return Overall != CheckVerdict::Fail; }
};

// Every check of unit against assignment. The unit's timed transmissions are
// on when TimedEnabled is set and its channel is above 0; likewise random.
AssignmentReport CheckAssignment(const XmtrConfig& unit, const PlatformAssignment& assignment,
                                 const AssignmentCheckOptions& options = {});

// In the ARGOS and ARGOS & SCD modes there is no table to import: the user
// enters the platform's ARGOS id and repetition interval (in the unit's own
// count, as its random interval field shows it) and the unit is checked
// against those two alone.
struct ArgosAssignment {
    std::string PlatformId;
    int RepetitionInterval = 0;
};
// Rows "mode" (only for a unit in GOES mode), "platform-id" and "repetition".
AssignmentReport CheckArgosAssignment(const XmtrConfig& unit, const ArgosAssignment& assignment);

// One line for each failing row ("Self-timed channel: the unit 95, the
// assignment 96 - the unit differs from the assignment"), in row order: what
// a confirmation adds before the unit is changed.
std::vector<std::string> FailingCheckLines(const AssignmentReport& report);

// The unit numbers its 1200 bps channels 1 to 133; the 300 bps numbering
// gives unit channel A as 2A - 1 when A is odd and 2A when it is even.
int Channel1200In300Numbering(int unitChannel);
// Back from the 300 bps numbering; false for a number the rule never gives.
bool Channel1200FromRate300(int channel300, int& unitChannel);

// The report as a table, a header line first, columns joined by " | ", then
// the overall verdict: the command-line tool prints it, a visit record keeps it.
std::vector<std::string> AssignmentReportLines(const AssignmentReport& report);

} // namespace tavin
