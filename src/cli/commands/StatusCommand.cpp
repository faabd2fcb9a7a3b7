/*
 * Asks the connected transmitter once for its identity and status, then prints eleven fields,
 * either as one JSON object or as aligned "Name: value" lines. RunStatusCommand hands Status to
 * WithPort, which supplies the open port. Status reads the unit, passes the status lines to the
 * visit log when one is active, takes the mode from the port's context, and writes everything
 * through the port's writer.
 */
#include "StatusCommand.h"

#include "cli/CliExit.h"
#include "cli/CliVisit.h"
#include "cli/PortSteps.h"
#include "protocol/ParseContext.h"

namespace tavin {

namespace {

int Status(CliPort& p, bool json) {
    const UnitReport unit = AskUnitOnceIdentified(p);
    // When the unit does not answer, the command ends with the timed-out exit code before anything
    // is printed.
    if (!unit.answered) {
        return TimedOutExit(p.Writer());
    }
    const TAVINStatusView& view = unit.status;
    if (CliVisit* visit = p.Visit()) {
        visit->Log().StatusRead(VisitStatusLines(view));
    }
    const int mode = p.Context().TxMode;
    // Any mode value other than the two ARGOS constants is shown as "GOES".
    const char* modeText = mode == kTxModeArgosScd ? "ARGOS & SCD"
                           : mode == kTxModeArgos  ? "ARGOS"
                                                   : "GOES";
    const std::pair<const char*, std::string> rows[] = {
        {"firmware", view.FirmwareVersion},
        {"serialNumber", view.SerialNumber},
        {"mode", modeText},
        {"platformId", unit.platformId},
        {"state", view.TransmitterState},
        {"timeToNextTx", view.TimeToNextTx},
        {"nextTimedTx", view.NextTimedTx},
        {"timedBufferSize", view.TimedBufferSize},
        {"nextRandomTx", view.NextRandomTx},
        {"randomBufferSize", view.RandomBufferSize},
        {"failsafe", view.Failsafe},
    };
    if (json) {
        QJsonObject doc;
        for (const auto& [key, value] : rows) {
            doc[key] = JsonText(Trimmed(value));
        }
        p.Writer().Json(doc);
        return kExitOk;
    }
    // Labels pair with rows by index, so a row added to rows needs its label at the same position
    // here.
    const char* names[] = {"Firmware:",
                           "Serial number:",
                           "Mode:",
                           "Platform ID:",
                           "State:",
                           "Time to next transmission:",
                           "Next timed transmission:",
                           "Timed buffer size:",
                           "Next random transmission:",
                           "Random buffer size:",
                           "Failsafe:"};
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        // "%-26s" pads each label to 26 characters, the length of "Time to next transmission:", so
        // all values start in one column.
        p.Writer().OutLine(Formatted("%-26s %s", names[i], Trimmed(rows[i].second).c_str()));
    }
    return kExitOk;
}

} // namespace

int RunStatusCommand(const CliArgs& args) {
    const bool json = args.Has("json");
    return WithPort(args, [json](CliPort& p) { return Status(p, json); });
}

} // namespace tavin
