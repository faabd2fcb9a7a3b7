#pragma once
// What the window works on, without the window: the configuration, the
// preferences record, the feature switches, the parse context, the operating
// mode and the transmitter session, and the named operations the window's
// menus and buttons run on them. The window shows what these return; the
// tests drive them on the virtual clock without a display.
//
// The link, its timers, the port control and both hosts are the caller's
// and outlive the workspace.

#include "files/ConfigFile.h"
#include "link/LinkHost.h"
#include "link/TransmitterLink.h"
#include "protocol/GlbIni.h"
#include "protocol/ParseContext.h"
#include "protocol/UtilityControl.h"
#include "protocol/XmtrConfig.h"
#include "workflows/SupervisionHost.h"
#include "workflows/TransmitterSession.h"
#include "workflows/TransmitterSessionHost.h"
#include "workspace/OperatingMode.h"
#include "workspace/TAVINTXType.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tavin {

class ComPortControl;

// What a workspace talks through.
struct WorkspacePorts {
    TransmitterLink& link;
    LinkHost& linkHost;
    SessionHost& sessionHost;
    SupervisionHost& supervisionHost;
    // The port menu's control; null where the port is opened elsewhere.
    ComPortControl* portControl = nullptr;
};

class Workspace {
public:
    explicit Workspace(const WorkspacePorts& ports);
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    XmtrConfig& Config() { return config_; }
    const XmtrConfig& Config() const { return config_; }
    TGlbIni& Ini() { return ini_; }
    const TGlbIni& Ini() const { return ini_; }
    TUtilityControl& Utility() { return utility_; }
    const TUtilityControl& Utility() const { return utility_; }
    ParseContext& Context() { return parse_; }
    const ParseContext& Context() const { return parse_; }
    TransmitterSession& Session() { return *session_; }
    TransmitterLink& Link() { return link_; }

    // --- The operating mode -----------------------------------------------------------
    // The one operating mode: the window's buttons show it, and the link's
    // supervision asks it whether Monitor mode is on.
    OperatingMode Mode() const { return mode_; }
    // A mode edits the configuration (its fields accept typing).
    static bool Edits(OperatingMode mode) {
        return mode == OperatingMode::CreateTemplate || mode == OperatingMode::ConfigControl;
    }
    // Enters a mode other than Monitor (StartMonitorIdentification enters
    // that one): the link is checked where the mode talks to the unit (not
    // when working offline), the pump runs and idle polling follows the
    // mode. False, with the reason shown, when the link is not ready; the
    // caller then leaves the mode.
    bool EnterMode(OperatingMode mode);
    // No mode: what the link was asked is dropped and idle polling goes
    // back to the alive poll.
    void LeaveMode();
    // The mode alone, nothing entered or left: a state set up by a caller
    // that drives the workspace without a link.
    void SetMode(OperatingMode mode) { mode_ = mode; }
    // The Monitor mode's identification is running (its box is open).
    bool Identifying() const { return identifying_; }

    // --- The transmission mode ----------------------------------------------------
    // GOES, ARGOS or ARGOS & SCD; 0 derives it from the model. The parse
    // context follows, and TxModeChanged runs once per real change.
    void SetTxMode(int mode);
    const TTAVINTXType& TxType() const { return txType_; }
    std::function<void(TTAVINTXType&)> TxModeChanged;

    // --- Preferences ---------------------------------------------------------------
    // The preferences file read over the defaults for this program folder;
    // the model's table presence, the port and the link's own settings
    // follow them. The port control reads "Port<n>" from the file itself.
    void LoadPreferences(const std::string& iniPath, const std::string& programFolder);

    // The preferences dialog's result: the feature switches follow the
    // firmware version chosen there, the ARGOS / SCD choice goes into the
    // model (switching ARGOS off keeps the SCD choice for next time), and
    // the link shows its feedback or not.
    void ApplyPreferences(const TGlbIni& accepted, int versionCode);

