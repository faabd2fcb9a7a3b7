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
        return p.Writer().BoxBadInput("cannot read '" + file + "': " + loaded.Error);
    }
    return PrintConfigDiff(args, SendChanges(held, next, p.Context()), "port " + args.Port(), file);
}

int Send(CliPort& p, const CliArgs& args, const std::string& file) {
    if (args.Has("dry-run")) {
        return SendDryRun(p, args, file);
    }
    const ConfigFileResult loaded = LoadConfigFile(file, p.Config(), p.Context());
    if (!loaded.Ok) {
        return p.Writer().BoxBadInput("cannot read '" + file + "': " + loaded.Error);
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

int RunSendCommand(const CliArgs& args) {
    if (args.Has("json") && !args.Has("dry-run")) {
        return args.Writer().BoxBadInput("--json goes with --dry-run");
    }
    const std::string& file = args.Positional().at(0);
    if (const int code = CheckConfigFile(args.Writer(), file, false); code != kExitOk) {
        return code;
    }
    return WithPort(args, [&](CliPort& p) { return Send(p, args, file); });
}

} // namespace tavin
