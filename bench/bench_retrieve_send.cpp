// Retrieve and send of a full extended configuration (64 SDI-12 and 64
// internal rows with labels, 64 min/max/average rows, 20 equations, 100 timed
// and 40 random format rows, 30 triggers) against the simulated transmitter
// with its output paced at 9600 baud.
//
// Two ways: on the virtual clock (the time reported is virtual time), and
// through tavin-cli over a real pseudo-terminal against tavin-sim --pace
// (wall time of the whole program run, identification included; run with
// --benchmark_repetitions to see the spread).
//
// Counters: bytes_out (to the transmitter), bytes_in (from it), floor_s (all
// bytes at 960 bytes a second, as if the line carried one direction at a
// time with no gap) and x_floor, the time over that floor. What is above 1
// is the command rhythm: one command at a time, each after the prompt of the
// one before, and for a retrieve the second the progress box stays open after
// the end marker. On the virtual clock the same operation also runs in the
// tick rhythm (one reply line framed per 10 ms tick, the next command at the
// pump tick after the prompt: tick_s, x_floor_tick, x_vs_tick) and with a
// 30 ms prompt gap (gap30_s, x_floor_gap30), in the same run.
//
// Small transfers (a unit holding a handful of settings retrieved and sent,
// the clock, the status) are measured the same two ways against their floor,
// and a one-field change of the full configuration sent as only the changes
// against the full send of the same change (x_full).

#include "FullConfig.h"
#include "common/SampleConfigs.h"
#include "common/SimPeer.h"
#include "common/SimProcess.h"
#include "common/Spawn.h"
#include "common/VirtualClock.h"
#include "files/ConfigFile.h"
#include "link/OperationBox.h"
#include "protocol/GlbIni.h"
#include "protocol/UtilityControl.h"
#include "sim/SimTransmitter.h"
#include "workflows/ConfigTransfer.h"
#include "workflows/Supervision.h"
#include "workflows/TransmitterSession.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using namespace tavin;
namespace fs = std::filesystem;

constexpr double kWireBytesPerSecond = 960;

using bench::FullConfig;

void Report(benchmark::State& state, double seconds, double bytesOut, double bytesIn,
            std::size_t commands) {
    const double floor = (bytesOut + bytesIn) / kWireBytesPerSecond;
    state.counters["total_s"] = seconds;
    state.counters["bytes_out"] = bytesOut;
    state.counters["bytes_in"] = bytesIn;
    state.counters["floor_s"] = floor;
    state.counters["x_floor"] = floor > 0 ? seconds / floor : 0;
    state.counters["commands"] = static_cast<double>(commands);
}

// --- On the virtual clock ------------------------------------------------------------

class CountingPeer : public test::SimPeer {
public:
    using SimPeer::SimPeer;
    std::string Poll(std::int64_t nowMs) override {
        std::string out = SimPeer::Poll(nowMs);
        bytesIn += out.size();
        return out;
    }
    std::size_t bytesIn = 0;
};

// How the link paces itself in a run.
enum class Rhythm {
    Line,  // lines taken as they arrive, the next command on the prompt
    Tick,  // one line per reply tick, the next command at a pump tick
    Gap30, // as Line, with the "PromptGap" preference at 30 ms
};

class BenchHost : public SessionHost, public SupervisionHost {
public:
    explicit BenchHost(test::VirtualClock& clock) : clock_(clock) {}
    TransmitterSession* session = nullptr;
    std::int64_t delayDueMs = -1;
    std::string platformId;

    void ShowErrorBox(const std::string& text) override { errors.push_back(text); }
    void ShowInfoBox(const std::string&) override {}
    bool AskYesNo(const std::string&) override { return true; }
    std::optional<std::string> InputBox(const std::string&, const std::string&,
                                        const std::string&) override {
        return std::nullopt;
    }
    void ShowProgressBox(OperationBox&, const std::string&) override {}
    void StartBoxDelayTimer(int ms) override { delayDueMs = clock_.NowMs() + ms; }
    void StopBoxDelayTimer() override { delayDueMs = -1; }
    std::string PlatformIdText() const override { return platformId; }
    std::string ClockTimeText() const override { return {}; }
    std::string ClockDateText() const override { return {}; }
    std::string UTCCorrectionText() const override { return {}; }
    void ShowPlatformId(const std::string& id) override { platformId = id; }

