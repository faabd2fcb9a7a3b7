// The "Preferences" menu item: the window builds the PreferencesMenu that
// runs it and shows what the new settings change.

#include "app/PreferencesMenu.h"
#include "app/TfrmXmtrCfg.h"
#include "editor/qt/TxSetupPage.h"

#include <QAction>
#include <QLabel>

namespace tavin {

void TfrmXmtrCfg::BuildPreferencesMenu() {
    PreferencesView view;
    view.DeriveTxMode = [this] { SetTAVINTXMode(0); };
    view.ShowSettings = [this] {
        actions_["MenuTAVINCal"]->setVisible(GlbIni().CalOptionVisible);
        if (!GlbIni().ShowFeedback) {
            xmtMsgStatus_->clear();
        }
    };
    view.ReenterTxSetup = [this] { TabTxSetupEnter(); };
    view.LayOutMode = [this] { ApplyLayout(Mode()); };
    view.ApplyIntervalForm = [this] {
        txSetup_->ApplyIntervalPreference(GlbIni().AllowIntervalDays);
    };
    view.ReshapeGrids = [this] {
        // The grids' rules read the feature switches: their rows, the Trig
        // and Vec columns follow as soon as they are shown again.
        RefreshSensorViews();
        RefreshBufferViews();
    };
    view.RefreshViews = [this] { RefreshConfigViews(); };
    preferencesMenu_ =
        std::make_unique<PreferencesMenu>(*workspace_, iniPath_, std::move(view), this);
}

void TfrmXmtrCfg::subItmPrefsClick() {
    preferencesMenu_->Run();
}

} // namespace tavin
