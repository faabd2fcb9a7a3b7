#include "SendCommand.h"

#include "cli/CliExit.h"
#include "cli/CliVisit.h"
#include "cli/ConfigSession.h"
#include "cli/LocalCheck.h"
#include "cli/PortSteps.h"
#include "files/ConfigDiff.h"
#include "files/ConfigFile.h"
#include "files/FileFirmware.h"
#include "workflows/ConfigTransfer.h"

#include <QJsonObject>

#include <clocale>
#include <optional>
#include <sstream>

namespace tavin {

namespace {

// The local check of the file before the port is opened, read as config
// check reads it (the preferences, the firmware its lines need) and checked
// by the same function, so that the two always agree. The exit code when the
// file or the preferences cannot be read.
std::optional<int> CheckBeforePort(const CliArgs& args, const std::string& file,
                                   LocalCheckResult& result, XmtrConfig& cfg) {
    ConfigOptions o;
    o.file = file;
    o.ini = args.Ini();
    o.iniGiven = args.IniGiven();
    std::setlocale(LC_NUMERIC, "C");
    ConfigSession s;
    if (const auto failed = OpenConfigSession(o, s, args.Writer())) {
        return failed;
    }
    // Without --firmware the firmware is raised until it keeps everything.
    if (const int code = ReadConfigFile(o, s, cfg, args.Writer()); code != kExitOk) {
        return code;
    }
    result = RunLocalCheck(cfg, s.Utility, o.advanced, o.asTemplate);
    return std::nullopt;
}

// An error of the local check stops the send before anything reaches the
// transmitter, as the window's Send does: rows after a gap would never be
// sent, and rows naming sensors that are not sent would be left behind.
// --force sends anyway. The exit code of a refusal, or nothing.
std::optional<int> Refusal(const CliWriter& w, const LocalCheckResult& r, const SendOptions& o) {
    if (r.ok) {
        return std::nullopt;
    }
    if (o.force) {
        w.Note("the local check found an error in " + o.file +
               (o.dryRun ? ", shown anyway (--force): " : ", sent anyway (--force): ") + r.error);
        return std::nullopt;
    }
    const std::vector<std::string> lines = LocalCheckLines(r, false);
    if (o.dryRun && o.json) {
        QJsonObject doc;
        doc["check"] = LocalCheckJson(r, false);
        doc["refused"] = true;
        w.JsonIndented(doc);
    } else if (o.dryRun) {
        // The dry run's result is that the send would refuse: why, as
        // config check prints it.
        for (const std::string& line : lines) {
            w.OutLine(line);
        }
    } else {
        w.Note(o.file + ": " + lines.front());
        for (std::size_t i = 1; i < lines.size(); ++i) {
            w.Err("  " + lines[i] + "\n");
        }
    }
    w.FlushOut();
    w.Note("nothing was sent: the local check found an error in " + o.file +
           " (--force sends it anyway)");
    return kExitBadInput;
}

// A transmitter whose firmware has no command for something the file holds
// (a label, a min/max/average row, a statistics flag) would be left without
// it, and the send would end as if all had gone: it stops before anything
// is sent instead. --force sends what the firmware takes. The exit code of
// a refusal, or nothing.
std::optional<int> FirmwareRefusal(CliPort& p, const XmtrConfig& fromFile, const SendOptions& o) {
    ParseContext ctx = p.Context();
    ctx.TxModeChanged = nullptr;
    const std::vector<ConfigDifference> dropped = DroppedByFirmware(fromFile, ctx);
    if (dropped.empty()) {
        return std::nullopt;
    }
    const CliWriter& w = p.Writer();
    const int code = ctx.Utility != nullptr ? ctx.Utility->VersionCode() : 0;
    w.Note(o.file + " holds settings that the transmitter's firmware " + FirmwareText(code) +
           " has no command for (as the file holds them -> as the unit would be left):");
    std::istringstream lines(DiffText(dropped));
    for (std::string line; std::getline(lines, line);) {
        w.Err("  " + line + "\n");
    }
    if (o.force) {
        w.Note(o.dryRun ? "shown anyway (--force)" : "sent anyway (--force): they are left out");
        return std::nullopt;
    }
    w.Note("nothing was sent (--force sends what the firmware takes)");
    return kExitBadInput;
}

// What a send of the file would change: the unit is read (a retrieve), the
// file loaded as the send would load it, and the two compared by what the
// send puts on the wire. Nothing is sent.
int SendDryRun(CliPort& p, const CliArgs& args, const SendOptions& o, const LocalCheckResult& pre,
               const XmtrConfig& fromFile) {
    const std::string& file = o.file;
    if (const auto refused = FirmwareRefusal(p, fromFile, o)) {
        return *refused;
    }
    XmtrConfig next = p.Config(); // the model a send would load the file over
    if (const int code = RetrieveAll(p); code != kExitOk) {
        return code;
    }
    const XmtrConfig held = p.Config();
    KeepInHistory(p, args, HistoryKind::Retrieved, held);
    ParseContext ctx = p.Context();
    ctx.TxModeChanged = nullptr;
    const ConfigFileResult loaded = LoadConfigFile(file, next, ctx);
    if (!loaded.Ok) {
        p.Writer().BoxNote("cannot read '" + file + "': " + loaded.Error);
        return kExitFile;
    }
    // The transmitter's own firmware may find what the file's did not.
    const LocalCheckResult post = RunLocalCheck(next, *p.Context().Utility, false);
    if (!o.force) {
        if (const auto refused = Refusal(p.Writer(), post, o)) {
            return *refused;
        }
    }
    QJsonObject extra;
    extra["check"] = LocalCheckJson(pre.ok ? post : pre, false);
    return PrintConfigDiff(args, SendChanges(held, next, p.Context()), "port " + args.Port(), file,
                           extra);
}

int Send(CliPort& p, const CliArgs& args, const SendOptions& o, const XmtrConfig& fromFile) {
    const std::string& file = o.file;
    if (const auto refused = FirmwareRefusal(p, fromFile, o)) {
        return *refused;
    }
    if (o.changesOnly) {
        // What the unit holds is read first, beside the model the file is
        // loaded over, as the dry run reads it.
        const XmtrConfig base = p.Config();
        if (const int code = RetrieveAll(p); code != kExitOk) {
            return code;
        }
        p.UnitRead = p.Config();
        KeepInHistory(p, args, HistoryKind::Retrieved, p.Config());
        p.Config() = base;
        p.ChangesOnly = true;
    }
    const ConfigFileResult loaded = LoadConfigFile(file, p.Config(), p.Context());
    if (!loaded.Ok) {
        p.Writer().BoxNote("cannot read '" + file + "': " + loaded.Error);
        return kExitFile;
    }
    // The transmitter's own firmware may find what the file's did not; the
    // unit has only been asked who it is.
    if (!o.force) {
        if (const auto refused =
                Refusal(p.Writer(), RunLocalCheck(p.Config(), *p.Context().Utility, false), o)) {
            return *refused;
        }
    }
    XmtrConfig& cfg = p.Config();
    p.SetPlatformIdText(PlatformIdOfMode(cfg));
    p.Ini().PasswordPrompt = p.Password.has_value();

    ConfigTransfer& transfer = p.Session().Transfer();
    transfer.SendConfiguration();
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
        if (!transfer.WholeSendReason().empty()) {
            p.Writer().Note(BoxText(transfer.WholeSendReason()));
        }
        p.Writer().OutLine("Configuration sent from " + file +
                           (transfer.SentChangesOnly() ? " (changes only)" : ""));
        p.Writer().FlushOut();
        if (const bool history = KeepsHistory(args); history || p.Visit() != nullptr) {
            // The version kept is what the unit holds, not the file's values
            // for what the send did not carry.
            XmtrConfig held = p.Config();
            if (!ReadWhatTheSendLeftAlone(p, held)) {
                p.Writer().Note("the unit did not say what it kept of what the send left alone; "
                                "the station history keeps the file's values for it");
            }
            if (history) {
                KeepInHistory(p, args, HistoryKind::Sent, held);
            }
            if (CliVisit* visit = p.Visit()) {
                visit->Sent(p, args, held);
            }
        }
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

} // namespace

Parsed<SendOptions> ParseSendOptions(const CliArgs& args) {
    SendOptions o;
    o.dryRun = args.Has("dry-run");
    o.json = args.Has("json");
    o.force = args.Has("force");
    o.changesOnly = args.Has("changes-only");
    if (o.json && !o.dryRun) {
        return OptionError{"--json goes with --dry-run"};
    }
    if (o.changesOnly && o.dryRun) {
        return OptionError{"--changes-only sends: it does not go with --dry-run"};
    }
    o.file = args.Positional().at(0);
    return o;
}

int RunSendCommand(const CliArgs& args) {
    const Parsed<SendOptions> parsed = ParseSendOptions(args);
    if (!parsed.Ok()) {
        return args.Writer().BoxBadInput(parsed.error);
    }
    const SendOptions& o = parsed.options;
    if (const int code = CheckConfigFile(args.Writer(), o.file, false); code != kExitOk) {
        return code;
    }
    LocalCheckResult pre;
    XmtrConfig fromFile;
    if (const auto failed = CheckBeforePort(args, o.file, pre, fromFile)) {
        return *failed;
    }
    if (const auto refused = Refusal(args.Writer(), pre, o)) {
        return *refused; // the port was never opened
    }
    return WithPort(args, [&](CliPort& p) {
        return o.dryRun ? SendDryRun(p, args, o, pre, fromFile) : Send(p, args, o, fromFile);
    });
}

} // namespace tavin
