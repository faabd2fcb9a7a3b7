/*
 * Prints buffer size, message length and duration for the timed, random and ARGOS messages of a
 * configuration. The figures are computed once and shown either as hand-built one-line JSON or as
 * three text groups.
 */
#include "ConfigStatsCommand.h"

#include "cli/CliExit.h"
#include "cli/ConfigSession.h"
#include "editor/MessageStats.h"

namespace tavin {

namespace {

// Durations get three decimals in JSON: 1.5 becomes "1.500".
std::string Seconds(double s) {
    return Formatted("%.3f", s);
}

int Stats(const ConfigOptions& o, ConfigSession& s, const XmtrConfig& cfg, const CliWriter& w) {
    const MessageFigures timed = TimedMessageFigures(cfg);
    const MessageFigures random = RandomMessageFigures(cfg);
    const MessageFigures argos = ARGOSMessageFigures(cfg, s.Utility.ExtendedTables());
    if (o.json) {
        // Timed and random figures go under byte keys. ARGOS reuses the same fields under
        // BufferBits and MsgBits.
        const auto bytes = [](const MessageFigures& f) {
            return "{\"BufferLength\":" + std::to_string(f.BufferLength) +
                   ",\"MsgLength\":" + std::to_string(f.MsgLength) +
                   ",\"Duration\":" + Seconds(f.Seconds) + "}";
        };
        w.OutLine("{\"Timed\":" + bytes(timed) + ",\"Random\":" + bytes(random) +
                  ",\"Argos\":{\"BufferBits\":" + std::to_string(argos.BufferLength) +
                  ",\"MsgBits\":" + std::to_string(argos.MsgLength) +
                  ",\"Duration\":" + Seconds(argos.Seconds) + "}}");
        return kExitOk;
    }
    // Text output uses the figures' own formatted texts rather than the raw numbers.
    const auto group = [&](const char* name, const MessageFigures& f) {
        w.OutLine(name);
        w.OutLine("  Buffer Size: " + f.BufferText);
        w.OutLine("  Msg Length: " + f.MsgText);
        w.OutLine("  Duration: " + f.DurationText);
    };
    group("Timed", timed);
    group("Random", random);
    group("ARGOS", argos);
    return kExitOk;
}

} // namespace

int RunConfigStatsCommand(const CliArgs& args) {
    return WithConfigFile(args, Stats);
}

} // namespace tavin
