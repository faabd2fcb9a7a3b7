#pragma once
// "tavin-cli --port N enable-logger": enable the logger only, no transmissions.

#include "cli/CliArgs.h"

namespace tavin {

int RunEnableLoggerCommand(const CliArgs& args);

} // namespace tavin
