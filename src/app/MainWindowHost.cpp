#include "app/MainWindowHost.h"

#include "app/ConfigUndo.h"
#include "app/StatusPanel.h"
#include "app/TfrmStationHistory.h"
#include "app/TfrmXmtrCfg.h"
#include "editor/qt/TxSetupPage.h"
#include "files/IniFile.h"
#include "files/Preferences.h"
#include "link/OperationBox.h"
#include "link/qt/QtLink.h"
#include "service/TFormOperationInfo.h"
#include "support/qt/Latin1.h"
#include "ui/MessageBoxes.h"
#include "workflows/Supervision.h"
#include "workflows/TransmitterSession.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

namespace tavin {

namespace {

HistoryPrefs HistoryPrefsIn(const std::string& iniPath) {
    IniFile doc;
    doc.Load(iniPath);
    return ReadHistoryPrefs(doc);
}

} // namespace

MainWindowHost::MainWindowHost(TfrmXmtrCfg& window) : QObject(&window), w_(window) {
    timerAutoPoll_.setObjectName("TimerAutoPoll");
    timerAutoPoll_.setTimerType(Qt::PreciseTimer);
    timerAutoPoll_.setInterval(1000);
    connect(&timerAutoPoll_, &QTimer::timeout, this, [this] {
        if (w_.session_) {
            w_.session_->Supervisor().TimerAutoPollTimer();
        }
    });
    boxDelay_.setSingleShot(true);
    boxDelay_.setTimerType(Qt::PreciseTimer);
    connect(&boxDelay_, &QTimer::timeout, this, [this] {
        if (w_.session_) {
            w_.session_->ProgressBoxDelayElapsed();
        }
    });
}

MainWindowHost::~MainWindowHost() = default;

// --- Message boxes -----------------------------------------------------------

void MainWindowHost::ShowErrorBox(const std::string& text) {
    if (w_.ini_.SoundOnError) {
        QApplication::beep();
    }
    w_.prompter_->ShowErrorBox(text);
}

void MainWindowHost::ShowInfoBox(const std::string& text) {
    w_.prompter_->ShowInfoBox(text);
}

bool MainWindowHost::AskYesNo(const std::string& text) {
    return w_.prompter_->AskYesNo(text);
}

std::optional<std::string> MainWindowHost::InputBox(const std::string& caption,
                                                    const std::string& prompt,
                                                    const std::string& initial) {
    return w_.prompter_->InputBox(caption, prompt, initial);
}

// --- The progress box --------------------------------------------------------

void MainWindowHost::ShowProgressBox(OperationBox& box, const std::string& caption) {
    // A new box replaces one still showing: the session has already let go
    // of the old one's state, so its dialog ends without touching it again.
    if (dialog_) {
        TFormOperationInfo* old = dialog_;
        dialog_ = nullptr;
        old->hide();
        old->done(mrCancel);
    }
    TFormOperationInfo dialog(box, &w_);
    dialog.setWindowTitle(Latin1(caption));
    dialog_ = &dialog;
    dialog.exec();
    if (dialog_ == &dialog) {
        dialog_ = nullptr;
    }
}

// --- The send preview and the station history ----------------------------------

UnitOnLine MainWindowHost::Unit() const {
    UnitOnLine unit;
    unit.port = PortNumber();
    if (const auto* serial = w_.findChild<QLabel*>("LblFldSerialNumber")) {
        unit.serialNumber = Latin1(serial->text().trimmed());
    }
    return unit;
}

void MainWindowHost::TransferEnded(bool retrieve, bool completed) {
    // A retrieve replaces the configuration, even one cut short; a send
    // leaves the transmitter holding what the window shows.
    if (retrieve) {
        w_.Undo().Restart();
    } else if (completed) {
        w_.Undo().MarkSaved();
    }
    if (!completed) {
        // A send that ended half way leaves the unit holding neither side.
        if (!retrieve) {
            safety_.Forget();
        }
        return;
    }
    if (retrieve) {
        safety_.Retrieved(w_.config_, Unit());
        KeepInHistory(HistoryKind::Retrieved);
    } else {
        safety_.Sent(w_.config_, Unit());
        KeepInHistory(HistoryKind::Sent);
    }
}

void MainWindowHost::UnitConfigurationReplaced() {
    // The next preview must not compare with what the unit no longer holds.
    safety_.Forget();
}

void MainWindowHost::KeepInHistory(HistoryKind kind) {
    const HistoryKeep kept =
        safety_.Keep(kind, w_.config_, w_.parse_, HistoryPrefsIn(w_.iniPath_), Unit().serialNumber);
    if (!kept.attempted || kept.result.Ok) {
        return;
    }
    // What was sent or read stands; only its copy is missing.
    const std::string text = "The station history was not kept: " + kept.result.Error;
    w_.paneParameterHint_->setText(Latin1(text));
    if (kept.firstFailure) {
        ShowInfoBox(text);
    }
}

void MainWindowHost::ShowStationHistory() {
    if (auto* open = w_.findChild<TfrmStationHistory*>("FrmStationHistory")) {
        open->raise();
        open->activateWindow();
        return;
    }
    auto* dialog = new TfrmStationHistory(
        HistoryFolder(HistoryPrefsIn(w_.iniPath_)), w_.parse_,
        [this](const std::string& path) {
            // A version replaces the configuration like an opened file.
            return w_.MayDiscardUnsavedWork() && w_.LoadConfigPath(path);
        },
        &w_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void MainWindowHost::ProgressBoxChanged(const OperationBox& /*box*/) {
    if (dialog_) {
        dialog_->Refresh();
    }
}

void MainWindowHost::StartBoxDelayTimer(int ms) {
    boxDelay_.start(ms);
}

void MainWindowHost::StopBoxDelayTimer() {
    boxDelay_.stop();
}

void MainWindowHost::ProgressBoxClosed(int result) {
    boxDelay_.stop();
    if (dialog_) {
        dialog_->Finish(result);
    }
}

// --- Views -------------------------------------------------------------------

void MainWindowHost::RefreshConfigViews() {
    w_.RefreshConfigViews();
}

void MainWindowHost::ShowPlatformId(const std::string& id) {
    w_.ovcNesdisID_->setText(Latin1(id));
}

void MainWindowHost::ChannelsLoaded() {
    // The records have just been filled: the enable boxes' reactions load
    // the transmission fields from them.
    w_.TxSetup().FollowModel(true);
    w_.RefreshConfigViews();
}

void MainWindowHost::AppendSDI12Query(const std::string& line) {
    w_.AppendSDI12Query(line);
}

void MainWindowHost::CopyTxFieldsToModel() {
    w_.StoreTimedTxFields();
    w_.StoreRandomTxFields();
}

std::string MainWindowHost::SendNotice() {
    // The rows a send would leave behind first, then what it changes.
    std::string notice = w_.GapNotice();
    std::string preview;
    for (const std::string& line : safety_.Preview(w_.config_, Unit(), w_.parse_)) {
        preview += (preview.empty() ? "" : "\r") + line;
    }
    if (!preview.empty()) {
        notice += (notice.empty() ? "" : "\r\r") + preview;
    }
    return notice;
}

std::string MainWindowHost::UnsavedNotice() {
    return w_.UnsavedNotice();
}

void MainWindowHost::MainPageChanged() {
    w_.MainPageControlChange();
}

void MainWindowHost::UncheckSensorTest() {
    w_.UncheckInternalSensorTest();
}

void MainWindowHost::ReplaceDebugMemo(const std::vector<std::string>& lines) {
    QStringList text;
    for (const std::string& line : lines) {
        text << Latin1(line);
    }
    w_.memoDebug_->setPlainText(text.join('\n'));
}

void MainWindowHost::FocusControl(const FocusTarget& target) {
    if (target.ShowAdvancedSettings) {
        if (QAction* advanced = w_.actions_["MenuAdvancedSettings"]) {
            advanced->setChecked(true);
        }
    }
    if (!target.Page.empty()) {
        auto it = w_.pages_.find(target.Page);
        if (it != w_.pages_.end()) {
            w_.SetPageShown(target.Page, true);
            const bool already = w_.mainPageControl_->currentWidget() == it->second;
            w_.mainPageControl_->setCurrentWidget(it->second);
            // Turning to a page runs the change handler; staying on it does
            // only when asked.
            if (already && target.PageChange) {
                w_.MainPageControlChange();
            }
        }
    }
    if (!target.Grid.empty() && target.Row >= 1) {
        if (auto* grid = w_.findChild<QAbstractItemView*>(Latin1(target.Grid))) {
            if (auto* model = grid->model(); model && target.Row <= model->rowCount()) {
                grid->setCurrentIndex(model->index(target.Row - 1, 0));
            }
        }
    }
    if (!target.Focus.empty()) {
        if (auto* control = w_.findChild<QWidget*>(Latin1(target.Focus))) {
            control->setFocus();
        }
    }
}

bool MainWindowHost::TabEnabled(const std::string& page) const {
    return w_.PageEnabled(page);
}

void MainWindowHost::ShowClockTime(const std::string& time) {
    w_.findChild<QLineEdit*>("OvcTime")->setText(Latin1(time));
}

void MainWindowHost::ShowClockDate(const std::string& date) {
    w_.findChild<QLineEdit*>("RzMskEdtDate")->setText(Latin1(date));
}

void MainWindowHost::ShowClockStatus(const std::string& text) {
    w_.findChild<QLabel*>("LblClockStatus")->setText(Latin1(text));
}

void MainWindowHost::ShowUTCCorrection(int correction) {
    w_.rzSpinUTCCorr_->setValue(correction);
}

void MainWindowHost::ShowUTCSource(const std::string& text) {
    w_.lblUTCSet_->setText(Latin1(text));
}

void MainWindowHost::SaveUTCCorrectionPreference() {
    std::string error;
    if (!SaveUTCCorrection(w_.iniPath_, w_.ini_.Correction, &error)) {
        w_.prompter_->ShowErrorBox(error);
    }
}

std::string MainWindowHost::PlatformIdText() const {
    return Latin1(w_.ovcNesdisID_->text());
}

std::string MainWindowHost::ClockTimeText() const {
    return Latin1(w_.findChild<QLineEdit*>("OvcTime")->text());
}

std::string MainWindowHost::ClockDateText() const {
    return Latin1(w_.findChild<QLineEdit*>("RzMskEdtDate")->text());
}

std::string MainWindowHost::UTCCorrectionText() const {
    return Latin1(w_.rzSpinUTCCorr_->cleanText());
}

// --- Supervision -------------------------------------------------------------

void MainWindowHost::SetAutoPollInterval(int ms) {
    timerAutoPoll_.setInterval(ms);
}

void MainWindowHost::EnableAutoPoll(bool enabled) {
    if (!enabled) {
        timerAutoPoll_.stop();
    } else if (!timerAutoPoll_.isActive()) {
        timerAutoPoll_.start();
    }
}

void MainWindowHost::EnableCommTimer() {
    w_.link_->EnableTimer(LinkTimer::Comm, true);
}

bool MainWindowHost::PortOpen() const {
    return w_.link_->PortOpen();
}

int MainWindowHost::PortNumber() const {
    return w_.link_->PortControl().SelectedPort();
}

bool MainWindowHost::MonitorMode() const {
    return w_.modeButtons_.at(OperatingMode::Monitor)->isChecked();
}

StatusTab MainWindowHost::ActiveStatusTab() const {
    return w_.statusPanel_->ActiveTab();
}

void MainWindowHost::ShowCommStatus(const std::string& text) {
    w_.xmtCommStatus_->setText(Latin1(text));
}

void MainWindowHost::StatusViewChanged() {
    if (w_.session_) {
        w_.statusPanel_->Show(w_.session_->Supervisor().Status());
    }
}

OperationBox* MainWindowHost::OpenProgressBox() {
    return w_.session_ ? w_.session_->ProgressBox() : nullptr;
}

void MainWindowHost::FirmwareLevelChanged(int /*level*/) {
    // The feature switches moved: the pages follow them, and the mode that
    // is down is laid out again for the new features.
    w_.RefreshConfigViews();
    w_.ApplyLayout(w_.mode_);
}

void MainWindowHost::GeneralSettingsRead() {
    w_.RefreshGeneralSetup();
}

void MainWindowHost::RefreshAllViews() {
    w_.RefreshConfigViews();
}

} // namespace tavin
