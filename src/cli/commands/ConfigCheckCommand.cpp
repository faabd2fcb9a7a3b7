/*
 * Runs the utility's local check on a configuration that WithConfigFile has read. The result is
 * printed as JSON or as lines, and the command exits with kExitCheckFailed when the check does not
 * pass.
 */
#include "ConfigCheckCommand.h"

#include "cli/CliExit.h"
#include "cli/ConfigSession.h"
#include "cli/LocalCheck.h"

namespace tavin {

namespace {

int Check(const ConfigOptions& o, ConfigSession& s, const XmtrConfig& cfg, const CliWriter& w) {
    const LocalCheckResult r = RunLocalCheck(cfg, s.Utility, o.advanced, o.asTemplate);
    if (o.json) {
        w.Json(LocalCheckJson(r, o.asTemplate));
    } else {
        for (const std::string& line : LocalCheckLines(r, o.asTemplate)) {
            w.OutLine(line);
        }
    }
    return r.ok ? kExitOk : kExitCheckFailed;
}

} // namespace

int RunConfigCheckCommand(const CliArgs& args) {
    return WithConfigFile(args, Check);
}

} // namespace tavin
