/*
 * Drives a TransmitterLink in simulated milliseconds while standing in for its host, so timers,
 * serial port and window messages all live here and move only when StepOneMs runs. Bytes the link
 * writes go onto toPeer_ with an arrival time and reach the attached peer once due. The peer's
 * replies travel back through toLink_ to the link's data-available event. After each link event,
 * DeliverPosted empties the posted messages and then runs any zero-timer continuation, repeating
 * until neither is left. ScriptedPeer is a fake far end that cuts incoming bytes into lines,
 * queues scripted replies after a delay and dozes off when idle.
 */
#include "common/VirtualClock.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace tavin::test {

// The reply timer starts enabled and first fires at kXmitReplyInitialMs; the comm timer stays off
// until StartPump.
VirtualClock::VirtualClock() {
    xmit_ = {true, kXmitReplyInitialMs, kXmitReplyInitialMs};
    comm_ = {false, kCommInitialMs, 0};
    link_ = std::make_unique<TransmitterLink>(*this);
}

VirtualClock::~VirtualClock() = default;

// Bytes still on the way to the link are dropped, and the link's ring and retries are reset before
// it hears the port is open; bytes heading to the peer are kept.
void VirtualClock::OpenPort() {
    portOpen_ = true;
    toLink_.clear();
    link_->ResetReceiveRing();
    link_->ResetRetries();
    link_->PortOpened();
}

void VirtualClock::ClosePort() {
    portOpen_ = false;
    link_->PortClosed();
}

void VirtualClock::AdvanceMs(std::int64_t ms) {
    for (std::int64_t i = 0; i < ms; ++i) {
        StepOneMs();
    }
}

// done is checked before every step and once more at the end, so a condition already true returns
// at once and a limit of zero only checks.
bool VirtualClock::RunUntil(const std::function<bool()>& done, std::int64_t limitMs) {
    for (std::int64_t i = 0; i < limitMs && !done(); ++i) {
        StepOneMs();
    }
    return done();
}

void VirtualClock::SendFromPeer(std::string_view bytes) {
    Queue(toLink_, toLinkFreeNs_, bytes);
}

// Paced, each byte arrives one byte time after the later of now and the previous byte. At 10 ms
// three bytes on an idle line get 11,041,666, 12,083,332 and 13,124,998 ns and arrive in steps 12,
// 13 and 14. Unpaced, they carry the current time.
void VirtualClock::Queue(std::deque<InFlight>& wire, std::int64_t& freeAtNs,
                         std::string_view bytes) {
    const std::int64_t nowNs = nowMs_ * 1'000'000;
    for (char c : bytes) {
        if (pacing_) {
            freeAtNs = std::max(freeAtNs, nowNs) + kByteNs;
            wire.push_back({freeAtNs, c});
        } else {
            wire.push_back({nowNs, c});
        }
    }
}

std::string VirtualClock::Arrived(std::deque<InFlight>& wire) {
    const std::int64_t nowNs = nowMs_ * 1'000'000;
    std::string bytes;
    // Stops at the first byte not yet due, so no byte is handed over ahead of one queued before
    // it.
    while (!wire.empty() && wire.front().arrivesNs <= nowNs) {
        bytes.push_back(wire.front().byte);
        wire.pop_front();
    }
    return bytes;
}

// Wall-clock time of a single link event; longestEventNs keeps the largest seen.
template <typename Event> void VirtualClock::Timed(Event event) {
    const auto t0 = std::chrono::steady_clock::now();
    event();
    const auto ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - t0)
            .count();
    longestEventNs = std::max<std::int64_t>(longestEventNs, ns);
}

// Time advances first, so unpaced bytes queued at 10 ms are delivered in step 11. Peer output
// queued here without pacing reaches the link in this same step.
void VirtualClock::StepOneMs() {
    ++nowMs_;
    std::string toPeer = Arrived(toPeer_);
    if (peer_ != nullptr) {
        if (!toPeer.empty()) {
            peer_->Receive(toPeer, nowMs_);
        }
        std::string out = peer_->Poll(nowMs_);
        if (!out.empty()) {
            Queue(toLink_, toLinkFreeNs_, out);
        }
    }
    std::string toLink = Arrived(toLink_);
    // Bytes arriving while the port is closed were already popped, so they are lost.
    if (!toLink.empty() && portOpen_) {
        Timed([&] { link_->ComPortTriggerAvail(toLink); });
        DeliverPosted();
    }
    // Due timers in order of their due time; the reply timer first on a tie.
    for (;;) {
        TimerState* next = nullptr;
        LinkTimer which = LinkTimer::XmitReply;
        if (xmit_.enabled && xmit_.dueMs <= nowMs_) {
            next = &xmit_;
        }
        if (comm_.enabled && comm_.dueMs <= nowMs_ &&
            (next == nullptr || comm_.dueMs < next->dueMs)) {
            next = &comm_;
            which = LinkTimer::Comm;
        }
        if (next == nullptr) {
            break;
        }
        // Set before the handler runs, so a RestartTimer or SetTimerInterval inside it takes
        // precedence.
        next->dueMs = nowMs_ + next->intervalMs;
        if (which == LinkTimer::XmitReply) {
            Timed([&] { link_->XmitReplyTimerTimer(); });
        } else {
            Timed([&] { link_->CommTimerTimer(); });
        }
        DeliverPosted();
    }
}

