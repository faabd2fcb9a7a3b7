#pragma once
// "tavin-cli --port N|DEVICE ...": the commands that talk to a transmitter,
// over the plumbing of CliPort.

#include "CliArgs.h"
#include "CliExit.h"
#include "CliPort.h"

namespace tavin {

// The commands that talk to a transmitter: retrieve, send, verify, enable,
// enable-logger, disable, check-config, clock, utc, status.
int RunPortCommand(const CliArgs& args);

} // namespace tavin
