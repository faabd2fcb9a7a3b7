#pragma once
// "tavin-cli assignment import --table FILE --id ID -o FILE": the platform's
// line of the operator's table as an assignment record, written to a file
// and, with --keep, kept with the station's history for the checks to find.

#include "cli/CliArgs.h"

#include <optional>
#include <string>

namespace tavin {

struct AssignmentImportOptions {
    std::string table;       // the whole table or one pasted line
    std::string id;          // the NESDIS id to look for
    std::string output;      // the record file; may be empty with keep
    std::optional<int> line; // --line: the one of several lines holding the id
    bool keep = false;       // --keep: also with the station history
};

// --table and --id are needed, and -o FILE or --keep; --line is a line
// number; --keep and --no-history contradict each other.
Parsed<AssignmentImportOptions> ParseAssignmentImportOptions(const CliArgs& args);

int RunAssignmentImportCommand(const CliArgs& args);

} // namespace tavin
