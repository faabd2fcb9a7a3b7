/*
 * Carries out the workspace's operations by driving the link, its host timers, the optional port
 * control and a TransmitterSession built over the workspace's own configuration, parse context,
 * preferences and utility switches. Most button operations forward straight to the session's
 * transfer, state or supervision parts. The operating mode is held here and is set before idle
 * polling is reconfigured, because the poll choice reads it. Monitor mode is entered only through
 * StartMonitorIdentification, which queues an identification batch under a progress box whose
 * close installs the inspect poll. Loading preferences and choosing a port keep ini_, the port
 * control and the link's settings in step.
 */
#include "workspace/Workspace.h"

#include "files/IniFile.h"
#include "files/Preferences.h"
#include "link/ComPortControl.h"
#include "link/WindowMessages.h"
#include "protocol/CommandLine.h"
#include "protocol/StatusReplies.h"
#include "protocol/Vocabulary.h"
#include "workflows/ConfigTransfer.h"
#include "workflows/StateCommands.h"
#include "workflows/Supervision.h"
#include "workflows/WorkflowTexts.h"

#include <string_view>
#include <utility>

namespace tavin {

// The transmission-mode callback reads TxModeChanged at call time, so a handler assigned after
// construction still receives the changes.
Workspace::Workspace(const WorkspacePorts& ports)
    : link_(ports.link), linkHost_(ports.linkHost), portControl_(ports.portControl),
      txType_([this](TTAVINTXType& type) {
          if (TxModeChanged) {
              TxModeChanged(type);
          }
      }) {
    // Built in the body over the workspace's own members; the port control is passed on as is, and
    // it may be null.
    session_ = std::make_unique<TransmitterSession>(link_, linkHost_, ports.sessionHost,
                                                    ports.supervisionHost, config_, parse_, ini_,
                                                    utility_);
    session_->SetPortControl(portControl_);
}

Workspace::~Workspace() {
    // The session's handlers sit in the link's slots; they go first.
    session_.reset();
}

// Mode 0 asks the model for its derived mode; for example, SetTxMode(0) on a model deriving 2
// stores 2. The parse context takes the stored mode even when nothing changed and no callback ran.
void Workspace::SetTxMode(int mode) {
    txType_.SetMode(mode == 0 ? config_.DerivedTxMode() : mode);
    parse_.TxMode = txType_.Mode();
}

bool Workspace::LinkReady() {
    // The port menu's control tells the user itself, as the window always did.
    return portControl_ != nullptr ? portControl_->CheckLinkReady(true)
                                   : session_->CheckLinkReady(true);
}

// The modes differ in order: CreateTemplate never checks the link, ConfigFromTemplate checks
// before polling is reconfigured, and ConfigControl reconfigures polling before the check, so
// after a failure its poll already follows the new mode.
bool Workspace::EnterMode(OperatingMode mode) {
    // The mode is the new one before anything asks it: idle polling reads
    // it to choose its poll.
    switch (mode) {
    case OperatingMode::CreateTemplate:
        mode_ = mode;
        linkHost_.EnableTimer(LinkTimer::Comm, true);
        session_->ConfigureAutoPoll();
        link_.ReleaseCurrentCommand();
        return true;
    case OperatingMode::ConfigFromTemplate:
        mode_ = mode;
        // Working offline skips the check. A failed check leaves mode_ at the new mode and the
        // Comm timer untouched; the caller then leaves the mode.
        if (!ini_.WorkOffline && !LinkReady()) {
            return false;
        }
        linkHost_.EnableTimer(LinkTimer::Comm, true);
        session_->ConfigureAutoPoll();
        return true;
    case OperatingMode::ConfigControl:
        mode_ = mode;
        session_->ConfigureAutoPoll();
        if (!ini_.WorkOffline && !LinkReady()) {
            return false;
        }
        linkHost_.EnableTimer(LinkTimer::Comm, true);
        return true;
    case OperatingMode::Monitor:
        // Monitor is not entered here: the call only reports whether it is already the current
        // mode.
        return mode_ == OperatingMode::Monitor;
    case OperatingMode::Idle:
        // Idle goes through LeaveMode, which also drops what the link has queued.
        LeaveMode();
        return true;
    }
    // Reached only for a value outside the enumeration.
    return false;
}

void Workspace::LeaveMode() {
    mode_ = OperatingMode::Idle;
    // Queued commands are dropped before polling is reconfigured for Idle.
    DropQueuedCommands();
    session_->ConfigureAutoPoll();
}

bool Workspace::CheckLinkReady() {
    return session_->CheckLinkReady(true);
}

void Workspace::StartLink() {
    link_.ResetRetries();
    linkHost_.EnableTimer(LinkTimer::Comm, true);
    session_->Supervisor().SetIdentifyPending(true);
}

void Workspace::StopLink() {
    if (portControl_ != nullptr) {
        // Port 0 means no port, as in ChoosePort; both timers stop whether or not a port control
        // exists.
        portControl_->InitComPort(0);
    }
    linkHost_.EnableTimer(LinkTimer::XmitReply, false);
    linkHost_.EnableTimer(LinkTimer::Comm, false);
}

void Workspace::OpenPreferredPort() {
    if (portControl_ != nullptr) {
        portControl_->InitComPort(ini_.ComNum);
    }
}

void Workspace::PortReopened() {
    session_->Supervisor().PortReopened();
}

void Workspace::ConfigureAutoPoll() {
    session_->ConfigureAutoPoll();
}

void Workspace::DisableAutoPoll() {
    session_->Supervisor().DisableAutoPoll();
}

void Workspace::ForceVersionRefresh() {
    session_->Supervisor().ForceVersionRefresh();
}

void Workspace::StatusTabChanged() {
    // There is no tab poll while identification runs; the identification box's close installs the
    // inspect poll instead.
    if (mode_ == OperatingMode::Monitor && !identifying_) {
        session_->Supervisor().MonitorInspectPoll();
    }
}

void Workspace::ClearStatusInformation() {
    session_->Supervisor().ClearStatusInformation();
}

bool Workspace::SDI12QueryPolling() const {
    return session_->Supervisor().InstalledProcedure() == PollProcedure::SDI12QueryPoll;
}

void Workspace::QuerySDI12Sensor(const std::string& command) {
    // The command is queued before the query's poll is installed.
    link_.QueueCommand(command);
    session_->Supervisor().InstallSDI12SensorQuery();
}

void Workspace::ShowProgressBox() {
    session_->ShowProgressBox();
}

void Workspace::HandleWindowMessage(int message, int param) {
    session_->HandleWindowMessage(message, param);
}

void Workspace::RestartConfigureSequence() {
    session_->RestartConfigureSequence();
}

void Workspace::RestartRetrieveSequence() {
    session_->RestartRetrieveSequence();
}

void Workspace::RetrieveConfiguration() {
    session_->Transfer().RetrieveConfiguration();
}

void Workspace::SendConfiguration() {
    session_->Transfer().SendConfiguration();
}

void Workspace::SaveConfigInUnit() {
    session_->Transfer().SaveConfigInUnit();
}

void Workspace::RestoreConfigInUnit() {
    session_->Transfer().RestoreConfigInUnit();
}

void Workspace::RestoreFactoryDefaults() {
    session_->Transfer().RestoreFactoryDefaults();
}

void Workspace::EnableTransmissions() {
    session_->State().EnableTransmissions();
}

void Workspace::EnableLogger() {
    session_->State().EnableLogger();
}

void Workspace::DisableTransmissions() {
    session_->State().DisableTransmissions();
}

void Workspace::CheckUnitConfig() {
    session_->State().CheckUnitConfig();
}

void Workspace::ReadClock() {
    session_->State().ReadClock();
}

void Workspace::SetClock() {
    session_->State().SetClock();
}

void Workspace::SetClockFromPc() {
    session_->State().SetClockFromPc();
}

void Workspace::ReadUTC() {
    session_->State().ReadUTC();
}

void Workspace::SetUTC() {
    session_->State().SetUTC();
}

void Workspace::UTCCorrectionChanged(int value) {
    session_->State().UTCCorrectionChanged(value);
}

void Workspace::UTCCorrectionEntered() {
    session_->State().UTCCorrectionEntered();
}

void Workspace::LoadPreferences(const std::string& iniPath, const std::string& programFolder) {
    // ini_ is reset to this folder's defaults first, so keys missing from the file keep default
    // values rather than earlier ones.
    ini_ = DefaultGlbIni(programFolder);
    LoadGlbIni(iniPath, programFolder, ini_);
    config_.InitPresence(ini_);
    if (portControl_ != nullptr) {
        portControl_->ComNum = ini_.ComNum;
        // The lambda copies the path and reloads the file on each lookup, so it sees later edits;
        // any load result other than Loaded yields no value.
        portControl_->Preferences =
            [iniPath](const std::string& section,
                      const std::string& key) -> std::optional<std::string> {
            IniFile doc;
            if (doc.Load(iniPath) != IniFile::LoadResult::Loaded) {
                return std::nullopt;
            }
            return doc.Get(section, key);
        };
    }
    link_.SetDebugTrace(ini_.DebugMemo);
    link_.SetShowFeedback(ini_.ShowFeedback);
    link_.SetPromptGapMs(ini_.PromptGap);
}

void Workspace::ApplyPreferences(const TGlbIni& accepted, int versionCode) {
    ini_ = accepted;
    // The feature switches follow versionCode applied to the accepted record.
    utility_.SetVersionCode(versionCode, ini_, true);
    config_.RandomTx.ArgosEnabled = ini_.ARGOS_SCD;
    // SCD is copied only while ARGOS is on, so turning ARGOS off leaves the model's SCD choice as
    // it was.
    if (ini_.ARGOS_SCD) {
        config_.RandomTx.ScdEnabled = ini_.SCD;
    }
    link_.SetShowFeedback(ini_.ShowFeedback);
}

void Workspace::ClearLinkHandlers() {
    link_.ClearOperationHandler();
    link_.SetReplyHandler(nullptr);
    link_.SetAutoPollProcedure(nullptr);
}

void Workspace::ClearSequenceFlags() {
    link_.EndSequences();
    link_.SetSuppressWake(false);
    link_.SetWakeUnseen(false);
}

// The port control may end on another port than the one asked for, so the result is what it
// reports; without a control, the request is taken as is. For example, ChoosePort(3) ending on 0
// resets the caption, clears the status, shows the Error indicator, stops the Comm timer and
// abandons transfers.
int Workspace::ChoosePort(int port) {
    int selected = port;
    if (portControl_ != nullptr) {
        portControl_->InitComPort(port);
        selected = portControl_->SelectedPort();
    }
    if (selected == 0) {
        session_->Supervisor().Status().PlatformIdCaption = std::string(kPlatformIdCaption);
        session_->Supervisor().ClearStatusInformation();
        link_.SetIndicator(IndicatorLook::Error);
        linkHost_.EnableTimer(LinkTimer::Comm, false);
        session_->AbandonTransfers();
    }
    // This is stored even when it is 0, so the preferences record then names no port.
    ini_.ComNum = selected;
    if (portControl_ != nullptr) {
        portControl_->ComNum = selected;
    }
    return selected;
}

// The first five commands are always the same, then the table queries, then four closing queries:
// 5 + 6 + 4 = 15 commands with extended tables and 5 + 4 + 4 = 13 without.
std::vector<std::string> Workspace::MonitorIdentificationCommands(bool extendedTables) {
    std::vector<std::string> commands = {QueryCmd(mn::ARG), QueryCmd(mn::SCD), QueryCmd(mn::RST),
                                         QueryCmd(mn::GCS), SetCmd(mn::IST, {"0"})};
    if (extendedTables) {
        commands.insert(commands.end(),
                        {QueryCmd(mn::SSN), QueryCmd(mn::ISN), BulkQueryCmd(mn::SLX),
                         BulkQueryCmd(mn::SSX), BulkQueryCmd(mn::ILX), BulkQueryCmd(mn::ISX)});
    } else {
        commands.insert(commands.end(), {BulkQueryCmd(mn::SL), BulkQueryCmd(mn::SS),
                                         BulkQueryCmd(mn::IL), BulkQueryCmd(mn::IS)});
    }
    commands.insert(commands.end(),
                    {QueryCmd(mn::DAT), QueryCmd(mn::TIM), QueryCmd(mn::AID), QueryCmd(mn::NID)});
    return commands;
}

bool Workspace::StartMonitorIdentification(const std::string& caption,
                                           std::function<void()> onDone) {
    // Mode and polling change before the link check, so a failed check still leaves the mode at
    // Monitor and the status cleared.
    mode_ = OperatingMode::Monitor;
    Supervision& supervisor = session_->Supervisor();
    supervisor.ConfigureAutoPoll();
    supervisor.ClearStatusInformation();
    if (!LinkReady()) {
        return false;
    }
    // Earlier queued commands are dropped so the batch runs alone; identifying_ holds off
    // StatusTabChanged's poll until the box closes.
    link_.ClearQueue();
    identifying_ = true;
    for (std::string& command : MonitorIdentificationCommands(utility_.ExtendedTables())) {
        link_.QueueCommand(std::move(command));
    }
    // The close callback ignores its int argument. It installs the inspect poll, ends
    // identification, enables the Comm timer and then runs onDone if one was given.
    OperationBox& box = session_->OpenProgressBox(caption, [this, onDone = std::move(onDone)](int) {
        session_->Supervisor().InstallMonitorInspectPoll();
        identifying_ = false;
        linkHost_.EnableTimer(LinkTimer::Comm, true);
        if (onDone) {
            onDone();
        }
    });
    box.SetCaption(BoxLabel::Operation, caption);
    box.SetVisible(BoxLabel::Operation, true);
    box.SetCaption(BoxLabel::Instruction, texts::kPleaseWait);
    box.SetVisible(BoxLabel::Instruction, true);
    linkHost_.EnableTimer(LinkTimer::Comm, true);
    return true;
}

bool Workspace::SetAdvancedSettings(bool on) {
    // The flag is stored whatever the mode. Any turn-on enables the Comm timer, but the five
    // queries go out only in Monitor or ConfigControl, and only then is true returned.
    parse_.AdvancedSettings = on;
    if (!on) {
        return false;
    }
    linkHost_.EnableTimer(LinkTimer::Comm, true);
    if (mode_ != OperatingMode::Monitor && mode_ != OperatingMode::ConfigControl) {
        return false;
    }
    for (std::string_view mnemonic : {mn::IRC, mn::TXP, mn::GTC, mn::GOC, mn::GTO}) {
        link_.QueueCommand(QueryCmd(mnemonic));
    }
    return true;
}

void Workspace::SetInternalSensorTest(bool on) {
    Supervision& supervisor = session_->Supervisor();
    parse_.InternalSensorTestOn = on;
    if (on) {
        supervisor.InstallInternalSensorTest();
    } else {
        // The temperature flag is cleared before idle polling returns, so temperature lines stay
        // hidden until a TOT command is queued again.
        supervisor.SetTemperatureTestPressed(false);
        supervisor.ConfigureAutoPoll();
    }
}

bool Workspace::QueueInternalSensorTest(const std::string& command) {
    if (!LinkReady()) {
        return false;
    }
    // The match is on the prefix, so any command beginning with TOT sets the flag.
    if (command.starts_with("TOT")) {
        // The handler shows temperature lines only after this button.
        session_->Supervisor().SetTemperatureTestPressed(true);
    }
    link_.QueueCommand(command);
    return true;
}

ConfigFileResult Workspace::OpenConfiguration(const std::string& path) {
    const ConfigFileResult result = LoadConfigFile(path, config_, parse_, false);
    if (result.Ok) {
        // The channel load is posted for later handling, whereas OpenTemplate delivers it at once.
        linkHost_.PostWindowMessage(UMChannelLoadMessage, 0);
    }
    return result;
}

ConfigFileResult Workspace::OpenTemplate(const std::string& path) {
    const ConfigFileResult result = LoadConfigFile(path, config_, parse_, true);
    if (!result.Ok) {
        return result;
    }
    // The platform id is a station value: a template never carries one.
    config_.PlatformIdGoes.clear();
    config_.PlatformIdArgos.clear();
    // Delivered at once, under the template's own transmission mode, so
    // that the enabled transmissions are known when the model is shown.
    parse_.TxMode = config_.DerivedTxMode();
    session_->HandleWindowMessage(UMChannelLoadMessage, 0);
    return result;
}

} // namespace tavin
