/*
 * Supervision fills the link's two slots, the line handler and the auto-poll procedure, with small
 * callables that dispatch back to its own members. Because those callables are of its own types,
 * InstalledHandler and InstalledProcedure can tell which one the link holds. ConfigureAutoPoll
 * chooses what to install from the port and the mode. The host's timer calls TimerAutoPollTimer,
 * which runs the procedure, and each answer line from the transmitter reaches the installed
 * handler. The handlers parse replies into the configuration model and the status panel, then tell
 * the host through Changed. UMCommTimeOut resets the link, empties the panel and wipes a half-read
 * configuration.
 */
#include "workflows/Supervision.h"

#include "link/LinkTexts.h"
#include "link/OperationBox.h"
#include "link/TransmitterLink.h"
#include "link/WindowMessages.h"
#include "protocol/CommandLine.h"
#include "protocol/GeneralSettings.h"
#include "protocol/GlbIni.h"
#include "protocol/TimeDataInfo.h"
#include "protocol/UtilityControl.h"
#include "protocol/ValueForms.h"
#include "protocol/Vocabulary.h"
#include "workflows/SupervisionTexts.h"

namespace tavin {

// The handler objects in the link's slots. Being of our own type, they tell
// which of supervision's handlers a slot holds.
struct Supervision::LineHandlerFn {
    // self lets InstalledHandler reject a handler object that belongs to another Supervision
    // instance.
    Supervision* self;
    PollHandler kind;
    // Called only for kinds without a member case below, which are the host's two buffer handlers
    // wrapped by MonitorInspectPoll; if inner is empty, the line is dropped.
    TransmitterLink::LineHandler inner;

    void operator()(const std::string& line) const {
        switch (kind) {
        case PollHandler::TAVINAlivePollHandler:
            self->TAVINAlivePollHandler(line);
            break;
        case PollHandler::MonitorInspectDataHandler:
            self->MonitorInspectDataHandler(line);
            break;
        case PollHandler::GPSStatusDataHandler:
            self->GPSStatusDataHandler(line);
            break;
        case PollHandler::SDI12SensorQueryHandler:
            self->SDI12SensorQueryHandler(line);
            break;
        case PollHandler::InternalSensorTestHandler:
            self->InternalSensorTestHandler(line);
            break;
        default:
            if (inner) {
                inner(line);
            }
            break;
        }
    }
};

// Holds only self and the kind. SDI12QueryPoll and InternalSensorDataPoll have empty bodies, so
// installing them keeps the slot filled while ticks send nothing.
struct Supervision::ProcedureFn {
    Supervision* self;
    PollProcedure kind;

    void operator()() const {
        switch (kind) {
        case PollProcedure::TAVINAlivePoll:
            self->TAVINAlivePoll();
            break;
        case PollProcedure::MonitorInspectPoll:
            self->MonitorInspectPoll();
            break;
        case PollProcedure::SDI12QueryPoll:
            self->SDI12QueryPoll();
            break;
        case PollProcedure::InternalSensorDataPoll:
            self->InternalSensorDataPoll();
            break;
        default:
            break;
        }
    }
};

// The clock display of the host, with what the status panel takes from the
// clock replies: the clock status field, and a valid time drops the
// remembered GPS text. The UTC reply's poll and flag belong to supervision.
class Supervision::TimeView : public TimeDataView {
public:
    // With no host view, inner_ binds to none_, a plain TimeDataView, so every forward has a
    // target; none_ is declared before inner_, so it is constructed first.
    TimeView(Supervision& s, TimeDataView* inner, bool dateLine)
        : s_(s), inner_(inner ? *inner : none_), dateLine_(dateLine) {}

