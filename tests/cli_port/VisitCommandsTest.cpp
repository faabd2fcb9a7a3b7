// A site visit done with tavin-cli against tavin-sim: each command given
// --visit adds exactly its own entries to the record, the record ends with
// the unit as found and as left, and tavin-cli report renders it.
#include "CliRun.h"
#include "common/SimProcess.h"
#include "files/VisitRecord.h"
#include "files/qt/VisitJson.h"

#include <gmock/gmock.h>

#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace tavin::test {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

namespace fs = std::filesystem;

// Binary mode keeps the carriage returns that the PIS edit below searches for.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class VisitCommands : public ::testing::Test {
protected:
    // Each test gets its own directory named by process id and test name, wiped first so files
    // from an earlier run cannot be read back as this run's. XDG_DATA_HOME points inside it, and
    // child processes inherit that.
    VisitCommands() {
        dir = fs::temp_directory_path() /
              ("tavin-cli-visit-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    }
    // Removes everything the test wrote, including the simulator transcript and the PDF.
    ~VisitCommands() override { fs::remove_all(dir); }

    fs::path dir;
};

// Returns the event kinds from index from onward, so a step is checked only against what it
// appended; a from at or past the end gives an empty list.
std::vector<std::string> Kinds(const VisitRecord& r, std::size_t from) {
    std::vector<std::string> kinds;
    for (std::size_t i = from; i < r.events.size(); ++i) {
        kinds.push_back(r.events[i].kind);
    }
    return kinds;
}

TEST_F(VisitCommands, EachCommandAddsItsEntries) {
    const fs::path station = fs::path(TAVIN_SOURCE_DIR) / "tests/cli/data/station.txt";
    SimProcess sim;
    std::string error;
    ASSERT_TRUE(sim.Start(TAVIN_SIM_PROGRAM,
                          {"--config", station.string(), "--log-days", "1", "--transcript",
                           (dir / "sim.log").string()},
                          error))
        << error;
    const std::string visit = (dir / "visit.json").string();
    // The file the technician sends: the retrieved one with a new id text.
    const fs::path found = dir / "found.txt";
    const fs::path changed = dir / "changed.txt";
    const fs::path log = dir / "log.txt";

    using K = std::vector<std::string>;
    namespace E = VisitEventKind;
    struct Step {
        std::vector<std::string> args;
        K added;
    };
    // All steps share one visit file that grows run by run; each added list must appear, in order,
    // as that run's new tail. The first retrieve records the unit as found and the last one reads
    // it back after the send.
    const Step steps[] = {
        {{"retrieve", "-o", found.string()}, {E::kLinkUp, E::kRetrieve, E::kLinkDown}},
        {{"clock"}, {E::kLinkUp, E::kClockRead, E::kLinkDown}},
        {{"clock", "--set-pc"}, {E::kLinkUp, E::kClockSet, E::kLinkDown}},
        {{"clock"}, {E::kLinkUp, E::kClockRead, E::kLinkDown}},
        {{"status"}, {E::kLinkUp, E::kStatusRead, E::kLinkDown}},
        {{"log", "dump", "-o", log.string()},
         {E::kLinkUp, E::kLogRetrieved, E::kLogSaved, E::kLinkDown}},
        {{"send", changed.string()}, {E::kLinkUp, E::kSend, E::kLinkDown}},
        {{"retrieve", "-o", (dir / "left.txt").string()}, {E::kLinkUp, E::kRetrieve, E::kLinkDown}},
    };
    // Counts the events already checked, so each load compares only the latest command's entries.
    std::size_t before = 0;
    for (const Step& step : steps) {
        std::vector<std::string> args = step.args;
        args.insert(args.end(), {"--port", sim.Link(), "--visit", visit});
        const CliResult run = RunProgram(TAVIN_CLI_PROGRAM, args);
        ASSERT_EQ(run.exitCode, 0) << step.args[0] << ": " << run.err;
        VisitRecord r;
        ASSERT_TRUE(LoadVisitFile(visit, r, &error)) << error;
        EXPECT_THAT(Kinds(r, before), ElementsAreArray(step.added)) << step.args[0];
        before = r.events.size();
        // Runs only after the first retrieve, while changed does not yet exist; the final retrieve
        // skips it.
        if (step.args[0] == "retrieve" && !fs::exists(changed)) {
            std::string text = ReadText(found);
            const auto at = text.find("PIS=");
            ASSERT_NE(at, std::string::npos);
            // Replaces from "PIS=" up to the next carriage return, so the line ending survives:
            // "PIS=OLD\r\n" becomes "PIS=RIVER GAUGE 7\r\n".
            text.replace(at, text.find('\r', at) - at, "PIS=RIVER GAUGE 7");
            std::ofstream(changed, std::ios::binary) << text;
        }
    }

    VisitRecord r;
    ASSERT_TRUE(LoadVisitFile(visit, r, &error)) << error;
    EXPECT_EQ(r.program, "tavin-cli");
    EXPECT_FALSE(r.serialNumber.empty());
    EXPECT_FALSE(r.firmware.empty());
    EXPECT_FALSE(r.linkLost);
    // The single edited field sent is what yields exactly one change.
    EXPECT_EQ(r.foundFrom, "retrieve");
    EXPECT_EQ(r.leftFrom, "read after send");
    EXPECT_TRUE(r.readAfterSend);
    ASSERT_EQ(r.changes.size(), 1u);
    EXPECT_EQ(r.changes[0].asLeft, "RIVER GAUGE 7");
    ASSERT_TRUE(r.clockFound);
    EXPECT_TRUE(r.clockFound->offsetKnown);
    // One set from the single --set-pc step; the offset read after it must be at most 2 either
    // way.
    EXPECT_EQ(r.clockSets, 1);
    ASSERT_EQ(r.clockAfterSet.size(), 1u);
    EXPECT_LE(std::llabs(r.clockAfterSet[0].offset), 2);
    EXPECT_FALSE(r.status.empty());
    EXPECT_TRUE(r.log.retrieved);
    EXPECT_GT(r.log.records, 0);
    // The record must hold the log's absolute path and a 64-character digest equal to a fresh hash
    // of the saved file.
    EXPECT_EQ(r.log.file, fs::absolute(log).string());
    EXPECT_EQ(r.log.sha256, FileSha256(log.string()));
    EXPECT_EQ(r.log.sha256.size(), 64u);

    // The kept visit rendered again.
    const fs::path pdf = dir / "visit.pdf";
    const CliResult report = RunProgram(TAVIN_CLI_PROGRAM, {"report", visit, "-o", pdf.string()});
    ASSERT_EQ(report.exitCode, 0) << report.err;
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    ASSERT_FALSE(pdftotext.isEmpty())
        << "pdftotext not found: install poppler-utils (scripts/install-deps.sh)";
    QProcess p;
    // With "-" pdftotext writes to standard output; the wait gives up after 30 seconds.
    p.start(pdftotext, {QString::fromStdString(pdf.string()), "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    // NFKC folds ligatures and simplified() collapses line breaks and runs of spaces, so phrases
    // split across lines in the PDF still match as substrings.
    const std::string text = QString::fromUtf8(p.readAllStandardOutput())
                                 .normalized(QString::NormalizationForm_KC)
                                 .simplified()
                                 .toStdString();
    for (const std::string& expected :
         {std::string("Visit complete"), std::string("RIVER GAUGE 7"),
          "Serial number " + r.serialNumber,
          std::string("Records ") + std::to_string(r.log.records), r.log.sha256.substr(0, 20)}) {
        EXPECT_THAT(text, HasSubstr(expected));
    }
}

// A file that holds something else is never taken for a visit, nor
// overwritten.
TEST_F(VisitCommands, AFileThatIsNoVisitIsLeftAlone) {
    SimProcess sim;
    std::string error;
    ASSERT_TRUE(sim.Start(TAVIN_SIM_PROGRAM, {"--log-days", "0"}, error)) << error;
    const fs::path other = dir / "notes.json";
    std::ofstream(other, std::ios::binary) << "{\"shopping\": [\"milk\"]}";
    const CliResult run =
        RunProgram(TAVIN_CLI_PROGRAM, {"status", "--port", sim.Link(), "--visit", other.string()});
    // Exit code 2, the message, and the unchanged bytes together show the file was refused before
    // anything was written to it.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.err, HasSubstr("is not a visit record"));
    EXPECT_EQ(ReadText(other), "{\"shopping\": [\"milk\"]}");
}

} // namespace
} // namespace tavin::test
