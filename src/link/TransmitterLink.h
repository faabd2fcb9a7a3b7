#pragma once
// The link to the transmitter: the outgoing command queue and its pump, the
// receive ring, the framing of reply lines and their dispatch to one of three
// consumers (a secondary window's ReplyHandler, a main-window
// OperationHandler, or the configuration parsers), time-outs, retries and the
// wake-up of a sleeping transmitter.
//
// The engine keeps the command language's question-and-answer rhythm: one
// command out, reply lines and a ">" prompt back, then the next command. It is
// clock-free: the host calls one method per event and carries out what the
// engine asks through LinkHost. Everything runs on one thread.
//
// It is driven by the line: bytes are framed into lines as soon as they
// arrive, each line is dispatched at once, and the next queued command goes
// out as soon as the prompt of the previous one has been dispatched. The
// timers keep what only time can tell: the time-outs and retries, the wake-up
// after a silence, and the lines that wait behind a posted window message.
// Taking lines one after another in one event keeps the order and the
// consumers of the one-line-per-tick rhythm the link had: each line is
// framed, then dispatched, before the next is framed, so a handler installed
// or removed by one line decides where the next one goes.

#include "link/LinkHost.h"
#include "link/ReceiveRing.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavin {

class TransmitterLink {
public:
    using LineHandler = std::function<void(const std::string& line)>;

    static constexpr int kReplyCountdownReload = 34;
    static constexpr int kRetriesReload = 3;
    static constexpr int kIdleTicksReload = 100;
    static constexpr int kXmitReplyMs = 10;
    static constexpr int kCommMs = 30;
    static constexpr int kWakeUpMs = 100;
    // Lines taken in one event at most; the rest follow on a zero timer, so
    // that a burst (a bulk reply held up behind a busy window) never keeps
    // the window from painting.
    static constexpr int kLinesPerEvent = 32;
    // A line longer than this is cut: the rest up to its carriage return is
    // dropped, so that noise without line ends cannot grow memory.
    static constexpr std::size_t kMaxLineLength = 4096;
    static constexpr char kEsc = '\x1b';

    explicit TransmitterLink(LinkHost& host);
    TransmitterLink(const TransmitterLink&) = delete;
    TransmitterLink& operator=(const TransmitterLink&) = delete;

    // --- Events -------------------------------------------------------------
    // Bytes have arrived on the serial port (`ComPortTriggerAvail`): the
    // complete lines among them are framed and dispatched now.
    void ComPortTriggerAvail(std::string_view bytes);
    // A tick of `XmitReplyTimer`: takes the lines that wait (behind a posted
    // window message, or beyond the share of an event).
    void XmitReplyTimerTimer();
    // The zero timer asked for with LinkHost::ScheduleReplies.
    void ContinueReplies();
    // A tick of `CommTimer`: the command pump.
    void CommTimerTimer();

    // --- Operations ---------------------------------------------------------
    // Appends a command to `ListXmitCmd`. It is sent followed by a carriage
    // return, except ESC alone, which is sent bare; an empty text sends a lone
    // carriage return and waits for the prompt.
    void QueueCommand(std::string text);
    // The command in progress counts as answered: the next queued one goes
    // out at the next pump tick (only a prompt sends it at once).
    void ReleaseCurrentCommand();

    // The port was opened: both ring indexes to 0 and the line being framed
    // dropped (bytes from before belong to no reply).
    void ResetReceiveRing();
    // `RetriesLeft` back to its reload value.
    void ResetRetries() { retriesLeft_ = kRetriesReload; }
    // The port reports it has opened and has been flushed: the queue and the
    // command in progress are dropped and the port is ready.
    void PortOpened();
    // The port reports it has closed.
    void PortClosed();
    // The port went away under the link (cable pulled, device gone): the port
    // is no longer ready and, unless the link is already down, it is declared
    // dead as after the last time-out, so that a waiting operation ends.
    void PortLost();

