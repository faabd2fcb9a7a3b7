#pragma once
// "tavin-cli config diff A B": two configuration files or templates
// compared setting by setting.

#include "cli/CliArgs.h"

namespace tavin {

int RunConfigDiffCommand(const CliArgs& args);

} // namespace tavin
