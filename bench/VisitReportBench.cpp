// The site-visit report of a big visit: a full extended configuration (64
// SDI-12 and 64 internal sensors among its tables) found and left with every
// sensor label changed, a 30-day log retrieved and saved, and the visit's
// other events. "of_budget" is the time to make the report and write its
// PDF as a share of one second; "record" the same for keeping the record as
// JSON after one event, and "log_hash" for the SHA-256 of the saved log.

#include "bench/FullConfig.h"
#include "bench/QtBenchMain.h"
#include "common/SampleConfigs.h"
#include "files/ConfigFile.h"
#include "files/VisitReport.h"
#include "files/qt/VisitJson.h"
#include "files/qt/VisitPdf.h"
#include "protocol/GlbIni.h"
#include "protocol/UtilityControl.h"
#include "sim/SimLog.h"

#include <QTemporaryDir>

#include <chrono>
#include <fstream>

namespace {

using namespace tavin;

struct BigVisit {
    QTemporaryDir dir;
    std::string logFile;
    VisitRecord record;
    std::size_t logRecords = 0;

    BigVisit() {
        TGlbIni ini;
        TUtilityControl utility;
        utility.SetVersionCode(153, ini, true);
        ParseContext ctx;
        ctx.Utility = &utility;
        ctx.Ini = &ini;
        const XmtrConfig found = bench::FullConfig();
        XmtrConfig left = found;
        for (int i = 0; i < 64; ++i) {
            left.SDI12[i].Label = test::Label('N', i);
            left.Internal[i].Label = test::Label('M', i);
        }
        ctx.RederiveTxMode(found);

        sim::SimLog log;
        log.AddTypicalDays(86400 * 400, 30);
        logRecords = log.Entries().size();
        logFile = dir.path().toStdString() + "/log.txt";
        std::ofstream out(logFile, std::ios::binary);
        const auto dump = log.Answer("LHD?");
        for (const std::string& line : *dump) {
            out << line << "\n";
        }
        out.close();

        std::int64_t now = 1'800'000'000;
        VisitLog visit("tavin-utility", "bench", [&now] { return now++; });
        visit.LinkUp("1234ABCE", "10234", "1.53");
        visit.ConfigurationRead(found, ctx, "retrieve");
        visit.ClockRead({now, "10:00:00", "01/15/2027", false, true, 75});
        visit.ClockSet("to the computer's UTC");
        visit.ClockRead({now, "10:01:00", "01/15/2027", false, true, 0});
        visit.StatusRead({{"State", "Enabled"}, {"Fail-safe", "OK"}});
        visit.TestTransmission("Timed, channel 95", {"TXT=Done"});
        visit.LogRetrieved(static_cast<long long>(logRecords), "12/12/2026 00:00:05",
                           "01/11/2027 23:51:10");
        visit.LogSaved(logFile, FileSha256(logFile));
        visit.ConfigurationSent(left, ctx);
        visit.ConfigurationRead(left, ctx, "retrieve");
        visit.Finish();
        record = visit.Record();
    }
};

BigVisit& TheVisit() {
    static BigVisit visit;
    return visit;
}

template <class F> double Seconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void VisitReportRatios(benchmark::State& state) {
    BigVisit& v = TheVisit();
    const std::string pdf = v.dir.path().toStdString() + "/visit.pdf";
    const std::string json = v.dir.path().toStdString() + "/visit.json";
    double report = 0, record = 0, hash = 0;
    for (auto _ : state) {
        report = Seconds([&] {
            std::string error;
            if (!WriteVisitPdf(BuildVisitReport(v.record), pdf, &error)) {
                state.SkipWithError(error.c_str());
            }
        });
        record = Seconds([&] { SaveVisitFile(json, v.record, nullptr); });
        hash = Seconds([&] { benchmark::DoNotOptimize(FileSha256(v.logFile)); });
    }
    state.counters["changes"] = static_cast<double>(v.record.changes.size());
    state.counters["log_records"] = static_cast<double>(v.logRecords);
    state.counters["of_budget"] = report / 1.0;
    state.counters["record"] = record / 1.0;
    state.counters["log_hash"] = hash / 1.0;
}
BENCHMARK(VisitReportRatios)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    return RunQtBenchmarks(argc, argv);
}
