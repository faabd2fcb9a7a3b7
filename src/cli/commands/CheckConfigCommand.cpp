/*
 * Has the transmitter at --port check its own configuration and waits for the outcome; a refusal
 * is printed on standard output too.
 */
#include "CheckConfigCommand.h"

#include "cli/PortSteps.h"

namespace tavin {

namespace {

int CheckConfig(CliPort& p, bool json) {
    p.Session().State().CheckUnitConfig();
    return AwaitResult(p, true, json);
}

} // namespace

int RunCheckConfigCommand(const CliArgs& args) {
    const bool json = args.Has("json");
    return WithPort(args, [json](CliPort& p) { return CheckConfig(p, json); });
}

} // namespace tavin
