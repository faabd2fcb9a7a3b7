// The file menu's commands and the local checks: the window builds the
// FileMenu that runs them and shows what it asks to be shown.

#include "app/ConfigUndo.h"
#include "app/FileMenu.h"
#include "app/MainWindowHost.h"
#include "app/TfrmXmtrCfg.h"
#include "editor/qt/TxSetupPage.h"

#include <QLabel>
#include <QLineEdit>

namespace tavin {

// Gives the FileMenu callbacks into this window, so that FileMenu can show pages, text and focus
// without depending on Qt widgets. It must run before any of the click handlers below, because
// they all dereference fileMenu_ without checking it.
void TfrmXmtrCfg::BuildFileMenu() {
    FileMenuView view;
    view.DeriveTxMode = [this] { SetTAVINTXMode(0); };
    view.ShowPage = [this](MainPage page, bool shown) { SetPageShown(page, shown); };
    view.DetachFields = [this] { txSetup_->DetachFields(); };
    // A loaded configuration shows in every field, typed ones included.
    view.RefreshViews = [this] { host_->ChannelsLoaded(); };
    view.ShowTemplateName = [this](const QString& name) { lblTemplateFileName_->setText(name); };
    view.ClearPlatformId = [this] { ovcNesdisID_->clear(); };
    view.ConfigureAutoPoll = [this] { ConfigureAutoPoll(); };
    view.ShowDebugLines = [this](const std::vector<std::string>& lines) {
        host_->ReplaceDebugMemo(lines);
    };
    // The view reads the advanced-settings state through this callback each time it needs it, so
    // the value is current.
    view.AdvancedSettings = [this] { return AdvancedSettings(); };
    view.FocusControl = [this](const FocusTarget& target) { host_->FocusControl(target); };
    // This is the page control itself, not a callback, so FileMenu can work on the pages directly.
    view.pages = mainPageControl_;
    fileMenu_ = std::make_unique<FileMenu>(*workspace_, *prompter_, *undo_, std::move(view));
}

void TfrmXmtrCfg::subItmOpenConfigClick() {
    fileMenu_->OpenConfiguration();
}

void TfrmXmtrCfg::subItmSaveConfigClick() {
    fileMenu_->SaveConfiguration();
}

// Returns FileMenu's load result unchanged, so a caller can tell whether the file at the path was
// loaded.
bool TfrmXmtrCfg::LoadConfigPath(const std::string& path) {
    return fileMenu_->LoadConfiguration(path);
}

void TfrmXmtrCfg::MenuNewTemplateClick() {
    fileMenu_->NewTemplate();
}

void TfrmXmtrCfg::MenuOpenTemplateClick() {
    fileMenu_->OpenTemplate();
}

void TfrmXmtrCfg::MenuSaveTemplateClick() {
    fileMenu_->SaveTemplate();
}

// The same Check runs both buttons: false for the local configuration here, and true for the
// template below.
void TfrmXmtrCfg::BtnCheckLocalClick() {
    fileMenu_->Check(false);
}

void TfrmXmtrCfg::BtnCheckTemplateClick() {
    fileMenu_->Check(true);
}

std::string TfrmXmtrCfg::GapNotice(const char* verb) const {
    return fileMenu_->GapNotice(verb);
}

std::string TfrmXmtrCfg::UnsavedNotice() {
    return fileMenu_->UnsavedNotice();
}

bool TfrmXmtrCfg::MayDiscardUnsavedWork() {
    return fileMenu_->MayDiscardUnsavedWork();
}

} // namespace tavin
