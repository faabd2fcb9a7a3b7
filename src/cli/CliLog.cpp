#include "CliLog.h"

#include "CliVisit.h"
#include "files/qt/VisitJson.h"

#include "CliExit.h"

#include "datalog/DataLogController.h"
#include "datalog/DataLogTexts.h"
#include "files/AtomicFile.h"
#include "files/ConfigFile.h"
#include "support/StringRoutines.h"
#include "workflows/SupervisionTexts.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <unistd.h>

namespace tavin {

namespace {

// The label, count and filter queries of the window's opening.
constexpr int kOpeningLimitMs = 30000;
// A retrieval with nothing left to send or to handle and no end in sight has
// stalled once this has passed: the transmitter answered without a log.
constexpr int kStallMs = 1000;
// Time for the abort bytes to leave before the port closes.
constexpr int kAbortDrainMs = 300;

// Ctrl-C during a retrieval is the box's "Abort": the handler only writes a
// byte, the event loop does the rest.
int gInterruptPipe[2] = {-1, -1};

void OnInterrupt(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(gInterruptPipe[1], &byte, 1);
    std::signal(SIGINT, SIG_DFL); // a second Ctrl-C ends the program at once
}

// The data log window as the command line shows it: the records go to the
// output (standard output or a file written when the log is complete), the
// progress and the messages to standard error, the questions have been
// answered by the options.
class CliLogHost : public DataLogHost {
public:
    CliLogHost(CliPort& port, const std::string& output, bool progress)
        : port_(port), output_(output) {
        receiveTimer_.setTimerType(Qt::PreciseTimer);
        receiveTimer_.setInterval(DataLogController::kIdleInterval);
        QObject::connect(&receiveTimer_, &QTimer::timeout, [this] {
            if (logic_ != nullptr) {
                logic_->OnTimer();
            }
        });
        closeTimer_.setSingleShot(true);
        QObject::connect(&closeTimer_, &QTimer::timeout, [this] { Close(pendingResult_); });
        progress_ = progress;
    }
    ~CliLogHost() override { EndProgressLine(); }

    void Attach(DataLogController& logic) {
        logic_ = &logic;
        receiveTimer_.start();
    }

    // The box ends now with this result, as its button would end it.
    void Close(LogBoxResult result) {
        closeTimer_.stop();
        if (!boxOpen_) {
            return;
        }
        boxOpen_ = false;
        result_ = result;
        EndProgressLine();
        logic_->BoxClosed(result);
    }

    bool Closed() const { return result_.has_value(); }
    LogBoxResult Result() const { return result_.value_or(LogBoxResult::Cancel); }
    bool ClosePending() const { return closeTimer_.isActive(); }
    const std::string& Instruction() const { return instruction_; }
    const std::string& Output() const { return fileText_; }
    const std::string& FirstRecord() const { return firstRecord_; }
    const std::string& LastRecord() const { return lastRecord_; }

    // DataLogHost
    void QueueCommand(const std::string& command) override { port_.Link().QueueCommand(command); }
    bool PortOpen() const override { return port_.PortOpen(); }
    void SendDirect(std::string_view bytes) override { port_.WritePort(bytes); }
    void ReleaseCurrentCommand() override { port_.Link().ReleaseCurrentCommand(); }

    void AppendMemo(const std::string& line) override {
        // Records reach the output through the log file; the memo's own
        // messages are worth telling.
        for (std::string_view message :
             {logtext::kDumpAborted, logtext::kDumpError, logtext::kEraseCancelled,
              logtext::kEraseError, logtext::kEraseComplete}) {
            if (line == message) {
                EndProgressLine();
                port_.Writer().BoxNote(line);
            }
        }
    }
    void SetReceiveInterval(int milliseconds) override {
        if (receiveTimer_.interval() != milliseconds) {
            receiveTimer_.setInterval(milliseconds);
        }
    }

