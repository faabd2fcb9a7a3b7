#pragma once
// "tavin-cli assignment check": the unit at --port, or a configuration
// file, against the platform's assignment (editor/AssignmentCheck.h), as a
// table of rows and an overall verdict.

#include "cli/CliArgs.h"

#include <optional>
#include <string>

namespace tavin {

struct AssignmentCheckCliOptions {
    std::string table;       // --table: the operator's table
    std::string id;          // --id: the id to look for in it; else the unit's
    std::optional<int> line; // --line: the one of several lines holding the id
    std::string assignment;  // --assignment: a record file
    std::string port;        // --port: the unit
    std::string file;        // CONFIG-FILE, without --port
    bool json = false;
};

// --port or CONFIG-FILE, one of them; --table or --assignment or neither
// (the record kept with the station history); --id and --line only with
// --table.
Parsed<AssignmentCheckCliOptions> ParseAssignmentCheckOptions(const CliArgs& args);

int RunAssignmentCheckCommand(const CliArgs& args);

} // namespace tavin
