#pragma once
// The plumbing of the commands that talk to a transmitter: the port opened
// through the utility's own link, the window's workspace (its configuration,
// preferences, switches and session) with the command line as its hosts, the
// transmitter identified (transmission mode and firmware, so that the right
// command forms are used), and an event loop that runs until an operation
// has ended. A command starts a workflow and waits; the prompts are answered
// from the options.

#include "CliArgs.h"
#include "CliWriter.h"
#include "link/qt/QtLink.h"
#include "protocol/GlbIni.h"
#include "protocol/ParseContext.h"
#include "protocol/XmtrConfig.h"
#include "workflows/SupervisionHost.h"
#include "workflows/TransmitterSession.h"
#include "workflows/TransmitterSessionHost.h"
#include "workspace/Workspace.h"

#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavin {

class CliVisit;

class CliPort : public SessionHost, public SupervisionHost {
public:
    // Preferences come from the utility's preferences file beside the
    // program when there is one ("Port<n>" of [COMM] names a port's device).
    // progress: show each command sent on standard error.
    CliPort(const std::string& preferencesFile, bool progress, const CliWriter& writer);
    ~CliPort() override;

    // Opens PORT (a number as the utility numbers ports, or a device path)
    // and identifies the transmitter. kExitOk, or the exit code of the
    // failure, whose message has been printed.
    int Open(const std::string& port);

    TransmitterSession& Session() { return workspace_->Session(); }
    TransmitterLink& Link() { return link_.Link(); }
    // Bytes straight to the port, past the command queue (stopping a dump).
    void WritePort(std::string_view bytes) { link_.WritePort(bytes); }
    XmtrConfig& Config() { return workspace_->Config(); }
    ParseContext& Context() { return workspace_->Context(); }
    TGlbIni& Ini() { return workspace_->Ini(); }
    const CliWriter& Writer() const { return writer_; }

    // Runs the event loop until done() holds, or the link is declared dead
    // (false), or limitMs have passed (false).
    bool RunUntil(const std::function<bool()>& done, int limitMs = 60000);
    // Runs until the link has nothing queued or in progress.
    bool RunUntilIdle(int limitMs = 60000);
    // Runs until the open progress box has closed and returns its result. A
    // sequence that stops with the box still open (the transmitter went
    // quiet without the link noticing) is ended with Cancel.
    int RunUntilBoxClosed();
    // The link was declared dead since Open().
    bool TimedOut() const;

    // The send's third button: with ChangesOnly the send goes out as only
    // its changes, compared with UnitRead, what a retrieve of this run read.
    bool ChangesOnly = false;
    std::optional<XmtrConfig> UnitRead;
    // The serial number the unit gave in its status report when it was
    // identified; empty when it gave none.
    const std::string& SerialNumber() const { return serialNumber_; }
    // Every line the unit sent while it was identified (the mode and the
    // status report), in order.
    const std::vector<std::string>& IdentifyLines() const { return identifyLines_; }

    // What the prompts answer: the password box, and the fields the state
    // commands read.
    std::optional<std::string> Password;
    std::string ClockTime, ClockDate, UTCText;
    // What the user would have seen.
    std::vector<std::string> Infos;
    std::string ShownTime, ShownDate, UTCSource;
    std::optional<int> ShownUTC;

    // SessionHost
    void ShowErrorBox(const std::string& text) override;
    void ShowInfoBox(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    Answer AskChoice(const Question& q, const std::string& alternative) override;
    const XmtrConfig* UnitHeldAsRead() override { return UnitRead ? &*UnitRead : nullptr; }
    std::optional<std::string> InputBox(const std::string& caption, const std::string& prompt,
                                        const std::string& initial) override;
    void ShowProgressBox(OperationBox& box, const std::string& caption) override;
    void StartBoxDelayTimer(int ms) override;
    void StopBoxDelayTimer() override;
    void ProgressBoxClosed(int result) override;
    void ShowPlatformId(const std::string& id) override { platformId_ = id; }
    void ShowClockTime(const std::string& time) override { ShownTime = time; }
    void ShowClockDate(const std::string& date) override { ShownDate = date; }
    void ShowUTCCorrection(int correction) override { ShownUTC = correction; }
    void ShowUTCSource(const std::string& text) override { UTCSource = text; }
    std::string PlatformIdText() const override { return platformId_; }
    std::string ClockTimeText() const override { return ClockTime; }
    std::string ClockDateText() const override { return ClockDate; }
    std::string UTCCorrectionText() const override { return UTCText; }

    // SupervisionHost: the tool has no idle polling; the pump is restarted
    // after a time-out as in the utility.
    void EnableAutoPoll(bool /*enabled*/) override {}
    bool AutoPollEnabled() const override { return false; }
    void EnableCommTimer() override { link_.EnableTimer(LinkTimer::Comm, true); }
    bool PortOpen() const override { return link_.PortOpen(); }
    int PortNumber() const override { return portNumber_; }
    OperationBox* OpenProgressBox() override;

    // The platform id field: the id the transmitter reported, or the one a
    // configuration file brought.
    void SetPlatformIdText(const std::string& id) { platformId_ = id; }

    // The site visit of --visit, or null.
    CliVisit* Visit() const { return visit_; }
    void SetVisit(CliVisit* visit) { visit_ = visit; }

private:
    void CommandSent(const QString& command);
    void EndProgress();

    const CliWriter& writer_;
    QtLink link_;
    // Made once this object is whole: the session calls its hosts back. It
    // goes before the link, whose slots hold the session's handlers.
    std::unique_ptr<Workspace> workspace_;
    QTimer boxDelay_;

    CliVisit* visit_ = nullptr;
    int portNumber_ = 0;
    int lastBoxResult_ = 0;
    std::string platformId_;
    std::string serialNumber_;
    std::vector<std::string> identifyLines_;
    // Progress of the sequence in the open box.
    bool showProgress_ = false;
    bool progress_ = false;
    int sent_ = 0;
    int total_ = 0;
};

// Runs a command on the transmitter at --port: the preferences file of
// --ini must exist; the port is opened, the transmitter identified and
// run() given the port. The exit code of a failure to open, or run()'s.
int WithPort(const CliArgs& args, const std::function<int(CliPort&)>& run);

// The same for a command whose options parse() checks first: a bad option
// is said (kExitBadInput) before the port is touched, and run() gets the
// options with the port.
template <class Options>
int WithPort(const CliArgs& args, Parsed<Options> (*parse)(const CliArgs&),
             int (*run)(CliPort&, const Options&)) {
    const Parsed<Options> parsed = parse(args);
    if (!parsed.Ok()) {
        return args.Writer().BoxBadInput(parsed.error);
    }
    return WithPort(args, [&](CliPort& p) { return run(p, parsed.options); });
}

// kExitOk when --ini is not given or names a file; else the message has
// been printed and the exit code is returned.
int CheckPreferencesFile(const CliArgs& args);

} // namespace tavin
