#pragma once
// "tavin-cli config check FILE": the utility's local check of a
// configuration file or template.

#include "cli/CliArgs.h"

namespace tavin {

int RunConfigCheckCommand(const CliArgs& args);

} // namespace tavin
