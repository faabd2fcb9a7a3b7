#pragma once
// "tavin-cli --port N utc": the transmitter's UTC correction read, or
// preset.

#include "cli/CliArgs.h"

#include <optional>
#include <string>

namespace tavin {

int RunUtcCommand(const CliArgs& args);

} // namespace tavin
