#include "CliPort.h"
#include "CliVisit.h"

#include "CliExit.h"

#include "files/Preferences.h"
#include "link/LinkTexts.h"
#include "link/OperationBox.h"
#include "link/PortNaming.h"
#include "link/WindowMessages.h"
#include "support/StringRoutines.h"
#include "support/qt/Latin1.h"
#include "workflows/Supervision.h"
#include "workflows/SupervisionTexts.h"

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>

namespace tavin {

CliPort::CliPort(const std::string& preferencesFile, bool progress, const CliWriter& writer)
    : writer_(writer), showProgress_(progress) {
    workspace_ = std::make_unique<Workspace>(
        WorkspacePorts{link_.Link(), link_, *this, *this, &link_.PortControl()});
    // The preferences as the window reads them: the link's settings and the
    // port numbers' devices follow them.
    workspace_->LoadPreferences(preferencesFile, FolderOfFile(preferencesFile));
    TGlbIni& ini = workspace_->Ini();
    XmtrConfig& cfg = workspace_->Config();
    workspace_->Utility().SetVersionCode(VersionCodeFromDouble(ini.TAVINVersion), ini, true);
    // The status view is laid out for the switches just set.
    Session().Supervisor().ClearStatusInformation();
    cfg.ClearAll(ini);
    // The tool hides no table: the window's tab preferences do not apply.
    cfg.SDI12Present = true;
    cfg.InternalPresent = true;
    workspace_->Context().RederiveTxMode(cfg);

    // Nobody watches the line here: the command after a wake-up goes on the
    // prompt that shows the unit awake.
    link_.Link().SetSendOnWakePrompt(true);
    boxDelay_.setSingleShot(true);
    boxDelay_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&boxDelay_, &QTimer::timeout, [this] { Session().ProgressBoxDelayElapsed(); });
    QObject::connect(&link_, &QtLink::windowMessage, [this](int message, int param) {
        Session().HandleWindowMessage(message, param);
    });
    QObject::connect(&link_, &QtLink::configureRestartRequested,
                     [this] { Session().RestartConfigureSequence(); });
    QObject::connect(&link_, &QtLink::retrieveRestartRequested,
                     [this] { Session().RestartRetrieveSequence(); });
    QObject::connect(&link_, &QtLink::errorBoxRequested,
                     [this](const QString& text) { writer_.BoxNote(Latin1(text)); });
    QObject::connect(&link_, &QtLink::commandSent,
                     [this](const QString& command) { CommandSent(command); });
}
CliPort::~CliPort() {
    EndProgress();
    boxDelay_.stop();
}

int CliPort::Open(const std::string& port) {
    int number = 0;
    if (IsIntegerText(port, false)) {
        if (port.size() > 3 || std::stoi(port) > ComPortControl::kMaxPort) {
            return writer_.BoxBadInput("port numbers go from 1 to 255, not " + port);
        }
        number = std::stoi(port);
        if (number == 0) {
            writer_.BoxNote(texts::kSelectComPort);
            return kExitNoAnswer;
        }
    } else {
        // A device path is used as given, under a port number of its own.
        number = 1;
        link_.PortControl().Preferences = [port](const std::string& section,
                                                 const std::string& key) {
            return section == kCommSection && key == "Port1" ? std::optional<std::string>(port)
                                                             : std::nullopt;
        };
    }
    portNumber_ = number;
    // The preference and the port control's number follow the port opened.
    if (workspace_->ChoosePort(number) != number) {
        return kExitNoAnswer; // the port control has said why
    }
    link_.EnableTimer(LinkTimer::Comm, true);

    // Who is there: the alive poll's first round asks for the mode ("ARG?",
    // "SCD?") and the status report, whose firmware line sets the switches.
    Supervision& supervision = Session().Supervisor();
    Session().ConfigureAutoPoll();
    supervision.SetIdentifyPending(true);
    // The status report also names the unit: kept, so that a command that
    // keeps a version in the station history need not ask for it again.
    // The link's trace carries every line received.
    TransmitterLink& link = Link();
    const bool traced = link.DebugTrace();
    link.SetDebugTrace(true);
    const QMetaObject::Connection watch =
        QObject::connect(&link_, &QtLink::traceLine, [this](const QString& traceLine) {
            const std::string line = Latin1(traceLine);
            if (line.rfind(texts::kTraceReceived, 0) == 0) {
                identifyLines_.push_back(
                    line.substr(std::string_view(texts::kTraceReceived).size()));
            }
            const std::string received = std::string(texts::kTraceReceived) + "SerialNumber:";
            if (line.rfind(received, 0) == 0) {
                const std::string value = line.substr(received.size());
                const auto first = value.find_first_not_of(' ');
                serialNumber_ = first == std::string::npos
                                    ? std::string()
                                    : value.substr(first, value.find_last_not_of(' ') - first + 1);
            }
        });
    supervision.TAVINAlivePoll();
    const bool answered = RunUntilIdle(20000);
    QObject::disconnect(watch);
    link.SetDebugTrace(traced);
    if (!answered) {
        writer_.BoxNote(texts::kCommTimedOut);
        return kExitNoAnswer;
    }
    if (supervision.IdentifyPending()) {
        writer_.BoxNote("the transmitter did not report its firmware; taking it for " +
                        Formatted("%.2f", Ini().TAVINVersion));
    }
    return kExitOk;
}

