/*
 * Resets each section a retrieve or file refills, leaving the min/max/average table alone, then
 * rederives the transmission mode from what is left.
 */
#include "protocol/ConfigSections.h"

namespace tavin {

void ClearReadSections(XmtrConfig& cfg, const TGlbIni& ini, ParseContext& ctx) {
    cfg.ClearGeneralSettings(ini);
    cfg.ClearTimed();
    cfg.ClearRandom();
    cfg.ClearEquations();
    cfg.ClearSDI12();
    cfg.ClearInternal();
    cfg.ClearTimedData();
    cfg.ClearRandomData();
    cfg.ClearRandomTriggers();
    ctx.RederiveTxMode(cfg);
}

} // namespace tavin