    // --- The link ------------------------------------------------------------------
    // The port and the transmitter answer; the session shows the reason
    // when not.
    bool CheckLinkReady();
    // The window is shown: the pump runs and the transmitter's identity is
    // read at the next alive poll.
    void StartLink();
    // The program closes: the port is let go and the link's timers stop.
    void StopLink();
    // The port the preferences name is opened.
    void OpenPreferredPort();
    // The port was opened again under the link (a reconnect).
    void PortReopened();
    // Idle polling as the operating mode wants it.
    void ConfigureAutoPoll();
    // The debug buttons: the poll procedure goes, or the identity is read again.
    void DisableAutoPoll();
    void ForceVersionRefresh();
    // The status panel turned to another tab: Monitor mode polls what it shows.
    void StatusTabChanged();
    // The status panel forgets the transmitter.
    void ClearStatusInformation();
    // The SDI-12 query's poll is the one installed.
    bool SDI12QueryPolling() const;
    // One SDI-12 query command; its answers go to the query's memo.
    void QuerySDI12Sensor(const std::string& command);
    // The progress box of the operation that runs, once the window is laid out.
    void ShowProgressBox();
    // What the link asks of the session: a window message, or a sequence
    // started again after a time-out.
    void HandleWindowMessage(int message, int param);
    void RestartConfigureSequence();
    void RestartRetrieveSequence();
    // Nothing installed in the link: how the window starts, before its port
    // opens (opening it installs the idle poll).
    void ClearLinkHandlers();
    // No sequence running and no wake-up pending: the window's start, once
    // its port is open.
    void ClearSequenceFlags();
    // A retrieve or a send is running.
    bool TransferRunning() const { return link_.RetrievingAll() || link_.ConfiguringAll(); }
    // What the link has queued, and the command in progress, are dropped.
    void DropQueuedCommands() { session_->EmptyQueue(); }

    // --- The port ------------------------------------------------------------------
    // Opens port (0 = none) and returns the port selected afterwards. With
    // none, whatever the link was doing is dropped and the status forgets
    // the transmitter.
    int ChoosePort(int port);

    // --- The transmitter's configuration and state ----------------------------------
    // The buttons of the first page, by what they do.
    void RetrieveConfiguration();
    void SendConfiguration();
    void SaveConfigInUnit();
    void RestoreConfigInUnit();
    void RestoreFactoryDefaults();
    void EnableTransmissions();
    void EnableLogger();
    void DisableTransmissions();
    void CheckUnitConfig();
    void ReadClock();
    void SetClock();
    void SetClockFromPc();
    void ReadUTC();
    void SetUTC();
    void UTCCorrectionChanged(int value);
    void UTCCorrectionEntered();

    // --- Monitor / Inspect ---------------------------------------------------------
    // The commands that identify the unit on entering Monitor mode, in order.
    static std::vector<std::string> MonitorIdentificationCommands(bool extendedTables);
    // Enters Monitor mode and starts the identification under a progress box
    // of this caption; when it closes, the inspect poll takes over and
    // onDone runs. False (and the error shown) when the link is not ready:
    // the mode is then Monitor with nothing queued. Call
    // Session().ShowProgressBox() once the window is laid out.
    bool StartMonitorIdentification(const std::string& caption, std::function<void()> onDone);

    // --- Advanced settings ----------------------------------------------------------
    // The "Advanced Settings" item's tick. Turned on in Monitor or
    // Configure mode, the advanced settings are asked of the unit so that
    // their fields show what it holds; returns whether they were.
    bool SetAdvancedSettings(bool on);

    // --- Internal sensor test -------------------------------------------------------
    // The test's check box: replies go to the test's handler, or the idle
    // poll returns.
    void SetInternalSensorTest(bool on);
    // One test command ("TOT" and the like); false (and the error shown)
    // when the link is not ready.
    bool QueueInternalSensorTest(const std::string& command);

    // --- Files -----------------------------------------------------------------------
    // A configuration file into the model (platform ids included). On
    // failure the model is as it was. The channel load is posted, as after
    // a retrieve; the caller then shows the model.
    ConfigFileResult OpenConfiguration(const std::string& path);
    // A template into the model: never a platform id, and the enabled
    // transmissions derived at once.
    ConfigFileResult OpenTemplate(const std::string& path);

private:
    // The link can take commands; the reason is shown when it cannot.
    bool LinkReady();

    TransmitterLink& link_;
    LinkHost& linkHost_;
    ComPortControl* portControl_;
    TGlbIni ini_;
    TUtilityControl utility_;
    XmtrConfig config_;
    ParseContext parse_;
    OperatingMode mode_ = OperatingMode::Idle;
    // Starts at 0 so that the first setting calls back.
    TTAVINTXType txType_;
    bool identifying_ = false;
    std::unique_ptr<TransmitterSession> session_;
};

} // namespace tavin
