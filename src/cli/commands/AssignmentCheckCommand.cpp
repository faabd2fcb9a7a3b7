/*
 * Checks a transmitter configuration against its platform assignment and prints the report. The
 * configuration comes from the unit at --port or from a configuration file.
 * RunAssignmentCheckCommand parses the options and checks the preferences file. Prepare then
 * settles what it can before any port is opened. CheckPort or CheckFile reads the configuration,
 * and Resolve fills in a still-missing assignment by the configuration's trimmed GOES id. Report
 * runs CheckAssignment on the result. One AssignmentSource is passed through all these steps, so a
 * table read in Prepare is searched again by Resolve without being read twice.
 */
#include "AssignmentCheckCommand.h"

#include "cli/AssignmentSteps.h"
#include "cli/CliExit.h"
#include "cli/CliPort.h"
#include "cli/ConfigSession.h"
#include "cli/PortSteps.h"
#include "protocol/CommandLine.h"
#include "protocol/Vocabulary.h"

#include <ctime>

namespace tavin {

namespace {

// The assignment, as far as it is settled before the unit is read: a record
// file, or a table line chosen by --id; else the table's text, to be looked
// up by the unit's id.
struct AssignmentSource {
    // Set as soon as the assignment is known; once set, Resolve returns at once.
    std::optional<PlatformAssignment> assignment;
    // The table text that Prepare read, kept for Resolve to search by the unit's id.
    std::string tableText;
};

// Reads the record or table before the unit is touched, so a bad file ends the command before the
// port opens. With --table and no --id, only the table text is kept.
int Prepare(const CliWriter& w, const AssignmentCheckCliOptions& o, AssignmentSource& s) {
    PlatformAssignment a;
    // The parser allows only one of --assignment and --table; with neither, nothing is read here
    // and Resolve looks in the station history.
    if (!o.assignment.empty()) {
        if (const int code = ReadAssignmentRecord(w, o.assignment, a); code != kExitOk) {
            return code;
        }
        s.assignment = a;
    } else if (!o.table.empty()) {
        if (const int code = ReadPlatformTable(w, o.table, s.tableText); code != kExitOk) {
            return code;
        }
        if (!o.id.empty()) {
            if (const int code = FindTableAssignment(w, o.table, s.tableText, o.id, o.line, a);
                code != kExitOk) {
                return code;
            }
            s.assignment = a;
        }
    }
    return kExitOk;
}

// The rest of the way, once the unit's (or the file's) GOES id is known: its
// line of the table, or the record kept with its station history.
int Resolve(const CliArgs& args, const AssignmentCheckCliOptions& o, const std::string& unitId,
            AssignmentSource& s) {
    if (s.assignment) {
        return kExitOk;
    }
    const CliWriter& w = args.Writer();
    // The message depends on whether a table was given, because only then does --id help.
    if (unitId.empty()) {
        return w.BadInput(o.table.empty()
                              ? "the unit has no GOES platform id to find its assignment by; "
                                "give --assignment FILE or --table FILE --id ID"
                              : "the unit has no GOES platform id to look for in " + o.table +
                                    "; give --id ID");
    }
    PlatformAssignment a;
    if (!o.table.empty()) {
        if (const int code = FindTableAssignment(w, o.table, s.tableText, unitId, o.line, a);
            code != kExitOk) {
            return code;
        }
    } else {
        // With no table, the record looked for is the one "assignment import --keep" keeps under
        // this station id.
        const std::string path = StationAssignmentPath(HistoryRootOf(args), unitId);
        bool missing = false;
        if (const int code = ReadAssignmentRecord(w, path, a, &missing); code != kExitOk) {
            // Only a missing record gets the hint on how to keep one; any other read failure
            // returns its own code.
            if (!missing) {
                return code;
            }
            return w.BadInput("no assignment is known for station " + unitId + " (there is no " +
                              path +
                              "): keep one with \"assignment import --keep\", or give --table "
                              "FILE or --assignment FILE");
        }
    }
    s.assignment = a;
    return kExitOk;
}

// The exit code follows the verdict in both text and JSON output: kExitCheckFailed when the report
// does not pass. The text heading adds the assignment's When in parentheses only when it is not
// empty.
int Report(const CliWriter& w, const AssignmentCheckCliOptions& o, const XmtrConfig& cfg,
           const PlatformAssignment& a, const AssignmentCheckOptions& check,
           const std::string& unitName) {
    const AssignmentReport report = CheckAssignment(cfg, a, check);
    if (o.json) {
        w.JsonIndented(AssignmentReportJson(report, a, unitName));
    } else {
        w.OutLine(unitName + " against the assignment of " + a.Source +
                  (a.When.empty() ? std::string() : " (" + a.When + ")"));
        w.OutLine("");
        for (const std::string& line : AssignmentReportLines(report)) {
            w.OutLine(line);
        }
    }
    return report.Passed() ? kExitOk : kExitCheckFailed;
}

// The unit's clock: the date first, then the time, whose answer fixes the
// moment the computer's UTC is taken at.
int ReadUnitClock(CliPort& p, UnitClockReading& clock) {
    clock.Sync = ComputerClockSyncState();
    TransmitterLink& link = p.Link();
    bool gotTime = false, gotDate = false;
    // Each answer line is matched by its prefix at position 0; substr(4) drops the four-character
    // "TIM=" or "DAT=".
    link.SetOperationHandler([&](const std::string& line) {
        if (line.rfind("TIM=", 0) == 0) {
            // The computer's UTC is taken when the time answer arrives, so both clocks are
            // compared at the same moment.
            clock.ComputerUtc = static_cast<std::int64_t>(std::time(nullptr));
            clock.Time = Trimmed(line.substr(4));
            gotTime = true;
        } else if (line.rfind("DAT=", 0) == 0) {
            clock.Date = Trimmed(line.substr(4));
            gotDate = true;
        }
    });
    link.QueueCommand(QueryCmd(mn::DAT));
    link.QueueCommand(QueryCmd(mn::TIM));
    // A refusal leaves its half empty: the clock row then says the clock
    // cannot be read, rather than the check going without it.
    const bool idle = p.RunUntil([&] { return (gotTime && gotDate) || (link.Idle()); }, 20000);
    // Cleared before returning, so later commands' lines do not reach this clock.
    link.ClearOperationHandler();
    if (!idle || p.TimedOut()) {
        return TimedOutExit(p.Writer());
    }
    // If the time never came, the computer's UTC is still stamped here, so the reading has a
    // moment.
    if (!gotTime) {
        clock.ComputerUtc = static_cast<std::int64_t>(std::time(nullptr));
    }
    // Either half reading "Not Set" marks the whole clock as not set.
    clock.NotSet = clock.Time == "Not Set" || clock.Date == "Not Set";
    return kExitOk;
}

// The order matters: RetrieveAll fills p.Config(), the clock is read next, and only then is the
// assignment resolved by the retrieved GOES id.
int CheckPort(CliPort& p, const CliArgs& args, const AssignmentCheckCliOptions& o,
              AssignmentSource& s) {
    if (const int code = RetrieveAll(p); code != kExitOk) {
        return code;
    }
    UnitClockReading clock;
    if (const int code = ReadUnitClock(p, clock); code != kExitOk) {
        return code;
    }
    if (const int code = Resolve(args, o, Trimmed(p.Config().PlatformIdGoes), s); code != kExitOk) {
        return code;
    }
    AssignmentCheckOptions check;
    check.Clock = clock;
    // NowUtc is taken after everything is read; it is separate from the computer time stamped with
    // the clock reading.
    check.NowUtc = static_cast<std::int64_t>(std::time(nullptr));
    // The unit is named by its port in the report, as in "port 3".
    return Report(p.Writer(), o, p.Config(), *s.assignment, check, "port " + o.port);
}

int CheckFile(const CliArgs& args, const AssignmentCheckCliOptions& o, AssignmentSource& s) {
    const CliWriter& w = args.Writer();
    ConfigOptions co;
    co.file = o.file;
    co.ini = args.Ini();
    co.iniGiven = args.IniGiven();
    // Whether the file is read as a template is judged by its path alone.
    co.asTemplate = IsTemplatePath(o.file);
    ConfigSession session;
    // OpenConfigSession returns a code only on failure.
    if (const auto code = OpenConfigSession(co, session, w)) {
        return *code;
    }
    XmtrConfig cfg;
    if (const int code = ReadConfigFile(co, session, cfg, w, false); code != kExitOk) {
        return code;
    }
    if (const int code = Resolve(args, o, Trimmed(cfg.PlatformIdGoes), s); code != kExitOk) {
        return code;
    }
    // A file has no clock: the next windows are counted from now.
    AssignmentCheckOptions check;
    check.NowUtc = static_cast<std::int64_t>(std::time(nullptr));
    return Report(w, o, cfg, *s.assignment, check, o.file);
}

} // namespace

Parsed<AssignmentCheckCliOptions> ParseAssignmentCheckOptions(const CliArgs& args) {
    AssignmentCheckCliOptions o;
    o.table = args.Value("table").value_or(std::string());
    o.id = args.Value("id").value_or(std::string());
    o.assignment = args.Value("assignment").value_or(std::string());
    o.port = args.Port();
    o.json = args.Has("json");
    // Only the first positional argument is taken as the file.
    if (!args.Positional().empty()) {
        o.file = args.Positional().front();
    }
    if (o.port.empty() && o.file.empty()) {
        return OptionError{"assignment check needs --port N|DEVICE or a CONFIG-FILE"};
    }
    if (!o.port.empty() && !o.file.empty()) {
        return OptionError{"assignment check takes --port or a CONFIG-FILE, not both"};
    }
    if (args.Has("table") && args.Has("assignment")) {
        return OptionError{"assignment check takes --table or --assignment, not both"};
    }
    // Has tells that an option was given, and Value holds its text, so an option given without a
    // file is caught here.
    if (args.Has("table") && o.table.empty()) {
        return OptionError{"--table needs a file"};
    }
    if (args.Has("assignment") && o.assignment.empty()) {
        return OptionError{"--assignment needs a file"};
    }
    // --id and --line need a non-empty --table, since they only pick a line of it.
    if (args.Has("id") && o.table.empty()) {
        return OptionError{"--id goes with --table"};
    }
    if (args.Has("line") && o.table.empty()) {
        return OptionError{"--line goes with --table"};
    }
    if (const auto error = ReadLineOption(args, o.line)) {
        return OptionError{*error};
    }
    return o;
}

int RunAssignmentCheckCommand(const CliArgs& args) {
    const Parsed<AssignmentCheckCliOptions> parsed = ParseAssignmentCheckOptions(args);
    const CliWriter& w = args.Writer();
    if (!parsed.Ok()) {
        return w.BadInput(parsed.error);
    }
    const AssignmentCheckCliOptions& o = parsed.options;
    // The preferences file is checked before any file or port is touched.
    if (const int code = CheckPreferencesFile(args); code != kExitOk) {
        return code;
    }
    AssignmentSource source;
    if (const int code = Prepare(w, o, source); code != kExitOk) {
        return code;
    }
    if (o.port.empty()) {
        return CheckFile(args, o, source);
    }
    // The source is captured by reference, so Resolve can fill it inside the port session.
    return WithPort(args, [&](CliPort& p) { return CheckPort(p, args, o, source); });
}

} // namespace tavin
