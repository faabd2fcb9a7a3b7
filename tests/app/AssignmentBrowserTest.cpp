// The assignment window's rules without a display: importing the station's
// line from a platform table among other platforms, choosing between
// duplicates, errors naming the line and the column, records entered by hand
// kept beside the station history, and the rows and verdict of a unit that
// differs from its assignment.
#include "app/AssignmentBrowser.h"
#include "files/StationHistory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>

using namespace tavin;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// The browser's clock is replaced by a lambda returning this constant, so the time stamped on an
// imported record is always the same and the test can compare it exactly.
constexpr std::int64_t kNow = 1797206400; // 2026-12-14 00:00:00 UTC

// The unit's line: channel 95 at 300 bps with random channel 151, first
// transmission 00:10:00, hourly, 30 s windows.
const std::string kUnitLine = "NOAA  3A5C1E22S095R15100100001000000300300A";

// Built to match kUnitLine field for field: channel 95, random channel 151, first transmission at
// 00:10:00 (600 s), every hour (3600 s), 30 s windows. With this unit, every check in a report
// against the imported line passes.
XmtrConfig Unit() {
    XmtrConfig c;
    c.PlatformIdGoes = "3A5C1E22";
    c.TimedEnabled = true;
    c.TimedTx.Channel = 95;
    c.TimedTx.BitRate = 1; // 300
    c.TimedTx.Interval = "00:01:00:00";
    c.TimedTx.FirstTx = "00:10:00";
    c.TimedTx.WindowLength = 30;
    c.RandomEnabled = true;
    c.RandomTx.Channel = 151;
    c.RandomTx.BitRate = 1;
    c.TimedData[0].SourceType = 'T';
    c.TimedData[0].Text = "ABCDEFGHIJKLMNOPQRST";
    return c;
}

// Returns a pointer into r.Rows, so it stays valid only while that report lives. It gives nullptr
// when no row has the key, which lets callers assert that a row is present before reading it.
const AssignmentCheckRow* Row(const AssignmentReport& r, const std::string& key) {
    for (const auto& row : r.Rows) {
        if (row.Key == key) {
            return &row;
        }
    }
    return nullptr;
}

class AssignmentBrowserTest : public ::testing::Test {
protected:
    // Each call builds a new browser on the same root. A browser made later therefore sees only
    // what an earlier one wrote to disk, not its memory. The unit is described as "the
    // configuration being edited", the same wording the window shows.
    AssignmentBrowser Browser(const XmtrConfig& unit = Unit()) {
        AssignmentBrowser b(root, [] { return kNow; });
        b.SetUnit(unit, "the configuration being edited");
        return b;
    }
    // Reads the record straight from the history folder under root, bypassing any browser. Ok is
    // false when nothing has been stored for the station.
    bool Kept(PlatformAssignment& a) const { return LoadStationAssignment(root, "3A5C1E22", a).Ok; }

    // dir is declared before root, so it is built first. root's initialiser calls dir.path(),
    // which needs the temporary folder to exist already.
    QTemporaryDir dir;
    std::string root = dir.path().toStdString() + "/history";
};

TEST_F(AssignmentBrowserTest, ImportsTheStationsLineAmongOthersAndKeepsItBesideTheHistory) {
    AssignmentBrowser b = Browser();
    EXPECT_FALSE(b.Known());
    EXPECT_THAT(b.VerdictText(), StartsWith("No assignment is known"));
    // Other platforms, one of them broken: not the user's concern here.
    const std::string table = "NOAA  11111111S001    00000001000000300300A\r\n"
                              "NOAA  2222222ZS001    00000001000000300300A\r\n" +
                              kUnitLine + "\r\n";
    // The table uses CRLF endings, and its second line has an id that is not hex. The import still
    // succeeds, which shows that lines for other ids are skipped, not parsed into errors.
    ASSERT_EQ(b.Import(table, "platforms.txt"), AssignmentBrowser::ImportOutcome::Saved)
        << b.ErrorText();
    ASSERT_TRUE(b.Known());
    // Line numbers in Source count from 1: the unit's line is the third line of the table.
    EXPECT_EQ(b.Assignment()->Source, "platforms.txt line 3");
    EXPECT_EQ(b.Assignment()->When, "2026-12-14 00:00:00 UTC");

    PlatformAssignment kept;
    ASSERT_TRUE(Kept(kept));
    EXPECT_EQ(kept, *b.Assignment());
    // The kept file sits in the same station folder that StationHistory uses, so the assignment
    // lives beside that station's history.
    EXPECT_EQ(std::filesystem::path(StationAssignmentPath(root, "3A5C1E22")).parent_path(),
              std::filesystem::path(root) / StationHistory::StationFolderName("3A5C1E22"));

    // The unit matches: every check passes; the clock was not read and says so.
    const AssignmentReport report = b.Report();
    EXPECT_EQ(report.Overall, CheckVerdict::Pass);
    const AssignmentCheckRow* clock = Row(report, "clock");
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->Verdict, CheckVerdict::Info);
    EXPECT_EQ(clock->Unit, "not read");
    EXPECT_EQ(b.VerdictText(), "Pass: the unit transmits as assigned.");
    // AssignmentFailingLines reads the kept record from root on its own. An empty result means
    // nothing would be added to a send's confirmation.
    EXPECT_TRUE(AssignmentFailingLines(Unit(), root).empty());

    // Another window on the same station finds it.
    EXPECT_TRUE(Browser().Known());
}

