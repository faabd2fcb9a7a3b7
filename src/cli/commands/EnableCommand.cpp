/*
 * Runs the transmitter's enable command at --port to its outcome.
 */
#include "EnableCommand.h"

#include "cli/PortSteps.h"

namespace tavin {

int RunEnableCommand(const CliArgs& args) {
    return WithPort(args,
                    [](CliPort& p) { return RunStateAction(p, &StateCommands::EnableTransmissions); });
}

} // namespace tavin
