// Configuration files from the main window's file menu.

#include "app/AppTexts.h"
#include "app/ConfigUndo.h"
#include "app/MainWindowHost.h"
#include "app/TfrmXmtrCfg.h"
#include "editor/LocalValidation.h"
#include "editor/qt/LimitSpin.h"
#include "files/ConfigFile.h"
#include "files/Preferences.h"
#include "link/WindowMessages.h"
#include "link/qt/QtLink.h"
#include "support/qt/Latin1.h"
#include "ui/MessageBoxes.h"
#include "workflows/TransmitterSession.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

#include <type_traits>

namespace tavin {

namespace {

std::string NameOfFile(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A field's name as its caption shows it, without the accelerator and colon.
QString FieldCaption(QWidget* page, QWidget* field) {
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
    if (spin == nullptr || !spin->isEnabled() || !spin->isVisibleTo(page) || !spin->OutOfLimits()) {
        return false;
    }
    const bool real = std::is_same_v<Spin, LimitRealSpin>;
    const auto number = [real](double v) {
        return real ? QString::number(v, 'f', 1) : QString::number(static_cast<int>(v));
    };
    text = QString::fromLatin1(texts::kOutsideLimits)
               .arg(FieldCaption(page, spin), number(spin->LimitMinimum()),
                    number(spin->LimitMaximum()));
    control = spin->objectName().toStdString();
    return true;
}

} // namespace

void TfrmXmtrCfg::subItmSaveConfigClick() {
    SaveModelToFile(false);
}

void TfrmXmtrCfg::subItmOpenConfigClick() {
    if (!MayDiscardUnsavedWork()) {
        return;
    }
    const auto path = prompter_->OpenFileName(texts::kOpenConfigTitle, texts::kConfigFileFilter,
                                              ini_.ConfigPath, ini_.LastConfig);
    if (!path) {
        return;
    }
    ini_.ConfigPath = FolderOfFile(*path);
    ini_.LastConfig = NameOfFile(*path);
    LoadConfigPath(*path);
}

bool TfrmXmtrCfg::LoadConfigPath(const std::string& path) {
    // A file that cannot be read leaves the model as it was. The menu item
    // is offered only outside the template modes, so platform ids are read.
    const ConfigFileResult result = workspace_->OpenConfiguration(path);
    if (!result.Ok) {
        prompter_->ShowErrorBox(result.Error);
        return false;
    }
    SetTAVINTXMode(0);
    if (Mode() != OperatingMode::Idle) {
        SetPageShown(MainPage::SDI12, config_.SDI12Present && ini_.SDI12Visible);
        SetPageShown(MainPage::InternalSensors, config_.InternalPresent && ini_.InternalTabVisible);
        SetPageShown(MainPage::ARGOSDataPack, ini_.ARGOS_SCD);
    }
    RefreshConfigViews();
    undo_->Restart();
    return true;
}

} // namespace tavin

namespace tavin {

void TfrmXmtrCfg::MenuNewTemplateClick() {
    if (!prompter_->AskYesNo(texts::kNewTemplateQuestion + UnsavedNotice())) {
        return;
    }
    lblTemplateFileName_->setText(texts::kNewTemplateLabel);
    NewTemplate(config_, parse_);
    SetTAVINTXMode(0);
    RefreshConfigViews();
    undo_->Restart();
}

void TfrmXmtrCfg::MenuSaveTemplateClick() {
    SaveModelToFile(true);
}

std::string TfrmXmtrCfg::GapNotice(const char* verb) const {
    std::string notice;
    for (const TableGap& gap : FindTableGaps(config_, utility_)) {
        notice += (notice.empty() ? "" : "\r") + GapText(gap, verb);
    }
    return notice;
}

void TfrmXmtrCfg::SaveModelToFile(bool asTemplate) {
    // Rows after a gap are never written: the technician decides first.
    if (const std::string notice = GapNotice("Saved");
        !notice.empty() && !prompter_->AskYesNo(notice + texts::kSaveAnyway)) {
        return;
    }
    std::string& folder = asTemplate ? ini_.TemplatePath : ini_.ConfigPath;
    std::string& name = asTemplate ? ini_.LastTemplate : ini_.LastConfig;
    const auto path = prompter_->SaveFileName(
        asTemplate ? texts::kSaveTemplateTitle : texts::kSaveConfigTitle,
        asTemplate ? texts::kTemplateFileFilter : texts::kConfigFileFilter, folder, name);
    host_->CopyTxFieldsToModel();
    parse_.RederiveTxMode(config_);
    if (ini_.DebugMemo) {
        QStringList lines;
        for (const std::string& line :
             asTemplate ? CreateTemplateData(config_, parse_) : CreateConfigData(config_, parse_)) {
            lines << QString::fromLatin1(line.c_str());
        }
        memoDebug_->setPlainText(lines.join('\n'));
    }
    if (!path) {
        return;
    }
    const ConfigFileResult result = SaveConfigFile(*path, config_, parse_, asTemplate);
    if (!result.Ok) {
        prompter_->ShowErrorBox(result.Error);
        return;
    }
    folder = FolderOfFile(*path);
    name = NameOfFile(*path);
    undo_->MarkSaved();
    if (asTemplate) {
        lblTemplateFileName_->setText(QString::fromLocal8Bit(path->c_str()));
    }
}

void TfrmXmtrCfg::MenuOpenTemplateClick() {
    if (!MayDiscardUnsavedWork()) {
        return;
    }
    const auto path = prompter_->OpenFileName(texts::kOpenTemplateTitle, texts::kTemplateFileFilter,
                                              ini_.TemplatePath, ini_.LastTemplate);
    if (!path) {
        return;
    }
    ini_.TemplatePath = FolderOfFile(*path);
    ini_.LastTemplate = NameOfFile(*path);
    const ConfigFileResult result = workspace_->OpenTemplate(*path);
    if (!result.Ok) {
        prompter_->ShowErrorBox(result.Error);
        return;
    }
    ovcNesdisID_->clear();
    SetTAVINTXMode(0);
    RefreshConfigViews();
    lblTemplateFileName_->setText(QString::fromLocal8Bit(path->c_str()));
    SetPageShown(MainPage::SDI12, config_.SDI12Present);
    SetPageShown(MainPage::InternalSensors, config_.InternalPresent);
    SetPageShown(MainPage::ARGOSDataPack, ini_.ARGOS_SCD);
    ConfigureAutoPoll();
    undo_->Restart();
}

void TfrmXmtrCfg::BtnCheckLocalClick() {
    ReportCheck(false);
}

void TfrmXmtrCfg::BtnCheckTemplateClick() {
    ReportCheck(true);
}

void TfrmXmtrCfg::ReportCheck(bool isTemplate) {
    host_->CopyTxFieldsToModel();
    const bool advanced = actions_["MenuAdvancedSettings"]->isChecked();
    const EditorValues values = EditorValuesFromModel(config_, advanced);
    TConfigCheckError err = isTemplate ? ValidateUserTemplate(config_, values, utility_)
                                       : CheckLocalSetup(config_, values, utility_);
    QString finding;
    if (err.ErrorCode == 0) {
        // Rows in use after an empty row would be left behind by a send.
        if (const auto gaps = FindTableGaps(config_, utility_); !gaps.empty()) {
            finding = QString::fromLatin1(GapText(gaps.front()).c_str());
            err.ErrorControl = gaps.front().Control;
            err.ErrorPage = gaps.front().Page;
            err.ErrorRow = gaps.front().EmptyRow;
        }
    }
    if (err.ErrorCode == 0 && finding.isEmpty()) {
        // A value kept as read from the transmitter or a file although it
        // lies outside its field's limits goes back unchanged; the check
        // says so, so that it is a choice and not a surprise.
        for (int i = 0; i < mainPageControl_->count() && finding.isEmpty(); ++i) {
            QWidget* page = mainPageControl_->widget(i);
            if (!mainPageControl_->isTabVisible(i) || !page->isEnabled()) {
                continue;
            }
            for (QAbstractSpinBox* spin : page->findChildren<QAbstractSpinBox*>()) {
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
        prompter_->ShowInfoBox(isTemplate ? texts::kTemplateOK : texts::kLocalConfigOK);
        return;
    }
    const std::string text =
        std::string(isTemplate ? texts::kTemplateError : texts::kLocalConfigError) +
        (finding.isEmpty() ? GetErrorString(err) : Latin1(finding)) + texts::kGotoInvalidData;
    if (prompter_->AskYesNo(text) && !err.ErrorControl.empty() && !err.ErrorPage.empty()) {
        FocusTarget target;
        target.Page = err.ErrorPage;
        target.Focus = err.ErrorControl;
        if (err.ErrorControl.rfind("Grid", 0) == 0) {
            target.Grid = err.ErrorControl;
            target.Row = err.ErrorRow + 1;
        }
        host_->FocusControl(target);
    }
}

} // namespace tavin