    // The indicator `RzCommOK`; the engine remembers which look is showing.
    void SetIndicator(IndicatorLook look);
    IndicatorLook Indicator() const { return indicator_; }

    // --- Sequences ----------------------------------------------------------
    // A read of the whole configuration runs: a time-out starts it again
    // (LinkHost::RestartRetrieveSequence) instead of repeating the command.
    void BeginRetrieveAll() { retrievingAll_ = true; }
    void EndRetrieveAll() { retrievingAll_ = false; }
    bool RetrievingAll() const { return retrievingAll_; }
    // A configure sequence runs (a send, a clock or UTC set): the lines go
    // to the configure branch, which ends it at the "OK" of the command that
    // holds the end marker or at a refusal, and a time-out starts it again
    // (LinkHost::RestartConfigureSequence).
    void BeginConfigureAll() { configuringAll_ = true; }
    void EndConfigureAll() { configuringAll_ = false; }
    bool ConfiguringAll() const { return configuringAll_; }
    // Neither sequence runs any more.
    void EndSequences() {
        retrievingAll_ = false;
        configuringAll_ = false;
    }

    // The end marker of the sequence that runs: a reply or an acknowledged
    // command that contains it ends the sequence. Empty = none. The link
    // moves it on itself when a read goes on to the triggers and the data
    // pack.
    void SetLoadEndMarker(std::string marker) { loadEndMarker_ = std::move(marker); }
    void ClearLoadEndMarker() { loadEndMarker_.clear(); }
    const std::string& LoadEndMarker() const { return loadEndMarker_; }

    // The operation handler: while one is installed, every dispatched line
    // goes to it and to nothing else. It may set or clear the handler, its
    // own included, while it runs.
    void SetOperationHandler(LineHandler handler) { operationHandler_ = std::move(handler); }
    void ClearOperationHandler() { operationHandler_ = nullptr; }
    const LineHandler& OperationHandler() const { return operationHandler_; }

    // --- State --------------------------------------------------------------
    const std::string& CurrentCommand() const { return currentCommand_; }
    const std::deque<std::string>& ListXmitReply() const { return listXmitReply_; }
    int ReplyCountdown() const { return replyCountdown_; }
    int RetriesLeft() const { return retriesLeft_; }
    int IdleTicks() const { return idleTicks_; }
    bool PortReady() const { return portReady_; }
    const ReceiveRing& Ring() const { return ring_; }
    const std::string& PartialLine() const { return partialLine_; }
    // Bytes dropped by the framer because a line grew too long.
    std::uint64_t DroppedLineBytes() const { return droppedLineBytes_; }
    // Lines framed or dispatched in the busiest single event so far.
    int MostLinesInOneEvent() const { return mostLinesInOneEvent_; }

    // `ListXmitCmd`: the commands waiting to be sent, first in first out.
    const std::deque<std::string>& ListXmitCmd() const { return listXmitCmd_; }
    // Drops every queued command (the one in progress stays): what a
    // sequence does before it queues its own.
    void ClearQueue() { listXmitCmd_.clear(); }
    // Drops what was queued after the first count commands: a sequence that
    // finds half-way that it cannot go on takes back its own.
    void DropQueuedFrom(std::size_t count) {
        if (listXmitCmd_.size() > count) {
            listXmitCmd_.resize(count);
        }
    }
    // Of the commands queued after the first count, only those keep accepts
    // stay, in their order: a send that leaves out what the unit holds.
    void KeepQueuedFrom(std::size_t count, const std::function<bool(const std::string&)>& keep) {
        if (listXmitCmd_.size() > count) {
            const auto first = listXmitCmd_.begin() + static_cast<std::ptrdiff_t>(count);
            listXmitCmd_.erase(std::remove_if(first, listXmitCmd_.end(),
                                              [&](const std::string& line) { return !keep(line); }),
                               listXmitCmd_.end());
        }
    }
    // Nothing queued and no command in progress.
    bool Idle() const { return listXmitCmd_.empty() && currentCommand_.empty(); }

