// Retrieve and send from the main window, as a technician does it: the window
// on tavin-sim --pace over a pseudo-terminal, "Configure and Control", then
// "Retrieve Config From TAVIN" and "Send Config To TAVIN" until their progress
// boxes close, with the full extended configuration (64 SDI-12 and 64 internal
// rows with labels, 64 min/max/average rows, 20 equations, 100 timed and 40
// random format rows, 30 triggers).
//
// The time is wall time from the click to the box closing (for the retrieve
// that includes the second the box stays after the end marker). The bytes are
// those of the operation in the simulator's transcript, from its first
// command to the prompt of its last ("IST=0" to "RRT?", "DTX" to "CFS").
// A pseudo-terminal has no line speed and only the simulator's output is
// paced, so x_floor_in (over the bytes from the simulator alone) is the
// ratio to what this run could reach; x_floor counts both directions as a
// 9600 baud line would carry them.

#include "FullConfig.h"
#include "app/MainWindowFixture.h"
#include "app/ProgressBoxClick.h"
#include "common/SampleConfigs.h"
#include "common/SimProcess.h"
#include "files/ConfigFile.h"
#include "link/qt/QtLink.h"
#include "protocol/GlbIni.h"
#include "protocol/UtilityControl.h"

#include "QtBenchMain.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <fstream>

namespace {

using namespace tavin;

constexpr double kWireBytesPerSecond = 960;

struct Bytes {
    double out = 0, in = 0;
    int commands = 0;
};

// The bytes of one operation in the transcript: from the line `first` the
// simulator received to the prompt that answers the line `last`. A received
// line came with its carriage return and went back as the echo; every reply
// line carries "\r\n"; the prompt is one byte.
Bytes OperationBytes(const std::string& transcript, const std::string& first,
                     const std::string& last) {
    std::ifstream file(transcript);
    std::string line;
    Bytes b;
    bool in = false, ending = false;
    while (std::getline(file, line)) {
        if (line.size() < 13) {
            continue;
        }
        const char dir = line[11];
        const std::string text = line.substr(13);
        if (!in && dir == 'R' && text == first) {
            in = true;
        }
        if (!in) {
            continue;
        }
        if (dir == 'R') {
            b.out += static_cast<double>(text.size()) + 1;
            if (!text.empty()) {
                b.in += static_cast<double>(text.size()) + 2;
                ++b.commands;
            }
            ending = text == last;
        } else if (dir == 'S') {
            b.in += text == ">" ? 1.0 : static_cast<double>(text.size()) + 2;
            if (ending && text == ">") {
                break;
            }
        } else if (dir == '*' && text.rfind("wake-up", 0) == 0) {
            b.out += 1;
        }
    }
    return b;
}

void WindowRetrieveAndSend(benchmark::State& state) {
    for (auto _ : state) {
        QTemporaryDir dir;
        const std::string config = dir.path().toStdString() + "/full.txt";
        const std::string transcript = dir.path().toStdString() + "/transcript.log";
        bench::SaveFullConfig(config);
        test::SimProcess sim;
        std::string error;
        if (!sim.Start(
                TAVIN_SIM_PROGRAM,
                {"--config", config, "--log-days", "0", "--pace", "--transcript", transcript},
                error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        test::MainWindowFixture fixture("[COMM]\nComNum=4\nPort4=" + sim.Link() + "\n");
        TfrmXmtrCfg& window = fixture.Open();
        if (!QTest::qWaitFor([&] { return window.Link().Link().TransmitterAnswering(); }, 10000)) {
            state.SkipWithError("the simulator did not answer");
            return;
        }
        window.findChild<QToolButton*>("SBtnConfigControl")->click();
        QTest::qWait(1500); // the identification after the mode change
        QStringList shown;
        QElapsedTimer clock;
        clock.start();
        const bool retrieved =
            test::ClickThroughProgressBox(window, fixture.prompter, "BtnRefreshAll", shown, 60000);
        const double retrieveS = static_cast<double>(clock.elapsed()) / 1000.0;
        QTest::qWait(500);
        clock.restart();
        const bool sent =
            test::ClickThroughProgressBox(window, fixture.prompter, "BtnConfigAll", shown, 120000);
        const double sendS = static_cast<double>(clock.elapsed()) / 1000.0;
        fixture.window.reset();
        sim.Stop();
        if (!retrieved || !sent || !fixture.prompter.Texts("error").empty()) {
            state.SkipWithError("an operation did not complete");
            return;
        }
        const Bytes r = OperationBytes(transcript, "IST=0", "RRT?");
        const Bytes s = OperationBytes(transcript, "DTX", "CFS");
        state.SetIterationTime(sendS);
        state.counters["retrieve_s"] = retrieveS;
        state.counters["retrieve_x_floor"] = retrieveS / ((r.out + r.in) / kWireBytesPerSecond);
        state.counters["retrieve_x_floor_in"] = retrieveS / (r.in / kWireBytesPerSecond);
        state.counters["retrieve_commands"] = r.commands;
        state.counters["send_s"] = sendS;
        state.counters["send_x_floor"] = sendS / ((s.out + s.in) / kWireBytesPerSecond);
        state.counters["send_x_floor_in"] = sendS / (s.in / kWireBytesPerSecond);
        state.counters["send_commands"] = s.commands;
    }
}
BENCHMARK(WindowRetrieveAndSend)
    ->Name("window_retrieve_send")
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    return RunQtBenchmarks(argc, argv);
}
