#pragma once
// "tavin-cli config stats FILE": the sizes, lengths and durations of the
// timed, random and ARGOS messages.

#include "cli/CliArgs.h"

namespace tavin {

int RunConfigStatsCommand(const CliArgs& args);

} // namespace tavin
