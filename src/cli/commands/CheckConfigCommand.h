#pragma once
// "tavin-cli --port N check-config": the transmitter checks its own
// configuration.

#include "cli/CliArgs.h"

namespace tavin {

int RunCheckConfigCommand(const CliArgs& args);

} // namespace tavin
