#pragma once
// "tavin-cli --port N clock": the transmitter's clock read, or set to a
// time given or to this computer's.

#include "cli/CliArgs.h"

#include <optional>
#include <string>

namespace tavin {

// What "clock" was asked to do, checked before the port opens.
struct ClockOptions {
    bool set = false;    // --set: the time and the date
    bool fromPc = false; // --set-pc: this computer's time
    std::string time, date;
    bool json = false;
};

// --set "hh:mm:ss mm/dd/yyyy", or --set hh:mm:ss mm/dd/yyyy, or --set-pc.
Parsed<ClockOptions> ParseClockOptions(const CliArgs& args);

int RunClockCommand(const CliArgs& args);

} // namespace tavin
