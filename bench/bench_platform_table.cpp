// Importing a platform's assignment from the operator's whole platform
// table: 40,000 lines of 239 characters (about 9.6 MB), CR LF ended, with a
// few faulty lines among them and the platform looked for on two lines near
// the end. The import must stay well under a second.
//
// "of_budget" is the scan's time as a fraction of that second; "vs_split"
// compares it with merely finding the line ends of the same text, the least
// any reader of the table has to do.

#include "files/PlatformTable.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

constexpr std::size_t kLines = 40000;
constexpr std::size_t kLineWidth = 239;
constexpr char kWanted[] = "3A5C7E91";

std::string Line(std::size_t n) {
    char id[16];
    std::snprintf(id, sizeof id, "%08zX", n * 2654435761u % 0xFFFFFFFFu);
    char first43[64];
    std::snprintf(first43, sizeof first43, "NOAA  %.8sS%03zuR%03zu%02zu%02zu00010000%04zu0300A", id,
                  1 + n % 266, 1 + (n * 7) % 266, n % 24, n % 60, 5 + n % 55);
    std::string line = first43;
    line.resize(kLineWidth, ' ');
    return line;
}

const std::string& Table() {
    static const std::string text = [] {
        std::string t;
        t.reserve(kLines * (kLineWidth + 2));
        for (std::size_t n = 0; n < kLines; ++n) {
            std::string line = Line(n);
            if (n % 5000 == 17) {
                line.resize(30); // a short line
            } else if (n % 5000 == 23) {
                line[9] = 'G'; // an id that is not hexadecimal
            } else if (n == kLines - 100 || n == kLines - 3) {
                line.replace(6, 8, kWanted);
            }
            t += line;
            t += "\r\n";
        }
        return t;
    }();
    return text;
}

void Scan(benchmark::State& state) {
    const tavin::TableSearch found = tavin::FindPlatformInTable(Table(), kWanted, "table.txt");
    if (found.Matches.size() != 2 || !found.Errors.empty()) {
        state.SkipWithError("the platform's two lines were not found");
    }
    benchmark::DoNotOptimize(found);
}

std::size_t SplitOnly() {
    const std::string& t = Table();
    std::size_t lines = 0;
    for (std::size_t at = 0; at < t.size(); ++lines) {
        const auto end = t.find('\n', at);
        at = end == std::string::npos ? t.size() : end + 1;
    }
    return lines;
}

void BM_ScanWholeTable(benchmark::State& state) {
    Table();
    for (auto _ : state) {
        Scan(state);
    }
    state.counters["lines_per_s"] = benchmark::Counter(
        static_cast<double>(kLines), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ScanWholeTable)->Unit(benchmark::kMillisecond);

// The scan and the bare line split timed side by side, so that the ratios
// come from one run.
void BM_ScanRatios(benchmark::State& state) {
    Table();
    using Clock = std::chrono::steady_clock;
    Clock::duration scanTime{}, splitTime{};
    std::int64_t runs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        Scan(state);
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(SplitOnly());
        const auto t2 = Clock::now();
        scanTime += t1 - t0;
        splitTime += t2 - t1;
        ++runs;
    }
    const double scan = std::chrono::duration<double>(scanTime).count() / static_cast<double>(runs);
    const double split =
        std::chrono::duration<double>(splitTime).count() / static_cast<double>(runs);
    state.counters["of_budget"] = scan / 1.0;
    state.counters["vs_split"] = scan / split;
}
BENCHMARK(BM_ScanRatios)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
