#pragma once
// "tavin-cli --port N status": who the transmitter is, its firmware, its
// state and its next transmissions.

#include "cli/CliArgs.h"

namespace tavin {

int RunStatusCommand(const CliArgs& args);

} // namespace tavin
