#pragma once
// "tavin-cli --port N log clear": the sensor log erased, after a yes on
// standard input or with --yes.

#include "cli/CliArgs.h"

namespace tavin {

int RunLogClearCommand(const CliArgs& args);

} // namespace tavin
