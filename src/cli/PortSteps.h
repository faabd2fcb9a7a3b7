#pragma once
// The steps several commands that talk to a transmitter take alike: the
// whole configuration retrieved, the unit asked who it is, a configuration
// kept in the station history, a state command run to its outcome.

#include "CliArgs.h"
#include "CliPort.h"
#include "files/StationHistory.h"
#include "protocol/StatusReplies.h"
#include "workflows/StateCommands.h"

#include <QString>

#include <string>

namespace tavin {

// A configuration file the command will read, tried before the port is
// touched: kExitOk, or the message has been printed and the exit code is
// returned.
int CheckConfigFile(const CliWriter& writer, const std::string& file, bool asTemplate);

// The link was declared dead: says so and gives the exit code.
int TimedOutExit(const CliWriter& writer);

// The whole configuration into the port's model. kExitOk, or why not.
int RetrieveAll(CliPort& p);

// Whether this run keeps versions in the station history (the preferences'
// KeepHistory, and no --no-history).
bool KeepsHistory(const CliArgs& args);

// What the unit holds after a send of `sent` that did not read it first:
// what the send left alone (a switched-off transmission's setup, advanced
// settings the file never gave) is asked of the unit and laid over `sent`,
// so that the version kept in the history is what the unit holds. False
// when the unit did not answer; `sent` is then left as it was.
bool ReadWhatTheSendLeftAlone(CliPort& p, XmtrConfig& sent);

// What the unit says of itself: the status report and, when asked, the
// platform id it answers with for its mode ("NID?" or "AID?").
struct UnitReport {
    TAVINStatusView status;
    std::string platformId;
    bool answered = false; // the link went idle before a time-out
};
UnitReport AskUnit(CliPort& p, bool askId);
// The same, for a command that shows the status just after the port opened:
// the report the unit gave when it was identified a moment before serves,
// when it was whole (firmware and serial number), and only the platform id
// is asked for; otherwise the unit is asked again.
UnitReport AskUnitOnceIdentified(CliPort& p);

// Keeps cfg in the station history, unless --no-history or the preferences
// say not to. Keeping it never changes the outcome of the command: a
// failure is reported and the command goes on.
void KeepInHistory(CliPort& p, const CliArgs& args, HistoryKind kind, XmtrConfig cfg);

// Enable, enable logger, disable: the box shows the outcome and would close
// after a delay; the tool takes the outcome at once and prints it.
int RunStateAction(CliPort& p, void (StateCommands::*click)());

// The exit code of a state command's outcome, the same whichever command
// ran it: the transmitter refused it ("ERR" or "INV") 1; not started, not
// answered or cut short 2.
int ExitCodeOf(CommandOutcome outcome);

// Waits for a state command that has no box and prints its outcome, with
// json as {"ok": ..., "result": ...} on standard output. printOnStdout: a
// refusal is printed there too.
int AwaitResult(CliPort& p, bool printOnStdout, bool json);

// The text without the spaces around it.
std::string Trimmed(const std::string& text);

// A text the transmitter or a box gave, as a JSON string: single bytes, so
// that a byte of 0x80 or more stays the character it stands for, and a box's
// line breaks as "\n".
QString JsonText(const std::string& text);

} // namespace tavin