    void ShowClockTime(std::string_view time) override { inner_.ShowClockTime(time); }
    void ShowClockDate(std::string_view date) override { inner_.ShowClockDate(date); }
    // The time and the date each have their status row: the monitor poll
    // asks for both every second, and one must not hide the other.
    void ShowClockStatus(std::string_view text) override {
        (dateLine_ ? s_.status_.ClockDateStatus : s_.status_.ClockStatus) = std::string(text);
        inner_.ShowClockStatus(text);
    }
    void ClearGpsText() override {
        ClearRememberedGpsText(s_.status_);
        inner_.ClearGpsText();
    }
    bool ClockWarningArmed() const override { return inner_.ClockWarningArmed(); }
    void DisarmClockWarning() override { inner_.DisarmClockWarning(); }
    void ShowUTCCorrection(int correction) override { inner_.ShowUTCCorrection(correction); }
    void ShowUTCSource(std::string_view text) override { inner_.ShowUTCSource(text); }
    // The UTC reply hooks act on supervision itself: rearming restores idle polling, and clearing
    // the flag stops TAVINAlivePollHandler from treating a later ERR as the UTC read failing.
    void RearmAutoPoll() override { s_.ConfigureAutoPoll(); }
    void ClearUTCReadPending() override { s_.utcReadPending_ = false; }
    void ShowErrorBox(std::string_view text) override { inner_.ShowErrorBox(text); }
    void ShowInfoBox(std::string_view text) override { inner_.ShowInfoBox(text); }

private:
    Supervision& s_;
    TimeDataView none_;
    TimeDataView& inner_;
    bool dateLine_;
};

// The panel starts cleared in the form for the current ExtendedTables setting; unlike the public
// ClearStatusInformation, the host is not told.
Supervision::Supervision(TransmitterLink& link, XmtrConfig& config, ParseContext& parse,
                         TUtilityControl& utility, const TGlbIni& ini, SupervisionHost& host)
    : link_(link), config_(config), parse_(parse), utility_(utility), ini_(ini), host_(host) {
    ::tavin::ClearStatusInformation(status_, utility_.ExtendedTables());
}

// None empties the slot. Any other kind stores this, the kind and the moved inner handler in a
// LineHandlerFn.
void Supervision::Install(PollHandler handler, TransmitterLink::LineHandler inner) {
    if (handler == PollHandler::None) {
        link_.ClearOperationHandler();
    } else {
        link_.SetOperationHandler(LineHandlerFn{this, handler, std::move(inner)});
    }
}

void Supervision::InstallProcedure(PollProcedure procedure) {
    if (procedure == PollProcedure::None) {
        link_.SetAutoPollProcedure(nullptr);
    } else {
        link_.SetAutoPollProcedure(ProcedureFn{this, procedure});
    }
}

// target<LineHandlerFn>() is null unless the stored callable has exactly that type; that case and
// a LineHandlerFn of another instance both give Foreign.
PollHandler Supervision::InstalledHandler() const {
    if (!link_.OperationHandler()) {
        return PollHandler::None;
    }
    const auto* fn = link_.OperationHandler().target<LineHandlerFn>();
    return fn && fn->self == this ? fn->kind : PollHandler::Foreign;
}

PollProcedure Supervision::InstalledProcedure() const {
    if (!link_.AutoPollProcedure()) {
        return PollProcedure::None;
    }
    const auto* fn = link_.AutoPollProcedure().target<ProcedureFn>();
    return fn && fn->self == this ? fn->kind : PollProcedure::Foreign;
}

// Built anew for each line, so port state is read at parse time; the lambdas capture this and must
// not be called after supervision is gone.
StatusParseContext Supervision::StatusContext() {
    StatusParseContext ctx;
    ctx.Utility = &utility_;
    ctx.Ini = &ini_;
    ctx.PortOpen = host_.PortOpen();
    ctx.PortNumber = host_.PortNumber();
    ctx.ShowCommStatus = [this](const std::string& text) { host_.ShowCommStatus(text); };
    ctx.FirmwareLevelChanged = [this](int level) { host_.FirmwareLevelChanged(level); };
    return ctx;
}

// Swaps parse_.TimeView for a stack TimeView so the parser's calls also reach the status panel,
// then puts the host's view back before the stack view dies. A DAT set-form line writes
// ClockDateStatus; any other line writes ClockStatus.
void Supervision::ParseTime(std::string_view line) {
    TimeDataView* const hostView = parse_.TimeView;
    TimeView view(*this, hostView, IsSetFormOf(line, mn::DAT));
    parse_.TimeView = &view;
    ParseTimeDataInfo(line, config_, parse_);
    parse_.TimeView = hostView;
}

void Supervision::ClearStatusInformation() {
    ::tavin::ClearStatusInformation(status_, utility_.ExtendedTables());
    Changed();
}

// With the port closed, both slots are emptied so timer ticks do nothing.
void Supervision::ConfigureAutoPoll() {
    if (!host_.PortOpen()) {
        Install(PollHandler::None);
        InstallProcedure(PollProcedure::None);
        return;
    }
    if (!host_.AutoPollEnabled()) {
        host_.EnableAutoPoll(true);
    }
    host_.SetAutoPollInterval(kAlivePollMs);
    // Outside Monitor mode, every tick sends the alive poll. In Monitor mode the procedure slot
    // stays empty until InstallMonitorInspectPoll, but answer lines still reach the monitor
    // handler.
    if (!host_.MonitorMode()) {
        InstallProcedure(PollProcedure::TAVINAlivePoll);
        Install(PollHandler::TAVINAlivePollHandler);
    } else {
        // Monitor mode installs its own poll once it knows the transmitter.
        Install(PollHandler::MonitorInspectDataHandler);
        InstallProcedure(PollProcedure::None);
    }
}

// A copy is called, so a procedure that replaces the slot does not destroy the callable that is
// running.
void Supervision::TimerAutoPollTimer() {
    if (link_.AutoPollProcedure()) {
        const auto procedure = link_.AutoPollProcedure();
        procedure();
    }
}

void Supervision::DisableAutoPoll() {
    InstallProcedure(PollProcedure::None);
}

// While identity is pending, every tick queues the ARG query; otherwise it queues an empty
// command.
void Supervision::TAVINAlivePoll() {
    link_.QueueCommand(identifyPending_ ? QueryCmd(mn::ARG) : std::string());
}

// The values are snapshotted before parsing so the host is told only when this line changed the
// general settings or the ARGOS power.
void Supervision::ParseGeneralSettings(std::string_view line) {
    const TGeneralSettings before = config_.General;
    const double argosPowerBefore = config_.RandomTx.ArgosTxPower;
    ParseGeneralTxConfiguration(line, config_, parse_);
    ParseTxTimeSyncOscCalFields(line, config_, parse_);
    // The General page shows what an answer changed.
    if (!(config_.General == before) || config_.RandomTx.ArgosTxPower != argosPowerBefore) {
        host_.GeneralSettingsRead();
    }
}

void Supervision::TAVINAlivePollHandler(const std::string& received) {
    std::string_view line = received;
    if (Contains(line, "TOT=")) {
        link_.SetTransmitterAnswering(true);
        link_.SetIndicator(IndicatorLook::Ok);
        // Emptying line makes every check below fail, so a TOT= answer only marks the link alive.
        line = {};
    } else if (Contains(line, "TIM") || Contains(line, "DAT") || Contains(line, "UTC")) {
        ParseTime(line);
    } else {
        // The advanced settings queried when they are turned on arrive
        // here too; every one of them reaches its field.
        ParseGeneralSettings(line);
    }
    // The platform id string is free text: a station named "ARG=1" is no
    // answer to the ARGOS query.
    const bool freeText = IsSetFormOf(line, mn::PIS);
    TRandomTxParams& r = config_.RandomTx;
    // Builds the query chain: ARG=1 queues the SCD query, and ARG=0 turns ARGOS and SCD off and
    // queues RST. An SCD answer always queues RST. For example, "SCD=0" clears ScdEnabled, queues
    // the RST query and rederives the transmit mode.
    if (!freeText && Contains(line, "ARG=")) {
        if (Contains(line, "=1")) {
            r.ArgosEnabled = true;
            link_.QueueCommand(QueryCmd(mn::SCD));
        } else {
            r.ArgosEnabled = false;
            r.ScdEnabled = false;
            parse_.RederiveTxMode(config_);
            link_.QueueCommand(QueryCmd(mn::RST));
        }
    }
    if (!freeText && Contains(line, "SCD=")) {
        if (Contains(line, "=1")) {
            r.ArgosEnabled = true;
            r.ScdEnabled = true;
        } else if (Contains(line, "=0")) {
            r.ScdEnabled = false;
        }
        link_.QueueCommand(QueryCmd(mn::RST));
        parse_.RederiveTxMode(config_);
    }
    // Clearing identifyPending_ makes the following alive polls send empty commands instead of the
    // ARG query.
    if (Contains(line, "Firmware")) {
        identifyPending_ = false;
        StatusParseContext ctx = StatusContext();
        ParseReadStatusInfo(line, status_, ctx);
        Changed();
    }
    // An ERR while Read UTC is waiting restores idle polling, clears the flag and tells the user
    // that manual UTC is unavailable.
    if (utcReadPending_ && Contains(line, "ERR")) {
        ConfigureAutoPoll();
        utcReadPending_ = false;
        host_.ShowInfoBox(texts::kManualUTCNotAvailable);
    }
}

void Supervision::MonitorInspectDataHandler(const std::string& line) {
    const bool argos = config_.RandomTx.ArgosEnabled;
    // The id line read depends on ARGOS: AID= when it is on, NID= when it is off. The caption
    // becomes the prefix plus the text after the first "=", and an open box is cancelled.
    if ((!argos && Contains(line, "NID=")) || (argos && Contains(line, "AID="))) {
        status_.PlatformIdCaption = std::string(kPlatformIdPrefix);
        status_.PlatformIdCaption += AfterFirst(line, '=');
        if (OperationBox* box = host_.OpenProgressBox()) {
            box->Close(mrCancel); // the identification box of Monitor mode
        }
    }
    // Every line is offered to each status parser in turn, and then to the time and general
    // settings parsers.
    StatusParseContext ctx = StatusContext();
    ParseReadStatusInfo(line, status_, ctx);
    ParseInternSensSample(line, status_);
    ParseSDI12Sample(line, status_);
    ParseLastTxStatus(line, status_);
    ParseGPSStatus(line, status_);
    ParseReadOfGPS(line, status_);
    ParseTime(line);
    ParseGeneralSettings(line);
    if (Contains(line, "GCS=")) {
        status_.GpsCalStatus = " ";
        status_.GpsCalStatus += AfterFirst(line, '=');
    }
    // A clock reported as not set queues a GPS query.
    if (Contains(line, "TIM=Not Set") || Contains(line, "DAT=Not Set")) {
        link_.QueueCommand(QueryCmd(mn::GPS));
    }
    Changed();
}

void Supervision::GPSStatusDataHandler(const std::string& line) {
    ParseGPSLastCalibration(line, status_);
    ParseGPSStatus(line, status_);
    ParseReadOfGPS(line, status_);
    Changed();
}

bool Supervision::HandleWindowMessage(int message, int param) {
    if (message == ::tavin::UMEndLoadMessage) {
        this->UMEndLoadMessage(param);
        return true;
    }
    if (message == ::tavin::UMCommTimeOut) {
        this->UMCommTimeOut();
        return true;
    }
    return false;
}

// With no box open, nothing happens and the load-end marker is kept. A positive param hides the
// command label, shows Cancel and has the box close itself with mrOk after param. A zero or
// negative param closes the box at once.
void Supervision::UMEndLoadMessage(int param) {
    OperationBox* box = host_.OpenProgressBox();
    if (!box) {
        return;
    }
    if (param > 0) {
        box->SetVisible(BoxLabel::Command, false);
        box->SetDelayModalResultTime(param, mrOk);
        box->SetVisible(BoxButton::Cancel, true);
        link_.ClearLoadEndMarker();
    } else {
        box->Close(mrOk);
    }
}

void Supervision::UMCommTimeOut() {
    if (OperationBox* box = host_.OpenProgressBox()) {
        box->SetCaption(BoxLabel::Command, texts::kCommTimedOut);
        box->SetVisible(BoxLabel::Command, true);
        box->SetDelayModalResultTime(kTimedOutCloseMs, mrCancel);
    }
    const bool open = host_.PortOpen();
    const std::string com = texts::kCom + std::to_string(host_.PortNumber());
    if (host_.MonitorMode()) {
        if (open) {
            host_.ShowCommStatus(com + texts::kNoTavin);
            status_.PlatformIdCaption = texts::kPlatformIdNoTavin;
            // In Monitor mode with the port open, the next monitor poll queues the identity batch
            // again.
            reidentifyPending_ = true;
        } else {
            host_.ShowCommStatus(texts::kComNone);
            status_.PlatformIdCaption = kPlatformIdCaption;
        }
    } else {
        host_.ShowCommStatus(open ? com : std::string(texts::kComNone));
    }

    // The next alive poll asks for the identity again.
    identifyPending_ = true;
    ClearStatusInformation();
    link_.SetIndicator(IndicatorLook::Error);

    // Any configure-all run is ended, queued commands are dropped and the current command is
    // released, so the link restarts from an empty queue.
    link_.EndConfigureAll();
    link_.ClearQueue();
    link_.ReleaseCurrentCommand();

    // Ticks slow to kTimedOutPollMs (2000 ms) until ConfigureAutoPoll sets kAlivePollMs (1000 ms)
    // again.
    host_.SetAutoPollInterval(kTimedOutPollMs);
    host_.EnableCommTimer();

    if (link_.RetrievingAll()) {
        // A half-read configuration is worse than none.
        link_.EndRetrieveAll();
        // The model is reset from the ini, the transmit mode is rederived and every view is
        // redrawn.
        config_.ClearAll(ini_);
        parse_.RederiveTxMode(config_);
        host_.RefreshAllViews();
    }
}

} // namespace tavin