    void ShowBox(const LogBoxSetup& setup) override {
        boxOpen_ = true;
        result_.reset();
        closeTimer_.stop();
        instruction_ = setup.instruction;
        port_.Writer().Err(setup.operation + "\n");
    }
    bool BoxOpen() const override { return boxOpen_; }
    void ShowBoxCancel() override {}
    void SetBoxInstruction(const std::string& text) override { instruction_ = text; }
    void SetBoxCommand(const std::string&) override {}
    void SetBoxProgress(bool visible, int maximum, int position) override {
        if (!visible || !progress_ || maximum <= 0) {
            return;
        }
        const CliWriter& w = port_.Writer();
        if (w.ErrIsTerminal()) {
            w.Err(Formatted("\r%d/%d lines", position, maximum));
            progressShown_ = true;
        } else if (const int tenth = position * 10 / maximum; tenth > lastTenth_) {
            // Into a file or a pipe: a line at every tenth of the way.
            lastTenth_ = tenth;
            w.Err(Formatted("%d/%d lines\n", position, maximum));
        }
    }
    void CloseBoxAfter(int /*milliseconds*/, LogBoxResult result) override {
        // The delay lets a user read the box; here the outcome is printed, so
        // the box closes as soon as the current line has been handled.
        pendingResult_ = result;
        closeTimer_.start(0);
    }

    bool AskYesNo(const std::string&) override { return true; } // asked before the port opened
    bool AskErrorYesNo(const std::string&) override { return false; }
    std::optional<std::string> ChooseSaveFile(const std::string&) override {
        return output_.empty() ? std::string("-") : output_;
    }

    bool CreateLogFile(const std::string&) override {
        fileText_.clear();
        return true;
    }
    void WriteLogLine(const std::string& line) override {
        // A record's line is its number, its kind, its date and its time;
        // the visit keeps the first and the last record's.
        if (!line.empty() && line[0] >= '0' && line[0] <= '9') {
            const std::string date = SplitWord(3, line, " ");
            const std::string time = SplitWord(4, line, " ");
            const std::string when =
                date.size() == 10 && time.size() == 8 ? date + " " + time : line;
            if (firstRecord_.empty()) {
                firstRecord_ = when;
            }
            lastRecord_ = when;
        }
        if (output_.empty()) {
            EndProgressLine();
            port_.Writer().OutLine(line);
        } else {
            fileText_ += line;
            fileText_ += '\n';
        }
    }
    void CloseLogFile() override { port_.Writer().FlushOut(); }

private:
    void EndProgressLine() {
        if (progressShown_) {
            port_.Writer().Err("\n");
            progressShown_ = false;
        }
    }

