#pragma once
// "tavin-cli --port N send FILE": the whole configuration held in FILE into
// the transmitter; with --dry-run what that would change, sending nothing.

#include "cli/CliArgs.h"

namespace tavin {

struct SendOptions {
    std::string file; // the configuration to send
    bool dryRun = false;
    bool json = false; // with dryRun only
    // Send even when the local check finds an error (without it such a
    // file is refused before the port is opened).
    bool force = false;
    // Read the transmitter first and send only what differs from what it
    // holds (the whole configuration when that cannot give the same unit).
    bool changesOnly = false;
};

Parsed<SendOptions> ParseSendOptions(const CliArgs& args);

int RunSendCommand(const CliArgs& args);

} // namespace tavin
