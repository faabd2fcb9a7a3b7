#pragma once
// How the buffer pages follow the data source and data format choices of
// the "Transmission Setup" page: which pages appear, which choices are
// offered, and the random data format buttons in each transmission mode.

#include "editor/TxSetupRules.h"
#include "protocol/GlbIni.h"
#include "protocol/XmtrConfig.h"

namespace tavin {

// What a data source choice does beyond storing itself.
struct DataSourceEffects {
    // Make the buffer page visible (its preference is switched on with it).
    bool ShowBufferPage = false;
    // The "Random Triggers" page: shown with sensor data, hidden without.
    bool ShowTriggerPage = false;
    bool HideTriggerPage = false;
    // The data order choice (`rgTimedDataOrder`, `rgRandomDataOrder`).
    bool DataOrderEnabled = false;
    // Timed operation flags 6 and 7 ("Buffer Empty", "Do Not Clear") only
    // mean something for data from the RS-232 port.
    bool OpFlags67Enabled = false;
};

// What a data source choice shows and allows, with the buffer page's
// preference it switches on ("TdfTabVisible", "RdfTabVisible" with sensor
// data). The record is left alone: the transmission page's fields are a
// working copy that reaches it when they are stored.
DataSourceEffects TimedDataSourceEffects(TGlbIni& ini, int source);
DataSourceEffects RandomDataSourceEffects(TGlbIni& ini, int source);

// `rgTimedDataSelect` (0 RS-232, 1 Sensor) on the model: the effects above,
// and with sensor data flags 6 and 7 unticked in the record.
DataSourceEffects TimedDataSourceChanged(XmtrConfig& cfg, TGlbIni& ini, int source);
// `rgRandomDataSelect` on the model.
DataSourceEffects RandomDataSourceChanged(XmtrConfig& cfg, TGlbIni& ini, int source);

// The random format buttons for a data source, as the transmission page's
// rule gives them for the model's format; a random transmission that is off
// shows no format. Nothing is written.
RandomFormatButtons RandomDataFormatButtons(const XmtrConfig& cfg, int source, bool argosMode,
                                            bool apply);

// `RefreshRandomDataFormat` on the model: the buttons as the transmission
// page's rule gives them, and, since a button checked here is a choice, the
// model's random data format following it.
RandomFormatButtons RefreshRandomDataFormat(XmtrConfig& cfg, bool argosMode, bool apply = true);

} // namespace tavin