    void EnableCommTimer() override { clock_.EnableTimer(LinkTimer::Comm, true); }
    bool PortOpen() const override { return clock_.PortOpen(); }
    OperationBox* OpenProgressBox() override { return session ? session->ProgressBox() : nullptr; }

    // The send's third button, and what a read proved the unit holds.
    bool changesOnly = false;
    std::optional<XmtrConfig> held;
    Answer AskChoice(const Question&, const std::string&) override {
        return changesOnly ? Answer::Alternative : Answer::Yes;
    }
    const XmtrConfig* UnitHeldAsRead() override { return held ? &*held : nullptr; }

    std::vector<std::string> errors;

private:
    test::VirtualClock& clock_;
};

struct Rig {
    sim::SimTransmitter sim;
    CountingPeer peer{sim};
    test::VirtualClock clock;
    BenchHost host{clock};
    XmtrConfig cfg;
    TGlbIni ini;
    TUtilityControl utility;
    ParseContext ctx;
    TransmitterSession session{clock.Link(), clock, host, host, cfg, ctx, ini, utility};

    explicit Rig(Rhythm rhythm, bool paced = true) {
        host.session = &session;
        clock.Link().SetTickPaced(rhythm == Rhythm::Tick);
        clock.Link().SetPromptGapMs(rhythm == Rhythm::Gap30 ? 30 : 0);
        sim.SetPaced(paced);
        clock.SetPacing(paced);
        utility.SetVersionCode(153, ini, true);
        clock.onMessage = [this](const test::WindowMessage& m) {
            session.HandleWindowMessage(m.message, m.param);
        };
        clock.onRestartConfigure = [this] { session.RestartConfigureSequence(); };
        clock.onRestartRetrieve = [this] { session.RestartRetrieveSequence(); };
        clock.AttachPeer(&peer);
        clock.OpenPort();
        clock.StartPump();
        clock.Link().QueueCommand("");
        Run([&] { return clock.Link().TransmitterAnswering() && Idle(); });
    }
    bool Idle() {
        return clock.Link().ListXmitCmd().empty() && clock.Link().CurrentCommand().empty();
    }
    void Run(const std::function<bool()>& done) {
        for (int i = 0; i < 3'600'000 && !done(); ++i) {
            clock.AdvanceMs(1);
            if (host.delayDueMs >= 0 && clock.NowMs() >= host.delayDueMs) {
                host.delayDueMs = -1;
                session.ProgressBoxDelayElapsed();
            }
        }
    }
    std::size_t BytesOut() const { return clock.Written().size(); }

