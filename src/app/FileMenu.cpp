/*
 * Carries out the File menu's open, new, save and check commands on the workspace's configuration.
 * It asks the user through the Prompter and updates the window through the FileMenuView callbacks.
 * The open and new commands first weigh unsaved edits reported by the undo history. A successful
 * load or new template ends with a fresh history. A save marks the history saved, or partly saved
 * when table gaps leave rows out of the file. The check runs the model validators, then the gap
 * search, then a scan for spin boxes outside their limits, and offers to focus the first finding.
 */
#include "app/FileMenu.h"

#include "app/AppTexts.h"
#include "app/ConfigUndo.h"
#include "editor/LocalValidation.h"
#include "editor/qt/LimitSpin.h"
#include "files/ConfigFile.h"
#include "files/Preferences.h"
#include "support/Prompter.h"
#include "support/qt/Latin1.h"
#include "workflows/TransmitterSessionHost.h"
#include "workspace/Workspace.h"

#include <QLabel>
#include <QTabWidget>

#include <type_traits>

namespace tavin {

namespace {

// This returns everything after the last slash, or the whole path when there is none:
// "/data/cfg/a.cfg" gives "a.cfg". Only '/' counts as a separator.
std::string NameOfFile(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A field's name as its caption shows it, without the accelerator and colon.
QString FieldCaption(QWidget* page, QWidget* field) {
    // The caption comes from the label whose buddy is the field: "&Window Length:" becomes "Window
    // Length". Without such a label, the accessible name is used, or the object name when that is
    // empty.
    for (QLabel* label : page->findChildren<QLabel*>()) {
        if (label->buddy() == field) {
            QString text = label->text().remove(QLatin1Char('&')).trimmed();
            if (text.endsWith(QLatin1Char(':'))) {
                text.chop(1);
            }
            return text.trimmed();
        }
    }
    return field->accessibleName().isEmpty() ? field->objectName() : field->accessibleName();
}

template <typename Spin>
bool FindOutOfLimits(QWidget* page, Spin* spin, QString& text, std::string& control) {
    // A spin is reported only when it is present, enabled, visible within the page and holding a
    // value outside its limits. The caller's dynamic_cast yields null for the other spin type,
    // which this rejects.
    if (spin == nullptr || !spin->isEnabled() || !spin->isVisibleTo(page) || !spin->OutOfLimits()) {
        return false;
    }
    // Real spins show limits with one decimal, integer spins as whole numbers: limits 0 and 12.5
    // read "0.0" and "12.5" on a real spin, but "0" and "12" on an integer one.
    const bool real = std::is_same_v<Spin, LimitRealSpin>;
    const auto number = [real](double v) {
        return real ? QString::number(v, 'f', 1) : QString::number(static_cast<int>(v));
    };
    // kOutsideLimits is filled with the caption, minimum and maximum, in that order.
    text = QString::fromLatin1(texts::kOutsideLimits)
               .arg(FieldCaption(page, spin), number(spin->LimitMinimum()),
                    number(spin->LimitMaximum()));
    // The spin's object name becomes the control the check offers to focus.
    control = spin->objectName().toStdString();
    return true;
}

} // namespace

FileMenu::FileMenu(Workspace& workspace, Prompter& prompter, ConfigUndo& undo, FileMenuView view)
    : ws_(workspace), prompter_(prompter), undo_(undo), view_(std::move(view)) {}

// This is called after a load or new template has succeeded, and only when the view provides the
// callback.
void FileMenu::Detach() {
    if (view_.DetachFields) {
        view_.DetachFields();
    }
}

std::string FileMenu::UnsavedNotice() {
    // Unsaved captures pending field edits before testing, so the notice reflects the latest
    // typing.
    return undo_.Unsaved() ? texts::kUnsavedLine : "";
}

// Enter on a question that would drop the edits keeps them.
bool FileMenu::MayDiscardUnsavedWork() {
    // The question is asked only when the undo history reports unsaved edits.
    return !undo_.Unsaved() || prompter_.AskQuestion({texts::kDiscardQuestion, "", true});
}

std::optional<std::string> FileMenu::AskFileToOpen(const char* title, const char* filter,
                                                   std::string& folder, std::string& name) {
    // A refusal to discard returns before any file dialog appears.
    if (!MayDiscardUnsavedWork()) {
        return std::nullopt;
    }
    auto path = prompter_.OpenFileName(title, filter, folder, name);
    // The chosen folder and name are written back through the caller's references, which are the
    // ini's fields, so the next dialog starts there. A cancelled dialog leaves them unchanged.
    if (path) {
        folder = FolderOfFile(*path);
        name = NameOfFile(*path);
    }
    return path;
}

void FileMenu::OpenConfiguration() {
    TGlbIni& ini = ws_.Ini();
    if (const auto path = AskFileToOpen(texts::kOpenConfigTitle, texts::kConfigFileFilter,
                                        ini.ConfigPath, ini.LastConfig)) {
        LoadConfiguration(*path);
    }
}

bool FileMenu::LoadConfiguration(const std::string& path) {
    // A file that cannot be read leaves the model as it was. The menu item
    // is offered only outside the template modes, so platform ids are read.
    const ConfigFileResult result = ws_.OpenConfiguration(path);
    if (!result.Ok) {
        prompter_.ShowErrorBox(result.Error);
        return false;
    }
    // Detaching happens only after the file has been read successfully.
    Detach();
    view_.DeriveTxMode();
    // In Idle mode the tabs are left as they were. Otherwise the SDI-12 and internal pages show
    // only when the configuration has those sensors and the ini also allows the tab.
    if (ws_.Mode() != OperatingMode::Idle) {
        const XmtrConfig& config = ws_.Config();
        const TGlbIni& ini = ws_.Ini();
        view_.ShowPage(MainPage::SDI12, config.SDI12Present && ini.SDI12Visible);
        view_.ShowPage(MainPage::InternalSensors, config.InternalPresent && ini.InternalTabVisible);
        view_.ShowPage(MainPage::ARGOSDataPack, ini.ARGOS_SCD);
    }
    view_.RefreshViews();
    // The history restarts after the views show the loaded model, so the loaded state becomes the
    // new base with nothing unsaved.
    undo_.Restart();
    return true;
}

void FileMenu::NewTemplate() {
    // It erases everything held: Enter keeps it.
    if (!prompter_.AskQuestion({texts::kNewTemplateQuestion + UnsavedNotice(), "", true})) {
        return;
    }
    view_.ShowTemplateName(texts::kNewTemplateLabel);
    Detach();
    tavin::NewTemplate(ws_.Config(), ws_.Context());
    view_.DeriveTxMode();
    view_.RefreshViews();
    undo_.Restart();
}

std::string FileMenu::GapNotice(const char* verb) const {
    std::string notice;
    // Gap texts are joined with a carriage return: two gaps give "first\rsecond".
    for (const TableGap& gap : FindTableGaps(ws_.Config(), ws_.Utility())) {
        notice += (notice.empty() ? "" : "\r") + GapText(gap, verb);
    }
    return notice;
}

void FileMenu::SaveModel(bool asTemplate) {
    // Rows after a gap are never written: the technician decides first.
    if (const std::string notice = GapNotice("Saved");
        !notice.empty() && !prompter_.AskYesNo(notice + texts::kSaveAnyway)) {
        return;
    }
    TGlbIni& ini = ws_.Ini();
    XmtrConfig& config = ws_.Config();
    ParseContext& parse = ws_.Context();
    // These are references into the ini, so a successful save updates the remembered folder and
    // name directly.
    std::string& folder = asTemplate ? ini.TemplatePath : ini.ConfigPath;
    std::string& name = asTemplate ? ini.LastTemplate : ini.LastConfig;
    const auto path = prompter_.SaveFileName(
        asTemplate ? texts::kSaveTemplateTitle : texts::kSaveConfigTitle,
        asTemplate ? texts::kTemplateFileFilter : texts::kConfigFileFilter, folder, name);
    // The transmission mode is re-derived, and the debug memo shows the data to be written, even
    // when the dialog was cancelled.
    parse.RederiveTxMode(config);
    if (ini.DebugMemo) {
        view_.ShowDebugLines(asTemplate ? CreateTemplateData(config, parse)
                                        : CreateConfigData(config, parse));
    }
    if (!path) {
        return;
    }
    const ConfigFileResult result = SaveConfigFile(*path, config, parse, asTemplate);
    if (!result.Ok) {
        prompter_.ShowErrorBox(result.Error);
        return;
    }
    folder = FolderOfFile(*path);
    name = NameOfFile(*path);
    // Rows after a gap are not in the file: the editor holds more than it.
    if (FindTableGaps(config, ws_.Utility()).empty()) {
        undo_.MarkSaved();
    } else {
        undo_.MarkPartlySaved();
    }
    if (asTemplate) {
        view_.ShowTemplateName(QString::fromLocal8Bit(path->c_str()));
    }
}

void FileMenu::OpenTemplate() {
    TGlbIni& ini = ws_.Ini();
    const auto path = AskFileToOpen(texts::kOpenTemplateTitle, texts::kTemplateFileFilter,
                                    ini.TemplatePath, ini.LastTemplate);
    if (!path) {
        return;
    }
    const ConfigFileResult result = ws_.OpenTemplate(*path);
    if (!result.Ok) {
        prompter_.ShowErrorBox(result.Error);
        return;
    }
    Detach();
    // The platform id shown in the view is cleared after a template is opened.
    view_.ClearPlatformId();
    view_.DeriveTxMode();
    view_.RefreshViews();
    view_.ShowTemplateName(QString::fromLocal8Bit(path->c_str()));
    const XmtrConfig& config = ws_.Config();
    // Unlike a loaded configuration, the tabs follow the template's own flags, without the ini
    // visibility settings and whatever the mode.
    view_.ShowPage(MainPage::SDI12, config.SDI12Present);
    view_.ShowPage(MainPage::InternalSensors, config.InternalPresent);
    view_.ShowPage(MainPage::ARGOSDataPack, ini.ARGOS_SCD);
    view_.ConfigureAutoPoll();
    undo_.Restart();
}

void FileMenu::Check(bool isTemplate) {
    const XmtrConfig& config = ws_.Config();
    const EditorValues values = EditorValuesFromModel(config, view_.AdvancedSettings());
    // Templates go through the template validator and configurations through the local setup
    // check; an ErrorCode of 0 means the check passed.
    TConfigCheckError err = isTemplate ? ValidateUserTemplate(config, values, ws_.Utility())
                                       : CheckLocalSetup(config, values, ws_.Utility());
    QString finding;
    if (err.ErrorCode == 0) {
        // Rows in use after an empty row would be left behind by a send.
        if (const auto gaps = FindTableGaps(config, ws_.Utility()); !gaps.empty()) {
            finding = Latin1(GapText(gaps.front()));
            err.ErrorControl = gaps.front().Control;
            err.ErrorPage = gaps.front().Page;
            err.ErrorRow = gaps.front().EmptyRow;
        }
    }
    // The limit scan runs only when the validators and the gap search found nothing, and only if
    // the view has a page tab widget.
    if (err.ErrorCode == 0 && finding.isEmpty() && view_.pages) {
        // A value kept as read from the transmitter or a file although it
        // lies outside its field's limits goes back unchanged; the check
        // says so, so that it is a choice and not a surprise.
        QTabWidget* pages = view_.pages;
        // Hidden tabs and disabled pages are skipped, and the outer loop stops at the first page
        // with a finding.
        for (int i = 0; i < pages->count() && finding.isEmpty(); ++i) {
            QWidget* page = pages->widget(i);
            if (!pages->isTabVisible(i) || !page->isEnabled()) {
                continue;
            }
            for (QAbstractSpinBox* spin : page->findChildren<QAbstractSpinBox*>()) {
                // Each spin is tried as both types. The break leaves this page's scan once a
                // finding is recorded.
                if (FindOutOfLimits(page, dynamic_cast<LimitSpin*>(spin), finding,
                                    err.ErrorControl) ||
                    FindOutOfLimits(page, dynamic_cast<LimitRealSpin*>(spin), finding,
                                    err.ErrorControl)) {
                    err.ErrorPage = page->objectName().toStdString();
                    break;
                }
            }
        }
    }
    if (err.ErrorCode == 0 && finding.isEmpty()) {
        prompter_.ShowInfoBox(isTemplate ? texts::kTemplateOK : texts::kLocalConfigOK);
        return;
    }
    // A gap or limit finding replaces the validator's own error string in the message.
    const std::string text =
        std::string(isTemplate ? texts::kTemplateError : texts::kLocalConfigError) +
        (finding.isEmpty() ? GetErrorString(err) : Latin1(finding)) + texts::kGotoInvalidData;
    // Focusing needs both a control and a page; without them, answering Yes only closes the
    // message.
    if (prompter_.AskYesNo(text) && !err.ErrorControl.empty() && !err.ErrorPage.empty()) {
        FocusTarget target;
        target.Page = err.ErrorPage;
        target.Focus = err.ErrorControl;
        // A control whose name starts with "Grid" is a table, so the grid and a row are set too,
        // the row being ErrorRow plus one: ErrorRow 2 gives Row 3.
        if (err.ErrorControl.rfind("Grid", 0) == 0) {
            target.Grid = err.ErrorControl;
            target.Row = err.ErrorRow + 1;
        }
        view_.FocusControl(target);
    }
}

} // namespace tavin
