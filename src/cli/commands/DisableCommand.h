#pragma once
// "tavin-cli --port N disable": disable transmissions and the logger.

#include "cli/CliArgs.h"

namespace tavin {

int RunDisableCommand(const CliArgs& args);

} // namespace tavin
