#include "SendCommand.h"

#include "cli/CliExit.h"
#include "cli/ConfigSession.h"
#include "cli/PortSteps.h"
#include "files/ConfigDiff.h"
#include "files/ConfigFile.h"
#include "workflows/ConfigTransfer.h"

namespace tavin {

namespace {

// What a send of the file would change: the unit is read (a retrieve), the
// file loaded as the send would load it, and the two compared by what the
// send puts on the wire. Nothing is sent.
int SendDryRun(CliPort& p, const CliArgs& args, const std::string& file) {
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
    return PrintConfigDiff(args, SendChanges(held, next, p.Context()), "port " + args.Port(), file);
}

int Send(CliPort& p, const CliArgs& args, const std::string& file) {
    const ConfigFileResult loaded = LoadConfigFile(file, p.Config(), p.Context());
    if (!loaded.Ok) {
        p.Writer().BoxNote("cannot read '" + file + "': " + loaded.Error);
        return kExitFile;
    }
    XmtrConfig& cfg = p.Config();
    p.SetPlatformIdText(cfg.RandomTx.ArgosEnabled ? cfg.PlatformIdArgos : cfg.PlatformIdGoes);
    p.Ini().PasswordPrompt = p.Password.has_value();

    ConfigTransfer& transfer = p.Session().Transfer();
    transfer.BtnConfigAllClick();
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
        p.Writer().FlushOut();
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

} // namespace

Parsed<SendOptions> ParseSendOptions(const CliArgs& args) {
    SendOptions o;
    o.dryRun = args.Has("dry-run");
    o.json = args.Has("json");
    if (o.json && !o.dryRun) {
        return OptionError{"--json goes with --dry-run"};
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
    return WithPort(args, [&](CliPort& p) {
        return o.dryRun ? SendDryRun(p, args, o.file) : Send(p, args, o.file);
    });
}

} // namespace tavin
