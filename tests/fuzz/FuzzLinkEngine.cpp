// The link engine driven by a script of events: bytes from the line (noise,
// prompts, echoes, endless lines), ticks of both timers, commands queued,
// handlers installed and removed, the port opening, closing and going away.
// Nothing may crash, and what the engine keeps stays bounded.

#include "FuzzInput.h"
#include "link/LinkHost.h"
#include "link/TransmitterLink.h"
#include "link/WindowMessages.h"

using namespace tavin;

namespace {

// Stub host for the fuzz run: timers and views do nothing, port writes and window messages are
// only counted, and the port reads as open whenever `open` is set.
class ScriptHost : public LinkHost {
public:
    void SetTimerInterval(LinkTimer, int) override {}
    void EnableTimer(LinkTimer, bool) override {}
    bool TimerEnabled(LinkTimer) const override { return true; }
    void RestartTimer(LinkTimer, int) override {}
    void ScheduleReplies() override { ++scheduled; }
    // Reporting no pending window messages means the link never waits on a posted message before
    // framing.
    bool WindowMessagesPending() const override { return false; }
    bool PortOpen() const override { return open; }
    void WritePort(std::string_view bytes) override { written += bytes.size(); }
    void PostWindowMessage(int, int) override { ++posted; }
    void SendWindowMessage(int, int) override { ++sent; }
    void ShowIndicator(IndicatorLook) override {}
    void AppendTrace(std::string_view) override {}
    void ShowCommandInProgressBox(std::string_view) override {}
    void ShowReplyFeedback(std::string_view) override {}
    // The ring gauge must stay within 0..1023 (a full ring shows 1023); any other value stops the
    // run.
    void ShowRingGauge(int value) override {
        if (value < 0 || value > 1023) {
            __builtin_trap();
        }
    }
    void RefreshSensorViews() override {}
    void RestartConfigureSequence() override { ++restarts; }
    void RestartRetrieveSequence() override { ++restarts; }

    // Mirrors the port state that case 10 changes before it tells the link, so `PortOpen()` agrees
    // with the event.
    bool open = true;
    std::size_t written = 0;
    int posted = 0, sent = 0, restarts = 0, scheduled = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    ScriptHost host;
    TransmitterLink link(host);
    // The link starts with the port open, so the first bytes are received at once.
    link.PortOpened();
    std::size_t handled = 0;
    // A parser runs for every script, so dispatched lines always reach a parser body; `handled`
    // lives for the whole call.
    link.AddReplyParser([&handled](const std::string& line) { handled += line.size(); });
    while (!in.Empty()) {
        const std::uint8_t op = in.Byte();
        // The low part of the byte picks one of twelve events and `op / 12` (0..21) sizes it; for
        // example op 25 gives case 1 and a 3-byte read.
        switch (op % 12) {
        case 0:
        case 1:
        case 2:
            // Feeds 1 to 22 bytes from the script: op 0 gives 1, op 254 gives 22.
            link.ComPortTriggerAvail(in.Take(op / 12 + 1));
            break;
        case 3:
            // Bit 16 does not affect `op % 12`, so both reply-timer paths can be reached with case
            // 3.
            if (op & 16) {
                link.ContinueReplies();
            } else {
                link.XmitReplyTimerTimer();
            }
            break;
        case 4:
            link.CommTimerTimer();
            break;
        case 5:
            // A length of 0..7, so empty commands are queued too.
            link.QueueCommand(std::string(in.Take(op / 12 % 8)));
            break;
        case 6:
            link.ReleaseCurrentCommand();
            break;
        case 7:
            // A marker of 0..5 bytes, which may be empty.
            link.SetLoadEndMarker(std::string(in.Take(op / 12 % 6)));
            break;
        case 8:
            if (op & 16) {
                link.BeginConfigureAll();
            } else {
                link.EndConfigureAll();
            }
            if (op & 32) {
                link.BeginRetrieveAll();
            } else {
                link.EndRetrieveAll();
            }
            // Bits 8 to 128 set five modes at once, so every mix of configure, retrieve, wake,
            // pacing and prompt gap can arise.
            link.SetSuppressWake(op & 64);
            link.SetTickPaced(op & 128);
            link.SetPromptGapMs((op & 8) ? 30 : 0);
            break;
        case 9:
            // A handler that removes itself at the prompt, as operations do.
            if (op & 16) {
                link.SetOperationHandler([&link](const std::string& line) {
                    if (line == ">") {
                        link.ClearOperationHandler();
                    }
                });
            } else {
                // Bit 32 installs an empty handler, which removes any reply handler; otherwise
                // each line containing "OK" queues another command from inside dispatch.
                link.SetReplyHandler((op & 32) ? TransmitterLink::LineHandler{}
                                               : [&link](const std::string& line) {
                                                     if (line.find("OK") != std::string::npos) {
                                                         link.QueueCommand("ARG?");
                                                     }
                                                 });
            }
            break;
        case 10:
            switch (op / 12 % 4) {
            case 0:
                // `open` is set before `PortOpened`, so the host already reports the port open;
                // the ring reset drops bytes left over from before.
                host.open = true;
                link.ResetReceiveRing();
                link.PortOpened();
                break;
            case 1:
                link.PortClosed();
                break;
            case 2:
                // `open` is cleared first, so the link finds the port gone while it handles
                // `PortLost`.
                host.open = false;
                link.PortLost();
                break;
            default:
                link.ResetRetries();
                break;
            }
            break;
        default:
            // Only ops 11, 23, …, 251 get here, so `op / 12` is at most 20 and the `% 40` leaves
            // it as it is: up to 20 rounds of both timers.
            for (int i = 0; i < op / 12 % 40; ++i) {
                link.XmitReplyTimerTimer();
                link.CommTimerTimer();
            }
            break;
        }
        // After every event, an unterminated line must stay within the cut length however many
        // bytes arrived without a carriage return.
        if (link.PartialLine().size() > TransmitterLink::kMaxLineLength) {
            __builtin_trap();
        }
    }
    return 0;
}
