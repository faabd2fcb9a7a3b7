/*
 * Runs the transmitter's disable command at --port to its outcome.
 */
#include "DisableCommand.h"

#include "cli/PortSteps.h"

namespace tavin {

int RunDisableCommand(const CliArgs& args) {
    return WithPort(
        args, [](CliPort& p) { return RunStateAction(p, &StateCommands::DisableTransmissions); });
}

} // namespace tavin