// The flag is cleared before ContinueReplies, so a new request it makes loops again, together with
// any messages it posts.
void VirtualClock::DeliverPosted() {
    for (;;) {
        while (!posted_.empty()) {
            WindowMessage m = posted_.front();
            posted_.pop_front();
            messages.push_back(m);
            if (onMessage) {
                onMessage(m);
            }
        }
        if (!repliesDue_) {
            return;
        }
        repliesDue_ = false;
        Timed([&] { link_->ContinueReplies(); });
    }
}

// An unchanged interval leaves a running timer's schedule alone; a new one restarts the count from
// now if enabled.
void VirtualClock::SetTimerInterval(LinkTimer timer, int ms) {
    TimerState& t = Timer(timer);
    if (t.intervalMs == ms) {
        return;
    }
    t.intervalMs = ms;
    if (t.enabled) {
        t.dueMs = nowMs_ + ms;
    }
}

// Unlike SetTimerInterval, restarts the count even when the interval is unchanged.
void VirtualClock::RestartTimer(LinkTimer timer, int ms) {
    TimerState& t = Timer(timer);
    t.intervalMs = ms;
    if (t.enabled) {
        t.dueMs = nowMs_ + ms;
    }
}

void VirtualClock::EnableTimer(LinkTimer timer, bool enabled) {
    TimerState& t = Timer(timer);
    // Only switching from off to on sets a due time; enabling a running timer keeps its schedule.
    if (enabled && !t.enabled) {
        t.dueMs = nowMs_ + t.intervalMs;
    }
    t.enabled = enabled;
}

void VirtualClock::WritePort(std::string_view bytes) {
    // Writes on a closed port are neither recorded nor sent.
    if (!portOpen_) {
        return;
    }
    writes.push_back({nowMs_, std::string(bytes)});
    Queue(toPeer_, toPeerFreeNs_, bytes);
}

void VirtualClock::PostWindowMessage(int message, int param) {
    // Waits in posted_ until DeliverPosted hands it to onMessage.
    posted_.push_back({message, param, false, nowMs_});
}

void VirtualClock::SendWindowMessage(int message, int param) {
    WindowMessage m{message, param, true, nowMs_};
    messages.push_back(m);
    if (onMessage) {
        onMessage(m);
    }
}

void VirtualClock::RestartConfigureSequence() {
    ++configureRestarts;
    if (onRestartConfigure) {
        onRestartConfigure();
    }
}

void VirtualClock::RestartRetrieveSequence() {
    ++retrieveRestarts;
    if (onRestartRetrieve) {
        onRestartRetrieve();
    }
}

std::string VirtualClock::Written() const {
    std::string all;
    for (const Write& w : writes) {
        all += w.bytes;
    }
    return all;
}

int VirtualClock::CountMessages(int message) const {
    return static_cast<int>(
        std::count_if(messages.begin(), messages.end(),
                      [&](const WindowMessage& m) { return m.message == message; }));
}

// --- ScriptedPeer ----------------------------------------------------------------

void ScriptedPeer::Receive(std::string_view bytes, std::int64_t nowMs) {
    // A byte arriving while asleep is used up as a wake-up and joins no line. With sleepAfterMs
    // 3000 and last activity at 1000 ms, a byte at 4000 ms only wakes it.
    for (char c : bytes) {
        if (Asleep(nowMs)) {
            ++wakeUps;
            active_ = true;
            lastActivityMs_ = nowMs;
            continue;
        }
        lastActivityMs_ = nowMs;
        if (c == '\r' || c == '\x1b') {
            // ESC stands alone; what came before it stays pending.
            std::string line = c == '\x1b' ? std::string(1, c) : std::exchange(partial_, {});
            received.push_back({nowMs, line});
            if (Answer) {
                std::string reply = Answer(line);
                if (!reply.empty()) {
                    // Replies are keyed by due time; a multimap keeps equal times in the order
                    // they were queued.
                    pending_.emplace(nowMs + replyDelayMs, std::move(reply));
                }
            }
        } else if (c != '\n') {
            partial_.push_back(c);
        }
    }
}

std::string ScriptedPeer::Poll(std::int64_t nowMs) {
    std::string out;
    while (!pending_.empty() && pending_.begin()->first <= nowMs) {
        out += pending_.begin()->second;
        pending_.erase(pending_.begin());
    }
    if (!out.empty()) {
        // Sending keeps it awake until the last byte has gone out.
        active_ = true;
        // Activity lasts until the reply's last byte would have left at the line rate, even with
        // the clock's pacing off. Ten bytes at 5 ms give 5 + 10,416,660 / 1,000,000 = 15 ms.
        lastActivityMs_ =
            nowMs + static_cast<std::int64_t>(out.size()) * VirtualClock::kByteNs / 1'000'000;
    }
    return out;
}

int ScriptedPeer::Count(const std::string& line) const {
    return static_cast<int>(std::count_if(received.begin(), received.end(),
                                          [&](const Line& l) { return l.text == line; }));
}

} // namespace tavin::test
