#pragma once
// "tavin-cli completion bash": the shell completion script, made from the
// command table.

#include "cli/CliArgs.h"

namespace tavin {

int RunCompletionCommand(const CliArgs& args);

} // namespace tavin
