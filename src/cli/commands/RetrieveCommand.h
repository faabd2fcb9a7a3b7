#pragma once
// "tavin-cli --port N retrieve -o FILE": the whole configuration of the
// transmitter into a configuration file.

#include "cli/CliArgs.h"

namespace tavin {

struct RetrieveOptions {
    std::string output; // the configuration file to write
};

Parsed<RetrieveOptions> ParseRetrieveOptions(const CliArgs& args);

int RunRetrieveCommand(const CliArgs& args);

} // namespace tavin
