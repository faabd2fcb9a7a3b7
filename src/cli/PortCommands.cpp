/*
 * Runs the transmitter commands of the command line. RunPortCommand checks each command's options
 * and files before the port opens, then opens a CliPort and hands it to one command function. The
 * commands press the session's ConfigTransfer and StateCommands buttons as a window would. They
 * then spin the port's event loop (RunUntilBoxClosed, RunUntilIdle or RunUntil) until the outcome
 * is known, and turn that outcome into an exit code. Direct queries install a line handler on the
 * link, queue commands, run until idle and remove the handler again. Retrieve, send and the dry
 * run record the configuration through KeepInHistory, whose failure only adds a note.
 */
#include "PortCommands.h"

#include "ConfigCommand.h"

#include "files/AtomicFile.h"
#include "files/ConfigDiff.h"
#include "files/ConfigFile.h"
#include "files/IniFile.h"
#include "files/Preferences.h"
#include "files/StationHistory.h"
#include "link/OperationBox.h"
#include "protocol/CommandLine.h"
#include "protocol/StatusReplies.h"
#include "protocol/Vocabulary.h"
#include "support/FixedFormats.h"
#include "support/StringRoutines.h"
#include "workflows/ConfigTransfer.h"
#include "workflows/StateCommands.h"
#include "workflows/SupervisionTexts.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

