/*
 * Ties the link's reply dispatcher to the configuration model and routes the window messages the
 * link and the parsers post back into the supervision, the transfer workflows and the state
 * commands. Every reply parser writes through `cfg_`, the one pointer that decides where replies
 * land. A scratch read points `cfg_` away from `model_` and parks the context's mode callback
 * until `EndScratchRead` puts both back. The session owns the single progress box: opening a new
 * one detaches and replaces the old one, and `BoxClosed` runs the stored handler at most once.
 */
#include "workflows/TransmitterSession.h"

#include "link/ComPortControl.h"
#include "link/WindowMessages.h"
#include "protocol/ConfigSections.h"
#include "protocol/ParserOrder.h"
#include "workflows/ConfigTransfer.h"
#include "workflows/StateCommands.h"
#include "workflows/Supervision.h"
#include "workflows/WorkflowTexts.h"

namespace tavin {

TransmitterSession::TransmitterSession(TransmitterLink& link, LinkHost& linkHost, SessionHost& host,
                                       SupervisionHost& supervisionHost, XmtrConfig& cfg,
                                       ParseContext& ctx, TGlbIni& ini, TUtilityControl& utility)
    : link_(link), linkHost_(linkHost), host_(host), supervisionHost_(supervisionHost), model_(cfg),
      cfg_(&cfg), ctx_(ctx), ini_(ini), utility_(utility), sink_(link), clockView_(*this) {
    // ConfigTransfer and StateCommands are built from `*this`, so they are created only after
    // every reference and view member is bound.
    supervision_ = std::make_unique<Supervision>(link, cfg, ctx, utility, ini, supervisionHost);
    transfer_ = std::make_unique<ConfigTransfer>(*this);
    state_ = std::make_unique<StateCommands>(*this);

    ctx_.Utility = &utility_;
    ctx_.Ini = &ini_;
    ctx_.TimeView = &clockView_;
    ctx_.PostMessage = [this](int message, int param) {
        linkHost_.PostWindowMessage(message, param);
    };
    ctx_.QueueCommand = [this](std::string line) { link_.QueueCommand(std::move(line)); };

    // Parsers left by an earlier owner of the link would otherwise run on every reply alongside
    // these.
    link_.ClearReplyParsers();
    for (ConfigParser parse : DispatchParsers()) {
        // The lambda reads `cfg_` when a reply arrives, not the `cfg` given here, so replies
        // follow a scratch read's redirection.
        link_.AddReplyParser([this, parse](const std::string& line) { parse(line, *cfg_, ctx_); });
    }
    link_.SetDispatchTarget(this);
}

TransmitterSession::~TransmitterSession() {
    // The target is cleared only if it is still this session, so another target set on the link in
    // the meantime stays in place.
    if (link_.DispatchTarget() == this) {
        link_.SetDispatchTarget(nullptr);
    }
    // The parsers and context callbacks capture `this`; they are removed so nothing calls into the
    // destroyed session.
    link_.ClearReplyParsers();
    ctx_.TimeView = nullptr;
    ctx_.PostMessage = nullptr;
    ctx_.QueueCommand = nullptr;
    // The box outlives this body until the members are destroyed; detaching its host stops it from
    // calling back into the session.
    if (box_) {
        box_->SetHost(nullptr);
    }
}

bool TransmitterSession::CheckLinkReady(bool showMessage) {
    int selected = 0;
    int comNum = ini_.ComNum;
    // With a port control, its selection and port number are used. Without one, an open port
    // counts as selected (1) and the preferences' port number is used.
    if (port_ != nullptr) {
        selected = port_->SelectedPort();
        comNum = port_->ComNum;
    } else if (linkHost_.PortOpen()) {
        selected = 1;
    }
    auto message =
        LinkNotReadyMessage(selected, link_.TransmitterAnswering(), link_.PortReady(), comNum);
    if (message && showMessage) {
        host_.ShowErrorBox(*message);
    }
    // Ready only when `LinkNotReadyMessage` found nothing; with `showMessage` false, the check is
    // silent.
    return !message;
}

void TransmitterSession::EmptyQueue() {
    link_.ClearQueue();
    // Besides the waiting queue, the command already sent and awaiting its reply is also let go.
    link_.ReleaseCurrentCommand();
}

void TransmitterSession::AbandonTransfers() {
    link_.EndSequences();
    EmptyQueue();
}

void TransmitterSession::ClearLocalConfiguration() {
    ClearReadSections(*cfg_, ini_, ctx_);
}

void TransmitterSession::ClearWholeConfiguration() {
    ClearLocalConfiguration();
    cfg_->ClearMinMaxAvg();
}

void TransmitterSession::BeginScratchRead(XmtrConfig& scratch) {
    // Only the first call saves the model's mode and callback. A second call without an end would
    // otherwise save the scratch values over them.
    if (!ScratchReading()) {
        modelTxMode_ = ctx_.TxMode;
        modelTxModeChanged_ = std::move(ctx_.TxModeChanged);
        // With no callback, a mode derived from scratch replies does not reach the window.
        ctx_.TxModeChanged = nullptr;
    }
    cfg_ = &scratch;
}

void TransmitterSession::EndScratchRead() {
    // Without a scratch read in progress, there is nothing parked to restore, and the model's
    // context stays as it is.
    if (!ScratchReading()) {
        return;
    }
    cfg_ = &model_;
    ctx_.TxMode = modelTxMode_;
    ctx_.TxModeChanged = std::move(modelTxModeChanged_);
    modelTxModeChanged_ = nullptr;
}

// --- The progress box -----------------------------------------------------------

OperationBox& TransmitterSession::OpenProgressBox(std::string caption,
                                                  std::function<void(int)> onClosed) {
    if (box_) {
        // The replaced box goes without running its close handler: its
        // operation has been superseded.
        box_->SetHost(nullptr);
        // Otherwise the old box's pending delay would expire into the new box through
        // `ProgressBoxDelayElapsed`.
        if (box_->DelayPending()) {
            host_.StopBoxDelayTimer();
        }
    }
    // Assigning the new box destroys the old one, which was already detached above.
    box_ = std::make_unique<OperationBox>(static_cast<OperationBoxHost*>(this));
    boxCaption_ = std::move(caption);
    boxClosed_ = std::move(onClosed);
    return *box_;
}

OperationBox& TransmitterSession::OpenWorkingBox(std::string caption, const std::string& operation,
                                                 std::function<void(int)> onClosed) {
    OperationBox& box = OpenProgressBox(std::move(caption), std::move(onClosed));
    box.SetCaption(BoxLabel::Operation, operation);
    box.SetVisible(BoxLabel::Operation, true);
    box.SetCaption(BoxLabel::Instruction, texts::kPleaseWait);
    box.SetVisible(BoxLabel::Instruction, true);
    box.SetCaption(BoxLabel::Command, "");
    box.SetVisible(BoxLabel::Command, true);
    box.SetVisible(BoxButton::OK, false);
    box.SetVisible(BoxButton::Cancel, true);
    return box;
}

void TransmitterSession::ShowProgressBox() {
    // A box that has already closed, for instance during setup, is not shown.
    if (box_ && box_->IsOpen()) {
        host_.ShowProgressBox(*box_, boxCaption_);
    }
}

OperationBox* TransmitterSession::ProgressBox() {
    return box_ && box_->IsOpen() ? box_.get() : nullptr;
}

const OperationBox* TransmitterSession::ProgressBox() const {
    return box_ && box_->IsOpen() ? box_.get() : nullptr;
}

void TransmitterSession::ProgressBoxDelayElapsed() {
    if (box_) {
        // The host's timer reports here, and the box decides what its delay means.
        box_->TimerDelayTimer();
    }
}

void TransmitterSession::BoxChanged() {
    if (box_) {
        host_.ProgressBoxChanged(*box_);
    }
}

void TransmitterSession::StartDelayTimer(int ms) {
    host_.StartBoxDelayTimer(ms);
}

void TransmitterSession::StopDelayTimer() {
    host_.StopBoxDelayTimer();
}

void TransmitterSession::BoxClosed(int result) {
    host_.ProgressBoxClosed(result);
    // Taken first: the handler may open the next box.
    std::function<void(int)> closed = std::move(boxClosed_);
    boxClosed_ = nullptr;
    if (closed) {
        closed(result);
    }
}

// --- Window messages ----------------------------------------------------------------

void TransmitterSession::HandleWindowMessage(int message, int param) {
    switch (message) {
    case ::tavin::UMChannelLoadMessage:
        UMChannelLoadMessage();
        break;
    case ::tavin::UMEndLoadMessage:
        if (ProgressBox() == nullptr) {
            // Only a preset can meet "INV" with no box to close.
            state_->PresetInvalid();
        }
        // The supervision handles the end of load whether or not the preset case applied.
        supervision_->UMEndLoadMessage(param);
        break;
    case ::tavin::UMTAVINErrorMessage:
        transfer_->UMTAVINErrorMessage();
        break;
    case ::tavin::UMCommTimeOut:
        // Counted before the handlers run, so an operation's close handler that compares counts
        // already sees this time-out.
        ++commTimeOuts_;
        supervision_->UMCommTimeOut();
        state_->CommTimedOut();
        break;
    case ::tavin::UMTAVINEnabled:
        state_->UMTAVINEnabled(param);
        break;
    case ::tavin::UMTAVINDisabled:
        state_->UMTAVINDisabled(param);
        break;
    case ::tavin::UMTAVINClockSet:
        state_->UMTAVINClockSet(param);
        break;
    case ::tavin::UMTAVINUTCSet:
        state_->UMTAVINUTCSet(param);
        break;
    case ::tavin::UMTAVINLoggerEnabled:
        state_->UMTAVINLoggerEnabled(param);
        break;
    default:
        break;
    }
}

// The retrieved (or loaded) channels decide whether the timed and random
// transmissions count as enabled; this never switches either off.
void TransmitterSession::UMChannelLoadMessage() {
    cfg_->DeriveEnabledAfterLoad(ctx_.IsArgosMode());
    // The channels of a scratch read leave the window's enable boxes as they are.
    if (!ScratchReading()) {
        host_.ChannelsLoaded();
    }
}

void TransmitterSession::ConfigureAutoPoll() {
    supervision_->ConfigureAutoPoll();
}

bool TransmitterSession::UTCReadPending() const {
    return supervision_->UTCReadPending();
}

void TransmitterSession::SetUTCReadPending(bool pending) {
    supervision_->SetUTCReadPending(pending);
}

void TransmitterSession::RestartConfigureSequence() {
    if (!transfer_->ConfigureAll()) {
        // The send cannot go on; its box must not wait for an end that
        // will not come.
        if (OperationBox* box = ProgressBox()) {
            // Closing with `mrCancel` runs the box's close handler, which ends the operation.
            box->Close(mrCancel);
        }
    }
}

void TransmitterSession::RestartRetrieveSequence() {
    // The min/max/average table survives the restart. The views show the cleared sections until
    // the replies refill them.
    ClearLocalConfiguration();
    host_.RefreshConfigViews();
    transfer_->RetrieveAll();
}

// --- LinkDispatchTarget ------------------------------------------------------------------

void TransmitterSession::ShowPlatformId() {
    // A platform id read into scratch is stored there but never shown.
    if (ScratchReading()) {
        return;
    }
    host_.ShowPlatformId(PlatformIdOfMode(*cfg_));
}

void TransmitterSession::SetPlatformIdString(const std::string& text) {
    cfg_->General.PlatformIdString = text;
}

void TransmitterSession::SetPseudoBinaryHeader(int which, const std::string& character) {
    // Only the first character is kept; an empty text stores NUL. For example, `("AB", which 1)`
    // sets header 1 to 'A'. Any `which` other than 1 or 2 changes nothing.
    const char c = character.empty() ? '\0' : character[0];
    if (which == 1) {
        cfg_->General.PseudoBinaryHeader1 = c;
    } else if (which == 2) {
        cfg_->General.PseudoBinaryHeader2 = c;
    }
}

// --- The clock fields ---------------------------------------------------------------------

void TransmitterSession::ClockView::ShowClockTime(std::string_view time) {
    // The clock view copies each `string_view` into a `std::string` for the host's interface.
    session_.host_.ShowClockTime(std::string(time));
}

void TransmitterSession::ClockView::ShowClockDate(std::string_view date) {
    session_.host_.ShowClockDate(std::string(date));
}

void TransmitterSession::ClockView::ShowClockStatus(std::string_view text) {
    session_.host_.ShowClockStatus(std::string(text));
}

void TransmitterSession::ClockView::ShowUTCCorrection(int correction) {
    session_.host_.ShowUTCCorrection(correction);
}

void TransmitterSession::ClockView::ShowUTCSource(std::string_view text) {
    session_.host_.ShowUTCSource(std::string(text));
}

void TransmitterSession::ClockView::RearmAutoPoll() {
    // Re-arming goes through the session to the supervision, which owns the idle poll.
    session_.ConfigureAutoPoll();
}

void TransmitterSession::ClockView::ShowErrorBox(std::string_view text) {
    // Boxes raised by the time parsers use the session's host, the same one the workflows use.
    session_.host_.ShowErrorBox(std::string(text));
}

void TransmitterSession::ClockView::ShowInfoBox(std::string_view text) {
    session_.host_.ShowInfoBox(std::string(text));
}

} // namespace tavin
