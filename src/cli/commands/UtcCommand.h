#pragma once
// "tavin-cli --port N utc": the transmitter's UTC correction read, or
// preset.

#include "cli/CliArgs.h"

#include <optional>
#include <string>

namespace tavin {

// What "utc" was asked to do, checked before the port opens.
struct UtcOptions {
    bool set = false; // --set: preset the correction to text
    std::string text;
    bool json = false;
};

Parsed<UtcOptions> ParseUtcOptions(const CliArgs& args);

int RunUtcCommand(const CliArgs& args);

} // namespace tavin
