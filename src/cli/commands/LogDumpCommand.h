#pragma once
// "tavin-cli --port N log dump": the sensor log retrieved from the
// transmitter and its records printed or written to a file, all of them or
// those that pass the filters.

#include "cli/CliArgs.h"

namespace tavin {

int RunLogDumpCommand(const CliArgs& args);

} // namespace tavin
