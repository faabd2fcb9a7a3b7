#pragma once
// "tavin-cli --port N verify GOLDEN": the transmitter's configuration
// compared with a golden file, a drift check for a fleet.

#include "cli/CliArgs.h"

namespace tavin {

struct VerifyOptions {
    std::string golden;
    bool asTemplate = false; // --template, or a .tpl file
};

Parsed<VerifyOptions> ParseVerifyOptions(const CliArgs& args);

int RunVerifyCommand(const CliArgs& args);

} // namespace tavin
