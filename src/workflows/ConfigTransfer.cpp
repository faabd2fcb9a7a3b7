#include "workflows/ConfigTransfer.h"

#include "link/OperationBox.h"
#include "protocol/ArgosDataPack.h"
#include "protocol/CommandLine.h"
#include "protocol/DataFormatConfig.h"
#include "protocol/EquationConfig.h"
#include "protocol/GeneralSettings.h"
#include "protocol/InternSensConfig.h"
#include "protocol/MinMaxAvgConfig.h"
#include "protocol/PlatformId.h"
#include "protocol/RandomTriggerConfig.h"
#include "protocol/SDI12Config.h"
#include "protocol/TxSetup.h"
#include "protocol/UtilityControl.h"
#include "protocol/Vocabulary.h"
#include "workflows/ChangesOnly.h"
#include "workflows/StateCommands.h"
#include "workflows/TransmitterSession.h"
#include "workflows/WorkflowTexts.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <utility>

namespace tavin {

namespace {

int CompareCounts(const TParamNum& a, const TParamNum& b) {
    return a.Count < b.Count ? -1 : (a.Count > b.Count ? 1 : 0);
}

void QuickSort(std::vector<TParamNum>& list, int l, int r) {
    int i = 0;
    do {
        i = l;
        int j = r;
        const TParamNum pivot = list[static_cast<std::size_t>((l + r) / 2)];
        do {
            while (CompareCounts(list[static_cast<std::size_t>(i)], pivot) < 0) {
                ++i;
            }
            while (CompareCounts(list[static_cast<std::size_t>(j)], pivot) > 0) {
                --j;
            }
            if (i <= j) {
                std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
                ++i;
                --j;
            }
        } while (i <= j);
        if (l < j) {
            QuickSort(list, l, j);
        }
        l = i;
    } while (i < r);
}

bool Feature(TransmitterSession& s, UtilitySwitch which) {
    const TUtilityControl* u = s.Context().Utility;
    return u != nullptr && u->Get(which);
}

int VersionCode(TransmitterSession& s) {
    const TUtilityControl* u = s.Context().Utility;
    return u != nullptr && u->VersionCode() > 0 ? u->VersionCode() : 0;
}

} // namespace

void SortParamNums(std::vector<TParamNum>& list) {
    if (list.size() > 1) {
        QuickSort(list, 0, static_cast<int>(list.size()) - 1);
    }
}

ConfigTransfer::~ConfigTransfer() = default;

ConfigTransfer::ConfigTransfer(TransmitterSession& session) : s_(session) {
    for (std::string_view m : {mn::SSN, mn::ISN, mn::TPN, mn::RPN, mn::RTN, mn::MMN}) {
        countCommands_.push_back({0, SetCmd(m, std::vector<std::string>{})});
    }
}

void ConfigTransfer::SortCountCommands(int sdi12, int intern, int timed, int random, int triggers,
                                       int mma) {
    for (TParamNum& p : countCommands_) {
        const std::string_view m = std::string_view(p.Mnemonic).substr(0, 3);
        if (m == mn::SSN) {
            p.Count = sdi12;
        } else if (m == mn::ISN) {
            p.Count = intern;
        } else if (m == mn::TPN) {
            p.Count = timed;
        } else if (m == mn::RPN) {
            p.Count = random;
        } else if (m == mn::RTN) {
            p.Count = triggers;
        } else if (m == mn::MMN) {
            p.Count = mma;
        }
    }
    SortParamNums(countCommands_);
}

namespace {

// Fills the counts of cfg's tables into the list, sorts it and sends the six
// count commands in that order.
void CountCommandsOf(const XmtrConfig& cfg, bool argosMode, std::vector<TParamNum>& counts,
                     CommandSink& sink) {
    for (TParamNum& p : counts) {
        const std::string_view m = std::string_view(p.Mnemonic).substr(0, 3);
        if (m == mn::SSN) {
            p.Count = cfg.DefinedSDI12Count();
        } else if (m == mn::ISN) {
            p.Count = cfg.DefinedInternSensCount();
        } else if (m == mn::TPN) {
            p.Count = cfg.DefinedTimedDataCount(argosMode);
        } else if (m == mn::RPN) {
            p.Count = cfg.DefinedRandomDataCount();
        } else if (m == mn::RTN) {
            p.Count = cfg.DefinedRandomTriggerCount();
        } else if (m == mn::MMN) {
            p.Count = cfg.DefinedMinMaxAvgCount();
        }
    }
    SortParamNums(counts);
    for (const TParamNum& p : counts) {
        sink.Add(p.Mnemonic + FormatInt(p.Count));
    }
}

// What the send itself changes in the model before its lines are made: a
// transmission that is off goes out on channel 0.
void ZeroChannelsSwitchedOff(XmtrConfig& cfg) {
    if (!cfg.RandomEnabled) {
        cfg.RandomTx.Channel = 0;
    }
    if (!cfg.TimedEnabled) {
        cfg.TimedTx.Channel = 0;
    }
}

} // namespace

void ConfigTransfer::QueueCountCommands() {
    CountCommandsOf(s_.Config(), s_.Context().IsArgosMode(), countCommands_, s_.LinkSink());
}

void ConfigTransfer::RestoreAutoPoll(bool wasEnabled) {
    s_.PollHost().EnableAutoPoll(wasEnabled);
}

// --- Retrieve all ---------------------------------------------------------------------

void ConfigTransfer::RetrieveConfiguration() {
    SessionHost& host = s_.Host();
    if (!s_.CheckLinkReady(true)) {
        outcome_ = TransferOutcome::Declined;
        return;
    }
    const bool pollWasOn = s_.PollHost().AutoPollEnabled();
    s_.PollHost().EnableAutoPoll(false);
    // With edits that were neither saved nor sent, Enter keeps them.
    const std::string unsaved = host.UnsavedNotice();
    if (!host.AskQuestion({texts::kRetrieveConfirm + unsaved, "", !unsaved.empty()})) {
        RestoreAutoPoll(pollWasOn);
        outcome_ = TransferOutcome::Declined;
        return;
    }
    host.HideDataBufferReviewControls();
    StartRead();

    outcome_ = TransferOutcome::Running;
    failedCommand_.clear();
    timeOutsAtStart_ = s_.CommTimeOuts();
    s_.OpenWorkingBox(texts::kRetrieveCaption, texts::kRetrieveOperation,
                      [this](int result) { RetrieveClosed(result); });
    s_.ShowProgressBox();
}

void ConfigTransfer::RetrieveClosed(int result) {
    TransmitterLink& link = s_.Link();
    if (result == mrCancel) {
        s_.ClearLocalConfiguration();
    }
    s_.Host().RefreshConfigViews();
    s_.Timers().EnableTimer(LinkTimer::Comm, true);
    s_.EmptyQueue();
    link.EndRetrieveAll();
    s_.ConfigureAutoPoll();
    if (s_.CommTimeOuts() != timeOutsAtStart_) {
        outcome_ = TransferOutcome::TimedOut;
    } else {
        outcome_ = result == mrOk ? TransferOutcome::Completed : TransferOutcome::Cancelled;
    }
    s_.Host().TransferEnded(true, outcome_ == TransferOutcome::Completed);
}

void ConfigTransfer::StartRead() {
    SessionHost& host = s_.Host();
    TransmitterLink& link = s_.Link();
    link.ClearOperationHandler();
    host.UncheckSensorTest();
    s_.Context().InternalSensorTestOn = false;
    s_.Timers().SetTimerInterval(LinkTimer::XmitReply, TransmitterLink::kXmitReplyMs);
    link.EndConfigureAll();

    XmtrConfig& cfg = s_.Config();
    s_.ClearLocalConfiguration();
    // The identity fields read empty until their replies arrive.
    cfg.General.PlatformIdString.clear();
    cfg.General.PseudoBinaryHeader1 = '\0';
    cfg.General.PseudoBinaryHeader2 = '\0';
    cfg.General.InvalidReplaceChar = '\0';
    cfg.General.PowerUpEnable = false;
    host.RefreshConfigViews();

    link.ClearQueue();
    RetrieveAll();
}

void ConfigTransfer::RetrieveAll() {
    TransmitterLink& link = s_.Link();
    link.BeginRetrieveAll();
    link.QueueCommand(SetCmd(mn::IST, {"0"}));
    GetTxConfiguration();
    link.QueueCommand(QueryCmd(mn::PUE));
    link.QueueCommand(QueryCmd(mn::GTS));
    if (s_.Context().AdvancedSettings) {
        for (std::string_view m : {mn::GTC, mn::GOC, mn::GTO, mn::IRC, mn::TXP}) {
            link.QueueCommand(QueryCmd(m));
        }
    }
    for (std::string_view m : {mn::PIS, mn::PB1, mn::PB2, mn::TBA, mn::TBR, mn::TBM}) {
        link.QueueCommand(QueryCmd(m));
    }
    if (Feature(s_, UtilitySwitch::ExtendedTables)) {
        for (std::string_view m : {mn::LGM, mn::SFL, mn::TZN, mn::SSN, mn::ISN}) {
            link.QueueCommand(QueryCmd(m));
        }
        for (std::string_view m : {mn::SSX, mn::SLX, mn::ISX, mn::ILX}) {
            link.QueueCommand(BulkQueryCmd(m));
        }
        link.QueueCommand(QueryCmd(mn::MMA));
        link.QueueCommand(QueryCmd(mn::EQN));
    } else {
        if (Feature(s_, UtilitySwitch::LoggerModeEnabled)) {
            link.QueueCommand(QueryCmd(mn::LGM));
        }
        if (Feature(s_, UtilitySwitch::SlashFillEnabled)) {
            link.QueueCommand(QueryCmd(mn::SFL));
        }
        for (std::string_view m : {mn::SS, mn::SL, mn::IS, mn::IL}) {
            link.QueueCommand(BulkQueryCmd(m));
        }
    }
    link.QueueCommand(QueryCmd(mn::TDP));
    link.QueueCommand(QueryCmd(mn::RDP));
    link.SetLoadEndMarker(SetCmd(mn::RDP, std::vector<std::string>{}));
}

void ConfigTransfer::GetTxConfiguration() {
    for (std::string_view m : {mn::ARG, mn::SCD, mn::AID, mn::TSN, mn::NID}) {
        s_.Link().QueueCommand(QueryCmd(m));
    }
    for (std::string_view m : kTimedSetupMnemonics) {
        s_.Link().QueueCommand(QueryCmd(m));
    }
    for (std::string_view m : kRandomSetupMnemonics) {
        s_.Link().QueueCommand(QueryCmd(m));
    }
}

// --- Send all -------------------------------------------------------------------------------

void ConfigTransfer::SendConfiguration() {
    SessionHost& host = s_.Host();
    // An id the unit would refuse stops the send before anything is asked
    // or read: the local check refuses it the same way.
    if (GoesIdRefused()) {
        host.ShowErrorBox(texts::kInvalidGoesIdBox);
        outcome_ = TransferOutcome::IdRefused;
        return;
    }
    if (!s_.CheckLinkReady(true)) {
        outcome_ = TransferOutcome::Declined;
        return;
    }
    const bool pollWasOn = s_.PollHost().AutoPollEnabled();
    s_.PollHost().EnableAutoPoll(false);
    if (host.SendPreviewNeedsRead()) {
        ReadForPreview(pollWasOn);
        return;
    }
    ConfirmAndSend(pollWasOn);
}

// The preview compares with what the unit holds; when this session has not
// read it, the unit is read first into a configuration of its own, with the
// retrieve's own commands, so that the edits and the pages stay as they are.
void ConfigTransfer::ReadForPreview(bool pollWasOn) {
    // It starts as a retrieve would leave the model: what the unit is not
    // asked for stays as the model has it.
    unitRead_ = std::make_unique<XmtrConfig>(s_.Config());
    s_.BeginScratchRead(*unitRead_);
    StartRead();

    outcome_ = TransferOutcome::Running;
    failedCommand_.clear();
    timeOutsAtStart_ = s_.CommTimeOuts();
    s_.OpenWorkingBox(texts::kPreviewReadCaption, texts::kPreviewReadOperation,
                      [this, pollWasOn](int result) { PreviewReadClosed(result, pollWasOn); });
    s_.ShowProgressBox();
}

void ConfigTransfer::PreviewReadClosed(int result, bool pollWasOn) {
    TransmitterLink& link = s_.Link();
    s_.Timers().EnableTimer(LinkTimer::Comm, true);
    s_.EmptyQueue();
    link.EndRetrieveAll();
    s_.EndScratchRead();
    std::unique_ptr<XmtrConfig> held = std::move(unitRead_);
    const bool timedOut = s_.CommTimeOuts() != timeOutsAtStart_;
    const bool complete = result == mrOk && !timedOut;
    s_.Host().UnitReadForPreview(complete ? held.get() : nullptr);
    if (!complete) {
        // Cancel on the read cancels the send it was for; a dead link
        // cannot take the send either.
        s_.ConfigureAutoPoll();
        RestoreAutoPoll(pollWasOn);
        outcome_ = timedOut ? TransferOutcome::TimedOut : TransferOutcome::Cancelled;
        return;
    }
    // The read's end may have let the idle poll back in; the send keeps it out.
    s_.PollHost().EnableAutoPoll(false);
    ConfirmAndSend(pollWasOn);
}

void ConfigTransfer::ConfirmAndSend(bool pollWasOn) {
    SessionHost& host = s_.Host();
    TransmitterLink& link = s_.Link();
    std::string question = texts::kSendConfirm;
    if (const std::string notice = host.SendNotice(); !notice.empty()) {
        question += "\r\r" + notice;
    }
    const Answer answer = host.AskChoice(
        {question, host.SendDetails(), host.SendLeavesRowsBehind()}, texts::kSendChangesOnly);
    if (answer == Answer::No) {
        RestoreAutoPoll(pollWasOn);
        outcome_ = TransferOutcome::Declined;
        return;
    }
    changesOnly_ = false;
    wholeSendReason_.clear();
    plan_.reset();
    if (answer == Answer::Alternative && !PlanChanges()) {
        // Said before anything is queued: the pump goes on under the box.
        host.ShowInfoBox(wholeSendReason_);
    }
    // Every question is settled before the first command is queued: the pump
    // goes on while a box is open, and nothing of a send that does not happen
    // may reach the transmitter.
    std::optional<std::string> password;
    if (Feature(s_, UtilitySwitch::ExtendedTables) && s_.Ini().PasswordPrompt) {
        password = host.InputBox(texts::kPasswordCaption, texts::kPasswordPrompt, "");
        if (!password) {
            plan_.reset();
            changesOnly_ = false;
            RestoreAutoPoll(pollWasOn);
            outcome_ = TransferOutcome::Declined;
            return;
        }
    }
    link.ClearQueue();
    // The transmitter stops transmitting while it is reconfigured.
    link.QueueCommand(ActionCmd(mn::DTX));
    if (password) {
        link.QueueCommand(SetCmd(mn::CFE, std::vector<std::string>{}) + *password);
    }
    host.HideDataBufferReviewControls();
    refused_ = false;
    failedCommand_.clear();
    if (!ConfigureAll()) {
        plan_.reset();
        changesOnly_ = false;
        link.ClearQueue();
        RestoreAutoPoll(pollWasOn);
        outcome_ = TransferOutcome::IdRefused;
        return;
    }

    outcome_ = TransferOutcome::Running;
    timeOutsAtStart_ = s_.CommTimeOuts();
    s_.OpenWorkingBox(texts::kSendCaption, texts::kSendOperation,
                      [this](int result) { SendClosed(result); });
    s_.ShowProgressBox();
}

void ConfigTransfer::SendClosed(int result) {
    TransmitterLink& link = s_.Link();
    // The plan was for this send (and its restarts after a time-out) only.
    plan_.reset();
    // "ERR" and the end both clear the flag before the box closes; "INV"
    // closes it with the sequence still marked as running.
    const bool stillConfiguring = link.ConfiguringAll();
    const std::string current = link.CurrentCommand();
    link.EndConfigureAll();
    s_.Timers().EnableTimer(LinkTimer::Comm, true);
    s_.EmptyQueue();
    s_.ConfigureAutoPoll();
    if (s_.CommTimeOuts() != timeOutsAtStart_) {
        outcome_ = TransferOutcome::TimedOut;
    } else if (refused_) {
        outcome_ = TransferOutcome::Refused;
    } else if (result != mrOk) {
        outcome_ = TransferOutcome::Cancelled;
    } else if (stillConfiguring) {
        outcome_ = TransferOutcome::Invalid;
        invalidCommand_ = current;
    } else {
        outcome_ = TransferOutcome::Completed;
    }
    s_.Host().TransferEnded(false, outcome_ == TransferOutcome::Completed);
}

// Firmware from 1.15 on keeps its own id when none is given; otherwise the
// id goes out and must be one the transmitter accepts.
bool ConfigTransfer::GoesIdRefused() {
    if (s_.Config().RandomTx.ArgosEnabled) {
        return false;
    }
    return tavin::GoesIdRefused(s_.Host().PlatformIdText(), s_.Config().RandomTx.ArgosEnabled,
                                VersionCode(s_));
}

void ConfigTransfer::SendLines(const XmtrConfig& cfg, const std::string& id, CommandSink& sink,
                               std::vector<TParamNum>& counts) {
    const ParseContext& ctx = s_.Context();
    if (Feature(s_, UtilitySwitch::ProtectEnabled) && s_.Ini().Protect) {
        sink.Add(ActionCmd(mn::CFB));
    }
    // Firmware from 1.15 on keeps its own GOES id when none is given.
    if (cfg.RandomTx.ArgosEnabled) {
        sink.Add(SetCmd(mn::ARG, {"1"}));
        sink.Add(SetCmd(mn::SCD, {cfg.RandomTx.ScdEnabled ? "1" : "0"}));
        sink.Add(SetCmd(mn::AID, {id}));
    } else {
        sink.Add(SetCmd(mn::ARG, {"0"}));
        if (VersionCode(s_) < 115 || !id.empty()) {
            sink.Add(SetCmd(mn::NID, {id}));
        }
    }

    ConfigGeneralTxSettings(cfg, ctx, sink);
    ConfigTimedTransmission(cfg, ctx, sink);
    ConfigRandomTransmission(cfg, ctx, sink);
    ConfigTimeSyncOscCal(cfg, ctx, sink);

    if (Feature(s_, UtilitySwitch::ExtendedTables)) {
        CountCommandsOf(cfg, ctx.IsArgosMode(), counts, sink);
        ConfigSDI12(cfg, true, true, sink);
        ConfigInternSens(cfg, ctx, sink);
        ConfigEquations(cfg, ctx, sink);
    } else {
        ConfigSDI12(cfg, false, Feature(s_, UtilitySwitch::SensorTriggers), sink);
        ConfigInternSens(cfg, ctx, sink);
    }
    if (Feature(s_, UtilitySwitch::MinMaxAvgEnabled)) {
        ConfigMinMaxAvg(cfg, ctx, sink);
    }
    ConfigTimedDataParam(cfg, ctx, sink);
    ConfigRandomDataParam(cfg, ctx, sink);
    ConfigRandomTriggers(cfg, ctx, sink);
    ConfigArgosDataPack(cfg, sink, DataPackTarget::SendAll);
}

bool ConfigTransfer::ConfigureAll() {
    TransmitterLink& link = s_.Link();
    SessionHost& host = s_.Host();
    XmtrConfig& cfg = s_.Config();
    const std::size_t queuedBefore = link.ListXmitCmd().size();

    link.ClearOperationHandler();
    s_.PollHost().EnableAutoPoll(false);
    link.BeginConfigureAll();
    host.ClearSDI12QueryFlag();

    ZeroChannelsSwitchedOff(cfg);
    if (GoesIdRefused()) {
        host.ShowErrorBox(texts::kInvalidGoesIdBox);
        // Nothing of this call is queued; the caller withdraws its own.
        s_.PollHost().EnableAutoPoll(true);
        link.EndConfigureAll();
        return false;
    }
    SendLines(cfg, host.PlatformIdText(), s_.LinkSink(), countCommands_);
    if (plan_) {
        KeepOnlyChanges(queuedBefore);
    }

    if (s_.Ini().DebugMemo) {
        host.ReplaceDebugMemo({link.ListXmitCmd().begin(), link.ListXmitCmd().end()});
    }
    if (s_.Ini().DownloadSave) {
        link.QueueCommand(ActionCmd(mn::CFS));
        link.SetLoadEndMarker(ActionCmd(mn::CFS));
    }
    return true;
}

namespace {

std::vector<std::string> LinesOfGroup(const std::vector<std::string>& lines,
                                      const std::string& group) {
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        if (SendGroupOf(line) == group) {
            out.push_back(line);
        }
    }
    return out;
}

// A table's lines without its count command, which counts from the table's
// minimum whatever the rows.
std::vector<std::string> RowLines(const std::vector<std::string>& lines, const std::string& table) {
    std::vector<std::string> out = LinesOfGroup(lines, table);
    std::erase_if(out, [](const std::string& l) {
        const std::string_view m = LeadingMnemonic(l);
        return m == mn::SSN || m == mn::ISN || m == mn::TPN || m == mn::RPN || m == mn::RTN ||
               m == mn::MMN;
    });
    return out;
}

} // namespace

