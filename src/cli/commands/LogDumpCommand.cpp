/*
 * Turns the "log dump" options into a LogOperation and runs it on the port. ParseLogDumpOptions
 * checks dates, record type and sensor lists first. RunLogDumpCommand then checks the preferences,
 * loads any label file and tests that the output can be written, all before WithPort opens the
 * port. The filter controls are set later through setControls, on the DataLogController the
 * operation hands it, so sensor numbers are checked against the counts the controller reports.
 */
#include "LogDumpCommand.h"

#include "cli/CliExit.h"
#include "cli/CliLog.h"
#include "datalog/DataLogController.h"
#include "datalog/DataLogTexts.h"
#include "support/FixedFormats.h"
#include "support/StringRoutines.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace tavin {

namespace {

// At most three characters are accepted, so the largest sensor number is 999; an empty side, as in
// "3-", fails.
bool ParseNumber(std::string_view text, int& value) {
    std::int32_t v = 0;
    if (text.empty() || text.size() > 3 || !IsIntegerText(text, false) || !TextToInt32(text, v)) {
        return false;
    }
    value = v;
    return true;
}

// "mm/dd/yyyy" or "mm/dd/yyyy,hh:mm:ss".
bool ParseFilterTime(const std::string& text, FilterDateTime& value) {
    const auto comma = text.find(',');
    const std::string date = text.substr(0, comma);
    // Without a comma the time is midnight, so "01/31/2020" is read as "01/31/2020,00:00:00".
    std::string time = comma == std::string::npos ? "00:00:00" : text.substr(comma + 1);
    int hour = 0, minute = 0, second = 0;
    // The 2000 to 2099 bound is checked after parsing, and the time is kept as FormatLongTime
    // writes it, not as it was typed.
    if (!ParseShortDate(date, value.year, value.month, value.day) ||
        !ParseLongTime(time, hour, minute, second) || value.year < 2000 || value.year > 2099) {
        return false;
    }
    value.time = FormatLongTime(hour, minute, second);
    return true;
}

bool ParseSensorChoice(const std::string& text, SensorChoice& choice) {
    // "all" or "*" selects every sensor; no ranges are kept.
    if (text == "all" || text == "*") {
        choice.all = true;
        return true;
    }
    std::size_t at = 0;
    // The loop runs while at <= size, so a trailing comma leaves an empty item that fails. For
    // "0-2,4" (size 5): item "0-2" gives 0..2, at becomes 4, no comma is left so comma is 5, item
    // "4" gives 4..4, at becomes 6 and the loop ends.
    while (at <= text.size()) {
        const auto comma = std::min(text.find(',', at), text.size());
        const std::string item = text.substr(at, comma - at);
        const auto dash = item.find('-');
        SensorRange r;
        if (dash == std::string::npos) {
            if (!ParseNumber(item, r.first)) {
                return false;
            }
            r.last = r.first;
        } else if (!ParseNumber(item.substr(0, dash), r.first) ||
                   !ParseNumber(item.substr(dash + 1), r.last) || r.last < r.first) {
            return false;
        }
        choice.ranges.push_back(r);
        at = comma + 1;
    }
    return !choice.ranges.empty();
}

// Ticks the entries a choice names; a message when a sensor is not there.
std::optional<std::string> TickChoice(DataLogController& logic, const SensorChoice& choice,
                                      bool internal) {
    const auto& f = logic.Filters();
    const int entries = static_cast<int>(internal ? f.internal.size() : f.sdi12.size());
    // Only sensors that are both in the filter list and counted by the transmitter can be ticked;
    // count is the smaller of the two.
    const int count = std::min(entries, internal ? logic.InternalCount() : logic.Sdi12Count());
    if (choice.all) {
        // "all" ticks through SelectAll and skips the count check.
        internal ? logic.SelectAllInternal(true) : logic.SelectAllSdi12(true);
        return std::nullopt;
    }
    for (const SensorRange& r : choice.ranges) {
        // Checking last is enough because first <= last; with 4 sensors, "2-5" gives "sensors 0 to
        // 3, not 5".
        if (r.last >= count) {
            return std::string(internal ? "--internal" : "--sdi12") + ": the transmitter has " +
                   (internal ? "internal" : "SDI-12") + " sensors 0 to " +
                   std::to_string(count - 1) + ", not " + std::to_string(r.last);
        }
        for (int n = r.first; n <= r.last; ++n) {
            internal ? logic.TickInternal(n, true) : logic.TickSdi12(n, true);
        }
    }
    return std::nullopt;
}

// The window's controls as the options set them; nothing the transmitter's
// filter display brought in stays.
std::optional<std::string> SetControls(DataLogController& logic, const LogDumpOptions& o) {
    // Each filter flag follows whether its option was given, so a filter that was on before is
    // switched off when its option is absent.
    DataLogFilters& f = logic.Filters();
    f.before = o.before.has_value();
    if (o.before) {
        f.beforeValue = *o.before;
    }
    f.after = o.after.has_value();
    if (o.after) {
        f.afterValue = *o.after;
    }
    f.logEntry = o.type.has_value();
    if (o.type) {
        f.type = *o.type;
    }
    // Both lists are cleared first so that only the sensors named on the command line stay ticked.
    logic.SelectAllSdi12(false);
    logic.SelectAllInternal(false);
    // The sensor filter is on when either list was given; an error from TickChoice returns before
    // logToFile is set.
    f.sensors = o.sdi12 || o.internal;
    if (o.sdi12) {
        if (auto error = TickChoice(logic, *o.sdi12, false)) {
            return error;
        }
    }
    if (o.internal) {
        if (auto error = TickChoice(logic, *o.internal, true)) {
            return error;
        }
    }
    f.logToFile = true; // the output is the log file
    return std::nullopt;
}

} // namespace

