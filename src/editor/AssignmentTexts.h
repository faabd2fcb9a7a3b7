/*
 * The fixed words of the assignment check, kept byte for byte: verdict words, the settings' names,
 * the value texts and the reasons. The % fields are printf-style. Each %d takes an int, %.3f a
 * double, %s text, and %+lld a long long. A row is built from one setting name, two value texts
 * and a verdict. Its reason may then have suffix texts appended: those that begin with a space or
 * "; ".
 */
#pragma once
// The assignment check's words: the settings' names, the verdicts and the
// reasons, byte for byte. The "%" fields are filled by the check.

namespace tavin::texts {

// Verdicts
inline constexpr char kVerdictPass[] = "Pass";
inline constexpr char kVerdictInfo[] = "Info";
inline constexpr char kVerdictWarning[] = "Warning";
inline constexpr char kVerdictFail[] = "Fail";

// Settings, the first column
inline constexpr char kRowPlatformId[] = "Platform ID";
inline constexpr char kRowMode[] = "Transmission mode";
inline constexpr char kRowTimed[] = "Self-timed transmission";
inline constexpr char kRowTimedChannel[] = "Self-timed channel";
inline constexpr char kRowTimedBitRate[] = "Self-timed bit rate";
inline constexpr char kRowInterval[] = "Interval";
inline constexpr char kRowFirstTx[] = "First transmission";
inline constexpr char kRowWindow[] = "Window";
inline constexpr char kRowMessageFit[] = "Message fits";
inline constexpr char kRowRandomChannel[] = "Random channel";
inline constexpr char kRowRandomBitRate[] = "Random bit rate";
inline constexpr char kRowClock[] = "Clock";
// The %d is the row's number, so these rows read "Next window 1" and onward, matching the keys
// "next-window-1" to "next-window-3".
inline constexpr char kRowNextWindow[] = "Next window %d";
inline constexpr char kRowArgosId[] = "ARGOS ID";
inline constexpr char kRowRepetition[] = "Repetition interval";

// Values
inline constexpr char kValueOff[] = "off";
inline constexpr char kValueNone[] = "none";
inline constexpr char kValueBitRate[] = "%d bps";
inline constexpr char kValueSeconds[] = "%d s";
// The first %d is the unit's channel and the second is its 300 bps number. By the header's rule,
// unit channel 48 (even) gives 96, and 47 (odd) gives 93.
inline constexpr char kValueChannel1200[] = "%d (%d in the 300 bps numbering)";
// Used when the assignment's number is read in the 300 bps numbering. The second %d is the unit
// channel it maps back to, for example 96 back to 48.
inline constexpr char kValueChannel300Listed[] = "%d in the 300 bps numbering (%d in the unit's)";
// The %s receives kValueClockError filled with the seconds, or kValueClockErrorUnknown.
inline constexpr char kValueFitUnit[] = "%.3f s (%d bytes) + clock error %s";
inline constexpr char kValueFitWindow[] = "window %d s";
inline constexpr char kValueClockError[] = "%d s";
inline constexpr char kValueClockErrorUnknown[] = "not known";
inline constexpr char kValueClockUnit[] = "%s %s UTC";
inline constexpr char kValueClockComputer[] = "computer: %s %s UTC";
inline constexpr char kValueNotSet[] = "Not Set";
inline constexpr char kValueWindowTimes[] = "%s %s-%s UTC, %s %s-%s local";
inline constexpr char kValueArgosMode[] = "ARGOS";
inline constexpr char kValueGoesMode[] = "GOES";

// Reasons, the last column
inline constexpr char kWhyEqual[] = "equal";
inline constexpr char kWhyDiffers[] = "the unit differs from the assignment";
inline constexpr char kWhyIdCase[] = "equal but for the case of the letters";
inline constexpr char kWhyNoUnitId[] = "the unit has no platform id";
inline constexpr char kWhyArgosMode[] =
    "the unit is in an ARGOS mode: the GOES assignment does not apply to it";
inline constexpr char kWhyGoesMode[] =
    "the unit is in GOES mode: the ARGOS assignment does not apply to it";
inline constexpr char kWhyRandomOnlySkipped[] =
    "the platform is assigned random transmissions only: the self-timed checks are skipped";
inline constexpr char kWhyRandomOnlyButTimed[] =
    "the platform is assigned random transmissions only, but the unit transmits self-timed";
inline constexpr char kWhyTimedOff[] =
    "the unit's self-timed transmissions are off, but the platform is assigned a slot";
inline constexpr char kWhyNumberingUnit[] =
    "compared in the unit's numbering (1200 bps channels 1-133)";
inline constexpr char kWhyNumberingUnitAssumed[] =
    "the unit's numbering (1200 bps channels 1-133) is assumed for the assignment";
inline constexpr char kWhyNumbering300Assumed[] =
    "above 133, so the assignment's channel is taken in the 300 bps numbering and compared in "
    "the unit's";
inline constexpr char kWhyNumbering300[] =
    "the assignment gives the 300 bps numbering; compared in the unit's";
// The first %d is the assignment's number and the second the unit channel it would be, for example
// "96 there is 48 in the unit's".
inline constexpr char kWhyOnlyIn300[] =
    "equal only if the assignment gives the 300 bps numbering (%d there is %d in the unit's): "
    "confirm which numbering the table uses";
// Under the rule only numbers of the form 4k+1 (from odd A) and 4k (from even A) occur. So a
// number such as 95 or 94 gets this reason.
inline constexpr char kWhyNot1200Channel[] =
    "%d is not a 1200 bps channel in the 300 bps numbering (odd unit channels A are 2A-1, even "
    "ones 2A)";
inline constexpr char kWhyRatesDiffer[] = "the bit rates differ, so the numbers are compared as "
                                          "they are";
inline constexpr char kWhyUnreadable[] = "the unit's value cannot be read";
inline constexpr char kWhyFirstOutside[] =
    "the first transmission is not inside the interval (0 <= first < interval)";
inline constexpr char kWhyWindowLonger[] =
    "longer than assigned: the unit may transmit outside its slot";
inline constexpr char kWhyWindowShorter[] =
    "shorter than assigned: the unit uses less of its slot than it may";
// The trailing %s is text, not a number. The same holds in kWhyDoesNotFit.
inline constexpr char kWhyFits[] = "margin %.3f s; the largest buffer that still fits: %s";
inline constexpr char kWhyDoesNotFit[] =
    "the message overruns the window by %.3f s; the largest buffer that still fits: %s";
inline constexpr char kWhyBufferBytes[] = "%d bytes";
// Begins with a space so it can be appended to another reason.
inline constexpr char kWhyClockErrorNotKnown[] = " (the unit's clock error is not known)";
inline constexpr char kWhyNoTimedMessage[] = "the unit sends no self-timed message";
inline constexpr char kWhyBothOff[] = "both off";
inline constexpr char kWhyRandomNotAssigned[] =
    "the unit transmits random messages, but the platform is assigned none";
inline constexpr char kWhyRandomOff[] =
    "the platform is assigned random transmissions, but the unit's are off";
inline constexpr char kWhyClockNotSet[] = "the unit's clock is not set";
inline constexpr char kWhyClockUnreadable[] = "the unit's time or date cannot be read";
// The + flag always prints the sign, for example "+3" when the unit's clock is ahead and "-12"
// when it is behind. The offset is a 64-bit count, so it must be passed as a long long to match
// %lld.
inline constexpr char kWhyClockOffset[] = "offset %+lld s";
// Starts with "; " to follow the offset text.
inline constexpr char kWhyClockNotSynchronised[] =
    "; the computer's clock is not known to be synchronised, so this offset proves nothing";
// This suffix and kWhyClockFail are alternatives appended after the offset. Only one threshold
// wording can apply to a reading.
inline constexpr char kWhyClockWarning[] = " (more than 2 s)";
inline constexpr char kWhyClockFail[] = " (more than 30 s)";
inline constexpr char kWhyNextWindow[] = "when to expect the transmission";
inline constexpr char kWhyNoSlot[] = "no self-timed slot";

// One line per failing check, for a confirmation that lists them.
inline constexpr char kFailingLine[] = "%s: the unit %s, the assignment %s - %s";

} // namespace tavin::texts