namespace tavin {

namespace {

// Notes the communication timeout in a box and gives kExitNoAnswer; the timed-out paths of the
// commands below share it.
int TimedOutExit(const CliWriter& w) {
    w.BoxNote(texts::kCommTimedOut);
    return kExitNoAnswer;
}

// Strips spaces only, not tabs or line ends, and an empty or all-space text gives an empty string.
// Example: "  AB 1 " has its first non-space at 2 and its last at 5, so substr(2, 4) gives "AB 1".
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// --- The commands ------------------------------------------------------------------

// The whole configuration into the model. kExitOk, or why not.
int RetrieveAll(CliPort& p) {
    // BtnRefreshAllClick starts the transfer. A Declined outcome right after it means nothing
    // started, so there is no box to wait for.
    ConfigTransfer& transfer = p.Session().Transfer();
    transfer.BtnRefreshAllClick();
    if (transfer.Outcome() == TransferOutcome::Declined) {
        return kExitNoAnswer;
    }
    // The outcome is final only once the progress box has closed, so the loop runs until then.
    p.RunUntilBoxClosed();
    switch (transfer.Outcome()) {
    case TransferOutcome::Completed:
        return kExitOk;
    case TransferOutcome::TimedOut:
        return TimedOutExit(p.Writer());
    // Any outcome other than completed or timed out is reported as a retrieve that did not finish.
    default:
        p.Writer().BoxNote("the retrieve did not finish");
        return kExitNoAnswer;
    }
}

// Who the unit is: its serial number from the status report and, when
// askId, the platform id it answers with for its mode ("NID?" or "AID?").
struct UnitIdentity {
    // Left empty when askId is false or when no matching id line came back.
    std::string platformId;
    std::string serialNumber;
};

// Queries RST, and the id when askId, through a temporary line handler. Each line starting with
// "AID=" or "NID=", picked by the model's Argos flag, gives the id, and every line goes to the
// status parser. A timeout in RunUntilIdle is not reported: the fields hold whatever arrived
// before it.
UnitIdentity AskIdentity(CliPort& p, bool askId) {
    TransmitterLink& link = p.Link();
    const bool argos = p.Config().RandomTx.ArgosEnabled;
    const std::string idKey = argos ? "AID=" : "NID=";
    UnitIdentity who;
    TAVINStatusView view;
    StatusParseContext statusCtx;
    link.OperationHandler = [&](const std::string& line) {
        // rfind from position 0 tests only for the prefix; e.g. "NID=ABC" gives "ABC".
        if (line.rfind(idKey, 0) == 0) {
            who.platformId = line.substr(idKey.size());
        }
        ParseReadStatusInfo(line, view, statusCtx);
    };
    link.QueueCommand(QueryCmd(mn::RST));
    if (askId) {
        link.QueueCommand(QueryCmd(argos ? mn::AID : mn::NID));
    }
    p.RunUntilIdle();
    // The handler captures locals by reference, so it must be cleared before they go out of scope.
    link.OperationHandler = nullptr;
    who.serialNumber = Trimmed(view.SerialNumber);
    return who;
}

// Keeps cfg in the station history, unless --no-history or the preferences
// say not to. Keeping it never changes the outcome of the command: a
// failure is reported and the command goes on.
void KeepInHistory(CliPort& p, const CliArgs& args, HistoryKind kind, XmtrConfig cfg) {
    if (args.Has("no-history")) {
        return;
    }
    // The preferences are read from the file named by args.Ini() each time this runs.
    IniFile prefsFile;
    prefsFile.Load(args.Ini());
    const HistoryPrefs prefs = ReadHistoryPrefs(prefsFile);
    if (!prefs.Keep) {
        return;
    }
    // A reference into the by-value copy: filling it from the unit changes what is recorded, never
    // the caller's model.
    std::string& id = cfg.RandomTx.ArgosEnabled ? cfg.PlatformIdArgos : cfg.PlatformIdGoes;
    // A send without an id leaves the unit its own.
    const UnitIdentity who = AskIdentity(p, id.empty());
    if (id.empty()) {
        id = who.platformId;
    }
    // A copy of the port's context with TxModeChanged cleared, so rederiving the mode for cfg does
    // not reach the port's own notifier. The configuration lines are then created in cfg's mode.
    ParseContext ctx = p.Context();
    ctx.TxModeChanged = nullptr;
    ctx.RederiveTxMode(cfg);
    StationHistory history(HistoryFolder(prefs));
    // The entry holds the id, the trimmed serial, the kind and the configuration text created from
    // cfg.
    const HistoryResult kept =
        history.Record(id, who.serialNumber, kind, JoinConfigLines(CreateConfigData(cfg, ctx)));
    if (!kept.Ok) {
        p.Writer().BoxNote("the station history was not kept: " + kept.Error);
    }
}

// The order is retrieve, keep in history, then write the file. A history failure does not stop the
// write, and a failed write returns bad input after the history already has its entry.
int Retrieve(CliPort& p, const CliArgs& args, const std::string& file) {
    if (const int code = RetrieveAll(p); code != kExitOk) {
        return code;
    }
    KeepInHistory(p, args, HistoryKind::Retrieved, p.Config());
    const ConfigFileResult saved = SaveConfigFile(file, p.Config(), p.Context());
    if (!saved.Ok) {
        // BoxBadInput's result is returned as the exit code.
        return p.Writer().BoxBadInput("cannot write '" + file + "': " + saved.Error);
    }
    p.Writer().OutLine("Configuration retrieved into " + file);
    return kExitOk;
}

// Retrieves and judges the unit against the golden file by what each puts
// on the wire: a whole configuration on everything, a golden that states
// only some settings on those.
int Verify(CliPort& p, const CliArgs& args, const std::string& golden, bool goldenTemplate) {
    // The unit is read first, so a unit that does not answer fails before the golden file is read.
    // RunPortCommand has already loaded that file once as a check.
    if (const int code = RetrieveAll(p); code != kExitOk) {
        return code;
    }
    std::string text;
    std::string why;
    // Reads at most kMaxConfigFileBytes, and why holds the reason on failure.
    if (!ReadWholeFile(golden, text, &why, nullptr, kMaxConfigFileBytes)) {
        return p.Writer().BoxBadInput("cannot read '" + golden + "': " + why);
    }
    // PrintConfigDiff gives the exit code, with the golden named as the first side and the port as
    // the second.
    return PrintConfigDiff(args, VerifyAgainst(text, p.Config(), p.Context(), goldenTemplate),
                           golden, "port " + args.Port());
}

// BoxText is applied before the conversion, for the JSON output.
QString Q(const std::string& text) {
    return QString::fromStdString(BoxText(text));
}

// What a send of the file would change: the unit is read (a retrieve), the
// file loaded as the send would load it, and the two compared by what the
// send puts on the wire. Nothing is sent.
int SendDryRun(CliPort& p, const CliArgs& args, const std::string& file) {
    // Copied before RetrieveAll overwrites p.Config() with what the unit holds.
    XmtrConfig next = p.Config(); // the model a send would load the file over
    if (const int code = RetrieveAll(p); code != kExitOk) {
        return code;
    }
    // held is the unit as read; it is also recorded in the history as a retrieve.
    const XmtrConfig held = p.Config();
    KeepInHistory(p, args, HistoryKind::Retrieved, held);
    ParseContext ctx = p.Context();
    // Cleared so that loading the file into next does not signal a mode change through the port's
    // context.
    ctx.TxModeChanged = nullptr;
    const ConfigFileResult loaded = LoadConfigFile(file, next, ctx);
    if (!loaded.Ok) {
        return p.Writer().BoxBadInput("cannot read '" + file + "': " + loaded.Error);
    }
    // The exit code is PrintConfigDiff's. The port is named as the first side and the file as the
    // second, the reverse of verify.
    return PrintConfigDiff(args, SendChanges(held, next, p.Context()), "port " + args.Port(), file);
}

int Send(CliPort& p, const CliArgs& args, const std::string& file) {
    if (args.Has("dry-run")) {
        return SendDryRun(p, args, file);
    }
    // The file is loaded straight into the port's model, which the transfer then sends. Unlike the
    // dry run, nothing is read from the unit first.
    const ConfigFileResult loaded = LoadConfigFile(file, p.Config(), p.Context());
    if (!loaded.Ok) {
        return p.Writer().BoxBadInput("cannot read '" + file + "': " + loaded.Error);
    }
    XmtrConfig& cfg = p.Config();
    // The id for the mode the file selects, Argos or GOES, is set on the port before the transfer
    // starts.
    p.SetPlatformIdText(cfg.RandomTx.ArgosEnabled ? cfg.PlatformIdArgos : cfg.PlatformIdGoes);
    // The prompt flag is on only when --password was given (see RunPortCommand).
    p.Ini().PasswordPrompt = p.Password.has_value();

    ConfigTransfer& transfer = p.Session().Transfer();
    transfer.BtnConfigAllClick();
    // First check: Declined or IdRefused mean the transfer did not start, so there is no box to
    // wait for.
    switch (transfer.Outcome()) {
    case TransferOutcome::Declined:
        return kExitNoAnswer;
    case TransferOutcome::IdRefused:
        return kExitBadInput; // the platform id of the file
    default:
        break;
    }
    p.RunUntilBoxClosed();
    switch (transfer.Outcome()) {
    case TransferOutcome::Completed:
        p.Writer().OutLine("Configuration sent from " + file);
        // Flushed so that the success line is out before KeepInHistory queries the unit.
        p.Writer().FlushOut();
        // The model as sent, whose id comes from the file or, when that is empty, from the unit.
        KeepInHistory(p, args, HistoryKind::Sent, p.Config());
        return kExitOk;
    case TransferOutcome::Refused:
        return kExitRefused; // the error box has named the command
    case TransferOutcome::Invalid:
        p.Writer().BoxNote("the transmitter answered INV to \"" + transfer.InvalidCommand() +
                           "\"; the send ended there");
        return kExitRefused;
    case TransferOutcome::TimedOut:
        return TimedOutExit(p.Writer());
    default:
        p.Writer().BoxNote("the send did not finish");
        return kExitNoAnswer;
    }
}

// Enable, enable logger, disable: the box shows the outcome and would close
// after a delay; the tool takes the outcome at once.
int RunStateAction(CliPort& p, void (StateCommands::*click)()) {
    StateCommands& state = p.Session().State();
    (state.*click)();
    if (state.LastResult().Outcome == CommandOutcome::Declined) {
        return kExitNoAnswer;
    }
    // Waits until the command has an outcome or its box has gone, whichever comes first.
    p.RunUntil([&] {
        return state.LastResult().Outcome != CommandOutcome::Pending ||
               p.Session().ProgressBox() == nullptr;
    });
    if (OperationBox* box = p.Session().ProgressBox()) {
        // With an outcome and no timeout, the box is closed at once instead of after its delay.
        // After a timeout it is left alone.
        if (state.LastResult().Outcome != CommandOutcome::Pending && !p.TimedOut()) {
            box->ClickCancel(); // the button reads "OK" by now
        }
    }
    // Whether the click closed it or not, the loop runs until no box is left, so the outcome read
    // next is settled.
    if (p.Session().ProgressBox() != nullptr) {
        p.RunUntilBoxClosed();
    }
    const CommandResult& r = state.LastResult();
    switch (r.Outcome) {
    case CommandOutcome::Ok:
        p.Writer().OutLine(r.Text);
        return kExitOk;
    case CommandOutcome::Refused:
        p.Writer().BoxNote(r.Text);
        return kExitRefused;
    case CommandOutcome::TimedOut:
        return TimedOutExit(p.Writer());
    default:
        p.Writer().BoxNote("no answer to the command");
        return kExitNoAnswer;
    }
}

// Waits for a state command that has no box and prints its outcome; with
// json as {"ok": ..., "result": ...} on standard output.
int AwaitResult(CliPort& p, bool printOnStdout, bool json) {
    StateCommands& state = p.Session().State();
    p.RunUntil([&] { return state.LastResult().Outcome != CommandOutcome::Pending; });
    const CommandResult& r = state.LastResult();
    // With json the result is always written, with ok set to true or false. Without json a failure
    // is printed only when printOnStdout is set.
    const auto answered = [&](bool ok) {
        if (json) {
            p.Writer().Json({{"ok", ok}, {"result", Q(r.Text)}});
        } else if (ok || printOnStdout) {
            p.Writer().OutLine(BoxText(r.Text));
        }
    };
    switch (r.Outcome) {
    case CommandOutcome::Ok:
        answered(true);
        return kExitOk;
    case CommandOutcome::Refused:
    case CommandOutcome::Invalid:
        answered(false);
        return kExitRefused;
    // Declined means the command never started, so nothing is printed.
    case CommandOutcome::Declined:
        return kExitBadInput;
    case CommandOutcome::TimedOut:
        return TimedOutExit(p.Writer());
    default:
        return TimedOutExit(p.Writer());
    }
}

int CheckConfig(CliPort& p, bool json) {
    // check-config passes true, so its result text is printed on standard output even when
    // refused.
    p.Session().State().BtnCheckConfigClick();
    return AwaitResult(p, true, json);
}

// What "clock" and "utc" were asked to do, checked before the port opens.
struct ClockOptions {
    // Set once --set is given, even before its text is checked.
    bool set = false;
    bool fromPc = false;
    // time is "hh:mm:ss" and date "mm/dd/yyyy" once ReadClockOptions accepts them.
    std::string time, date;
};
struct UtcOptions {
    bool set = false;
    std::string text;
};

// --set "hh:mm:ss mm/dd/yyyy", or --set hh:mm:ss mm/dd/yyyy, or --set-pc.
std::optional<std::string> ReadClockOptions(const CliArgs& args, ClockOptions& o) {
    // Returns the error text, or nullopt when the options are usable.
    const auto value = args.Value("set");
    o.fromPc = args.Has("set-pc");
    if (o.fromPc && value) {
        return "clock takes --set or --set-pc, not both";
    }
    if (!value) {
        if (!args.Positional().empty()) {
            return "clock takes no argument '" + args.Positional()[0] + "' without --set";
        }
        return std::nullopt;
    }
    // The date may come inside the quoted value or as the first positional argument. Either way
    // text ends as "time date"; e.g. value "12:30:00" and positional "DATE" give "12:30:00 DATE".
    std::string text = *value;
    if (!args.Positional().empty()) {
        text += " " + args.Positional()[0];
    }
    o.set = true;
    o.time = SplitWord(1, text, " ");
    o.date = SplitWord(2, text, " ");
    int h = 0, m = 0, s = 0, y = 0, mo = 0, d = 0;
    // Accepted only as exactly two words: an 8-character time and a 10-character date that both
    // parse. A third word fails.
    if (o.time.size() == 8 && o.date.size() == 10 && ParseLongTime(o.time, h, m, s) &&
        ParseShortDate(o.date, y, mo, d) && SplitWord(3, text, " ").empty()) {
        return std::nullopt;
    }
    return "--set takes \"hh:mm:ss mm/dd/yyyy\", not '" + text + "'";
}

std::optional<std::string> ReadUtcOptions(const CliArgs& args, UtcOptions& o) {
    const auto value = args.Value("set");
    if (!value) {
        return std::nullopt;
    }
    std::int32_t n = 0;
    o.set = true;
    o.text = *value;
    // The text must pass the format check, parse as int32 and lie in -255..255 inclusive; e.g.
    // "-300" passes the first two but fails the range.
    if (IsUTCCorrectionText(o.text) && TextToInt32(o.text, n) && n >= -255 && n <= 255) {
        return std::nullopt;
    }
    return "--set takes a whole number from -255 to 255, not '" + o.text + "'";
}

int Clock(CliPort& p, const ClockOptions& o, bool json) {
    StateCommands& state = p.Session().State();
    // --set-pc takes precedence in the code, though ReadClockOptions has already refused it
    // together with --set.
    if (o.fromPc) {
        state.btnSetTimePCClick();
        return AwaitResult(p, false, json);
    }
    if (o.set) {
        // Time and date are placed on the port before the click, which runs with no other
        // arguments.
        p.ClockTime = o.time;
        p.ClockDate = o.date;
        state.BtnSetClockClick();
        return AwaitResult(p, false, json);
    }
    state.BtnReadClockClick();
    // False here means the unit did not answer the read; the answer is then printed from ShownTime
    // and ShownDate.
    if (!p.RunUntilIdle()) {
        return TimedOutExit(p.Writer());
    }
    if (json) {
        p.Writer().Json({{"time", Q(p.ShownTime)}, {"date", Q(p.ShownDate)}});
    } else {
        p.Writer().OutLine(p.ShownTime + " " + p.ShownDate);
    }
    return kExitOk;
}

int Utc(CliPort& p, const UtcOptions& o, bool json) {
    StateCommands& state = p.Session().State();
    if (o.set) {
        p.UTCText = o.text;
        state.BtnSetUTCClick();
        const int code = AwaitResult(p, false, json);
        // A refusal is noted in a box only for text output, because AwaitResult prints failures
        // only with printOnStdout or json.
        if (code == kExitRefused && !json) {
            p.Writer().BoxNote(state.LastResult().Text);
        }
        return code;
    }
    // Cleared before the read, so only this read's correction and messages are printed.
    p.ShownUTC.reset();
    p.Infos.clear();
    state.BtnReadUTCClick();
    if (!p.RunUntilIdle()) {
        return TimedOutExit(p.Writer());
    }
    QJsonArray messages;
    for (const std::string& info : p.Infos) {
        // The not-available message ends the command as refused at once. In text mode the messages
        // before it have already been printed.
        if (info == texts::kManualUTCNotAvailable) {
            if (json) {
                p.Writer().Json({{"available", false}, {"messages", QJsonArray{Q(info)}}});
            } else {
                p.Writer().BoxNote(info);
            }
            return kExitRefused;
        }
        messages.append(Q(info));
        if (!json) {
            p.Writer().OutLine(BoxText(info));
        }
    }
    if (json) {
        QJsonObject doc{{"available", true}, {"messages", messages}};
        // correction is null when the read gave none.
        doc["correction"] = p.ShownUTC ? QJsonValue(*p.ShownUTC) : QJsonValue();
        doc["source"] = Q(p.UTCSource);
        p.Writer().Json(doc);
    } else if (p.ShownUTC) {
        const std::string source = p.UTCSource.empty() ? "" : " (" + p.UTCSource + ")";
        p.Writer().OutLine(std::to_string(*p.ShownUTC) + source);
    }
    return kExitOk;
}

// Queries RST and the id as AskIdentity does, but always asks for the id and reports a timeout.
int Status(CliPort& p, bool json) {
    TransmitterLink& link = p.Link();
    const bool argos = p.Config().RandomTx.ArgosEnabled;
    const std::string idKey = argos ? "AID=" : "NID=";
    std::string id;
    TAVINStatusView view;
    StatusParseContext statusCtx;
    link.OperationHandler = [&](const std::string& line) {
        if (line.rfind(idKey, 0) == 0) {
            id = line.substr(idKey.size());
        }
        ParseReadStatusInfo(line, view, statusCtx);
    };
    link.QueueCommand(QueryCmd(mn::RST));
    link.QueueCommand(QueryCmd(argos ? mn::AID : mn::NID));
    const bool answered = p.RunUntilIdle();
    link.OperationHandler = nullptr;
    if (!answered) {
        return TimedOutExit(p.Writer());
    }
    // The mode text comes from the port context's TxMode, not from the unit's answer, and any mode
    // other than the two Argos ones shows as GOES.
    const int mode = p.Context().TxMode;
    const char* modeText = mode == kTxModeArgosScd ? "ARGOS & SCD"
                           : mode == kTxModeArgos  ? "ARGOS"
                                                   : "GOES";
    // The row order is the output order and must match names index for index.
    const std::pair<const char*, std::string> rows[] = {
        {"firmware", view.FirmwareVersion},
        {"serialNumber", view.SerialNumber},
        {"mode", modeText},
        {"platformId", id},
        {"state", view.TransmitterState},
        {"timeToNextTx", view.TimeToNextTx},
        {"nextTimedTx", view.NextTimedTx},
        {"timedBufferSize", view.TimedBufferSize},
        {"nextRandomTx", view.NextRandomTx},
        {"randomBufferSize", view.RandomBufferSize},
        {"failsafe", view.Failsafe},
    };
    if (json) {
        QJsonObject doc;
        for (const auto& [key, value] : rows) {
            // JSON values are trimmed the same way as the text output.
            doc[key] = Q(Trimmed(value));
        }
        p.Writer().Json(doc);
        return kExitOk;
    }
    const char* names[] = {"Firmware:",
                           "Serial number:",
                           "Mode:",
                           "Platform ID:",
                           "State:",
                           "Time to next transmission:",
                           "Next timed transmission:",
                           "Timed buffer size:",
                           "Next random transmission:",
                           "Random buffer size:",
                           "Failsafe:"};
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        // Names are padded to 26 characters and followed by one space, so "Mode:" gets 21 spaces
        // plus one and each value starts at the 28th column.
        p.Writer().OutLine(Formatted("%-26s %s", names[i], Trimmed(rows[i].second).c_str()));
    }
    return kExitOk;
}

} // namespace

