#pragma once
// The sections a retrieve or a configuration file fills again.

#include "protocol/GlbIni.h"
#include "protocol/ParseContext.h"
#include "protocol/XmtrConfig.h"

namespace tavin {

// Clears every section but the min/max/average table (a unit or a file
// without one leaves it as it was) and derives the transmission mode again.
void ClearReadSections(XmtrConfig& cfg, const TGlbIni& ini, ParseContext& ctx);

} // namespace tavin
