#pragma once
// "tavin-cli config write JSON -o FILE": a configuration file written from
// a JSON document.

#include "cli/CliArgs.h"

namespace tavin {

int RunConfigWriteCommand(const CliArgs& args);

} // namespace tavin
