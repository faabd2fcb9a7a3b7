#pragma once
// "tavin-cli config json FILE": the configuration held in FILE as JSON.

#include "cli/CliArgs.h"

namespace tavin {

int RunConfigJsonCommand(const CliArgs& args);

} // namespace tavin