TEST_F(AssignmentBrowserTest, AnIdOnSeveralLinesIsTheUsersChoice) {
    AssignmentBrowser b = Browser();
    const std::string other = "NOAA  3A5C1E22S097    00200001000000450300A";
    ASSERT_EQ(b.Import(kUnitLine + "\n" + other + "\n", "t.txt"),
              AssignmentBrowser::ImportOutcome::Choose);
    ASSERT_EQ(b.Choices().size(), 2u);
    EXPECT_FALSE(b.Known()) << "nothing is kept before the user chooses";
    EXPECT_THAT(AssignmentBrowser::ChoiceLabel(b.Choices()[1]),
                StartsWith("line 2: NOAA 3A5C1E22 self-timed, channel 97 at 300 bps, first "
                           "00:20:00, every 01:00:00, window 45 s"));
    EXPECT_FALSE(b.Choose(2));
    ASSERT_TRUE(b.Choose(1));
    PlatformAssignment kept;
    ASSERT_TRUE(Kept(kept));
    EXPECT_EQ(kept.TimedChannel, 97);
    // The kept Source names the line that was chosen, not the first match.
    EXPECT_EQ(kept.Source, "t.txt line 2");
}

TEST_F(AssignmentBrowserTest, AFaultyOrMissingLineIsAnErrorAndNothingIsKept) {
    struct Case {
        const char* name;
        std::string table;
        std::string says;
    } cases[] = {
        {"non-numeric channel on the unit's line",
         "NOAA  11111111S001    00000001000000300300A\n"
         "NOAA  3A5C1E22S0X5R15100100001000000300300A\n",
         "line 2, column 17"},
        {"the unit's line cut short", "NOAA  3A5C1E22S095R151001000", "line 1"},
        {"the id is not in the table", "NOAA  11111111S001    00000001000000300300A\n", "3A5C1E22"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AssignmentBrowser b = Browser();
        // Each case uses a fresh browser, and the folder starts empty. Kept returning false shows
        // that a failed import writes nothing.
        EXPECT_EQ(b.Import(c.table, "t.txt"), AssignmentBrowser::ImportOutcome::Failed);
        EXPECT_THAT(b.ErrorText(), HasSubstr(c.says));
        EXPECT_FALSE(b.Known());
        PlatformAssignment kept;
        EXPECT_FALSE(Kept(kept));
    }
}

TEST_F(AssignmentBrowserTest, ARecordEnteredByHandIsKeptAndReadBack) {
    AssignmentBrowser b = Browser();
    PlatformAssignment a = b.EditStart();
    EXPECT_EQ(a.PlatformId, "3A5C1E22") << "a new record starts with the station's id";
    a.Agency = "USGS";
    a.TimedChannel = 95;
    a.BitRate = 300;
    // 600 s is the 00:10:00 first transmission, and 3600 s is the one-hour interval that the unit
    // uses.
    a.FirstTxSecond = 600;
    a.IntervalSeconds = 3600;
    a.WindowSeconds = 30;
    a.Type = PlatformType::SelfTimedRandom;
    a.RandomChannel = 151;
    ASSERT_TRUE(b.SaveEdited(a)) << b.ErrorText();

    AssignmentBrowser again = Browser();
    ASSERT_TRUE(again.Known());
    EXPECT_EQ(again.Assignment()->Agency, "USGS");
    EXPECT_EQ(again.Assignment()->Source, "entered by hand");
    EXPECT_EQ(again.Report().Overall, CheckVerdict::Pass);
    // Once a record is kept, EditStart returns it unchanged instead of a blank record carrying
    // only the id.
    EXPECT_EQ(again.EditStart(), *again.Assignment()) << "a correction starts from what is kept";

    // What cannot be kept is refused and the kept record stays.
    struct Bad {
        const char* name;
        void (*change)(PlatformAssignment&);
        const char* says;
    } bad[] = {
        {"id not hex", [](PlatformAssignment& x) { x.PlatformId = "3A5C1E2G"; }, "8 hexadecimal"},
        {"id short", [](PlatformAssignment& x) { x.PlatformId = "3A5C1E2"; }, "8 hexadecimal"},
        {"no timed channel", [](PlatformAssignment& x) { x.TimedChannel = 0; },
         "self-timed channel"},
        {"interval past a day", [](PlatformAssignment& x) { x.IntervalSeconds = 86401; },
         "interval"},
        {"no random channel", [](PlatformAssignment& x) { x.RandomChannel = 0; }, "random channel"},
        {"bit rate", [](PlatformAssignment& x) { x.BitRate = 400; }, "bit rate"},
    };
    // Every bad case starts from the kept record and changes one field, so the refusal and its
    // message come from that field alone. 86401 is one second past a day of 86400 s.
    for (const Bad& c : bad) {
        SCOPED_TRACE(c.name);
        PlatformAssignment x = *again.Assignment();
        c.change(x);
        EXPECT_FALSE(again.SaveEdited(x));
        EXPECT_THAT(again.ErrorText(), HasSubstr(c.says));
    }
    // After six refusals the record on disk still has the Agency from the successful save.
    PlatformAssignment kept;
    ASSERT_TRUE(Kept(kept));
    EXPECT_EQ(kept.Agency, "USGS");
}

TEST_F(AssignmentBrowserTest, AUnitOffInChannelAndWindowFailsBothRows) {
    // A short-lived browser imports and saves. The browser below reads that record back from disk
    // and checks it against a unit changed from 95 to 96 and from 30 s to 40 s.
    ASSERT_EQ(Browser().Import(kUnitLine, "t.txt"), AssignmentBrowser::ImportOutcome::Saved);
    XmtrConfig unit = Unit();
    unit.TimedTx.Channel = 96;
    unit.TimedTx.WindowLength = 40;
    AssignmentBrowser b = Browser(unit);
    const AssignmentReport report = b.Report();
    EXPECT_EQ(report.Overall, CheckVerdict::Fail);
    ASSERT_NE(Row(report, "timed-channel"), nullptr);
    EXPECT_EQ(Row(report, "timed-channel")->Verdict, CheckVerdict::Fail);
    EXPECT_EQ(Row(report, "window")->Verdict, CheckVerdict::Fail);
    // The interval is unchanged, so its row still passes. A failure marks only the rows that
    // differ.
    EXPECT_EQ(Row(report, "interval")->Verdict, CheckVerdict::Pass);
    EXPECT_EQ(b.VerdictText(),
              "Fail: 2 checks differ from the assignment - the unit must not transmit like this.");

    // What a confirmation adds: the same two, a line each, without the clock.
    const std::vector<std::string> lines = AssignmentFailingLines(unit, root);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[0], StartsWith("Self-timed channel: the unit 96, the assignment 95"));
    EXPECT_THAT(lines[1], StartsWith("Window: the unit 40 s, the assignment 30 s"));

    // A clock read from the unit replaces the "not read" row; another
    // station's unit forgets it.
    UnitClockReading clock;
    // The unit's time is a few seconds away from the computer's kNow. The report then gives a
    // Warning on the clock row rather than Pass or Fail.
    clock.Time = "00:00:05";
    clock.Date = "12/14/2026";
    clock.ComputerUtc = kNow;
    clock.Sync = ComputerClockSync::Synchronised;
    b.SetClock(clock);
    EXPECT_EQ(Row(b.Report(), "clock")->Verdict, CheckVerdict::Warning);
    XmtrConfig other = unit;
    other.PlatformIdGoes = "0BADCAFE";
    // Switching to a unit with a different id drops the clock reading. The browser also looks up
    // that id's assignment afresh, and none is kept for it.
    b.SetUnit(other, "the unit");
    EXPECT_FALSE(b.ClockRead());
    EXPECT_FALSE(b.Known());
}

