/*
 * Finds the --id platform's line in the operator's table and prints its summary. It then writes
 * the line as a record to -o FILE and, with --keep, keeps it under the station's id in the station
 * history. The -o file is written first. If that write fails, the command returns kExitFile and
 * nothing is kept.
 */
#include "AssignmentImportCommand.h"

#include "cli/AssignmentSteps.h"
#include "cli/CliExit.h"
#include "cli/CliPort.h"

namespace tavin {

Parsed<AssignmentImportOptions> ParseAssignmentImportOptions(const CliArgs& args) {
    AssignmentImportOptions o;
    o.table = args.Value("table").value_or(std::string());
    o.id = args.Value("id").value_or(std::string());
    o.output = args.Value("output").value_or(std::string());
    o.keep = args.Has("keep");
    if (o.table.empty()) {
        return OptionError{"assignment import needs --table FILE"};
    }
    if (o.id.empty()) {
        return OptionError{"assignment import needs --id ID"};
    }
    if (o.output.empty() && !o.keep) {
        return OptionError{"assignment import needs -o FILE or --keep"};
    }
    // --keep writes into the station history, which --no-history forbids.
    if (o.keep && args.Has("no-history")) {
        return OptionError{"assignment import takes --keep or --no-history, not both"};
    }
    if (const auto error = ReadLineOption(args, o.line)) {
        return OptionError{*error};
    }
    return o;
}

int RunAssignmentImportCommand(const CliArgs& args) {
    const Parsed<AssignmentImportOptions> parsed = ParseAssignmentImportOptions(args);
    const CliWriter& w = args.Writer();
    if (!parsed.Ok()) {
        return w.BadInput(parsed.error);
    }
    const AssignmentImportOptions& o = parsed.options;
    // The preferences file is checked only for --keep, the one path that writes to the station
    // history.
    if (o.keep) {
        if (const int code = CheckPreferencesFile(args); code != kExitOk) {
            return code;
        }
    }
    std::string text;
    if (const int code = ReadPlatformTable(w, o.table, text); code != kExitOk) {
        return code;
    }
    PlatformAssignment a;
    if (const int code = FindTableAssignment(w, o.table, text, o.id, o.line, a); code != kExitOk) {
        return code;
    }
    // The summary is printed before any write, so it shows even when a write fails.
    w.OutLine(a.Source + ": " + AssignmentSummary(a));
    if (!o.output.empty()) {
        const AssignmentFileResult saved = SaveAssignmentFile(o.output, a);
        if (!saved.Ok) {
            w.Note(saved.Error);
            return kExitFile;
        }
        w.OutLine("Assignment written to " + o.output);
    }
    if (o.keep) {
        // Kept under the id as the table gives it, which is how the unit
        // reports it.
        const AssignmentFileResult kept =
            SaveStationAssignment(HistoryRootOf(args), a.PlatformId, a);
        if (!kept.Ok) {
            w.Note(kept.Error);
            return kExitFile;
        }
        w.OutLine("Assignment kept for station " + a.PlatformId + " in " + kept.Path);
    }
    return kExitOk;
}

} // namespace tavin