bool ConfigTransfer::PlanChanges() {
    const XmtrConfig* read = s_.Host().UnitHeldAsRead();
    if (read == nullptr) {
        wholeSendReason_ = texts::kWholeSendNoRead;
        return false;
    }
    // "SCD=1" reads as ARGOS with SCD whatever "ARG?" said: a unit left in
    // GOES mode with SCD set reads the same as one in ARGOS & SCD mode, so
    // what its mode is cannot be told from the read.
    if (read->RandomTx.ScdEnabled) {
        wholeSendReason_ = texts::kWholeSendModeChanged;
        return false;
    }
    XmtrConfig next = s_.Config();
    XmtrConfig held = *read;
    ZeroChannelsSwitchedOff(next);
    ZeroChannelsSwitchedOff(held);
    // The lines are made on copies of the count list: its order carries over
    // from send to send, and only the real send may move it.
    std::vector<TParamNum> counts = countCommands_;
    CommandList nextLines;
    SendLines(next, s_.Host().PlatformIdText(), nextLines, counts);
    counts = countCommands_;
    CommandList heldLines;
    SendLines(held, PlatformIdOfMode(held), heldLines, counts);

    // Rows the unit holds that a send of them would leave out (a table that
    // is switched off, formats an ARGOS unit does not send) are not in its
    // lines: they show when the lines are made with every table on. Such a
    // table, and one the read does not ask for, goes out whole whatever its
    // lines say.
    std::set<std::string> unknown;
    XmtrConfig probe = held;
    probe.SDI12Present = true;
    probe.InternalPresent = true;
    probe.RandomEnabled = true;
    probe.RandomTx.DataSource = 1;
    probe.RandomTx.ArgosEnabled = false;
    counts = countCommands_;
    CommandList probeLines;
    SendLines(probe, PlatformIdOfMode(held), probeLines, counts);
    for (const char* table : {"SDI12", "Internal", "TimedData", "RandomData", "RandomTriggers",
                              "MinMaxAvg", "Equations"}) {
        if (RowLines(probeLines.Lines, table) != RowLines(heldLines.Lines, table)) {
            unknown.insert(table);
        }
    }
    // A table whose page is not shown is sent as its clearing alone: rows the
    // unit holds there are not in its lines either.
    const auto anyRow = [](const auto& rows, auto used) {
        return std::any_of(rows.begin(), rows.end(), used);
    };
    const auto defined = [](const auto& r) { return r.IsDefined(); };
    const auto notFree = [](const auto& r) { return !r.IsFree(); };
    const std::pair<const char*, bool> heldRows[] = {
        {"SDI12", anyRow(held.SDI12, defined)},
        {"Internal", anyRow(held.Internal, defined)},
        {"TimedData", anyRow(held.TimedData, notFree)},
        {"RandomData", anyRow(held.RandomData, notFree)},
        {"RandomTriggers", anyRow(held.RandomTriggers, notFree)},
        {"MinMaxAvg", anyRow(held.MinMaxAvg, notFree)},
        {"Equations", anyRow(held.Equations, [](const std::string& e) { return !e.empty(); })},
    };
    for (const auto& [table, hasRows] : heldRows) {
        const std::vector<std::string> lines = RowLines(heldLines.Lines, table);
        const bool rowsSent = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
            return l.find("=CLEAR") == std::string::npos;
        });
        if (hasRows && !rowsSent) {
            unknown.insert(table);
        }
    }
    // The min/max/average table is read only with the extended tables; the
    // triggers, and after them an ARGOS unit's data pack, only after a random
    // channel and a data source other than RS-232 were read (an ARGOS unit's
    // random channel reads as none).
    if (!Feature(s_, UtilitySwitch::ExtendedTables)) {
        unknown.insert("MinMaxAvg");
    }
    if (read->RandomTx.Channel <= 0 || read->RandomTx.DataSource == 0) {
        unknown.insert("RandomTriggers");
        unknown.insert("ArgosDataPack");
    }

    ChangesOnlyPlan plan = PlanChangesOnly(nextLines.Lines, heldLines.Lines, unknown);
    if (!plan.wholeBecause.empty()) {
        wholeSendReason_ = plan.wholeBecause;
        return false;
    }
    plan_ = std::make_unique<ChangesOnlyPlan>(std::move(plan));
    changesOnly_ = true;
    return true;
}

