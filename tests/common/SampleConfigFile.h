#pragma once
// A configuration written as the utility writes it for firmware 1.53, for a
// simulator to hold or a test to open.

#include "files/ConfigFile.h"
#include "protocol/GlbIni.h"
#include "protocol/ParseContext.h"
#include "protocol/UtilityControl.h"
#include "protocol/XmtrConfig.h"

#include <string>

namespace tavin::test {

inline ConfigFileResult SaveSampleConfig(const std::string& path, const XmtrConfig& cfg,
                                         bool asTemplate = false) {
    TGlbIni ini;
    TUtilityControl utility;
    utility.SetVersionCode(153, ini, true);
    ParseContext ctx;
    ctx.Utility = &utility;
    ctx.Ini = &ini;
    ctx.RederiveTxMode(cfg);
    return SaveConfigFile(path, cfg, ctx, asTemplate);
}

} // namespace tavin::test