TEST_F(AssignmentBrowserTest, ArgosModeChecksTheEnteredIdAndRepetition) {
    XmtrConfig unit = Unit();
    unit.RandomTx.ArgosEnabled = true;
    unit.PlatformIdArgos = "1A2B3C4";
    unit.RandomTx.ArgosInterval = 90;
    AssignmentBrowser b = Browser(unit);
    // With ARGOS enabled, the station id comes from PlatformIdArgos, not the GOES id.
    EXPECT_EQ(b.StationId(), "1A2B3C4");
    EXPECT_FALSE(b.Known());
    EXPECT_THAT(b.VerdictText(), StartsWith("No ARGOS id and repetition interval are known"));
    // A repetition interval of 0 is refused. The saved 60 then differs from the unit's 90, which
    // gives exactly one failing row and one confirmation line.
    EXPECT_FALSE(b.SaveArgos({"1A2B3C4", 0}));
    ASSERT_TRUE(b.SaveArgos({"1A2B3C4", 60})) << b.ErrorText();

    AssignmentBrowser again = Browser(unit);
    ASSERT_TRUE(again.Known());
    EXPECT_EQ(again.Argos()->RepetitionInterval, 60);
    const AssignmentReport report = again.Report();
    EXPECT_EQ(report.Overall, CheckVerdict::Fail);
    EXPECT_EQ(Row(report, "repetition")->Verdict, CheckVerdict::Fail);
    EXPECT_EQ(AssignmentFailingLines(unit, root).size(), 1u);
}

} // namespace
