#pragma once
// "tavin-cli --port N send FILE": the whole configuration held in FILE into
// the transmitter; with --dry-run what that would change, sending nothing.

#include "cli/CliArgs.h"

namespace tavin {

int RunSendCommand(const CliArgs& args);

} // namespace tavin
