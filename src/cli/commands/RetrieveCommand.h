#pragma once
// "tavin-cli --port N retrieve -o FILE": the whole configuration of the
// transmitter into a configuration file.

#include "cli/CliArgs.h"

namespace tavin {

int RunRetrieveCommand(const CliArgs& args);

} // namespace tavin