bool CliPort::TimedOut() const {
    return workspace_->Session().CommTimeOuts() > 0;
}

// The waits look again each time the event loop has handled what came in
// and is about to sleep, so they end with the event that ends them; the
// timer only wakes the loop for the limits, which nothing else would.
namespace {

constexpr int kLimitCheckMs = 50;

template <typename Test> void RunLoop(QEventLoop& loop, Test test) {
    QTimer limits;
    QObject::connect(&limits, &QTimer::timeout, &loop, test);
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     &loop, test);
    limits.start(kLimitCheckMs);
    loop.exec();
}

} // namespace

bool CliPort::RunUntil(const std::function<bool()>& done, int limitMs) {
    const int timeOutsBefore = Session().CommTimeOuts();
    if (done()) {
        return true;
    }
    // Commands just queued on an idle line go now, not at the next tick.
    link_.PumpNow();
    QEventLoop loop;
    QElapsedTimer elapsed;
    elapsed.start();
    bool result = false;
    // A time-out counts first: it empties the queue, which may look done.
    RunLoop(loop, [&] {
        if (Session().CommTimeOuts() != timeOutsBefore || elapsed.elapsed() > limitMs) {
            loop.quit();
        } else if (done()) {
            result = true;
            loop.quit();
        }
    });
    return result;
}

bool CliPort::RunUntilIdle(int limitMs) {
    return RunUntil([this] { return Link().Idle(); }, limitMs);
}

int CliPort::RunUntilBoxClosed() {
    if (Session().ProgressBox() != nullptr) {
        link_.PumpNow();
        QEventLoop loop;
        QElapsedTimer idle;
        idle.start();
        RunLoop(loop, [&] {
            OperationBox* box = Session().ProgressBox();
            if (box == nullptr) {
                loop.quit();
                return;
            }
            const bool linkIdle = Link().Idle();
            // The box stays a moment after the end marker for a person to see
            // it; nobody reads it here: once the last answer is in, it ends.
            if (linkIdle && box->DelayPending() && box->PendingResult() == mrOk) {
                box->Close(mrOk);
            } else if (!linkIdle || box->DelayPending()) {
                idle.restart();
            } else if (idle.elapsed() > 10000) {
                // Nothing left to send and no end in sight.
                writer_.BoxNote("the transmitter stopped answering before the end of the sequence");
                box->Close(mrCancel);
            }
            // A box closed here may leave nothing to wake the loop again.
            if (Session().ProgressBox() == nullptr) {
                loop.quit();
            }
        });
    }
    EndProgress();
    return lastBoxResult_;
}

OperationBox* CliPort::OpenProgressBox() {
    return Session().ProgressBox();
}