    // The command that met "ERR" in a configure sequence.
    const std::string& FailedCommand() const { return failedCommand_; }
    void ClearFailedCommand() { failedCommand_.clear(); }

    // Send without the wake-up carriage return, however long the line was
    // idle: the raw line, for a caller that wakes the transmitter itself.
    bool SuppressWake() const { return suppressWake_; }
    void SetSuppressWake(bool on) { suppressWake_ = on; }
    // Commands go out as typed (the direct control window): a wake-up that
    // is needed after a silence is sent without a trace line, and the prompt
    // it draws is not dispatched, so that the user sees only what was typed
    // and its answer.
    bool WakeUnseen() const { return wakeUnseen_; }
    void SetWakeUnseen(bool on) { wakeUnseen_ = on; }
    // A reply line has arrived since the link was last declared dead.
    bool TransmitterAnswering() const { return transmitterAnswering_; }
    void SetTransmitterAnswering(bool on) { transmitterAnswering_ = on; }

    // Handler slots; empty = not installed. A handler may install, replace
    // or remove any slot, itself included, while it runs.
    const LineHandler& ReplyHandler() const { return replyHandler_; }
    void SetReplyHandler(LineHandler handler) { replyHandler_ = std::move(handler); }
    const std::function<void()>& AutoPollProcedure() const { return autoPollProcedure_; }
    void SetAutoPollProcedure(std::function<void()> poll) { autoPollProcedure_ = std::move(poll); }

    // The configuration parsers, offered every dispatched line in this order
    // when no handler is installed and no configure sequence runs.
    const std::vector<LineHandler>& ReplyParsers() const { return replyParsers_; }
    void SetReplyParsers(std::vector<LineHandler> parsers) { replyParsers_ = std::move(parsers); }
    void AddReplyParser(LineHandler parser) { replyParsers_.push_back(std::move(parser)); }
    void ClearReplyParsers() { replyParsers_.clear(); }
    // The configuration the dispatcher stores platform ids and header fields
    // in; may be null (those steps are then skipped).
    LinkDispatchTarget* DispatchTarget() const { return dispatchTarget_; }
    void SetDispatchTarget(LinkDispatchTarget* target) { dispatchTarget_ = target; }

    // Preferences: "DebugMemo" (trace lines) and "ShowFeedback" (last reply
    // line in the status pane).
    bool DebugTrace() const { return debugTrace_; }
    void SetDebugTrace(bool on) { debugTrace_ = on; }
    bool ShowFeedback() const { return showFeedback_; }
    void SetShowFeedback(bool on) { showFeedback_ = on; }
    // Preference "PromptGap": the least time, in milliseconds, between a
    // prompt and the next command. 0 sends at once; a unit that needs a
    // breath after its prompt gets it from the pump timer.
    int PromptGapMs() const { return promptGapMs_; }
    void SetPromptGapMs(int ms) { promptGapMs_ = ms; }
    static constexpr int kMaxPromptGapMs = 1000;
    // The tick rhythm: at most one line framed and one dispatched per reply
    // tick, and the next command only at a pump tick. Kept so that the
    // line-driven rhythm can be measured against it.
    bool TickPaced() const { return tickPaced_; }
    void SetTickPaced(bool on) { tickPaced_ = on; }
    // The command after a wake-up goes out on the prompt that answers the
    // wake-up, since that prompt shows the unit awake and listening; a unit
    // that stays silent still gets it at the pump tick. Off, it waits for
    // the tick either way.
    bool SendOnWakePrompt() const { return sendOnWakePrompt_; }
    void SetSendOnWakePrompt(bool on) { sendOnWakePrompt_ = on; }

