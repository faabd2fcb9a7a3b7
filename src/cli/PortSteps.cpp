/*
 * Provides the steps the port commands are built from: checking a config file, retrieving the
 * configuration, querying the unit's status and id, and reading back the setups a send left alone.
 * It also keeps the station history and maps state-command outcomes to exit codes. Each query
 * installs a line handler on the link with SetOperationHandler, queues its commands, runs the port
 * until idle and clears the handler. The state-command waits spin the port's loop until
 * StateCommands has an outcome, then take the exit code from ExitCodeOf.
 */
#include "PortSteps.h"

#include "CliExit.h"

#include "files/ConfigDiff.h"
#include "files/ConfigFile.h"
#include "files/IniFile.h"
#include "files/Preferences.h"
#include "link/OperationBox.h"
#include "protocol/CommandLine.h"
#include "protocol/TxSetup.h"
#include "protocol/Vocabulary.h"
#include "support/qt/Latin1.h"
#include "workflows/ConfigTransfer.h"
#include "workflows/SupervisionTexts.h"

#include <QJsonObject>

#include <iterator>

namespace tavin {

// Loads the file into a throwaway model only to see whether it parses. A failure is noted and
// gives kExitFile, not bad input.
int CheckConfigFile(const CliWriter& writer, const std::string& file, bool asTemplate) {
    XmtrConfig probe;
    ParseContext probeCtx;
    const ConfigFileResult check = LoadConfigFile(file, probe, probeCtx, asTemplate);
    if (!check.Ok) {
        writer.BoxNote("cannot read '" + file + "': " + check.Error);
        return kExitFile;
    }
    return kExitOk;
}

int TimedOutExit(const CliWriter& writer) {
    writer.BoxNote(texts::kCommTimedOut);
    return kExitNoAnswer;
}

int RetrieveAll(CliPort& p) {
    ConfigTransfer& transfer = p.Session().Transfer();
    // A Declined outcome right after the call means nothing started and there is no box to wait
    // for.
    transfer.RetrieveConfiguration();
    if (transfer.Outcome() == TransferOutcome::Declined) {
        return kExitNoAnswer;
    }
    p.RunUntilBoxClosed();
    switch (transfer.Outcome()) {
    case TransferOutcome::Completed:
        return kExitOk;
    case TransferOutcome::TimedOut:
        return TimedOutExit(p.Writer());
    default:
        p.Writer().BoxNote("the retrieve did not finish");
        return kExitNoAnswer;
    }
}

// Queries what the send did not set: the whole timed setup when timed is off, the whole random
// setup when random is off, and each advanced setting whose known bit is clear. Answers are parsed
// over a copy, and sent takes it only when the unit answered; the return says whether it did.
bool ReadWhatTheSendLeftAlone(CliPort& p, XmtrConfig& sent) {
    std::vector<std::string_view> queries;
    if (!sent.TimedEnabled) {
        queries.insert(queries.end(), std::begin(kTimedSetupMnemonics),
                       std::end(kTimedSetupMnemonics));
    }
    if (!sent.RandomEnabled) {
        queries.insert(queries.end(), std::begin(kRandomSetupMnemonics),
                       std::end(kRandomSetupMnemonics));
    }
    // The bits of kKnownAllAdvanced missing from AdvancedKnown; e.g. with only kKnownGpsTcxo
    // known, GTC is skipped and the others are queried.
    const std::uint8_t unknown = kKnownAllAdvanced & ~sent.General.AdvancedKnown;
    if (unknown & kKnownGpsTcxo) {
        queries.push_back(mn::GTC);
    }
    if (unknown & kKnownGpsOcxo) {
        queries.push_back(mn::GOC);
    }
    if (unknown & kKnownGpsTimeout) {
        queries.push_back(mn::GTO);
    }
    if (unknown & kKnownInvalidReplace) {
        queries.push_back(mn::IRC);
    }
    // Either power bit being unknown asks for TXP once.
    if (unknown & (kKnownTxPower | kKnownArgosTxPower)) {
        queries.push_back(mn::TXP);
    }
    // Runs even when there is nothing to query, so sent is always cleared the way a send clears
    // it.
    ClearWhatTheSendClears(sent, p.Context());
    if (queries.empty()) {
        return true;
    }
    // The answers are read as a file's lines are, over a copy. A
    // switched-off setup starts from the cleared record: "TCH=0" names no
    // bit rate, and reads back as the first.
    XmtrConfig read = sent;
    if (!sent.TimedEnabled) {
        read.TimedTx = TTimedTxParams{};
    }
    if (!sent.RandomEnabled) {
        read.RandomTx.BitRate = 0;
    }
    std::string answers;
    TransmitterLink& link = p.Link();
    link.SetOperationHandler([&answers](const std::string& line) {
        // Lines without '=' are dropped. The kept ones get CRLF, so ParseFileData reads them as a
        // file's lines.
        if (line.find('=') != std::string::npos) {
            answers += line + "\r\n";
        }
    });
    for (std::string_view m : queries) {
        link.QueueCommand(QueryCmd(m));
    }
    const bool answered = p.RunUntilIdle();
    link.ClearOperationHandler();
    if (answered) {
        ParseContext ctx = p.Context();
        ctx.TxModeChanged = nullptr;
        ParseFileData(answers, read, ctx, false);
        // Only reached when answered; after a timeout, sent keeps the cleared record without the
        // partial answers.
        sent = read;
    }
    return answered;
}

// answered is RunUntilIdle's result. The id is filled only when askId is set and an AID or NID
// line, picked by the model's Argos flag, came back.
UnitReport AskUnit(CliPort& p, bool askId) {
    TransmitterLink& link = p.Link();
    const bool argos = p.Config().RandomTx.ArgosEnabled;
    const std::string idKey = argos ? "AID=" : "NID=";
    UnitReport report;
    StatusParseContext statusCtx;
    link.SetOperationHandler([&](const std::string& line) {
        if (line.rfind(idKey, 0) == 0) {
            report.platformId = line.substr(idKey.size());
        }
        ParseReadStatusInfo(line, report.status, statusCtx);
    });
    link.QueueCommand(QueryCmd(mn::RST));
    if (askId) {
        link.QueueCommand(QueryCmd(argos ? mn::AID : mn::NID));
    }
    report.answered = p.RunUntilIdle();
    link.ClearOperationHandler();
    return report;
}

UnitReport AskUnitOnceIdentified(CliPort& p) {
    UnitReport report;
    StatusParseContext statusCtx;
    // The lines the unit gave when identified are reused. Only when they lack the firmware or
    // serial is the full status asked for again.
    for (const std::string& line : p.IdentifyLines()) {
        ParseReadStatusInfo(line, report.status, statusCtx);
    }
    if (report.status.FirmwareVersion.empty() || report.status.SerialNumber.empty()) {
        return AskUnit(p, true);
    }
    TransmitterLink& link = p.Link();
    const bool argos = p.Config().RandomTx.ArgosEnabled;
    const std::string idKey = argos ? "AID=" : "NID=";
    link.SetOperationHandler([&](const std::string& line) {
        if (line.rfind(idKey, 0) == 0) {
            report.platformId = line.substr(idKey.size());
        }
    });
    // Otherwise only the id is queried, and the status keeps what the identify lines gave.
    link.QueueCommand(QueryCmd(argos ? mn::AID : mn::NID));
    report.answered = p.RunUntilIdle();
    link.ClearOperationHandler();
    return report;
}

bool KeepsHistory(const CliArgs& args) {
    if (args.Has("no-history")) {
        return false;
    }
    IniFile prefsFile;
    // A missing --no-history still leaves the choice to the preferences' Keep flag.
    prefsFile.Load(args.Ini());
    return ReadHistoryPrefs(prefsFile).Keep;
}

void KeepInHistory(CliPort& p, const CliArgs& args, HistoryKind kind, XmtrConfig cfg) {
    if (!KeepsHistory(args)) {
        return;
    }
    // The preferences are read again here for the history folder.
    IniFile prefsFile;
    prefsFile.Load(args.Ini());
    const HistoryPrefs prefs = ReadHistoryPrefs(prefsFile);
    std::string& id = PlatformIdOfMode(cfg);
    // A send without an id leaves the unit its own. The status is asked for
    // only when it adds what is not known yet: the serial number the unit
    // gave when it was identified, and the id.
    std::string serialNumber = p.SerialNumber();
    // The unit is asked only when the id or serial is missing; e.g. a file with an id and a known
    // serial asks nothing. When the unit is asked, its trimmed serial replaces the port's, even
    // when the port's was not empty.
    if (id.empty() || serialNumber.empty()) {
        const UnitReport unit = AskUnit(p, id.empty());
        if (id.empty()) {
            id = unit.platformId;
        }
        serialNumber = Trimmed(unit.status.SerialNumber);
    }
    ParseContext ctx = p.Context();
    // TxModeChanged is cleared so rederiving the mode for cfg reaches no notifier of the port.
    ctx.TxModeChanged = nullptr;
    ctx.RederiveTxMode(cfg);
    StationHistory history(HistoryFolder(prefs));
    const HistoryResult kept =
        history.Record(id, serialNumber, kind, JoinConfigLines(CreateConfigData(cfg, ctx)));
    if (!kept.Ok) {
        p.Writer().BoxNote("the station history was not kept: " + kept.Error);
    }
}

int RunStateAction(CliPort& p, void (StateCommands::*click)()) {
    StateCommands& state = p.Session().State();
    (state.*click)();
    if (state.LastResult().Outcome == CommandOutcome::Declined) {
        return ExitCodeOf(CommandOutcome::Declined);
    }
    p.RunUntil([&] {
        return state.LastResult().Outcome != CommandOutcome::Pending ||
               p.Session().ProgressBox() == nullptr;
    });
    // With an outcome and no timeout the box is closed at once; a box left open is then waited for
    // below.
    if (OperationBox* box = p.Session().ProgressBox()) {
        if (state.LastResult().Outcome != CommandOutcome::Pending && !p.TimedOut()) {
            box->ClickCancel(); // the button reads "OK" by now
        }
    }
    if (p.Session().ProgressBox() != nullptr) {
        p.RunUntilBoxClosed();
    }
    const CommandResult& r = state.LastResult();
    switch (r.Outcome) {
    case CommandOutcome::Ok:
        p.Writer().OutLine(r.Text);
        break;
    case CommandOutcome::Refused:
    // Invalid is noted like Refused and maps to the same exit code.
    case CommandOutcome::Invalid:
        p.Writer().BoxNote(r.Text);
        break;
    case CommandOutcome::TimedOut:
        return TimedOutExit(p.Writer());
    default:
        p.Writer().BoxNote("no answer to the command");
        break;
    }
    // TimedOut returns above; every other outcome maps through ExitCodeOf.
    return ExitCodeOf(r.Outcome);
}

int AwaitResult(CliPort& p, bool printOnStdout, bool json) {
    StateCommands& state = p.Session().State();
    p.RunUntil([&] { return state.LastResult().Outcome != CommandOutcome::Pending; });
    const CommandResult& r = state.LastResult();
    const auto answered = [&](bool ok) {
        if (json) {
            p.Writer().Json({{"ok", ok}, {"result", JsonText(r.Text)}});
        } else if (ok || printOnStdout) {
            p.Writer().OutLine(BoxText(r.Text));
        }
    };
    switch (r.Outcome) {
    case CommandOutcome::Ok:
        answered(true);
        break;
    case CommandOutcome::Refused:
    case CommandOutcome::Invalid:
        answered(false);
        break;
    case CommandOutcome::Declined:
        // Any outcome other than ok, refused, invalid or declined, pending included, is reported
        // as a timeout.
        break; // not started: the link's error box has said why
    default:
        return TimedOutExit(p.Writer());
    }
    return ExitCodeOf(r.Outcome);
}

// Ok gives kExitOk, refused and invalid give kExitRefused, and everything else gives
// kExitNoAnswer.
int ExitCodeOf(CommandOutcome outcome) {
    switch (outcome) {
    case CommandOutcome::Ok:
        return kExitOk;
    case CommandOutcome::Refused:
    case CommandOutcome::Invalid:
        return kExitRefused;
    default:
        // Not started (the link not ready), not answered or cut short.
        return kExitNoAnswer;
    }
}

// Strips spaces only. Example: "  AB 1 " gives substr(2, 4), that is "AB 1", and an all-space text
// gives "".
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// BoxText is applied first, then the text is converted with Latin1 for the JSON output.
QString JsonText(const std::string& text) {
    return Latin1(BoxText(text));
}

} // namespace tavin