// --- Dispatch -----------------------------------------------------------------------------------

int RunPortCommand(const CliArgs& args) {
    // The option checks below use no port; failures return before one is created.
    const std::string command = args.Command()->path;
    const bool json = args.Has("json");

    // Options are checked before the port is touched.
    std::string file;
    ClockOptions clockOptions;
    UtcOptions utcOptions;
    bool goldenTemplate = false;
    if (command == "retrieve") {
        // retrieve checks that the target folder exists and is writable, so a bad -o fails before
        // the unit is read.
        file = args.Value("output").value_or(std::string());
        if (file.empty()) {
            return args.Writer().BoxBadInput("retrieve needs -o FILE");
        }
        const QFileInfo target(QString::fromStdString(file));
        const QFileInfo folder(target.absolutePath());
        if (!folder.isDir() || !folder.isWritable()) {
            return args.Writer().BoxBadInput("cannot write into the folder of '" + file + "'");
        }
    } else if (command == "send" && json && !args.Has("dry-run")) {
        // For send, --json is accepted only together with --dry-run.
        return args.Writer().BoxBadInput("--json goes with --dry-run");
    }
    if (command == "send" || command == "verify") {
        file = args.Positional().at(0);
        // verify treats the golden as a template when --template is given or IsTemplatePath says
        // so; send never loads its file as a template.
        goldenTemplate = command == "verify" && (args.Has("template") || IsTemplatePath(file));
        XmtrConfig probe;
        ParseContext probeCtx;
        // A trial load into a throwaway model, so a bad file fails before the port opens. Send and
        // verify load it again later.
        const ConfigFileResult check = LoadConfigFile(file, probe, probeCtx, goldenTemplate);
        if (!check.Ok) {
            return args.Writer().BoxBadInput("cannot read '" + file + "': " + check.Error);
        }
    } else if (command == "clock") {
        if (auto error = ReadClockOptions(args, clockOptions)) {
            return args.Writer().BoxBadInput(*error);
        }
    } else if (command == "utc") {
        if (auto error = ReadUtcOptions(args, utcOptions)) {
            return args.Writer().BoxBadInput(*error);
        }
    }
    // An --ini that names no existing file is refused here rather than being loaded as empty
    // later.
    if (args.IniGiven() && !QFileInfo(QString::fromStdString(args.Ini())).isFile()) {
        return args.Writer().BoxBadInput("no preferences file '" + args.Ini() + "'");
    }

    CliPort p(args.Ini(), args.Progress(), args.Writer());
    p.Password = args.Value("password");
    // A failed open returns its own exit code unchanged.
    const int opened = p.Open(args.Port());
    if (opened != kExitOk) {
        return opened;
    }
    if (command == "retrieve") {
        return Retrieve(p, args, file);
    }
    if (command == "send") {
        return Send(p, args, file);
    }
    if (command == "verify") {
        return Verify(p, args, file, goldenTemplate);
    }
    if (command == "enable") {
        return RunStateAction(p, &StateCommands::BtnEnableTxClick);
    }
    if (command == "enable-logger") {
        return RunStateAction(p, &StateCommands::BtnEnableLoggerClick);
    }
    if (command == "disable") {
        return RunStateAction(p, &StateCommands::BtnDisableTxClick);
    }
    if (command == "check-config") {
        return CheckConfig(p, json);
    }
    if (command == "clock") {
        return Clock(p, clockOptions, json);
    }
    if (command == "utc") {
        return Utc(p, utcOptions, json);
    }
    // Any other command runs status.
    return Status(p, json);
}

} // namespace tavin
