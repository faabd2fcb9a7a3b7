#pragma once
// The main window as the host of the session's workflows and of link
// supervision: message boxes, the progress box dialog, the poll timer, the
// status panel and the fields the user typed.

#include "app/SendSafety.h"
#include "app/VisitRecorder.h"
#include "workflows/SupervisionHost.h"
#include "workflows/TransmitterSessionHost.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tavin {

class StatusPanel;
class TFormOperationInfo;
class TfrmAssignment;
class TfrmStationHistory;
class TfrmXmtrCfg;

// The window's controls the host shows the session's results in and reads
// the user's typing from; the window hands them over once it has built them.
struct HostWidgets {
    QLineEdit* platformId = nullptr; // OvcNesdisID
    QLineEdit* clockTime = nullptr;  // OvcTime
    QLineEdit* clockDate = nullptr;  // RzMskEdtDate
    QLabel* clockStatus = nullptr;   // LblClockStatus
    QSpinBox* utcCorrection = nullptr;
    QLabel* utcSource = nullptr;
    QLabel* commStatus = nullptr;
    QLabel* hint = nullptr;
    QPlainTextEdit* debugMemo = nullptr;
    StatusPanel* status = nullptr;
};

class MainWindowHost : public QObject, public SessionHost, public SupervisionHost {
    Q_OBJECT
public:
    // Built before the window it serves (main builds the workspace over it),
    // and attached to the window once that exists; nothing asks it before.
    MainWindowHost();
    void Attach(TfrmXmtrCfg& window);
    ~MainWindowHost() override;

    void SetWidgets(const HostWidgets& widgets) { widgets_ = widgets; }
    QTimer& TimerAutoPoll() { return timerAutoPoll_; }
    // The progress box dialog while one is shown, else null.
    TFormOperationInfo* BoxDialog() const { return dialog_; }
    // The send preview's memory of the unit and the station history.
    SendSafety& Safety() { return safety_; }
    // The unit on the line as the window knows it.
    UnitOnLine Unit() const;
    // "Station History": the window over the history folder of the preferences.
    void ShowStationHistory();
    // "Assignment": the check of the station's unit against its platform's
    // assignment, kept beside the station history.
    void ShowAssignment();
    // Site visit: the record kept as the visit goes, and "Site Visit Report".
    VisitRecorder& Visit() { return visit_; }
    void ShowSiteVisitReport();
    // The user pressed Enable or Disable: the box's outcome is the event.
    void VisitStateAsked(bool enable) { visitStateAsked_ = enable ? 1 : 2; }

    // --- SessionHost -----------------------------------------------------------
    void ShowErrorBox(const std::string& text) override;
    void ShowInfoBox(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    bool AskQuestion(const Question& q) override;
    Answer AskChoice(const Question& q, const std::string& alternative) override;
    std::optional<std::string> InputBox(const std::string& caption, const std::string& prompt,
                                        const std::string& initial) override;
    void ShowProgressBox(OperationBox& box, const std::string& caption) override;
    void ProgressBoxChanged(const OperationBox& box) override;
    void StartBoxDelayTimer(int ms) override;
    void StopBoxDelayTimer() override;
    void ProgressBoxClosed(int result) override;
    void RefreshConfigViews() override;
    void ShowPlatformId(const std::string& id) override;
    void ChannelsLoaded() override;
    std::string SendNotice() override;
    std::string SendDetails() override;
    bool SendLeavesRowsBehind() override;
    std::vector<std::string> EnableAssignmentLines() override;
    std::string FactoryDefaultsNotice() override;
    std::string FactoryDefaultsDetails() override;
    std::string UnsavedNotice() override;
    void TransferEnded(bool retrieve, bool completed) override;
    void UnitConfigurationReplaced() override;
    bool SendPreviewNeedsRead() override;
    void UnitReadForPreview(const XmtrConfig* held) override;
    const XmtrConfig* UnitHeldAsRead() override;
    void MainPageChanged() override;
    void UncheckSensorTest() override;
    void ReplaceDebugMemo(const std::vector<std::string>& lines) override;
    void FocusControl(const FocusTarget& target) override;
    bool TabEnabled(const std::string& page) const override;
    void ShowClockTime(const std::string& time) override;
    void ShowClockDate(const std::string& date) override;
    void ShowClockStatus(const std::string& text) override;
    void ShowUTCCorrection(int correction) override;
    void ShowUTCSource(const std::string& text) override;
    void SaveUTCCorrectionPreference() override;
    std::string PlatformIdText() const override;
    std::string ClockTimeText() const override;
    std::string ClockDateText() const override;
    std::string UTCCorrectionText() const override;

    // --- SupervisionHost -------------------------------------------------------
    void SetAutoPollInterval(int ms) override;
    void EnableAutoPoll(bool enabled) override;
    bool AutoPollEnabled() const override { return timerAutoPoll_.isActive(); }
    void EnableCommTimer() override;
    bool PortOpen() const override;
    int PortNumber() const override;
    bool MonitorMode() const override;
    StatusTab ActiveStatusTab() const override;
    void ShowCommStatus(const std::string& text) override;
    void StatusViewChanged() override;
    OperationBox* OpenProgressBox() override;
    void FirmwareLevelChanged(int level) override;
    void RefreshAllViews() override;
    void GeneralSettingsRead() override;
    // The buffer check's (TfrmXmtrCfgBuffers.cpp).
    void HideDataBufferReviewControls() override;
    void ClearDumpStarted() override;
    TransmitterLink::LineHandler TimedDataBufferStatusHandler() override;
    TransmitterLink::LineHandler RandomDataBufferStatusHandler() override;
    void AppendSDI12Query(const std::string& line) override;
    void AppendInternalSensorTest(const std::string& line) override;

private:
    // The send's preview of the configuration as it is now.
    PreviewText SendPreviewNow();
    void KeepInHistory(HistoryKind kind, const XmtrConfig& cfg);
    // The unit on the line, as the visit record learns it.
    void VisitUnitSeen();
    // The configuration the assignment window checks, and where it came from.
    std::pair<XmtrConfig, std::string> AssignmentUnit();

    TfrmXmtrCfg* w_ = nullptr;
    SendSafety safety_;
    HostWidgets widgets_;
    // The station history window while it is open.
    QPointer<TfrmStationHistory> history_;
    // The assignment window while it is open.
    QPointer<TfrmAssignment> assignment_;
    QTimer timerAutoPoll_;
    QTimer boxDelay_;
    VisitRecorder visit_;
    int visitStateAsked_ = 0; // 1 enable, 2 disable
    int visitLinkLosses_ = 0;
    TFormOperationInfo* dialog_ = nullptr;
};

} // namespace tavin
