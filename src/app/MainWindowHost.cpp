#include "app/MainWindowHost.h"

#include "editor/LocalValidation.h"

#include "app/AssignmentBrowser.h"
#include "app/ConfigUndo.h"
#include "app/StatusPanel.h"
#include "app/TfrmAssignment.h"
#include "app/TfrmSiteVisit.h"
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
#include "workflows/StateCommands.h"
#include "workflows/Supervision.h"
#include "workflows/TransmitterSession.h"
#include "workflows/WorkflowTexts.h"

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

#include <ctime>

namespace tavin {

namespace {

HistoryPrefs HistoryPrefsIn(const std::string& iniPath) {
    IniFile doc;
    doc.Load(iniPath);
    return ReadHistoryPrefs(doc);
}

} // namespace

MainWindowHost::MainWindowHost()
    : visit_([this] { return HistoryFolder(HistoryPrefsIn(w_->IniPath())); }, TAVIN_VERSION) {
    timerAutoPoll_.setObjectName("TimerAutoPoll");
    timerAutoPoll_.setTimerType(Qt::PreciseTimer);
    timerAutoPoll_.setInterval(1000);
    connect(&timerAutoPoll_, &QTimer::timeout, this, [this] {
        if (TransmitterSession* session = w_->SessionIfAny()) {
            session->Supervisor().TimerAutoPollTimer();
        }
    });
    boxDelay_.setSingleShot(true);
    boxDelay_.setTimerType(Qt::PreciseTimer);
    connect(&boxDelay_, &QTimer::timeout, this, [this] {
        if (TransmitterSession* session = w_->SessionIfAny()) {
            session->ProgressBoxDelayElapsed();
        }
    });
}

MainWindowHost::~MainWindowHost() {
    visit_.Finish(); // visit record: the window closes, the visit ends
}

void MainWindowHost::Attach(TfrmXmtrCfg& window) {
    w_ = &window;
    setParent(&window);
}

// --- Message boxes -----------------------------------------------------------

void MainWindowHost::ShowErrorBox(const std::string& text) {
    if (w_->GlbIni().SoundOnError) {
        QApplication::beep();
    }
    w_->Prompts().ShowErrorBox(text);
}

void MainWindowHost::ShowInfoBox(const std::string& text) {
    if (text == texts::kClockSet) {
        visit_.ClockSet(); // visit record
    }
    w_->Prompts().ShowInfoBox(text);
}

bool MainWindowHost::AskYesNo(const std::string& text) {
    return w_->Prompts().AskYesNo(text);
}

bool MainWindowHost::AskQuestion(const Question& q) {
    return w_->Prompts().AskQuestion(q);
}

Answer MainWindowHost::AskChoice(const Question& q, const std::string& alternative) {
    return w_->Prompts().AskChoice(q, alternative);
}

std::optional<std::string> MainWindowHost::InputBox(const std::string& caption,
                                                    const std::string& prompt,
                                                    const std::string& initial) {
    return w_->Prompts().InputBox(caption, prompt, initial);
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
    TFormOperationInfo dialog(box, w_);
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
    if (TransmitterSession* session = w_->SessionIfAny()) {
        unit.serialNumber = Latin1(Latin1(session->Supervisor().Status().SerialNumber).trimmed());
        unit.linkLosses = session->CommTimeOuts();
    }
    return unit;
}

void MainWindowHost::TransferEnded(bool retrieve, bool completed) {
    // A retrieve replaces the configuration, even one cut short; a send
    // leaves the transmitter holding what the window shows.
    if (retrieve) {
        w_->Undo().Restart();
    } else if (completed) {
        // Rows after a gap were not sent: the unit holds less than the editor.
        if (FindTableGaps(w_->Config(), w_->Work().Utility()).empty()) {
            w_->Undo().MarkSaved();
        } else {
            w_->Undo().MarkPartlySaved();
        }
    }
    if (!completed) {
        // A send that ended half way leaves the unit holding neither side.
        if (!retrieve) {
            safety_.Forget();
        }
        return;
    }
    if (retrieve) {
        safety_.Retrieved(w_->Config(), Unit());
        KeepInHistory(HistoryKind::Retrieved, w_->Config());
        VisitUnitSeen(); // visit record
        visit_.Retrieved(w_->Config(), w_->Work().Context());
    } else {
        // The version kept is what the unit now holds, not the editor's
        // values that the send did not carry.
        safety_.Sent(w_->Config(), Unit(), w_->Work().Context());
        const XmtrConfig* held = safety_.Held(Unit());
        KeepInHistory(HistoryKind::Sent, held != nullptr ? *held : w_->Config());
        VisitUnitSeen(); // visit record
        visit_.Sent(held != nullptr ? *held : w_->Config(), w_->Work().Context());
    }
}

void MainWindowHost::VisitUnitSeen() {
    TransmitterSession* session = w_->SessionIfAny();
    if (session == nullptr) {
        return;
    }
    const TAVINStatusView& status = session->Supervisor().Status();
    visit_.UnitSeen({}, Unit().serialNumber, Latin1(Latin1(status.FirmwareVersion).trimmed()));
}

bool MainWindowHost::SendPreviewNeedsRead() {
    return safety_.Held(Unit()) == nullptr;
}

void MainWindowHost::UnitReadForPreview(const XmtrConfig* held) {
    if (held == nullptr) {
        return;
    }
    // What the unit held before the send is a version worth keeping.
    safety_.Retrieved(*held, Unit());
    KeepInHistory(HistoryKind::Retrieved, *held);
    VisitUnitSeen(); // visit record
    visit_.ReadForPreview(*held, w_->Work().Context());
}

const XmtrConfig* MainWindowHost::UnitHeldAsRead() {
    return safety_.HeldAsRead(Unit());
}

void MainWindowHost::UnitConfigurationReplaced() {
    // The next preview must not compare with what the unit no longer holds.
    safety_.Forget();
}

void MainWindowHost::KeepInHistory(HistoryKind kind, const XmtrConfig& cfg) {
    const HistoryKeep kept = safety_.Keep(kind, cfg, w_->Work().Context(),
                                          HistoryPrefsIn(w_->IniPath()), Unit().serialNumber);
    if (!kept.attempted || kept.result.Ok) {
        return;
    }
    // What was sent or read stands; only its copy is missing.
    const std::string text = "The station history was not kept: " + kept.result.Error;
    widgets_.hint->setText(Latin1(text));
    if (kept.firstFailure) {
        ShowInfoBox(text);
    }
}

void MainWindowHost::ShowStationHistory() {
    if (history_) {
        history_->raise();
        history_->activateWindow();
        return;
    }
    auto* dialog = new TfrmStationHistory(
        HistoryFolder(HistoryPrefsIn(w_->IniPath())), w_->Work().Context(),
        [this](const std::string& path) {
            // A version replaces the configuration like an opened file.
            return w_->MayDiscardUnsavedWork() && w_->LoadConfigPath(path);
        },
        w_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    history_ = dialog;
    dialog->open();
}

std::pair<XmtrConfig, std::string> MainWindowHost::AssignmentUnit() {
    // What the unit holds when the session knows it; else the editor's
    // configuration, which the fields write through to as they change.
    if (const XmtrConfig* held = safety_.Held(Unit())) {
        return {*held, "the unit, as last read from it or sent to it"};
    }
    return {w_->Config(), "the configuration being edited"};
}

void MainWindowHost::ShowAssignment() {
    if (assignment_) {
        assignment_->raise();
        assignment_->activateWindow();
        return;
    }
    AssignmentWindowHooks hooks;
    hooks.unit = [this] { return AssignmentUnit(); };
    hooks.readClock = [this] {
        TransmitterSession* session = w_->SessionIfAny();
        if (session == nullptr || !PortOpen() || !w_->Link().Link().TransmitterAnswering()) {
            return false;
        }
        session->State().ReadClock();
        return true;
    };
    auto* dialog = new TfrmAssignment(HistoryFolder(HistoryPrefsIn(w_->IniPath())), w_->Prompts(),
                                      std::move(hooks), {}, w_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    assignment_ = dialog;
    dialog->open();
}

void MainWindowHost::ShowSiteVisitReport() {
    VisitRecord record;
    if (VisitLog* log = visit_.Current()) {
        record = log->Record();
    } else {
        record.program = "tavin-utility";
        record.programVersion = TAVIN_VERSION;
        record.started = static_cast<std::int64_t>(std::time(nullptr));
    }
    auto* dialog = new TfrmSiteVisit(
        SiteVisitForm(std::move(record), visit_.StationFolder()), w_->Prompts(),
        [this](const VisitTechnician& technician) {
            // The visit going on keeps what the technician wrote.
            if (VisitLog* log = visit_.Current()) {
                log->SetTechnician(technician);
            }
        },
        w_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

std::vector<std::string> MainWindowHost::EnableAssignmentLines() {
    // Only what the unit is known to hold says how it will transmit.
    const XmtrConfig* held = safety_.Held(Unit());
    if (held == nullptr) {
        return {};
    }
    return AssignmentFailingLines(*held, HistoryFolder(HistoryPrefsIn(w_->IniPath())));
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
    // visit record: an Enable or Disable the unit answered OK.
    if (visitStateAsked_ != 0) {
        TransmitterSession* session = w_->SessionIfAny();
        if (session != nullptr && session->State().LastResult().Outcome == CommandOutcome::Ok) {
            visit_.TransmissionsChanged(visitStateAsked_ == 1, session->State().LastResult().Text);
        }
        visitStateAsked_ = 0;
    }
    if (dialog_) {
        // The box's close handler may open the next box, and the session
        // frees this one then: its dialog, still returning from its event
        // loop, must not hear of the next box.
        TFormOperationInfo* dialog = dialog_;
        dialog_ = nullptr;
        dialog->Finish(result);
    }
}

// --- Views -------------------------------------------------------------------

void MainWindowHost::RefreshConfigViews() {
    w_->RefreshConfigViews();
}

void MainWindowHost::ShowPlatformId(const std::string& id) {
    widgets_.platformId->setText(Latin1(id));
}

void MainWindowHost::ChannelsLoaded() {
    // The records have just been filled: the enable boxes' reactions load
    // the transmission fields from them.
    w_->TxSetup().FollowModel(true);
    w_->RefreshConfigViews();
}

void MainWindowHost::AppendSDI12Query(const std::string& line) {
    w_->AppendSDI12Query(line);
}

PreviewText MainWindowHost::SendPreviewNow() {
    return safety_.Preview(w_->Config(), &w_->Undo().Start(), Unit(), w_->Work().Context());
}

bool MainWindowHost::SendLeavesRowsBehind() {
    return !w_->GapNotice().empty();
}

std::string MainWindowHost::SendNotice() {
    // The rows a send would leave behind first, then what it changes.
    std::string notice = w_->GapNotice();
    const std::string preview = BoxLines(SendPreviewNow().lines);
    if (!preview.empty()) {
        notice += (notice.empty() ? "" : "\r\r") + preview;
    }
    // The send does not read the clock: the checks of the configuration alone.
    const std::vector<std::string> differs =
        AssignmentFailingLines(w_->Config(), HistoryFolder(HistoryPrefsIn(w_->IniPath())));
    if (!differs.empty()) {
        // Indented below their heading, as the preview's changes are.
        notice += std::string(notice.empty() ? "" : "\r\r") + texts::kDiffersFromAssignment;
        for (const std::string& line : differs) {
            notice += "\r   " + line;
        }
    }
    return notice;
}

std::string MainWindowHost::SendDetails() {
    return BoxLines(SendPreviewNow().details);
}

std::string MainWindowHost::FactoryDefaultsNotice() {
    return BoxLines(safety_.FactoryDefaultsPreview(Unit(), w_->Work().Context()).lines);
}

std::string MainWindowHost::FactoryDefaultsDetails() {
    return BoxLines(safety_.FactoryDefaultsPreview(Unit(), w_->Work().Context()).details);
}

std::string MainWindowHost::UnsavedNotice() {
    return w_->UnsavedNotice();
}

void MainWindowHost::MainPageChanged() {
    w_->MainPageControlChange();
}

void MainWindowHost::UncheckSensorTest() {
    w_->UncheckInternalSensorTest();
}

void MainWindowHost::ReplaceDebugMemo(const std::vector<std::string>& lines) {
    QStringList text;
    for (const std::string& line : lines) {
        text << Latin1(line);
    }
    widgets_.debugMemo->setPlainText(text.join('\n'));
}

void MainWindowHost::FocusControl(const FocusTarget& target) {
    w_->GoTo(target);
}

bool MainWindowHost::TabEnabled(const std::string& page) const {
    const std::optional<MainPage> which = PageFromName(page);
    return which && w_->PageEnabled(*which);
}

void MainWindowHost::ShowClockTime(const std::string& time) {
    widgets_.clockTime->setText(Latin1(time));
    visit_.ClockTimeShown(time); // visit record
    if (assignment_) {
        assignment_->ClockTimeAnswered(time);
    }
}

void MainWindowHost::ShowClockDate(const std::string& date) {
    widgets_.clockDate->setText(Latin1(date));
    visit_.ClockDateShown(date); // visit record
    if (assignment_) {
        assignment_->ClockDateAnswered(date);
    }
}

void MainWindowHost::ShowClockStatus(const std::string& text) {
    widgets_.clockStatus->setText(Latin1(text));
}

void MainWindowHost::ShowUTCCorrection(int correction) {
    widgets_.utcCorrection->setValue(correction);
}

void MainWindowHost::ShowUTCSource(const std::string& text) {
    widgets_.utcSource->setText(Latin1(text));
}

void MainWindowHost::SaveUTCCorrectionPreference() {
    std::string error;
    if (!SaveUTCCorrection(w_->IniPath(), w_->GlbIni().Correction, &error)) {
        w_->Prompts().ShowErrorBox(error);
    }
}

std::string MainWindowHost::PlatformIdText() const {
    return Latin1(widgets_.platformId->text());
}

std::string MainWindowHost::ClockTimeText() const {
    return Latin1(widgets_.clockTime->text());
}

std::string MainWindowHost::ClockDateText() const {
    return Latin1(widgets_.clockDate->text());
}

std::string MainWindowHost::UTCCorrectionText() const {
    return Latin1(widgets_.utcCorrection->cleanText());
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
    w_->Link().EnableTimer(LinkTimer::Comm, true);
}

bool MainWindowHost::PortOpen() const {
    return w_->Link().PortOpen();
}

int MainWindowHost::PortNumber() const {
    return w_->Link().PortControl().SelectedPort();
}

bool MainWindowHost::MonitorMode() const {
    return w_->Mode() == OperatingMode::Monitor;
}

StatusTab MainWindowHost::ActiveStatusTab() const {
    return widgets_.status->ActiveTab();
}

void MainWindowHost::ShowCommStatus(const std::string& text) {
    widgets_.commStatus->setText(Latin1(text));
    // visit record: a time-out since the last status is the link lost.
    if (TransmitterSession* session = w_->SessionIfAny();
        session != nullptr && session->CommTimeOuts() > visitLinkLosses_) {
        visitLinkLosses_ = session->CommTimeOuts();
        visit_.LinkLost();
    }
}

void MainWindowHost::StatusViewChanged() {
    if (TransmitterSession* session = w_->SessionIfAny()) {
        widgets_.status->Show(session->Supervisor().Status());
        // visit record: the unit identified by its status, and its status.
        if (!Unit().serialNumber.empty()) {
            VisitUnitSeen();
            visit_.StatusSeen(session->Supervisor().Status());
        }
    }
}

OperationBox* MainWindowHost::OpenProgressBox() {
    TransmitterSession* session = w_->SessionIfAny();
    return session != nullptr ? session->ProgressBox() : nullptr;
}

void MainWindowHost::FirmwareLevelChanged(int /*level*/) {
    // The feature switches moved: the pages follow them, and the mode that
    // is down is laid out again for the new features.
    w_->RefreshConfigViews();
    w_->ReapplyLayout();
}

void MainWindowHost::GeneralSettingsRead() {
    w_->RefreshGeneralSetup();
}

void MainWindowHost::RefreshAllViews() {
    w_->RefreshConfigViews();
}

} // namespace tavin
