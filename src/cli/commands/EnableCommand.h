#pragma once
// "tavin-cli --port N enable": enable transmissions.

#include "cli/CliArgs.h"

namespace tavin {

int RunEnableCommand(const CliArgs& args);

} // namespace tavin