    struct Result {
        bool ok = false;
        double seconds = 0, bytesOut = 0, bytesIn = 0;
        std::size_t commands = 0;
        // The command lines the simulator received, wake-ups left out.
        std::vector<std::string> sent;
        double Floor() const { return (bytesOut + bytesIn) / kWireBytesPerSecond; }
    };
    // Runs one operation to its end: virtual seconds, bytes each way.
    template <typename Start> Result Measure(Start start) {
        const std::int64_t t0 = clock.NowMs();
        const std::size_t out0 = BytesOut();
        const std::size_t in0 = peer.bytesIn;
        const std::size_t lines0 = sim.ReceivedLines().size();
        start();
        Run([&] { return session.ProgressBox() == nullptr; });
        Result r;
        r.ok = session.Transfer().Outcome() == TransferOutcome::Completed;
        r.seconds = static_cast<double>(clock.NowMs() - t0) / 1000.0;
        r.bytesOut = static_cast<double>(BytesOut() - out0);
        r.bytesIn = static_cast<double>(peer.bytesIn - in0);
        r.commands = sim.ReceivedLines().size() - lines0;
        for (auto it = sim.ReceivedLines().begin() + static_cast<std::ptrdiff_t>(lines0);
             it != sim.ReceivedLines().end(); ++it) {
            if (!it->empty()) {
                r.sent.push_back(*it);
            }
        }
        return r;
    }
    void LoadSample() {
        cfg = FullConfig();
        ctx.RederiveTxMode(cfg);
        host.platformId = cfg.PlatformIdGoes;
    }
    Result Send() {
        LoadSample();
        return Measure([&] { session.Transfer().SendConfiguration(); });
    }
    // Sends the sample first, so that there is something to retrieve.
    Result Retrieve() {
        LoadSample();
        session.Transfer().SendConfiguration();
        Run([&] { return session.ProgressBox() == nullptr; });
        cfg = XmtrConfig{};
        Result r = Measure([&] { session.Transfer().RetrieveConfiguration(); });
        r.ok = r.ok && cfg.SDI12[63].IsDefined() && cfg.MinMaxAvg[63].Max &&
               cfg.Equations.size() == 20;
        return r;
    }
};

// One field of the full extended configuration changed after a retrieve
// (the platform id string), sent as only the changes and, on a second unit
// holding the same, as a full send. Counters: changes_s and full_s, each with
// its x_floor, and x_full, the changes-only send's time over the full send's.
void SendOneFieldChangesOnlyVirtual(benchmark::State& state) {
    for (auto _ : state) {
        Rig changes(Rhythm::Line), full(Rhythm::Line);
        Rig::Result results[2];
        Rig* rigs[2] = {&changes, &full};
        for (int i = 0; i < 2; ++i) {
            Rig& rig = *rigs[i];
            rig.LoadSample();
            rig.session.Transfer().SendConfiguration();
            rig.Run([&] { return rig.session.ProgressBox() == nullptr; });
            rig.session.Transfer().RetrieveConfiguration();
            rig.Run([&] { return rig.session.ProgressBox() == nullptr; });
            rig.host.held = rig.cfg;
            rig.cfg.General.PlatformIdString = "RIVER GAUGE 7";
            rig.host.changesOnly = i == 0;
            results[i] = rig.Measure([&] { rig.session.Transfer().SendConfiguration(); });
        }
        const Rig::Result& c = results[0];
        const Rig::Result& f = results[1];
        if (!c.ok || !f.ok || !changes.session.Transfer().SentChangesOnly()) {
            state.SkipWithError("the send did not complete as only its changes");
            return;
        }
        if (changes.sim.DumpConfiguration() != full.sim.DumpConfiguration()) {
            state.SkipWithError("the two sends left different units");
            return;
        }
        state.SetIterationTime(c.seconds);
        Report(state, c.seconds, c.bytesOut, c.bytesIn, c.commands);
        state.counters["changes_s"] = c.seconds;
        state.counters["full_s"] = f.seconds;
        state.counters["full_commands"] = static_cast<double>(f.commands);
        state.counters["x_floor_full"] = f.seconds / f.Floor();
        state.counters["x_full"] = c.seconds / f.seconds;
    }
}
BENCHMARK(SendOneFieldChangesOnlyVirtual)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

// A unit holding a handful of settings, retrieved and sent on the virtual
// clock with the link's own rhythm and no box: the transfer ends at the
// answer to its end marker, as tavin-cli ends it (the window's box stays a
// second longer for the person reading it). x_floor against both directions.
constexpr char kSmallSettings[] = "ARG=0\r\nNID=3A5C1E22\r\nPIS=WILLOW CREEK\r\nTCH=95,300\r\n"
                                  "TTI=00:01:00:00\r\nFTT=00:10:00\r\nTWL=10\r\nCFS\r\n";

