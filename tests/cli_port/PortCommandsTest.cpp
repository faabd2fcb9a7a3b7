// tavin-cli against tavin-sim over a real pseudo-terminal: the whole serial
// stack, the program's own options, output and exit codes, and the
// simulator's transcript as the witness of what went over the line.
#include "CliRun.h"
#include "common/SampleConfigs.h"
#include "common/SimProcess.h"
#include "files/ConfigFile.h"
#include "protocol/GlbIni.h"
#include "protocol/UtilityControl.h"

#include <gmock/gmock.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

namespace tavin::test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        out.push_back(line);
    }
    return out;
}

class PortCommands : public ::testing::Test {
protected:
    PortCommands() {
        dir = fs::temp_directory_path() /
              ("tavin-cli-port-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The station history every retrieve and send keeps goes here, not
        // into the user's own data folder.
        ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    }
    ~PortCommands() override { fs::remove_all(dir); }

    // A simulated transmitter with a transcript of its own.
    SimProcess& StartSim(std::vector<std::string> args) {
        auto sim = std::make_unique<SimProcess>();
        const fs::path transcript = dir / ("sim" + std::to_string(sims.size()) + ".log");
        args.insert(args.end(), {"--transcript", transcript.string(), "--log-days", "0"});
        std::string error;
        EXPECT_TRUE(sim->Start(TAVIN_SIM_PROGRAM, args, error)) << error;
        transcripts.push_back(transcript);
        sims.push_back(std::move(sim));
        return *sims.back();
    }
    // The lines the n-th simulator received.
    std::vector<std::string> Received(std::size_t n) const {
        std::vector<std::string> out;
        for (const std::string& line : Lines(ReadText(transcripts.at(n)))) {
            const auto at = line.find(" R ");
            if (at != std::string::npos) {
                out.push_back(line.substr(at + 3));
            }
        }
        return out;
    }
    CliResult Cli(const SimProcess& sim, std::vector<std::string> args) {
        args.insert(args.begin(), {"--port", sim.Link()});
        return RunProgram(TAVIN_CLI_PROGRAM, args);
    }
    // A configuration file of cfg as firmware `version` takes it.
    fs::path WriteConfig(const std::string& name, const XmtrConfig& cfg, int version) {
        TGlbIni ini;
        TUtilityControl utility;
        utility.SetVersionCode(version, ini, true);
        ParseContext ctx;
        ctx.Utility = &utility;
        ctx.Ini = &ini;
        ctx.RederiveTxMode(cfg);
        const fs::path path = dir / name;
        const ConfigFileResult saved = SaveConfigFile(path.string(), cfg, ctx);
        EXPECT_TRUE(saved.Ok) << saved.Error;
        return path;
    }

    fs::path dir;
    std::vector<std::unique_ptr<SimProcess>> sims;
    std::vector<fs::path> transcripts;
};

bool StartsWithAny(const std::vector<std::string>& lines, const std::string& start) {
    for (const auto& l : lines) {
        if (l.rfind(start, 0) == 0) {
            return true;
        }
    }
    return false;
}

// Transmitter -> file -> transmitter -> file: the configuration survives, and
// the second transmitter was given exactly what the first one held.
TEST_F(PortCommands, RoundTripThroughAFile) {
    // Big enough for labels past row 10 and every table; the full tables go
    // through the benchmark.
    const fs::path original =
        WriteConfig("original.txt", SampleConfig({16, 12, 24, 12, 8, 4, 6}), 153);
    SimProcess& first = StartSim({"--config", original.string()});
    const fs::path retrieved = dir / "retrieved.txt";
    const CliResult r = Cli(first, {"retrieve", "-o", retrieved.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_THAT(r.out, HasSubstr("retrieved"));
    EXPECT_THAT(r.err, HasSubstr("Retrieving TAVIN Configuration"));
    // The retrieve reproduces the simulator's configuration line for line.
    EXPECT_EQ(ReadText(retrieved), ReadText(original));
    EXPECT_THAT(Received(0), Contains("SSX=*?"));

    SimProcess& second = StartSim({});
    const CliResult s = Cli(second, {"send", retrieved.string()});
    ASSERT_EQ(s.exitCode, 0) << s.err;
    EXPECT_THAT(s.err, HasSubstr("Sending TAVIN Configuration"));
    const std::vector<std::string> sent = Received(1);
    EXPECT_THAT(sent, Contains("DTX"));
    EXPECT_THAT(sent, Contains("TCH=95,300"));
    EXPECT_THAT(sent, Contains("SLX=15,W015"));
    EXPECT_THAT(sent, Contains("CFS"));
    EXPECT_THAT(sent, Not(Contains("ETX")));

    const fs::path again = dir / "again.txt";
    const CliResult r2 = Cli(second, {"retrieve", "-o", again.string()});
    ASSERT_EQ(r2.exitCode, 0) << r2.err;
    EXPECT_EQ(ReadText(again), ReadText(original));

    // The state and status commands on the same transmitter.
    const CliResult status = Cli(second, {"status"});
    ASSERT_EQ(status.exitCode, 0) << status.err;
    EXPECT_THAT(status.out, HasSubstr("1.53"));
    EXPECT_THAT(status.out, HasSubstr("1234ABCE"));
    EXPECT_THAT(status.out, HasSubstr("Disabled"));
}

TEST_F(PortCommands, RefusalsAndSilence) {
    const fs::path file = WriteConfig("config.txt", SampleConfig({4, 2, 4, 2, 1, 1, 1}), 153);

    SimProcess& err = StartSim({"--err", "TWL"});
    const CliResult refused = Cli(err, {"send", file.string()});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_THAT(refused.err, HasSubstr("Error With Command \"TWL=10\""));
    EXPECT_THAT(Received(0), Not(Contains("CFS")));
    EXPECT_THAT(Received(0), Not(Contains("TPR=Short")));

    SimProcess& inv = StartSim({"--inv", "TDP"});
    const CliResult invalid = Cli(inv, {"send", file.string()});
    EXPECT_EQ(invalid.exitCode, 1);
    EXPECT_THAT(invalid.err, Not(HasSubstr("Error With Command")));
    EXPECT_THAT(invalid.err, HasSubstr("INV"));
    EXPECT_THAT(Received(1), Not(Contains("CFS")));
    EXPECT_THAT(Received(1), Not(Contains("RDP=CLEAR")));

    // Silence: the first command goes out three times, then the link is
    // declared dead.
    SimProcess& silent = StartSim({"--silent", "1000"});
    const CliResult dead = Cli(silent, {"retrieve", "-o", (dir / "none.txt").string()});
    EXPECT_EQ(dead.exitCode, 2);
    EXPECT_THAT(dead.err, HasSubstr("COMMUNICATION TIMED OUT"));
    EXPECT_FALSE(fs::exists(dir / "none.txt"));
    const auto lines = Received(2);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "ARG?"), 3);

    // No port, bad options and bad files.
    EXPECT_EQ(
        RunProgram(TAVIN_CLI_PROGRAM, {"--port", (dir / "absent").string(), "status"}).exitCode, 2);
    EXPECT_EQ(RunProgram(TAVIN_CLI_PROGRAM, {"--port", "0", "status"}).exitCode, 2);
    // A file that cannot be read or written is exit 2, as in the config
    // commands.
    EXPECT_EQ(Cli(err, {"send", (dir / "missing.txt").string()}).exitCode, 2);
    EXPECT_EQ(Cli(err, {"retrieve", "-o", (dir / "no" / "such" / "r.txt").string()}).exitCode, 2);
    EXPECT_EQ(Cli(err, {"status", "--ini", (dir / "missing.ini").string()}).exitCode, 2);
    EXPECT_EQ(Cli(err, {"clock", "--set", "25:00:00 01/01/2024"}).exitCode, 3);
    EXPECT_EQ(Cli(err, {"utc", "--set", "+5"}).exitCode, 3);
    EXPECT_EQ(Cli(err, {"retrieve"}).exitCode, 3);
    EXPECT_EQ(Cli(err, {"frobnicate"}).exitCode, 3);
    // None of those reached the transmitter.
    EXPECT_THAT(Received(0), Not(Contains("TIM=25:00:00")));
}

TEST_F(PortCommands, ArgosAndGoes) {
    XmtrConfig argos = SampleConfig({3, 2, 1, 2, 2, 0, 0});
    argos.RandomTx.ArgosEnabled = true;
    argos.RandomTx.ScdEnabled = true;
    argos.PlatformIdArgos = "ABC77";
    argos.RandomTx.ArgosChannel = "D17+S55";
    argos.RandomTx.ArgosInterval = 90;
    argos.RandomTx.ArgosRepeatCount = 4;
    // RS-232 data: the random message takes no sensor fields (the local
    // check would refuse the file).
    argos.RandomTx.DataSource = 0;
    argos.RandomData = {};
    argos.RandomTx.ArgosDataPack[0] = 5;
    argos.RandomTx.ArgosDataPack[1] = 7;
    const fs::path file = WriteConfig("argos.txt", argos, 153);

    SimProcess& goes = StartSim({});
    const CliResult sent = Cli(goes, {"send", file.string()});
    ASSERT_EQ(sent.exitCode, 0) << sent.err;
    const auto lines = Received(0);
    EXPECT_THAT(lines, Contains("ARG=1"));
    EXPECT_THAT(lines, Contains("SCD=1"));
    EXPECT_THAT(lines, Contains("AID=ABC77"));
    EXPECT_THAT(lines, Contains("ADP=1,7"));
    EXPECT_FALSE(StartsWithAny(lines, "NID="));

    // Read back: the transmitter is now in ARGOS & SCD mode.
    const fs::path back = dir / "back.txt";
    const CliResult r = Cli(goes, {"retrieve", "-o", back.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto text = Lines(ReadText(back));
    EXPECT_THAT(text, Contains("ARG=1"));
    EXPECT_THAT(text, Contains("AID=ABC77"));
    EXPECT_THAT(text, Contains("ADP=0,5"));
    const CliResult status = Cli(goes, {"status"});
    EXPECT_THAT(status.out, HasSubstr("ARGOS & SCD"));
    EXPECT_THAT(status.out, HasSubstr("ABC77"));

    // Back to GOES: "ARG=0" and the GOES id.
    const fs::path goesFile = WriteConfig("goes.txt", SampleConfig({3, 2, 1, 2, 2, 0, 0}), 153);
    ASSERT_EQ(Cli(goes, {"send", goesFile.string()}).exitCode, 0);
    EXPECT_THAT(Received(0), Contains("NID=1234ABCE"));
    EXPECT_THAT(Cli(goes, {"status"}).out, HasSubstr("GOES"));
}

// Below 1.30 the tables go in the short forms without counts; from 1.30 in
// the X forms. The firmware is read from the transmitter first.
TEST_F(PortCommands, FirmwareDecidesTheForms) {
    struct Case {
        const char* firmware;
        bool extended;
    };
    std::size_t n = 0;
    for (const Case c : {Case{"1.25", false}, Case{"1.35", true}}) {
        SCOPED_TRACE(c.firmware);
        const XmtrConfig cfg =
            c.extended ? SampleConfig({12, 7, 20, 9, 6, 3, 4}) : ShortFormConfig();
        const fs::path file = WriteConfig(std::string("fw") + c.firmware + ".txt", cfg, 153);
        SimProcess& sim = StartSim({"--firmware", c.firmware});
        // The older firmware keeps no labels: the send says so and goes on
        // only when told to.
        std::vector<std::string> args = {"send", file.string()};
        if (!c.extended) {
            args.push_back("--force");
        }
        const CliResult sent = Cli(sim, args);
        ASSERT_EQ(sent.exitCode, 0) << sent.err;
        EXPECT_EQ(sent.err.find("they are left out") != std::string::npos, !c.extended) << sent.err;
        const auto lines = Received(n);
        EXPECT_EQ(StartsWithAny(lines, "SSX="), c.extended);
        EXPECT_EQ(StartsWithAny(lines, "SS0="), !c.extended);
        EXPECT_EQ(StartsWithAny(lines, "SSN="), c.extended);
        EXPECT_EQ(StartsWithAny(lines, "CFB"), c.extended);
        const fs::path back = dir / (std::string("back") + c.firmware + ".txt");
        const CliResult r = Cli(sim, {"retrieve", "-o", back.string()});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto after = Received(n);
        EXPECT_THAT(after, Contains(c.extended ? "SSX=*?" : "SS*?"));
        const auto text = Lines(ReadText(back));
        EXPECT_EQ(StartsWithAny(text, "SSX=5,"), c.extended);
        EXPECT_EQ(StartsWithAny(text, "SS5="), !c.extended);
        ++n;
    }
}

TEST_F(PortCommands, StateCommands) {
    SimProcess& sim = StartSim({});
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* shown;
    };
    const Case cases[] = {
        {{"disable"}, 0, "TAVIN Disabled"},
        {{"check-config"}, 0, "Configuration OK"},
        {{"enable"}, 0, "TAVIN Enabled"},
        {{"check-config"}, 0, "TAVIN Enabled - Configuration OK"},
        {{"disable"}, 0, "TAVIN Disabled"},
        {{"enable-logger"}, 0, "TAVIN Logger Enabled"},
        {{"disable"}, 0, "TAVIN Disabled"},
        {{"clock", "--set", "10:20:30 05/06/2025"}, 0, "Clock Set"},
        {{"clock"}, 0, "05/06/2025"},
        {{"utc"}, 0, "UTC Is Not Set"},
        {{"utc", "--set", "-13"}, 0, "UTC Set"},
        {{"utc"}, 0, "-13 (Manual Set)"},
        {{"clock", "--set-pc"}, 0, "Clock Set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const CliResult r = Cli(sim, c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_THAT(r.out, HasSubstr(c.shown));
    }
    EXPECT_THAT(Received(0), Contains("TIM=10:20:30"));
    EXPECT_THAT(Received(0), Contains("UTC=-13"));

    // The unit keeps UTC: a computer on New York time sets it to UTC all the
    // same, never five hours off.
    const char* oldTz = std::getenv("TZ");
    const std::string keptTz = oldTz ? oldTz : "";
    setenv("TZ", "EST5EDT", 1);
    const std::time_t before = std::time(nullptr);
    EXPECT_EQ(Cli(sim, {"clock", "--set-pc"}).exitCode, 0);
    const std::time_t after = std::time(nullptr);
    oldTz ? setenv("TZ", keptTz.c_str(), 1) : unsetenv("TZ");
    const auto hourMinute = [](std::time_t t) {
        std::tm utc{};
        gmtime_r(&t, &utc);
        char text[16];
        std::snprintf(text, sizeof text, "TIM=%02d:%02d", utc.tm_hour, utc.tm_min);
        return std::string(text);
    };
    std::string setTime;
    for (const std::string& line : Received(0)) {
        if (line.rfind("TIM=", 0) == 0) {
            setTime = line.substr(0, 9);
        }
    }
    EXPECT_TRUE(setTime == hourMinute(before) || setTime == hourMinute(after))
        << setTime << " against UTC " << hourMinute(before);

    // Refusals: an unset clock keeps the logger off; the check names why.
    SimProcess& unset = StartSim({"--clock-unset"});
    const CliResult logger = Cli(unset, {"enable-logger"});
    EXPECT_EQ(logger.exitCode, 1);
    EXPECT_THAT(logger.err, HasSubstr("TAVIN Logger Not Enabled - Check Configuration"));
    const CliResult check = Cli(unset, {"check-config"});
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_THAT(check.out, HasSubstr("ERROR - TIM Not Set"));
}

QJsonObject Json(const std::string& text) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
    return doc.object();
}

// The drift check: the transmitter against a golden file, as a cron job runs it.
TEST_F(PortCommands, VerifyReportsASettingChangedBehindTheOperatorsBack) {
    XmtrConfig cfg = SampleConfig({4, 2, 4, 2, 1, 1, 1});
    const fs::path golden = WriteConfig("golden.txt", cfg, 153);
    SimProcess& sim = StartSim({"--config", golden.string()});

    const CliResult same = Cli(sim, {"verify", golden.string()});
    EXPECT_EQ(same.exitCode, 0) << same.err;
    EXPECT_EQ(same.out, "");

    // Someone sets another timed channel at the station.
    XmtrConfig changed = cfg;
    changed.TimedTx.Channel = cfg.TimedTx.Channel + 1;
    const fs::path other = WriteConfig("changed.txt", changed, 153);
    ASSERT_EQ(Cli(sim, {"send", other.string()}).exitCode, 0);

    const CliResult drift = Cli(sim, {"verify", golden.string()});
    EXPECT_EQ(drift.exitCode, 1) << drift.err;
    EXPECT_EQ(drift.out, "TimedTx.Channel: " + std::to_string(cfg.TimedTx.Channel) + " -> " +
                             std::to_string(changed.TimedTx.Channel) + "\n");

    // --port after the command, JSON parsed back.
    const CliResult json =
        RunProgram(TAVIN_CLI_PROGRAM, {"verify", golden.string(), "--json", "--port", sim.Link()});
    EXPECT_EQ(json.exitCode, 1) << json.err;
    const QJsonObject doc = Json(json.out);
    EXPECT_FALSE(doc["equal"].toBool());
    const QJsonArray list = doc["differences"].toArray();
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].toObject()["path"].toString(), "TimedTx.Channel");
    EXPECT_EQ(list[0].toObject()["new"].toInt(), changed.TimedTx.Channel);

