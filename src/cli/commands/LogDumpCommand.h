#pragma once
// "tavin-cli --port N log dump": the sensor log retrieved from the
// transmitter and its records printed or written to a file, all of them or
// those that pass the filters.

#include "cli/CliArgs.h"
#include "datalog/LogReplyLines.h"

#include <optional>
#include <string>
#include <vector>

namespace tavin {

struct SensorRange {
    int first = 0;
    int last = 0;
};

// A sensor selection from the command line: every sensor, or ranges.
struct SensorChoice {
    bool all = false;
    std::vector<SensorRange> ranges;
};

// What "log dump" was asked for, checked before the port opens.
struct LogDumpOptions {
    std::string output; // empty: standard output
    bool hex = false;
    std::optional<FilterDateTime> before, after;
    std::optional<std::string> type; // "Data" or "Event"
    std::optional<SensorChoice> sdi12, internal;
    std::string labels;
};

Parsed<LogDumpOptions> ParseLogDumpOptions(const CliArgs& args);

int RunLogDumpCommand(const CliArgs& args);

} // namespace tavin