Rig::Result SmallTransfer(Rig& rig, bool retrieve) {
    if (!rig.sim.LoadConfiguration(kSmallSettings)) {
        return {};
    }
    rig.cfg = XmtrConfig{};
    if (!retrieve) {
        rig.session.Transfer().RetrieveConfiguration();
        rig.Run([&] { return rig.session.ProgressBox() == nullptr; });
    }
    const std::int64_t t0 = rig.clock.NowMs();
    const std::size_t out0 = rig.BytesOut();
    const std::size_t in0 = rig.peer.bytesIn;
    if (retrieve) {
        rig.session.Transfer().RetrieveConfiguration();
    } else {
        rig.session.Transfer().SendConfiguration();
    }
    rig.Run([&] {
        OperationBox* box = rig.session.ProgressBox();
        return box == nullptr ||
               (box->DelayPending() && box->PendingResult() == mrOk && rig.Idle());
    });
    Rig::Result r;
    r.seconds = static_cast<double>(rig.clock.NowMs() - t0) / 1000.0;
    r.bytesOut = static_cast<double>(rig.BytesOut() - out0);
    r.bytesIn = static_cast<double>(rig.peer.bytesIn - in0);
    if (OperationBox* box = rig.session.ProgressBox()) {
        box->Close(mrOk);
    }
    r.ok = rig.session.Transfer().Outcome() == TransferOutcome::Completed &&
           rig.cfg.General.PlatformIdString == "WILLOW CREEK";
    return r;
}

void SmallTransferVirtual(benchmark::State& state, bool retrieve) {
    for (auto _ : state) {
        Rig rig(Rhythm::Line);
        const Rig::Result r = SmallTransfer(rig, retrieve);
        if (!r.ok) {
            state.SkipWithError("the transfer did not complete");
            return;
        }
        state.SetIterationTime(r.seconds);
        Report(state, r.seconds, r.bytesOut, r.bytesIn, 0);
    }
}
void RetrieveSmallConfigVirtual(benchmark::State& state) {
    SmallTransferVirtual(state, true);
}
BENCHMARK(RetrieveSmallConfigVirtual)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
void SendSmallConfigVirtual(benchmark::State& state) {
    SmallTransferVirtual(state, false);
}
BENCHMARK(SendSmallConfigVirtual)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

// The operation in the line rhythm, against the tick rhythm and a 30 ms
// prompt gap in the same run.
template <typename Operation> void CompareRhythms(benchmark::State& state, Operation operation) {
    for (auto _ : state) {
        Rig line(Rhythm::Line), tick(Rhythm::Tick), gap(Rhythm::Gap30);
        const Rig::Result r = operation(line);
        const Rig::Result t = operation(tick);
        const Rig::Result g = operation(gap);
        if (!r.ok || !t.ok || !g.ok) {
            state.SkipWithError("the sequence did not complete");
            return;
        }
        if (r.sent != t.sent || r.sent != g.sent) {
            state.SkipWithError("the rhythms sent different commands");
            return;
        }
        state.SetIterationTime(r.seconds);
        Report(state, r.seconds, r.bytesOut, r.bytesIn, r.commands);
        state.counters["tick_s"] = t.seconds;
        state.counters["x_floor_tick"] = t.seconds / t.Floor();
        state.counters["x_vs_tick"] = r.seconds / t.seconds;
        state.counters["gap30_s"] = g.seconds;
        state.counters["x_floor_gap30"] = g.seconds / g.Floor();
        state.counters["max_lines_event"] = line.clock.Link().MostLinesInOneEvent();
    }
}

void SendFullConfigVirtual(benchmark::State& state) {
    CompareRhythms(state, [](Rig& rig) { return rig.Send(); });
}
BENCHMARK(SendFullConfigVirtual)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

void RetrieveFullConfigVirtual(benchmark::State& state) {
    CompareRhythms(state, [](Rig& rig) { return rig.Retrieve(); });
}
BENCHMARK(RetrieveFullConfigVirtual)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

