/*
 * Turns a data source choice into its effects on the page and the preferences, and applies it to
 * the transmission record. The Effects functions only translate the transmission page's reaction
 * and switch on a buffer page's preference. The Changed functions call them and then store the
 * source in the model. The random format pair works the same way: RandomDataFormatButtons only
 * reads, and RefreshRandomDataFormat feeds it the model's own source and then writes the chosen
 * format back.
 */
#include "editor/BufferSourceRules.h"

namespace tavin {

// The reactions are the transmission page's rules; here they also reach the
// model and the preferences.

DataSourceEffects TimedDataSourceEffects(TGlbIni& ini, int source) {
    const DataSourceReaction r = TimedDataSourceReaction(source);
    DataSourceEffects e;
    e.ShowBufferPage = r.ShowDataPage;
    e.DataOrderEnabled = r.DataOrderEnabled;
    e.OpFlags67Enabled = r.FlagsSixSevenEnabled;
    // The preference is only ever switched on here. Choosing a source that hides the page leaves
    // TdfTabVisible as it was.
    if (r.ShowDataPage) {
        ini.TdfTabVisible = true;
    }
    return e;
}

DataSourceEffects RandomDataSourceEffects(TGlbIni& ini, int source) {
    const DataSourceReaction r = RandomDataSourceReaction(source);
    DataSourceEffects e;
    e.ShowBufferPage = r.ShowDataPage;
    e.DataOrderEnabled = r.DataOrderEnabled;
    e.ShowTriggerPage = r.ShowTriggerPage;
    e.HideTriggerPage = r.HideTriggerPage;
    if (r.ShowDataPage) {
        ini.RdfTabVisible = true;
    }
    return e;
}

DataSourceEffects TimedDataSourceChanged(XmtrConfig& cfg, TGlbIni& ini, int source) {
    const DataSourceEffects e = TimedDataSourceEffects(ini, source);
    // The source is stored narrowed to one byte, so it is expected to be a small choice index such
    // as 0 or 1.
    cfg.TimedTx.DataSource = static_cast<std::uint8_t>(source);
    // When the source leaves flags 6 and 7 disabled, they are also cleared in the record. A ticked
    // flag would otherwise stay stored while its box is greyed.
    if (!e.OpFlags67Enabled) {
        cfg.TimedTx.OpFlags[6] = false;
        cfg.TimedTx.OpFlags[7] = false;
    }
    return e;
}

DataSourceEffects RandomDataSourceChanged(XmtrConfig& cfg, TGlbIni& ini, int source) {
    const DataSourceEffects e = RandomDataSourceEffects(ini, source);
    cfg.RandomTx.DataSource = static_cast<std::uint8_t>(source);
    return e;
}

RandomFormatButtons RandomDataFormatButtons(const XmtrConfig& cfg, int source, bool argosMode,
                                            bool apply) {
    // This calls the transmission page's overload, the one taking the format byte, not the model
    // overload below.
    RandomFormatButtons b =
        RefreshRandomDataFormat(cfg.RandomTx.DataFormat, source, argosMode, apply);
    if (!cfg.RandomEnabled) {
        // The greyed group of a random transmission that is off shows no format.
        b.Checked = kNoChoice;
    }
    return b;
}

RandomFormatButtons RefreshRandomDataFormat(XmtrConfig& cfg, bool argosMode, bool apply) {
    // The source comes from the model itself, not from the page.
    const RandomFormatButtons b =
        RandomDataFormatButtons(cfg, cfg.RandomTx.DataSource, argosMode, apply);
    // When random transmission is off, Checked is already kNoChoice, so nothing is written.
    if (!cfg.RandomEnabled) {
        return b;
    }
    // The format is written only when apply is set, the unit is in ARGOS mode and a button is
    // actually checked. Otherwise the model keeps its format.
    if (apply && argosMode && b.Checked != kNoChoice) {
        cfg.RandomTx.DataFormat = static_cast<std::uint8_t>(b.Checked);
    }
    return b;
}

} // namespace tavin
