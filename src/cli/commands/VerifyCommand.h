#pragma once
// "tavin-cli --port N verify GOLDEN": the transmitter's configuration
// compared with a golden file, a drift check for a fleet.

#include "cli/CliArgs.h"

namespace tavin {

int RunVerifyCommand(const CliArgs& args);

} // namespace tavin
