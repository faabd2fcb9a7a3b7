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
    // The document shows the model as read, whatever the firmware: it loses
    // nothing, so a --firmware older than the file is no error here.
    return WithConfigFile(args, PrintJson, false);
}

} // namespace tavin