Parsed<LogDumpOptions> ParseLogDumpOptions(const CliArgs& args) {
    LogDumpOptions o;
    o.hex = args.Has("hex");
    o.output = args.Value("output").value_or(std::string());
    o.labels = args.Value("labels").value_or(std::string());
    // Both date options share one parser; the comparison with "before" picks which optional takes
    // the value.
    for (const char* name : {"before", "after"}) {
        if (const auto text = args.Value(name)) {
            FilterDateTime t;
            if (!ParseFilterTime(*text, t)) {
                return OptionError{std::string("--") + name +
                                   " takes mm/dd/yyyy or mm/dd/yyyy,hh:mm:ss (2000-2099), not '" +
                                   *text + "'"};
            }
            (name == std::string("before") ? o.before : o.after) = t;
        }
    }
    if (const auto text = args.Value("type")) {
        // The type is matched regardless of case but stored in the spelling logtext holds.
        if (SameText(*text, logtext::kTypeData)) {
            o.type = std::string(logtext::kTypeData);
        } else if (SameText(*text, logtext::kTypeEvent)) {
            o.type = std::string(logtext::kTypeEvent);
        } else {
            return OptionError{"--type takes Data or Event, not '" + *text + "'"};
        }
    }
    for (const char* name : {"sdi12", "internal"}) {
        if (const auto text = args.Value(name)) {
            SensorChoice choice;
            if (!ParseSensorChoice(*text, choice)) {
                return OptionError{std::string("--") + name +
                                   " takes a list such as 0-2,4 or all, not '" + *text + "'"};
            }
            (name == std::string("sdi12") ? o.sdi12 : o.internal) = choice;
        }
    }
    return o;
}

int RunLogDumpCommand(const CliArgs& args) {
    const CliWriter& w = args.Writer();
    const Parsed<LogDumpOptions> parsed = ParseLogDumpOptions(args);
    if (!parsed.Ok()) {
        return w.BoxBadInput(parsed.error);
    }
    const LogDumpOptions& options = parsed.options;
    // Everything that can be checked is checked before the port is touched.
    if (const int code = CheckPreferencesFile(args); code != kExitOk) {
        return code;
    }
    // Stays empty unless --labels names a file; dump.labels points into it, and it lives until
    // after WithPort returns.
    std::optional<XmtrConfig> labels;
    if (!options.labels.empty()) {
        labels.emplace();
        if (!LoadLabelFile(options.labels, *labels, w)) {
            return kExitFile;
        }
    }
    if (!options.output.empty()) {
        // The output's folder must exist and be writable and the path must not be a folder, so a
        // bad path fails before any transfer; an existing file is not refused.
        const QFileInfo target(QString::fromStdString(options.output));
        const QFileInfo folder(target.absolutePath());
        if (!folder.isDir() || !folder.isWritable() || target.isDir()) {
            w.BoxNote("cannot write '" + options.output + "'");
            return kExitFile;
        }
    }
    LogOperation dump;
    dump.dump = true;
    dump.output = options.output;
    dump.hex = options.hex;
    dump.labels = labels ? &*labels : nullptr;
    // The lambda holds options by reference; options lives in parsed, which outlasts WithPort.
    dump.setControls = [&options](DataLogController& logic) { return SetControls(logic, options); };
    return WithPort(args, [&](CliPort& p) { return RunLogOperation(p, dump, args.Progress()); });
}

} // namespace tavin