    // A port number the preferences given with --ini map to the device.
    const fs::path ini = dir / "prefs.ini";
    std::ofstream(ini) << "[COMM]\nPort7=" << sim.Link() << "\n";
    const CliResult mapped =
        RunProgram(TAVIN_CLI_PROGRAM, {"retrieve", "-o", (dir / "r.txt").string(), "--ini",
                                       ini.string(), "--port", "7"});
    EXPECT_EQ(mapped.exitCode, 0) << mapped.err;
    EXPECT_EQ(RunProgram(TAVIN_CLI_PROGRAM, {"--port=7", "--ini=" + ini.string(), "config", "diff",
                                             golden.string(), (dir / "r.txt").string()})
                  .exitCode,
              3); // config commands take no port
    EXPECT_EQ(RunProgram(TAVIN_CLI_PROGRAM, {"config", "diff", other.string(),
                                             (dir / "r.txt").string(), "--ini", ini.string()})
                  .exitCode,
              0);

    // A golden file that cannot be read never reaches the port.
    const CliResult missing = Cli(sim, {"verify", (dir / "none.txt").string()});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_THAT(missing.err, HasSubstr("none.txt"));
}

// The station history under the data folder: one folder per platform id.
std::vector<std::string> HistoryFiles(const fs::path& station) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(station, ec)) {
        out.push_back(e.path().filename().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

int CountEnding(const std::vector<std::string>& files, const std::string& end) {
    return static_cast<int>(std::count_if(files.begin(), files.end(), [&](const std::string& f) {
        return f.size() >= end.size() && f.compare(f.size() - end.size(), end.size(), end) == 0;
    }));
}

// The preview of a send: two fields and a grid row changed are exactly what
// it lists, nothing goes to the transmitter, and after the real send the
// unit holds what was listed, so that the preview then finds nothing.
TEST_F(PortCommands, SendDryRunListsWhatWouldChangeAndSendsNothing) {
    const XmtrConfig held = SampleConfig({4, 2, 4, 2, 1, 1, 1});
    SimProcess& sim = StartSim({"--config", WriteConfig("held.txt", held, 153).string()});
    XmtrConfig edited = held;
    edited.TimedTx.Channel = 96;
    edited.TimedTx.FirstTx = "00:20:00";
    edited.SDI12[2].Label = "GUST";
    const fs::path next = WriteConfig("next.txt", edited, 153);

    const CliResult preview = Cli(sim, {"send", next.string(), "--dry-run"});
    EXPECT_EQ(preview.exitCode, 1) << preview.err;
    EXPECT_EQ(preview.out, "TimedTx.Channel: 95 -> 96\n"
                           "TimedTx.FirstTx: \"00:10:00\" -> \"00:20:00\"\n"
                           "SDI12[2] changed: Label \"" +
                               held.SDI12[2].Label + "\" -> \"GUST\"\n");
    for (const std::string& line : Received(0)) {
        EXPECT_TRUE(line.find('=') == std::string::npos || line.find("?") != std::string::npos ||
                    line == "IST=0")
            << "a dry run sent " << line;
    }

    const CliResult json = Cli(sim, {"send", next.string(), "--dry-run", "--json"});
    EXPECT_EQ(json.exitCode, 1) << json.err;
    const QJsonObject doc = Json(json.out);
    EXPECT_EQ(doc["b"].toString().toStdString(), next.string());
    ASSERT_EQ(doc["differences"].toArray().size(), 3);
    EXPECT_EQ(doc["differences"].toArray()[2].toObject()["table"].toString(), "SDI12");
    EXPECT_EQ(Cli(sim, {"send", next.string(), "--json"}).exitCode, 3);

    ASSERT_EQ(Cli(sim, {"send", next.string()}).exitCode, 0);
    const CliResult after = Cli(sim, {"send", next.string(), "--dry-run"});
    EXPECT_EQ(after.exitCode, 0) << after.err;
    EXPECT_EQ(after.out, "");
}

// One field of the full extended configuration changed and sent as only the
// changes to a unit answering at the line's own pace: the unit is read, then
// told the stop, that one setting and the store; a preview afterwards finds
// the unit holding exactly the file.
TEST_F(PortCommands, SendChangesOnlyAtTheLinesPace) {
    const XmtrConfig held = SampleConfig();
    SimProcess& sim = StartSim({"--pace", "--config", WriteConfig("held.txt", held, 153).string()});
    XmtrConfig edited = held;
    edited.General.PlatformIdString = "RIVER GAUGE 7";
    const fs::path next = WriteConfig("next.txt", edited, 153);

    const CliResult sent = Cli(sim, {"send", next.string(), "--changes-only", "--no-history"});
    ASSERT_EQ(sent.exitCode, 0) << sent.err;
    EXPECT_EQ(sent.out, "Configuration sent from " + next.string() + " (changes only)\n");
    std::vector<std::string> settings;
    for (const std::string& line : Received(0)) {
        const bool query = line.find('?') != std::string::npos || line == "IST=0";
        if (!query && !line.empty()) {
            settings.push_back(line);
        }
    }
    // The protection goes with the frame, as in a full send.
    EXPECT_THAT(settings, ::testing::ElementsAre("DTX", "CFB", "PIS=RIVER GAUGE 7", "CFS"));

    const CliResult after = Cli(sim, {"send", next.string(), "--dry-run", "--no-history"});
    EXPECT_EQ(after.exitCode, 0) << after.err;
    EXPECT_EQ(after.out, "");

    EXPECT_EQ(Cli(sim, {"send", next.string(), "--changes-only", "--dry-run"}).exitCode, 3);
}

// A channel changed cannot go alone: everything is sent, and a note says why.
TEST_F(PortCommands, SendChangesOnlyOfAModeChangeSendsEverything) {
    const XmtrConfig held = SampleConfig({4, 2, 4, 2, 1, 1, 1});
    SimProcess& sim = StartSim({"--config", WriteConfig("held.txt", held, 153).string()});
    XmtrConfig edited = held;
    edited.TimedTx.Channel = 96;
    const fs::path next = WriteConfig("next.txt", edited, 153);
    const CliResult sent = Cli(sim, {"send", next.string(), "--changes-only", "--no-history"});
    ASSERT_EQ(sent.exitCode, 0) << sent.err;
    EXPECT_EQ(sent.out, "Configuration sent from " + next.string() + "\n");
    EXPECT_THAT(sent.err, HasSubstr("The whole configuration will be sent"));
    EXPECT_THAT(Received(0), Contains("SS*=CLEAR"));
}

// The status report read when the unit is identified names it: the
// retrieve keeps its version under that serial number without asking again.
TEST_F(PortCommands, ARetrieveKeptInTheHistoryAsksForTheStatusOnce) {
    SimProcess& sim = StartSim(
        {"--config", WriteConfig("held.txt", SampleConfig({4, 2, 4, 2, 1, 1, 1}), 153).string()});
    ASSERT_EQ(Cli(sim, {"retrieve", "-o", (dir / "r.txt").string()}).exitCode, 0);
    const std::vector<std::string> received = Received(0);
    EXPECT_EQ(std::count(received.begin(), received.end(), "RST?"), 1);
    const fs::path station = dir / "data" / "tavin-utility" / "1234ABCE";
    EXPECT_THAT(ReadText(station / "station.txt"), HasSubstr("SerialNumber=10234"));
}

// The status command shows the report the unit gave when it was identified
// a moment before: the status is asked for once, the platform id besides.
TEST_F(PortCommands, TheStatusCommandAsksForTheStatusOnce) {
    SimProcess& sim = StartSim(
        {"--config", WriteConfig("held.txt", SampleConfig({4, 2, 4, 2, 1, 1, 1}), 153).string()});
    const CliResult status = Cli(sim, {"status"});
    ASSERT_EQ(status.exitCode, 0) << status.err;
    const std::vector<std::string> received = Received(0);
    EXPECT_EQ(std::count(received.begin(), received.end(), "RST?"), 1);
    EXPECT_EQ(std::count(received.begin(), received.end(), "NID?"), 1);
    for (const char* shown : {"Firmware:                  1.53", "Serial number:             10234",
                              "Platform ID:               1234ABCE", "State:"}) {
        EXPECT_THAT(status.out, HasSubstr(shown));
    }
}

// Every retrieve and every successful send is kept, by station, with the
// unit's serial number; --no-history and the preference turn it off, and a
// history that cannot be written never stops the send.
TEST_F(PortCommands, TheStationHistoryKeepsRetrievesAndSends) {
    const XmtrConfig held = SampleConfig({4, 2, 4, 2, 1, 1, 1});
    const fs::path heldFile = WriteConfig("held.txt", held, 153);
    SimProcess& sim = StartSim({"--config", heldFile.string()});
    const fs::path station = dir / "data" / "tavin-utility" / "1234ABCE";

    ASSERT_EQ(Cli(sim, {"retrieve", "-o", (dir / "r.txt").string()}).exitCode, 0);
    XmtrConfig edited = held;
    edited.TimedTx.Channel = 97;
    const fs::path next = WriteConfig("next.txt", edited, 153);
    const CliResult sent = Cli(sim, {"send", next.string()});
    ASSERT_EQ(sent.exitCode, 0) << sent.err;

    std::vector<std::string> files = HistoryFiles(station);
    EXPECT_EQ(CountEnding(files, "-retrieved.txt"), 1);
    ASSERT_EQ(CountEnding(files, "-sent.txt"), 1);
    EXPECT_THAT(files, Contains("station.txt"));
    EXPECT_THAT(ReadText(station / "station.txt"), HasSubstr("SerialNumber="));
    // The retrieved version is the retrieved file; the sent one what went out.
    EXPECT_EQ(ReadText(station / files.front()), ReadText(dir / "r.txt"));
    const auto sentFile = std::find_if(files.begin(), files.end(), [](const std::string& f) {
        return f.find("-sent") != std::string::npos;
    });
    EXPECT_THAT(Lines(ReadText(station / *sentFile)), Contains("TCH=97,300"));

    ASSERT_EQ(Cli(sim, {"retrieve", "-o", (dir / "r2.txt").string(), "--no-history"}).exitCode, 0);
    const fs::path off = dir / "off.ini";
    std::ofstream(off) << "[HISTORY]\nKeepHistory=0\n";
    ASSERT_EQ(Cli(sim, {"send", next.string(), "--ini", off.string()}).exitCode, 0);
    EXPECT_EQ(HistoryFiles(station), files);

    // A history folder that cannot be made: reported, and the send done.
    std::ofstream(dir / "blocked") << "a file, not a folder";
    const fs::path blocked = dir / "blocked.ini";
    std::ofstream(blocked) << "[HISTORY]\nHistoryFolder=" << (dir / "blocked").string() << "\n";
    const CliResult kept = Cli(sim, {"send", next.string(), "--ini", blocked.string()});
    EXPECT_EQ(kept.exitCode, 0) << kept.err;
    EXPECT_THAT(kept.out, HasSubstr("Configuration sent"));
    EXPECT_THAT(kept.err, HasSubstr("station history was not kept"));
}

// A send that leaves settings alone (a switched-off transmission's setup,
// advanced settings the file does not give) keeps in the history what the
// unit holds: the kept version verifies against the unit right after.
TEST_F(PortCommands, TheKeptSentVersionIsWhatTheUnitHolds) {
    XmtrConfig held = SampleConfig({4, 2, 4, 2, 1, 1, 1});
    held.RandomEnabled = true;
    held.RandomTx.Channel = 120;
    SimProcess& sim = StartSim({"--config", WriteConfig("held.txt", held, 153).string()});
    const fs::path station = dir / "data" / "tavin-utility" / "1234ABCE";
    XmtrConfig edited = held;
    edited.TimedEnabled = false;
    edited.TimedTx.Channel = 0;
    edited.RandomEnabled = false;
    edited.RandomTx.Channel = 0;
    edited.General.AdvancedKnown = 0;
    // Nothing left for the switched-off transmissions to send.
    edited.TimedData = XmtrConfig().TimedData;
    edited.RandomData = XmtrConfig().RandomData;
    const fs::path next = WriteConfig("next.txt", edited, 153);
    const CliResult sent = Cli(sim, {"send", next.string()});
    ASSERT_EQ(sent.exitCode, 0) << sent.err;
    const std::vector<std::string> files = HistoryFiles(station);
    const auto sentFile = std::find_if(files.begin(), files.end(), [](const std::string& f) {
        return f.find("-sent") != std::string::npos;
    });
    ASSERT_NE(sentFile, files.end());
    const CliResult verify = Cli(sim, {"verify", (station / *sentFile).string()});
    EXPECT_EQ(verify.exitCode, 0) << verify.out << verify.err;
}

// A golden written by hand that states two settings is judged on those two.
TEST_F(PortCommands, VerifyJudgesWhatAPartialGoldenStates) {
    const XmtrConfig held = SampleConfig({4, 2, 4, 2, 1, 1, 1});
    SimProcess& sim = StartSim({"--config", WriteConfig("held.txt", held, 153).string()});
    const fs::path holds = dir / "holds.txt";
    std::ofstream(holds) << "TCH=95,300\r\nFTT=00:10:00\r\n";
    const CliResult same = Cli(sim, {"verify", holds.string()});
    EXPECT_EQ(same.exitCode, 0) << same.out << same.err;
    EXPECT_EQ(same.out, "");

    const fs::path drifted = dir / "drifted.txt";
    std::ofstream(drifted) << "TCH=95,300\r\nFTT=00:11:00\r\n";
    const CliResult drift = Cli(sim, {"verify", drifted.string()});
    EXPECT_EQ(drift.exitCode, 1) << drift.err;
    EXPECT_EQ(drift.out, "TimedTx.FirstTx: \"00:11:00\" -> \"00:10:00\"\n");
}

TEST_F(PortCommands, JsonResults) {
    SimProcess& sim = StartSim({});
    const QJsonObject status = Json(Cli(sim, {"status", "--json"}).out);
    EXPECT_THAT(status["firmware"].toString().toStdString(), ::testing::StartsWith("1.53"));
    EXPECT_EQ(status["mode"].toString(), "GOES");
    EXPECT_THAT(status["state"].toString().toStdString(), ::testing::StartsWith("Disabled"));
    for (const char* key : {"serialNumber", "platformId", "timeToNextTx", "nextTimedTx",
                            "timedBufferSize", "nextRandomTx", "randomBufferSize", "failsafe"}) {
        EXPECT_TRUE(status[key].isString()) << key;
    }

    const QJsonObject check = Json(Cli(sim, {"check-config", "--json"}).out);
    EXPECT_EQ(check, (QJsonObject{{"ok", true}, {"result", "Configuration OK"}}));

    // Two arguments for --set, and --set=VALUE with a negative number.
    EXPECT_EQ(Json(Cli(sim, {"clock", "--set", "10:20:30", "05/06/2025", "--json"}).out),
              (QJsonObject{{"ok", true}, {"result", "Clock Set"}}));
    const QJsonObject clock = Json(Cli(sim, {"clock", "--json"}).out);
    EXPECT_EQ(clock["date"].toString(), "05/06/2025");
    EXPECT_EQ(clock["time"].toString().size(), 8);

    const QJsonObject unset = Json(Cli(sim, {"utc", "--json"}).out);
    EXPECT_TRUE(unset["correction"].isNull());
    EXPECT_EQ(unset["messages"].toArray(), QJsonArray{"UTC Is Not Set"});
    EXPECT_EQ(Cli(sim, {"utc", "--set=-7"}).exitCode, 0);
    const QJsonObject utc = Json(Cli(sim, {"utc", "--json"}).out);
    EXPECT_EQ(utc["correction"].toInt(), -7);
    EXPECT_EQ(utc["source"].toString(), "Manual Set");
    EXPECT_THAT(Received(0), Contains("UTC=-7"));

    SimProcess& unsetClock = StartSim({"--clock-unset"});
    const CliResult refused = Cli(unsetClock, {"check-config", "--json"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(Json(refused.out), (QJsonObject{{"ok", false}, {"result", "ERROR - TIM Not Set"}}));
}

// The text without its lines that start with `start`.
std::string WithoutLines(const std::string& text, const std::string& start) {
    std::string out;
    for (const std::string& line : Lines(text)) {
        if (line.rfind(start, 0) != 0) {
            out += line + "\r\n";
        }
    }
    return out;
}

// Files the local check finds an error in, through the three commands that
// run it under the default preferences: config check, send and send
// --dry-run say the same, and a send refused puts nothing on the line, not
// even the disable that starts a send (nor the questions that identify the
// unit). --force sends anyway.
TEST_F(PortCommands, SendRefusesWhatTheLocalCheckRefuses) {
    // Four SDI-12 sensors named by the timed message, the min/max/average
    // table and the random triggers.
    const XmtrConfig sample = SampleConfig({4, 2, 4, 2, 4, 1, 4});
    const std::string text = ReadText(WriteConfig("sample.txt", sample, 153));
    std::string longTable = text;
    for (int i = 4; i <= 20; ++i) {
        longTable += "TDP=" + std::to_string(i) + ",S0,1,6\r\n";
    }
    struct Case {
        const char* name;
        std::string text;
        const char* error; // the check's message
    };
    const Case cases[] = {
        {"a timed format row missing between others", WithoutLines(text, "TDP=1,"),
         "Timed Data Format Row 1 Is Empty: Rows 2 To 3 After It Would Not Be Sent"},
        {"an SDI-12 row missing while others name the sensors after it",
         WithoutLines(text, "SSX=1,"), "SDI-12 Sensors Row 1 Is Empty"},
        // A gap in the part of the table only the extended firmware has,
        // which the file's own lines name.
        {"a gap past the older tables' rows", longTable + "TDP=22,S0,1,6\r\n",
         "Timed Data Format Row 21 Is Empty: Row 22 After It Would Not Be Sent"},
        {"a timed interval under five minutes", text + "TTI=00:00:04:59\r\n", "Invalid Time"},
    };
    SimProcess& sim = StartSim({"--config", WriteConfig("held.txt", sample, 153).string()});
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const fs::path file = dir / "bad.txt";
        std::ofstream(file, std::ios::binary) << k.text;

        const CliResult check = RunProgram(TAVIN_CLI_PROGRAM, {"config", "check", file.string()});
        EXPECT_EQ(check.exitCode, 1) << check.err;
        const std::vector<std::string> found = Lines(check.out);
        ASSERT_GE(found.size(), 2u) << check.out;
        EXPECT_EQ(found[0], "Local Configuration Error");
        EXPECT_THAT(found[1], HasSubstr(k.error));
        const CliResult checkJson =
            RunProgram(TAVIN_CLI_PROGRAM, {"config", "check", file.string(), "--json"});

        const CliResult send = Cli(sim, {"send", file.string()});
        EXPECT_EQ(send.exitCode, 3);
        EXPECT_EQ(send.out, "");
        EXPECT_THAT(send.err, HasSubstr(found[1]));
        EXPECT_THAT(send.err, HasSubstr("nothing was sent"));

        const CliResult dry = Cli(sim, {"send", file.string(), "--dry-run"});
        EXPECT_EQ(dry.exitCode, 3);
        EXPECT_EQ(dry.out, check.out); // the findings exactly as config check prints them

        const CliResult dryJson = Cli(sim, {"send", file.string(), "--dry-run", "--json"});
        EXPECT_EQ(dryJson.exitCode, 3);
        EXPECT_EQ(Json(dryJson.out)["check"].toObject(), Json(checkJson.out));
        EXPECT_TRUE(Json(dryJson.out)["refused"].toBool());

        EXPECT_THAT(Received(0), ::testing::IsEmpty()) << "a refused send reached the unit";
    }

    // --force sends the file as it is: the rows before the gap.
    const fs::path gap = dir / "gap.txt";
    std::ofstream(gap, std::ios::binary) << cases[0].text;
    const CliResult preview = Cli(sim, {"send", gap.string(), "--dry-run", "--force", "--json"});
    EXPECT_EQ(preview.exitCode, 1) << preview.err;
    EXPECT_FALSE(Json(preview.out)["check"].toObject()["ok"].toBool());
    EXPECT_FALSE(Json(preview.out)["differences"].toArray().isEmpty());
    const CliResult forced = Cli(sim, {"send", gap.string(), "--force"});
    EXPECT_EQ(forced.exitCode, 0) << forced.err;
    EXPECT_THAT(forced.err, HasSubstr("sent anyway (--force)"));
    EXPECT_THAT(Received(0), Contains("DTX"));
    EXPECT_THAT(Received(0), Contains("TDP=0,S0,1,6"));
    EXPECT_FALSE(StartsWithAny(Received(0), "TDP=2,"));
}

// A unit whose firmware has no command for what the file holds (labels,
// min/max/average rows) is not sent a file that would leave them out as if
// all had gone: the send says what would be lost and stops before "DTX";
// --force sends what the firmware takes.
TEST_F(PortCommands, SendRefusesWhatTheUnitsFirmwareWouldLeaveOut) {
    const XmtrConfig sample = SampleConfig({4, 2, 4, 2, 4, 1, 4});
    const fs::path file = WriteConfig("extended.txt", sample, 153);
    SimProcess& sim = StartSim({"--firmware", "1.15"});
    for (const bool dryRun : {false, true}) {
        SCOPED_TRACE(dryRun ? "--dry-run" : "send");
        std::vector<std::string> args = {"send", file.string()};
        if (dryRun) {
            args.push_back("--dry-run");
        }
        const CliResult refused = Cli(sim, args);
        EXPECT_EQ(refused.exitCode, 3) << refused.err;
        EXPECT_THAT(refused.err, HasSubstr("firmware 1.15 has no command for"));
        EXPECT_THAT(refused.err, HasSubstr("Label"));
        EXPECT_THAT(refused.err, HasSubstr("nothing was sent"));
        EXPECT_THAT(Received(0), Not(Contains("DTX")));
    }
    const CliResult forced = Cli(sim, {"send", file.string(), "--force"});
    EXPECT_EQ(forced.exitCode, 0) << forced.err;
    EXPECT_THAT(forced.err, HasSubstr("they are left out"));
    EXPECT_THAT(Received(0), Contains("DTX"));
}

// --- The platform's assignment ----------------------------------------------------------------

// One line of the operator's table: the 43 columns that matter, then blanks
// to the table's 239.
std::string TableLine(const std::string& agency, const std::string& id, const std::string& rest) {
    std::string line = agency + std::string(6 - agency.size(), ' ') + id + rest;
    EXPECT_EQ(line.size(), 43u) << line;
    return line + std::string(239 - line.size(), ' ');
}

// The sample unit's own line (channel 95 and random 101 at 300 bps, first
// 00:10:00, every hour, a 10 s window), a platform listed twice and a line
// whose channel is no number.
std::string PlatformTable() {
    return TableLine("NOAA", "1234ABCE",
                     "S095R101001000010000001003"
                     "00A") +
           "\r\n" +
           TableLine("NOAA", "2222AAAA",
                     "S010    000500010000001003"
                     "00A") +
           "\r\n" +
           TableLine("NOAA", "2222AAAA",
                     "S011    000600010000001003"
                     "00A") +
           "\r\n" +
           TableLine("USGS", "3333BBBB",
                     "S0X2    000500010000001003"
                     "00A") +
           "\r\n";
}

// The rows of the check's JSON by key: their verdicts.
std::map<std::string, std::string> Verdicts(const QJsonObject& doc) {
    std::map<std::string, std::string> out;
    for (const QJsonValue& row : doc["rows"].toArray()) {
        out[row["key"].toString().toStdString()] = row["verdict"].toString().toStdString();
    }
    return out;
}

TEST_F(PortCommands, AssignmentImportAndCheckOfAFile) {
    const fs::path table = dir / "platforms.txt";
    std::ofstream(table, std::ios::binary) << PlatformTable();
    const auto run = [](std::vector<std::string> args) {
        return RunProgram(TAVIN_CLI_PROGRAM, args);
    };
    const XmtrConfig sample = SampleConfig({4, 2, 4, 2, 1, 1, 1});
    const std::string held = WriteConfig("held.txt", sample, 153).string();
    const std::string record = (dir / "a.txt").string();

    // The id in any case; the record names the table's line.
    const CliResult imported =
        run({"assignment", "import", "--table", table.string(), "--id", "1234abce", "-o", record});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_THAT(imported.out, HasSubstr("platforms.txt line 1: NOAA 1234ABCE"));
    EXPECT_THAT(Lines(ReadText(record)), Contains("Source=platforms.txt line 1"));
    EXPECT_THAT(Lines(ReadText(record)), Contains("TimedChannel=95"));

    // The unit as assigned passes, from the record or straight from the table.
    for (const std::vector<std::string>& from :
         {std::vector<std::string>{"--assignment", record},
          std::vector<std::string>{"--table", table.string()}}) {
        std::vector<std::string> args = {"assignment", "check", held};
        args.insert(args.end(), from.begin(), from.end());
        const CliResult passed = run(args);
        EXPECT_EQ(passed.exitCode, 0) << passed.out << passed.err;
        EXPECT_THAT(passed.out, HasSubstr("\nOverall: Pass\n"));
        EXPECT_THAT(passed.out, Not(HasSubstr("| Fail")));
    }

    // Off by a channel and a longer window: exit 1, both rows named.
    XmtrConfig moved = sample;
    moved.TimedTx.Channel = 96;
    moved.TimedTx.WindowLength = 20;
    const std::string movedFile = WriteConfig("moved.txt", moved, 153).string();
    const CliResult failed = run({"assignment", "check", movedFile, "--assignment", record});
    EXPECT_EQ(failed.exitCode, 1) << failed.err;
    EXPECT_THAT(failed.out,
                ::testing::ContainsRegex("Self-timed channel +\\| 96 +\\| 95 +\\| Fail"));
    EXPECT_THAT(failed.out, ::testing::ContainsRegex("Window +\\| 20 s +\\| 10 s +\\| Fail"));
    EXPECT_THAT(failed.out, HasSubstr("Overall: Fail (2 checks fail)"));
    const CliResult json =
        run({"assignment", "check", movedFile, "--assignment", record, "--json"});
    EXPECT_EQ(json.exitCode, 1);
    const QJsonObject doc = Json(json.out);
    EXPECT_EQ(doc["overall"].toString(), "Fail");
    EXPECT_EQ(doc["source"].toString(), "platforms.txt line 1");
    const auto verdicts = Verdicts(doc);
    EXPECT_EQ(verdicts.at("timed-channel"), "Fail");
    EXPECT_EQ(verdicts.at("window"), "Fail");
    EXPECT_EQ(verdicts.at("interval"), "Pass");
    EXPECT_EQ(verdicts.count("clock"), 0u); // a file has no clock
    EXPECT_TRUE(doc["clockOffset"].isNull());
    EXPECT_EQ(doc["fit"]["windowSeconds"].toInt(), 10);
    EXPECT_TRUE(doc["fit"]["fits"].toBool());

    // What is not found or not clear is bad input, and nothing is written.
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* says; // on standard error
    };
    const std::string t = table.string();
    const std::string out = (dir / "not-written.txt").string();
    const Case cases[] = {
        {{"assignment", "check", held, "--table", t, "--id", "9999AAAA"},
         3,
         "platform id 9999AAAA is not in the table (4 lines)"},
        {{"assignment", "import", "--table", t, "--id", "9999AAAA", "-o", out},
         3,
         "platform id 9999AAAA is not in the table"},
        {{"assignment", "import", "--table", t, "--id", "2222AAAA", "-o", out},
         3,
         "platform id 2222AAAA is on lines 2 and 3; choose one with --line N"},
        {{"assignment", "import", "--table", t, "--id", "3333BBBB", "-o", out},
         3,
         "line 4, column 17: the channel \"0X2\" is not a number"},
        {{"assignment", "import", "--table", t, "--id", "12G4ABCE", "-o", out},
         3,
         "is not 1 to 8 hexadecimal digits"},
        {{"assignment", "import", "--table", (dir / "none.txt").string(), "--id", "1234ABCE", "-o",
          out},
         2,
         "cannot read"},
        {{"assignment", "check", held, "--assignment", (dir / "none.txt").string()},
         2,
         "cannot read"},
        // Nothing kept with the station history yet.
        {{"assignment", "check", held}, 3, "no assignment is known for station 1234ABCE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const CliResult r = run(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.out;
        EXPECT_THAT(r.err, HasSubstr(c.says));
        EXPECT_FALSE(fs::exists(out));
    }
    // The lines that hold a twice-listed id are shown to choose from.
    const CliResult twice =
        run({"assignment", "import", "--table", t, "--id", "2222AAAA", "-o", out});
    EXPECT_THAT(twice.out,
                HasSubstr("line 2: NOAA 2222AAAA self-timed (S), self-timed channel 10"));
    EXPECT_THAT(twice.out,
                HasSubstr("line 3: NOAA 2222AAAA self-timed (S), self-timed channel 11"));
    EXPECT_EQ(
        run({"assignment", "import", "--table", t, "--id", "2222AAAA", "-o", out, "--line", "3"})
            .exitCode,
        0);
    EXPECT_THAT(Lines(ReadText(out)), Contains("TimedChannel=11"));

    // Kept with the station history, the check finds it by the file's id.
    ASSERT_EQ(run({"assignment", "import", "--table", t, "--id", "1234ABCE", "--keep"}).exitCode,
              0);
    EXPECT_TRUE(fs::exists(dir / "data" / "tavin-utility" / "1234ABCE" / "assignment.txt"));
    const CliResult kept = run({"assignment", "check", held});
    EXPECT_EQ(kept.exitCode, 0) << kept.err;
    EXPECT_THAT(kept.out, HasSubstr("against the assignment of platforms.txt line 1"));
}

// Against the simulator: the unit's settings and its clock, read at the
// moment the time's answer arrives.
TEST_F(PortCommands, AssignmentCheckOfTheUnitAndItsClock) {
    const fs::path table = dir / "platforms.txt";
    std::ofstream(table, std::ios::binary) << PlatformTable();
    const XmtrConfig sample = SampleConfig({4, 2, 4, 2, 1, 1, 1});
    SimProcess& kept = StartSim({"--config", WriteConfig("held.txt", sample, 153).string()});
    ASSERT_EQ(RunProgram(TAVIN_CLI_PROGRAM, {"assignment", "import", "--table", table.string(),
                                             "--id", "1234ABCE", "--keep"})
                  .exitCode,
              0);
    // The simulator's clock starts at this computer's UTC.
    const CliResult passed = Cli(kept, {"assignment", "check", "--json"});
    ASSERT_EQ(passed.exitCode, 0) << passed.out << passed.err;
    const QJsonObject doc = Json(passed.out);
    EXPECT_NE(doc["overall"].toString(), "Fail");
    const auto verdicts = Verdicts(doc);
    ASSERT_EQ(verdicts.count("clock"), 1u);
    EXPECT_NE(verdicts.at("clock"), "Fail");
    EXPECT_LE(std::abs(doc["clockOffset"].toInt(99)), 2);
    EXPECT_EQ(verdicts.count("next-window-3"), 1u);
    EXPECT_EQ(doc["unit"].toString().toStdString(), "port " + kept.Link());
    EXPECT_THAT(Received(0), Contains("DAT?"));
    EXPECT_THAT(Received(0), Contains("TIM?"));

    // Off by a channel, a window and a clock: every one named, exit 1.
    XmtrConfig moved = sample;
    moved.TimedTx.Channel = 96;
    moved.TimedTx.WindowLength = 20;
    SimProcess& off = StartSim({"--config", WriteConfig("moved.txt", moved, 153).string()});
    ASSERT_EQ(Cli(off, {"clock", "--set", "10:20:30 05/06/2025"}).exitCode, 0);
    const CliResult failed = Cli(off, {"assignment", "check", "--table", table.string()});
    EXPECT_EQ(failed.exitCode, 1) << failed.err;
    EXPECT_THAT(failed.out,
                ::testing::ContainsRegex("Self-timed channel +\\| 96 +\\| 95 +\\| Fail"));
    EXPECT_THAT(failed.out, ::testing::ContainsRegex("Window +\\| 20 s +\\| 10 s +\\| Fail"));
    EXPECT_THAT(failed.out, ::testing::ContainsRegex("Clock +\\| 05/06/2025 10:2.:.. UTC +\\| "
                                                     "computer: .* UTC +\\| Fail"));

    // A clock never set, or one the unit will not give, fails its row.
    const std::string held = (dir / "held.txt").string();
    for (const std::vector<std::string>& sim :
         {std::vector<std::string>{"--clock-unset", "--config", held},
          std::vector<std::string>{"--err", "TIM?", "--config", held}}) {
        SCOPED_TRACE(::testing::PrintToString(sim));
        const CliResult r = Cli(StartSim(sim), {"assignment", "check", "--json"});
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_EQ(Verdicts(Json(r.out)).at("clock"), "Fail");
    }
}

} // namespace
} // namespace tavin::test
