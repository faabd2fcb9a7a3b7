#include "app/PreferencesMenu.h"

#include "files/IniFile.h"
#include "files/Preferences.h"
#include "files/PrefsApplyRules.h"
#include "files/qt/TfrmXmtrCfgPrefs.h"
#include "workflows/Supervision.h"
#include "workflows/TransmitterSession.h"
#include "workspace/Workspace.h"

namespace tavin {

PreferencesMenu::PreferencesMenu(Workspace& workspace, std::string iniPath, PreferencesView view,
                                 QWidget* dialogParent)
    : ws_(workspace), iniPath_(std::move(iniPath)), view_(std::move(view)),
      dialogParent_(dialogParent) {}

void PreferencesMenu::Run() {
    TfrmXmtrCfgPrefs dialog(ws_.Ini(), ws_.Utility().VersionCode(), dialogParent_);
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
    Apply(dialog.Accepted(), dialog.VersionCode());
}

void PreferencesMenu::Apply(const TGlbIni& accepted, int versionCode) {
    ws_.ApplyPreferences(accepted, versionCode);
    view_.DeriveTxMode();
    view_.ShowSettings();
    view_.ReenterTxSetup();
    // The pages, the save/restore buttons and the enabling of the setting
    // pages follow the mode that is down; idle shows none of them.
    if (ws_.Mode() != OperatingMode::Idle) {
        view_.LayOutMode();
    }
    view_.ApplyIntervalForm();
    if (!ws_.Ini().SDI12AllowChars) {
        ClearLetterAddresses(ws_.Config());
    }
    view_.ReshapeGrids();
    view_.RefreshViews();
    // The transmitter, not the preference, has the last word on ARGOS/SCD.
    ws_.Session().Supervisor().SetIdentifyPending(true);
}

} // namespace tavin