    CliPort& port_;
    const std::string& output_;
    DataLogController* logic_ = nullptr;
    QTimer receiveTimer_;
    QTimer closeTimer_;
    bool boxOpen_ = false;
    std::optional<LogBoxResult> result_;
    LogBoxResult pendingResult_ = LogBoxResult::Ok;
    std::string instruction_;
    std::string fileText_;
    std::string firstRecord_, lastRecord_;
    bool progress_ = false;
    bool progressShown_ = false;
    int lastTenth_ = 0;
};

} // namespace

bool LoadLabelFile(const std::string& path, XmtrConfig& cfg, const CliWriter& writer) {
    ParseContext ctx;
    const ConfigFileResult loaded = LoadConfigFile(path, cfg, ctx);
    if (!loaded.Ok) {
        writer.Note("cannot read labels from '" + path + "': " + loaded.Error);
        return false;
    }
    return true;
}

int RunLogOperation(CliPort& port, const LogOperation& o, bool progress) {
    const CliWriter& w = port.Writer();
    TransmitterLink& link = port.Link();

    DataLogSettings settings;
    settings.extendedTables = port.Session().Utility().ExtendedTables();
    settings.saveLogToFile = true;
    settings.saveLogAsHex = o.hex;
    CliLogHost host(port, o.output, progress);
    DataLogController logic(host, settings);
    host.Attach(logic);

    // The command the transmitter refused last, for the message.
    std::string refused;
    link.ClearOperationHandler();
    link.SetReplyHandler([&](const std::string& line) {
        if (line == "ERR" || line == "INV") {
            refused = link.CurrentCommand();
        }
        logic.PacketHandler(line);
    });
    // The link outlives the logic its handler feeds.
    struct HandlerRemoval {
        TransmitterLink& link;
        ~HandlerRemoval() { link.SetReplyHandler(nullptr); }
    } handlerRemoval{link};
    auto idle = [&] { return link.Idle() && logic.PendingLines() == 0; };

    // Opening the window: labels, counts, tipping bucket and filters.
    const QDate today = QDate::currentDate();
    logic.Open(today.year(), today.month(), today.day());
    logic.Show();
    if (!port.RunUntil(idle, kOpeningLimitMs)) {
        w.BoxNote(texts::kCommTimedOut);
        return kExitNoAnswer;
    }
    if (o.labels != nullptr) {
        logic.UseConfigLabels(*o.labels);
    }
    refused.clear();

    if (o.dump) {
        if (auto error = o.setControls ? o.setControls(logic) : std::nullopt) {
            return w.BoxBadInput(*error);
        }
        logic.RetrieveLog();
    } else {
        logic.ClearLog();
    }
    if (!host.BoxOpen()) {
        w.BoxNote("the operation did not start");
        return kExitBadInput;
    }

    // Ctrl-C aborts like the box's button.
    bool interrupted = false;
    std::optional<QSocketNotifier> notifier;
    if (::pipe(gInterruptPipe) == 0) {
        notifier.emplace(gInterruptPipe[0], QSocketNotifier::Read);
        QObject::connect(&*notifier, &QSocketNotifier::activated, [&] {
            char byte = 0;
            [[maybe_unused]] const ssize_t n = ::read(gInterruptPipe[0], &byte, 1);
            interrupted = true;
            host.Close(LogBoxResult::Cancel);
        });
        std::signal(SIGINT, OnInterrupt);
    }
    QElapsedTimer stalled;
    bool stalling = false;
    const bool ended = port.RunUntil(
        [&] {
            if (host.Closed()) {
                return true;
            }
            if (!idle() || host.ClosePending()) {
                stalling = false;
                return false;
            }
            if (!stalling) {
                stalling = true;
                stalled.start();
            }
            return stalled.elapsed() > kStallMs;
        },
        24 * 3600 * 1000);
    std::signal(SIGINT, SIG_DFL);
    notifier.reset();
    if (gInterruptPipe[0] >= 0) {
        ::close(gInterruptPipe[0]);
        ::close(gInterruptPipe[1]);
        gInterruptPipe[0] = gInterruptPipe[1] = -1;
    }

    if (!ended) {
        w.BoxNote(texts::kCommTimedOut);
        return kExitNoAnswer;
    }
    if (!host.Closed()) {
        // Answered, but without a log (or without the erase's "OK").
        host.Close(LogBoxResult::No);
        if (!refused.empty()) {
            w.BoxNote("the transmitter refused \"" + refused + "\"");
            return kExitRefused;
        }
        w.BoxNote(o.dump ? "the transmitter sent no log"
                         : "the transmitter did not confirm the erase");
        return kExitNoAnswer;
    }
    if (interrupted) {
        // Give the abort bytes time to leave before the port closes.
        port.RunUntil([] { return false; }, kAbortDrainMs);
        return kExitInterrupted;
    }
    if (host.Result() == LogBoxResult::No) {
        if (!refused.empty()) {
            w.BoxNote("the transmitter refused \"" + refused + "\"");
        }
        return kExitRefused;
    }
    if (host.Result() != LogBoxResult::Ok) {
        return kExitNoAnswer;
    }
    if (!o.dump) {
        return kExitOk; // "Log Erase Complete" has been told
    }
    const int records = logic.Decoder().recordCounter;
    if (host.Instruction() == logtext::kLogEmpty) {
        w.BoxNote(host.Instruction());
    } else {
        w.BoxNote(host.Instruction() + " (" + std::to_string(records) + " record" +
                  (records == 1 ? "" : "s") + ")");
    }
    if (!o.output.empty()) {
        std::string error;
        if (!WriteFileAtomically(o.output, host.Output(), &error)) {
            w.BoxNote("cannot write '" + o.output + "': " + error);
            return kExitFile;
        }
    }
    if (CliVisit* visit = port.Visit()) {
        visit->Log().LogRetrieved(records, host.FirstRecord(), host.LastRecord());
        if (!o.output.empty()) {
            visit->Log().LogSaved(
                QFileInfo(QString::fromStdString(o.output)).absoluteFilePath().toStdString(),
                FileSha256(o.output));
        }
    }
    return kExitOk;
}

} // namespace tavin
