#pragma once
// "tavin-cli --port N clock": the transmitter's clock read, or set to a
// time given or to this computer's.

#include "cli/CliArgs.h"

#include <optional>
#include <string>

namespace tavin {

int RunClockCommand(const CliArgs& args);

} // namespace tavin