// The work per event when the answers come faster than any line carries
// them (an unpaced transmitter, or replies held up behind a busy window):
// each bulk answer arrives in one read, and the link takes it a bounded
// share per event. Reports the most lines one event took and the real time
// of the longest event, parsers included (what a window does between paints).
void RetrieveBurstVirtual(benchmark::State& state) {
    for (auto _ : state) {
        Rig rig(Rhythm::Line, false);
        rig.clock.longestEventNs = 0;
        const Rig::Result r = rig.Retrieve();
        if (!r.ok) {
            state.SkipWithError("the sequence did not complete");
            return;
        }
        state.SetIterationTime(r.seconds);
        state.counters["max_lines_event"] = rig.clock.Link().MostLinesInOneEvent();
        state.counters["longest_event_ms"] =
            static_cast<double>(rig.clock.longestEventNs) / 1'000'000.0;
        state.counters["zero_timers"] = rig.clock.scheduledReplies;
    }
}
BENCHMARK(RetrieveBurstVirtual)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

// --- Over a pseudo-terminal -------------------------------------------------------------

int RunCli(const std::vector<std::string>& args) {
    return tavin::test::RunQuietly(TAVIN_CLI_PROGRAM, args);
}

// Bytes each way and commands, from the simulator's transcript: a received
// line came with its carriage return and went back as the echo; every reply
// line carries "\r\n"; the prompt is one byte.
void TranscriptBytes(const fs::path& path, double& out, double& in, std::size_t& commands) {
    std::ifstream file(path);
    std::string line;
    out = in = 0;
    commands = 0;
    while (std::getline(file, line)) {
        if (line.size() < 13) {
            continue;
        }
        const char dir = line[11];
        const std::string text = line.substr(13);
        if (dir == 'R') {
            out += static_cast<double>(text.size()) + 1;
            if (!text.empty()) {
                in += static_cast<double>(text.size()) + 2;
                ++commands;
            }
        } else if (dir == 'S') {
            in += text == ">" ? 1.0 : static_cast<double>(text.size()) + 2;
        } else if (dir == '*' && text.rfind("wake-up", 0) == 0) {
            out += 1;
        }
    }
}