    // The pump runs now instead of at its next tick, if it has a command to
    // send and nothing holds it (a command in flight, a wake-up or ESC
    // waiting out its tick, the pump stopped, a prompt gap or the tick
    // rhythm asked for): for a caller that has just queued commands on an
    // idle line and waits for nothing else. Under the pump's own rules, a
    // wake-up included.
    void PumpNow();

private:
    std::deque<std::string> listXmitCmd_;
    std::string failedCommand_;
    bool suppressWake_ = false;
    bool wakeUnseen_ = false;
    bool transmitterAnswering_ = false;
    LineHandler replyHandler_;
    std::function<void()> autoPollProcedure_;
    std::vector<LineHandler> replyParsers_;
    LinkDispatchTarget* dispatchTarget_ = nullptr;
    bool debugTrace_ = false;
    bool showFeedback_ = false;
    int promptGapMs_ = 0;
    bool tickPaced_ = false;
    bool sendOnWakePrompt_ = false;

    // One step of taking replies: frame at most one line, then dispatch at
    // most one. False when neither happened.
    bool Step();
    // Steps until nothing is left, a posted window message waits, or the
    // share of this event is used up. A tick takes at least one step.
    void TakeReplies(bool tick);
    bool RepliesWaiting() const { return !ring_.Empty() || !listXmitReply_.empty(); }
    // A prompt completed the command: the next one may go out now.
    void PromptCompleted();
    // The prompt that answers a wake-up has come.
    void WakeAnswered();
    void SendAfterPrompt();
    bool Frame();
    void Deliver(const std::string& line);
    bool Dispatch();
    void TrimCurrentCommand();
    void ConfigureBranch(const std::string& line);
    void NormalBranch(const std::string& line);
    void TimedOut();
    void DeclareLinkDead();
    // betweenTicks: sent on a prompt rather than by a pump tick.
    void SendNext(bool betweenTicks);
    void Trace(std::string_view prefix, std::string_view text = {});
    void UpdateGauge();
    void Post(int message, int param) { host_.PostWindowMessage(message, param); }
    void Complete();

    LinkHost& host_;
    ReceiveRing ring_;
    std::string partialLine_;
    bool lineOverflow_ = false;
    std::size_t droppedInLine_ = 0;
    std::uint64_t droppedLineBytes_ = 0;
    bool promptSeen_ = false;
    // Lines are being taken: an event that comes in meanwhile (a handler
    // calling back) leaves the lines to the loop that runs.
    bool taking_ = false;
    bool repliesScheduled_ = false;
    int mostLinesInOneEvent_ = 0;
    // A prompt completed the command and the next one has not gone yet.
    bool sendOnPrompt_ = false;
    // The next command waits for the pump tick: after a wake-up (the unit
    // needs its 100 ms) and after ESC (it drops the line being typed).
    bool holdForPump_ = false;
    // A wake-up went out and its prompt has not come: with sendOnWakePrompt_
    // that prompt releases the hold.
    bool wakeAwaitsPrompt_ = false;

    std::string loadEndMarker_;
    bool retrievingAll_ = false;
    bool configuringAll_ = false;
    LineHandler operationHandler_;

    std::deque<std::string> listXmitReply_;
    std::string currentCommand_;
    // The command exactly as it was queued, which a retry sends again (the
    // dispatcher shortens currentCommand_ for its substring tests).
    std::string sentCommand_;
    int replyCountdown_ = 0;
    int retriesLeft_ = kRetriesReload;
    int idleTicks_ = 0;
    // Pump ticks since a byte last arrived (counted up to the countdown's
    // reload value): a command times out only on a silent line.
    int silentTicks_ = 0;
    // A wake-up went out unseen; its prompt is not shown either.
    bool swallowWakePrompt_ = false;
    bool overflowReported_ = false;
    bool portReady_ = false;
    IndicatorLook indicator_ = IndicatorLook::Error;
};

} // namespace tavin