// --- Prompts and progress -------------------------------------------------------------------

void CliPort::ShowErrorBox(const std::string& text) {
    EndProgress();
    writer_.BoxNote(text);
}

void CliPort::ShowInfoBox(const std::string& text) {
    Infos.push_back(text);
}

Answer CliPort::AskChoice(const Question& q, const std::string& /*alternative*/) {
    if (!AskQuestion(q)) {
        return Answer::No;
    }
    return ChangesOnly ? Answer::Alternative : Answer::Yes;
}

bool CliPort::AskYesNo(const std::string& /*text*/) {
    // The command line is the user's answer.
    return true;
}

std::optional<std::string> CliPort::InputBox(const std::string& /*caption*/,
                                             const std::string& /*prompt*/,
                                             const std::string& /*initial*/) {
    return Password;
}

void CliPort::ShowProgressBox(OperationBox& /*box*/, const std::string& caption) {
    writer_.Err(caption + "\n");
    progress_ = showProgress_;
    sent_ = 0;
    total_ = static_cast<int>(Link().ListXmitCmd().size());
}

void CliPort::StartBoxDelayTimer(int ms) {
    boxDelay_.start(ms);
}

void CliPort::StopBoxDelayTimer() {
    boxDelay_.stop();
}

void CliPort::ProgressBoxClosed(int result) {
    lastBoxResult_ = result;
    EndProgress();
}

void CliPort::CommandSent(const QString& qcommand) {
    if (!progress_) {
        return;
    }
    ++sent_;
    const int waiting = static_cast<int>(Link().ListXmitCmd().size());
    if (sent_ + waiting > total_) {
        total_ = sent_ + waiting; // the sequence grew (triggers, data pack)
    }
    std::string command = Latin1(qcommand);
    if (command.size() > 40) {
        command = command.substr(0, 37) + "...";
    }
    if (writer_.ErrIsTerminal()) {
        constexpr int kWidth = 30;
        const int filled = total_ > 0 ? sent_ * kWidth / total_ : 0;
        std::string bar(static_cast<std::size_t>(filled), '#');
        bar.append(static_cast<std::size_t>(kWidth - filled), '.');
        writer_.Err(
            Formatted("\r[%s] %4d/%-4d %-40s", bar.c_str(), sent_, total_, command.c_str()));
    } else {
        writer_.Err(Formatted("[%4d/%4d] %s\n", sent_, total_, command.c_str()));
    }
}

void CliPort::EndProgress() {
    if (progress_ && writer_.ErrIsTerminal() && sent_ > 0) {
        writer_.Err("\n");
    }
    progress_ = false;
}

// --- Running a command on a port ----------------------------------------------------------------

int CheckPreferencesFile(const CliArgs& args) {
    if (args.IniGiven() && !QFileInfo(QString::fromStdString(args.Ini())).isFile()) {
        args.Writer().BoxNote("no preferences file '" + args.Ini() + "'");
        return kExitFile;
    }
    return kExitOk;
}

int WithPort(const CliArgs& args, const std::function<int(CliPort&)>& run) {
    if (const int code = CheckPreferencesFile(args); code != kExitOk) {
        return code;
    }
    std::string visitError;
    const std::unique_ptr<CliVisit> visit = CliVisit::Open(args, visitError);
    if (!visitError.empty()) {
        args.Writer().BoxNote(visitError);
        return kExitFile;
    }
    CliPort p(args.Ini(), args.Progress(), args.Writer());
    p.Password = args.Value("password");
    const int opened = p.Open(args.Port());
    if (opened != kExitOk) {
        return opened;
    }
    if (!visit) {
        return run(p);
    }
    p.SetVisit(visit.get());
    visit->Connected(p);
    const int code = run(p);
    visit->Disconnected(p);
    if (!visit->Log().SaveError().empty()) {
        args.Writer().Note("the visit record could not be written to " + visit->File() + ": " +
                           visit->Log().SaveError());
    }
    return code;
}

} // namespace tavin
