#pragma once
// "tavin-cli log decode HEXFILE": a raw hex log saved by the utility decoded
// into the record lines the data log window shows, as it is read.

#include "cli/CliArgs.h"

namespace tavin {

int RunLogDecodeCommand(const CliArgs& args);

} // namespace tavin
