#include "ConfigJsonCommand.h"

#include "cli/CliExit.h"
#include "cli/ConfigJson.h"
#include "cli/ConfigSession.h"

namespace tavin {

namespace {

int PrintJson(const ConfigOptions&, ConfigSession&, const XmtrConfig& cfg, const CliWriter& w) {
    w.JsonIndented(ConfigToJson(cfg));
    return kExitOk;
}

} // namespace

int RunConfigJsonCommand(const CliArgs& args) {
    return WithConfigFile(args, PrintJson);
}

} // namespace tavin
