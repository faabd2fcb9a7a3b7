// The station history: versions kept per station under stamped names, listed
// in order, loaded and compared; a write that fails is reported and leaves
// nothing half-written; the folder and the preferences that place it.
#include "files/StationHistory.h"
#include "files/ConfigFile.h"
#include "files/ConfigSamples.h"
#include "files/Preferences.h"
#include "files/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>

using namespace tavin;
using tavin::testing::FileHost;
using tavin::testing::TempFolder;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

// 14 March 2025, 09:30:00 UTC.
constexpr std::time_t kMorning = 1741944600;

// Lists the plain names of the folder's entries, sorted so the expectations do not depend on
// directory order. Because the error_code overload of directory_iterator does not throw, a missing
// folder gives an empty list.
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        out.push_back(e.path().filename().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Each test gets a fresh temporary folder with the history kept under history/. TZ is set to UTC
// so the stamps do not depend on the machine's time zone, and the clock returns now, so time moves
// only when a test changes it.
class StationHistoryTest : public ::testing::Test {
protected:
    StationHistoryTest() {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        // The lambda captures this and reads now on every call, so later changes to now reach the
        // history.
        history.SetClock([this] { return now; });
    }

    TempFolder dir;
    // dir is declared before history, so the temporary folder exists before history is built from
    // a path inside it.
    StationHistory history{dir.File("history")};
    std::time_t now = kMorning;
};

// A version's name is its stamp, YYYYMMDD-HHMMSS from the clock, followed by its kind, so kMorning
// gives 20250314-093000. A retrieve and a send in the same second get different names, and a
// second version of the same kind in the same second gets -2. The id A1/B2 is stored under A1_B2.
// Besides its versions, each station folder holds station.txt.
TEST_F(StationHistoryTest, VersionsPerStationInOrder) {
    const std::string retrieved = "NID=1234ABCE\r\nTCH=95,300\r\nCFS\r\n";
    const std::string sent = "NID=1234ABCE\r\nTCH=96,300\r\nCFS\r\n";
    ASSERT_TRUE(history.Record("1234ABCE", "SN-0042", HistoryKind::Retrieved, retrieved).Ok);
    const HistoryResult second =
        history.Record("1234ABCE", "SN-0042", HistoryKind::Sent, sent); // the same second
    ASSERT_TRUE(second.Ok) << second.Error;
    EXPECT_EQ(second.Path, dir.File("history/1234ABCE/20250314-093000-sent.txt"));
    // One hour later, 093000 becomes 103000.
    now += 3600;
    ASSERT_TRUE(history.Record("1234ABCE", "SN-0042", HistoryKind::Retrieved, sent).Ok);
    now += 1;
    ASSERT_TRUE(history.Record("A1/B2", "", HistoryKind::Retrieved, "ARG=1\r\n").Ok);
    // A second retrieve within the same second keeps both.
    ASSERT_TRUE(history.Record("A1/B2", "", HistoryKind::Retrieved, "ARG=1\r\n").Ok);

    // Stations lists folder names, not the raw ids.
    EXPECT_THAT(history.Stations(), ElementsAre("1234ABCE", "A1_B2"));
    EXPECT_THAT(FilesIn(dir.File("history/1234ABCE")),
                ElementsAre("20250314-093000-retrieved.txt", "20250314-093000-sent.txt",
                            "20250314-103000-retrieved.txt", "station.txt"));
    EXPECT_THAT(FilesIn(dir.File("history/A1_B2")),
                ElementsAre("20250314-103001-retrieved-2.txt", "20250314-103001-retrieved.txt"));

    // Versions lists only the stamped files, not station.txt, in the order of their file names.
    const std::vector<HistoryVersion> versions = history.Versions("1234ABCE");
    ASSERT_EQ(versions.size(), 3u);
    EXPECT_EQ(versions[0].kind, HistoryKind::Retrieved);
    EXPECT_EQ(versions[1].kind, HistoryKind::Sent);
    EXPECT_EQ(versions[2].stamp, "20250314-103000");
    const std::vector<HistoryVersion> argos = history.Versions("A1/B2");
    ASSERT_EQ(argos.size(), 2u);
    // The -2 copy sorts before the plain name because - comes before . in byte order.
    EXPECT_EQ(argos[1].file, "20250314-103001-retrieved-2.txt");

    std::string text;
    ASSERT_TRUE(StationHistory::Load(versions[1], text, nullptr));
    EXPECT_EQ(text, sent);
    EXPECT_THAT(history.SerialNumbers("1234ABCE"), ElementsAre("SN-0042"));
    // The last retrieve of this session, by station.
    ASSERT_NE(history.LastRetrieved("1234ABCE"), nullptr);
    // LastRetrieved returns the text of the latest retrieve in this session, here the one an hour
    // later, which held the sent text. A station never retrieved gives nullptr.
    EXPECT_EQ(*history.LastRetrieved("1234ABCE"), sent);
    EXPECT_EQ(history.LastRetrieved("FFFF0000"), nullptr);

    FileHost host(153, false);
    std::vector<ConfigDifference> differences;
    // Diff loads both versions and compares them as configurations. The only difference is the TCH
    // channel, which goes from 95 to 96.
    ASSERT_TRUE(StationHistory::Diff(versions[0], versions[1], host.Ctx, differences, nullptr));
    EXPECT_EQ(DiffText(differences), "TimedTx.Channel: 95 -> 96\n");
}

TEST_F(StationHistoryTest, AnotherUnitUnderTheSameIdIsRecorded) {
    // The same id seen with a second serial number lists both numbers.
    history.Record("1234ABCE", "SN-1", HistoryKind::Retrieved, "TCH=95,300\r\n");
    now += 10;
    history.Record("1234ABCE", "SN-1", HistoryKind::Sent, "TCH=95,300\r\n");
    history.Record("1234ABCE", "SN-2", HistoryKind::Retrieved, "TCH=95,300\r\n");
    EXPECT_THAT(history.SerialNumbers("1234ABCE"), ElementsAre("SN-1", "SN-2"));
}

// The writer is replaced so every write fails with the system's disk-full message. The error must
// name both that message and the file being written. No version is listed afterwards, yet the
// session still keeps the retrieved text.
TEST_F(StationHistoryTest, AFailedWriteIsReportedAndLeavesNothingBehind) {
    // The disk is full: every write fails as the system says.
    history.SetWriter([](const std::string&, std::string_view, std::string* error) {
        *error = std::strerror(ENOSPC);
        return false;
    });
    const HistoryResult full =
        history.Record("1234ABCE", "SN-1", HistoryKind::Retrieved, "TCH=95,300\r\n");
    EXPECT_FALSE(full.Ok);
    EXPECT_THAT(full.Error, HasSubstr(std::strerror(ENOSPC)));
    EXPECT_THAT(full.Error, HasSubstr("20250314-093000-retrieved.txt"));
    EXPECT_TRUE(history.Versions("1234ABCE").empty());
    // The session still knows what the unit held.
    ASSERT_NE(history.LastRetrieved("1234ABCE"), nullptr);

    // The folder cannot be made: a file stands where it would go.
    TempFolder::Write(dir.File("blocked"), "x");
    // A plain file at the history root means the station folder cannot be made, and the error must
    // name that path.
    StationHistory blocked(dir.File("blocked"));
    const HistoryResult noFolder = blocked.Record("1234ABCE", "", HistoryKind::Sent, "CFS\r\n");
    EXPECT_FALSE(noFolder.Ok);
    EXPECT_THAT(noFolder.Error, HasSubstr(dir.File("blocked")));
}

// Read-only permissions do not stop the superuser, so the test is skipped when run as root. A
// failed write into a folder without write permission must leave the folder empty, without even
// station.txt.
TEST_F(StationHistoryTest, AReadOnlyFolder) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "the superuser writes into read-only folders";
    }
    fs::create_directories(dir.File("history/1234ABCE"));
    fs::permissions(dir.File("history/1234ABCE"), fs::perms::owner_read | fs::perms::owner_exec);
    const HistoryResult r = history.Record("1234ABCE", "", HistoryKind::Sent, "CFS\r\n");
    EXPECT_FALSE(r.Ok);
    EXPECT_FALSE(r.Error.empty());
    EXPECT_TRUE(FilesIn(dir.File("history/1234ABCE")).empty());
}