void ConfigTransfer::KeepOnlyChanges(std::size_t from) {
    TransmitterLink& link = s_.Link();
    link.KeepQueuedFrom(from, [this](const std::string& line) { return plan_->Keeps(line); });
    const auto& queue = link.ListXmitCmd();
    // The send ends at the answer to its end marker: when no line that is
    // sent carries it, the last one that is carries the end.
    const std::string& marker = link.LoadEndMarker();
    const bool markerSent =
        !marker.empty() && std::any_of(queue.begin(), queue.end(), [&](const std::string& line) {
            return line.find(marker) != std::string::npos;
        });
    if (!markerSent && !queue.empty()) {
        link.SetLoadEndMarker(queue.back());
    }
}

void ConfigTransfer::UMTAVINErrorMessage() {
    TransmitterLink& link = s_.Link();
    if (!link.ConfiguringAll()) {
        return;
    }
    link.EndConfigureAll();
    refused_ = true;
    failedCommand_ = link.FailedCommand();
    s_.Host().ShowErrorBox(texts::kErrorWithCommand + ("\"" + link.FailedCommand() + "\""));
    s_.State().SetFocusToErrorCmd(link.FailedCommand());
}

// --- Configuration memory -------------------------------------------------------------------

void ConfigTransfer::SaveConfigInUnit() {
    if (s_.CheckLinkReady(true)) {
        s_.Link().QueueCommand(ActionCmd(mn::CFS));
    }
}

void ConfigTransfer::RestoreConfigInUnit() {
    if (s_.CheckLinkReady(true)) {
        s_.Link().QueueCommand(ActionCmd(mn::CFR));
        s_.Host().UnitConfigurationReplaced();
    }
}

void ConfigTransfer::RestoreFactoryDefaults() {
    if (!s_.CheckLinkReady(true)) {
        return;
    }
    // The unit loses what it holds: the question says what, and Enter
    // keeps it.
    SessionHost& host = s_.Host();
    std::string question = texts::kFactoryConfirm;
    if (const std::string notice = host.FactoryDefaultsNotice(); !notice.empty()) {
        question += "\r\r" + notice;
    }
    if (!host.AskQuestion({question, host.FactoryDefaultsDetails(), true})) {
        return;
    }
    s_.Host().HideDataBufferReviewControls();
    TransmitterLink& link = s_.Link();
    link.QueueCommand(ActionCmd(mn::DTX));
    link.QueueCommand(std::string(mn::ConfigDefault));
    link.QueueCommand(ActionCmd(mn::CFS));
    s_.Host().UnitConfigurationReplaced();
}

} // namespace tavin