struct PtyRun {
    fs::path dir;
    fs::path config;
    PtyRun() {
        dir = fs::temp_directory_path() / ("tavin-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        config = dir / "full.txt";
        bench::SaveFullConfig(config.string());
    }
    ~PtyRun() { fs::remove_all(dir); }

    void Measure(benchmark::State& state, std::vector<std::string> simArgs,
                 std::vector<std::string> cliArgs) {
        const fs::path transcript = dir / "transcript.log";
        if (std::find(simArgs.begin(), simArgs.end(), "--log-days") == simArgs.end()) {
            simArgs.insert(simArgs.end(), {"--log-days", "0"});
        }
        simArgs.insert(simArgs.end(), {"--pace", "--transcript", transcript.string()});
        test::SimProcess sim;
        std::string error;
        if (!sim.Start(TAVIN_SIM_PROGRAM, simArgs, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        cliArgs.insert(cliArgs.begin(), {"--port", sim.Link()});
        const auto t0 = std::chrono::steady_clock::now();
        const int code = RunCli(cliArgs);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        sim.Stop();
        if (code != 0) {
            state.SkipWithError("tavin-cli failed");
            return;
        }
        state.SetIterationTime(seconds);
        double out = 0, in = 0;
        std::size_t commands = 0;
        TranscriptBytes(transcript, out, in, commands);
        Report(state, seconds, out, in, commands);
        // A pseudo-terminal has no line speed: only what the simulator sends
        // is paced, so the bytes to it take no time here and the floor of
        // this run is that of the bytes in alone.
        state.counters["floor_in_s"] = in / kWireBytesPerSecond;
        state.counters["x_floor_in"] = in > 0 ? seconds / (in / kWireBytesPerSecond) : 0;
    }
};

void SendFullConfigPty(benchmark::State& state) {
    PtyRun run;
    for (auto _ : state) {
        run.Measure(state, {}, {"send", run.config.string()});
    }
}
BENCHMARK(SendFullConfigPty)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

void RetrieveFullConfigPty(benchmark::State& state) {
    PtyRun run;
    for (auto _ : state) {
        run.Measure(state, {"--config", run.config.string()},
                    {"retrieve", "-o", (run.dir / "back.txt").string()});
    }
}
BENCHMARK(RetrieveFullConfigPty)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

// Small transfers through tavin-cli, whole program runs against their
// two-way floor (x_floor): a unit holding a handful of settings retrieved
// and sent, the clock read, the status read. What is above the floor is the
// identification and the command rhythm: no fixed wait (goal: 1.05 at most).
constexpr char kSmallConfig[] = "ARG=0\r\nNID=3A5C1E22\r\nPIS=WILLOW CREEK\r\nTCH=95,300\r\n"
                                "TTI=00:01:00:00\r\nFTT=00:10:00\r\nTWL=10\r\nCFS\r\n";

fs::path SmallConfig(const PtyRun& run) {
    const fs::path path = run.dir / "small.txt";
    std::ofstream(path, std::ios::binary) << kSmallConfig;
    return path;
}

void RetrieveSmallConfigPty(benchmark::State& state) {
    PtyRun run;
    const fs::path small = SmallConfig(run);
    for (auto _ : state) {
        run.Measure(state, {"--config", small.string()},
                    {"retrieve", "-o", (run.dir / "back.txt").string(), "--no-history"});
    }
}
BENCHMARK(RetrieveSmallConfigPty)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

// The same retrieve keeping the version in the station history (the
// default), which needs the unit's serial number.
void RetrieveSmallConfigHistoryPty(benchmark::State& state) {
    PtyRun run;
    const fs::path small = SmallConfig(run);
    ::setenv("XDG_DATA_HOME", (run.dir / "data").c_str(), 1);
    for (auto _ : state) {
        run.Measure(state, {"--config", small.string()},
                    {"retrieve", "-o", (run.dir / "back.txt").string()});
    }
}
BENCHMARK(RetrieveSmallConfigHistoryPty)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

void SendSmallConfigPty(benchmark::State& state) {
    PtyRun run;
    const fs::path small = SmallConfig(run);
    for (auto _ : state) {
        run.Measure(state, {}, {"send", small.string(), "--no-history"});
    }
}
BENCHMARK(SendSmallConfigPty)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

void ClockPty(benchmark::State& state) {
    PtyRun run;
    for (auto _ : state) {
        run.Measure(state, {}, {"clock"});
    }
}
BENCHMARK(ClockPty)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

void StatusPty(benchmark::State& state) {
    PtyRun run;
    for (auto _ : state) {
        run.Measure(state, {}, {"status"});
    }
}
BENCHMARK(StatusPty)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

// One field of the full extended configuration through tavin-cli: send
// --changes-only (which reads the unit first) against a full send.
void SendOneFieldChangesOnlyPty(benchmark::State& state) {
    PtyRun run;
    XmtrConfig edited = FullConfig();
    edited.General.PlatformIdString = "RIVER GAUGE 7";
    const fs::path next = run.dir / "next.txt";
    test::SaveSampleConfig(next.string(), edited);
    for (auto _ : state) {
        run.Measure(state, {"--config", run.config.string()},
                    {"send", next.string(), "--changes-only", "--no-history"});
    }
}
BENCHMARK(SendOneFieldChangesOnlyPty)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

// The 30-day sensor log ("LHD?", about 170 kB of hex) through tavin-cli: the
// answer is one long stream, so the ratio to the floor shows whether the
// link keeps up with the line and never asks twice (goal: 1.02 at most).
void LogDumpPty(benchmark::State& state) {
    PtyRun run;
    for (auto _ : state) {
        run.Measure(state, {"--log-days", "30"},
                    {"log", "dump", "--hex", "--output", (run.dir / "log.hex").string()});
    }
}
BENCHMARK(LogDumpPty)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
