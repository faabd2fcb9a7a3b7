/*
 * Opens the port and runs StateCommands::EnableLogger on it, returning its exit code.
 */
#include "EnableLoggerCommand.h"

#include "cli/PortSteps.h"

namespace tavin {

int RunEnableLoggerCommand(const CliArgs& args) {
    return WithPort(
        args, [](CliPort& p) { return RunStateAction(p, &StateCommands::EnableLogger); });
}

} // namespace tavin
