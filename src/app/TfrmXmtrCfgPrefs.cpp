// The "Preferences" menu item: the dialog, then the settings applied to the
// window in a fixed order, so that what the user typed is kept and every
// page, field and grid follows the new settings and firmware version.

#include "files/qt/TfrmXmtrCfgPrefs.h"
#include "app/TfrmXmtrCfg.h"
#include "editor/EditorNames.h"
#include "editor/qt/TxSetupPage.h"
#include "files/IniFile.h"
#include "files/Preferences.h"
#include "files/PrefsApplyRules.h"
#include "link/qt/QtLink.h"
#include "support/qt/Latin1.h"
#include "workflows/Supervision.h"
#include "workflows/TransmitterSession.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

namespace tavin {

void TfrmXmtrCfg::subItmPrefsClick() {
    StoreTxFieldsBeforePrefs();
    TfrmXmtrCfgPrefs dialog(ini_, utility_.VersionCode(), this);
    IniFile prefsFile;
    const bool readable = prefsFile.Load(iniPath_) != IniFile::LoadResult::Unreadable;
    const HistoryPrefs history = ReadHistoryPrefs(prefsFile);
    dialog.SetHistoryPrefs(history);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // The history's keys live beside the settings record and are written
    // now; saving the record later keeps them.
    if (readable && dialog.AcceptedHistory() != history) {
        WriteHistoryPrefs(prefsFile, dialog.AcceptedHistory());
        prefsFile.Save(iniPath_);
    }
    ApplyPreferences(dialog.Accepted(), dialog.VersionCode());
}

void TfrmXmtrCfg::StoreTxFieldsBeforePrefs() {
    // The dialog may hide or rebuild the transmission page: what the user
    // typed there goes into the model first.
    StoreTxFieldsIfModified();
}

void TfrmXmtrCfg::ApplyPreferences(const TGlbIni& accepted, int versionCode) {
    workspace_->ApplyPreferences(accepted, versionCode);
    SetTAVINTXMode(0);
    actions_["MenuTAVINCal"]->setVisible(ini_.CalOptionVisible);
    ReenterTxSetupPage();
    if (!ini_.ShowFeedback) {
        xmtMsgStatus_->clear();
    }

    // The pages, the save/restore buttons and the enabling of the setting
    // pages follow the mode that is down; idle shows none of them.
    if (Mode() != OperatingMode::Idle) {
        ApplyLayout(Mode());
    }

    ApplyIntervalPreference();
    if (!ini_.SDI12AllowChars) {
        ClearLetterAddresses(config_);
    }

    ReshapeSensorGrids();
    RefreshConfigViews();
    // The transmitter, not the preference, has the last word on ARGOS/SCD.
    session_->Supervisor().IdentifyPending = true;
}

void TfrmXmtrCfg::ReenterTxSetupPage() {
    // The transmission page lays itself out for the transmission mode when
    // it is entered; after the preferences it is entered again whether it
    // is on show or not, so that it never waits in the old mode's layout.
    TabTxSetupEnter();
}

void TfrmXmtrCfg::ApplyIntervalPreference() {
    auto* interval = findChild<QLineEdit*>(names::kTimedTxInterval);
    if (!interval) {
        return;
    }
    const TimedIntervalForm form =
        TimedIntervalForPrefs(ini_.AllowIntervalDays, Latin1(interval->text()));
    // The page keeps its own record of the mask, so it sets it.
    txSetup_->SetIntervalDays(form.withDays);
    interval->setText(Latin1(form.text));
    interval->setToolTip(form.hint);
}

void TfrmXmtrCfg::ReshapeSensorGrids() {
    // The grids' rules read the feature switches: their rows, the Trig and
    // Vec columns follow as soon as they are shown again.
    RefreshSensorViews();
    RefreshBufferViews();
}

} // namespace tavin