// An empty id and .. both map to unknown, so an id cannot name the parent folder. A slash and a
// space each become _.
TEST(StationHistoryNames, FolderPerPlatformId) {
    const std::pair<const char*, const char*> cases[] = {
        {"1234ABCE", "1234ABCE"},           {"", "unknown"}, {"..", "unknown"}, {"A1/B2", "A1_B2"},
        {"id with space", "id_with_space"},
    };
    for (const auto& [id, folder] : cases) {
        EXPECT_EQ(StationHistory::StationFolderName(id), folder) << id;
    }
}

// DefaultHistoryFolder uses XDG_DATA_HOME only when it is an absolute path, and otherwise
// HOME/.local/share, in both cases followed by tavin-utility. XDG_DATA_HOME is set back at the end
// only if it was set before.
TEST(StationHistoryPlace, DataFolderAndPreferences) {
    const char* oldData = std::getenv("XDG_DATA_HOME");
    const std::string saved = oldData != nullptr ? oldData : "";
    const char* home = std::getenv("HOME");
    ::setenv("XDG_DATA_HOME", "/data/user", 1);
    EXPECT_EQ(DefaultHistoryFolder(), "/data/user/tavin-utility");
    // A relative data folder is ignored, as is none.
    ::setenv("XDG_DATA_HOME", "relative", 1);
    EXPECT_EQ(DefaultHistoryFolder(), std::string(home) + "/.local/share/tavin-utility");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DefaultHistoryFolder(), std::string(home) + "/.local/share/tavin-utility");

    IniFile doc;
    // An empty document gives the default HistoryPrefs, whose folder resolves to
    // DefaultHistoryFolder.
    EXPECT_EQ(ReadHistoryPrefs(doc), HistoryPrefs{});
    EXPECT_EQ(HistoryFolder(ReadHistoryPrefs(doc)), DefaultHistoryFolder());
    // KeepHistory is written under [HISTORY] as 0 for false, and a folder that is set takes the
    // place of the default one.
    WriteHistoryPrefs(doc, {false, "/srv/history"});
    EXPECT_EQ(doc.Get("HISTORY", "KeepHistory"), "0");
    EXPECT_EQ(ReadHistoryPrefs(doc), (HistoryPrefs{false, "/srv/history"}));
    EXPECT_EQ(HistoryFolder(ReadHistoryPrefs(doc)), "/srv/history");
    if (oldData != nullptr) {
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    }
}

} // namespace
