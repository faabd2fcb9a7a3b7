// The platform's assignment kept with the station's history: written and
// read back unchanged (keys of a later version included), a missing record
// told apart from a corrupt one, and a write that cannot be made reported.
#include "files/PlatformAssignment.h"
#include "files/StationHistory.h"
#include "files/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

using namespace tavin;
using tavin::testing::TempFolder;
using ::testing::HasSubstr;

namespace {

// Values sit at the edges of their ranges, so a round trip shows none is clipped or refused: a
// first transmission at 86399, the last second of a day, an interval of a whole day (86400) and a
// window of 3599. The id is lower case while the station key below is upper case. Source holds " =
// ", so the reader must split each line at its first '=' only.
PlatformAssignment Sample() {
    PlatformAssignment a;
    a.Agency = "NOAA";
    a.PlatformId = "1234abce";
    a.Type = PlatformType::SelfTimedRandom;
    a.TableType = 'D';
    a.TimedChannel = 57;
    a.BitRate = 1200;
    a.Numbering = ChannelNumbering::Rate300;
    a.FirstTxSecond = 86399;
    a.IntervalSeconds = 86400;
    a.WindowSeconds = 3599;
    a.RandomChannel = 151;
    a.DataFormat = 'B';
    a.Source = "platforms = 2026.txt line 12";
    a.When = "2026-12-14 01:30:00 UTC";
    return a;
}

TEST(PlatformAssignmentFile, StationRecordRoundTripsExactly) {
    TempFolder dir;
    const std::string root = dir.File("history");
    PlatformAssignment a = Sample();
    // The station key, not the record's own id, names the folder, and the record is the
    // assignment.txt inside it.
    const AssignmentFileResult saved = SaveStationAssignment(root, "1234ABCE", a);
    ASSERT_TRUE(saved.Ok) << saved.Error;
    EXPECT_EQ(saved.Path, root + "/1234ABCE/assignment.txt");

    PlatformAssignment back;
    const AssignmentFileResult loaded = LoadStationAssignment(root, "1234ABCE", back);
    ASSERT_TRUE(loaded.Ok) << loaded.Error;
    EXPECT_EQ(back, a);
    // The history's own listing is not disturbed by the record beside it.
    EXPECT_TRUE(StationHistory(root).Versions("1234ABCE").empty());

    // Each type and numbering word reads back as itself.
    for (auto type :
         {PlatformType::SelfTimed, PlatformType::SelfTimedRandom, PlatformType::RandomOnly}) {
        // Nine pairs of type and numbering. TableType and DataFormat are cleared to '\0' on each
        // pass, so an unset letter must round trip as well as a set one.
        for (auto numbering :
             {ChannelNumbering::NotKnown, ChannelNumbering::Unit, ChannelNumbering::Rate300}) {
            a.Type = type;
            a.Numbering = numbering;
            a.TableType = '\0';
            a.DataFormat = '\0';
            ASSERT_TRUE(AssignmentFromText(AssignmentToText(a), back, nullptr));
            EXPECT_EQ(back, a);
        }
    }
}

TEST(PlatformAssignmentFile, KeysOfALaterVersionAreKept) {
    // The comment line is no key, so only Antenna and Empty are unknown keys and both land in
    // OtherKeys. An empty value still counts as a key.
    const std::string text = "# written elsewhere\n"
                             "PlatformId=1234ABCE\n"
                             "Type=random\n"
                             "Antenna=yagi, 12 dB\n"
                             "RandomChannel=151\n"
                             "Empty=\n";
    PlatformAssignment a;
    ASSERT_TRUE(AssignmentFromText(text, a, nullptr));
    EXPECT_EQ(a.RandomChannel, 151);
    ASSERT_EQ(a.OtherKeys.size(), 2u);
    const std::string written = AssignmentToText(a);
    // Unknown keys are written back in the order read, each on its own CR LF line, with the comma,
    // the spaces and the empty value as given.
    EXPECT_THAT(written, HasSubstr("\r\nAntenna=yagi, 12 dB\r\nEmpty=\r\n"));
    PlatformAssignment again;
    ASSERT_TRUE(AssignmentFromText(written, again, nullptr));
    EXPECT_EQ(again, a);
}

TEST(PlatformAssignmentFile, ALineEndInAValueCannotBreakTheRecord) {
    PlatformAssignment a = Sample();
    // Written as read, the line end would make Type=random a line of its own. The expected Source
    // shows CR and LF each turned into a space, so Type keeps the sample's value.
    a.Source = "pasted\r\nType=random";
    PlatformAssignment back;
    ASSERT_TRUE(AssignmentFromText(AssignmentToText(a), back, nullptr));
    EXPECT_EQ(back.Type, PlatformType::SelfTimedRandom);
    EXPECT_EQ(back.Source, "pasted  Type=random");
}

TEST(PlatformAssignmentFile, MissingIsToldApartFromCorrupt) {
    TempFolder dir;
    PlatformAssignment a = Sample();
    // The folder holds no record. Missing is what sets this apart from the faulty files below,
    // which must leave Missing false.
    const AssignmentFileResult missing = LoadStationAssignment(dir.Path(), "1234ABCE", a);
    EXPECT_FALSE(missing.Ok);
    EXPECT_TRUE(missing.Missing);
    EXPECT_EQ(a, Sample()); // the caller's record is left alone

    struct Case {
        const char* name;
        const char* text;
        const char* says;
    };
    // Each fault is reported with the file's path, and a fault on a line names that line, counted
    // from 1.
    const Case cases[] = {
        {"not key=value", "PlatformId=1\nType=random\nrubbish\n", "line 3 is not \"Key=Value\""},
        {"empty key", "=1\n", "line 1 is not"},
        {"bad type", "PlatformId=1\nType=sometimes\n", "line 2 has a value that cannot be read"},
        {"bad bit rate", "PlatformId=1\nType=random\nBitRate=2400\n", "line 3 has a value"},
        {"negative channel", "PlatformId=1\nType=random\nRandomChannel=-1\n", "line 3"},
        {"bad clock", "PlatformId=1\nType=random\nFirstTx=1:60:00\n", "line 3"},
        {"first transmission past the day", "PlatformId=1\nType=random\nFirstTx=24:00:00\n",
         "line 3"},
        {"two letters", "PlatformId=1\nType=random\nDataFormat=AB\n", "line 3"},
        {"key twice", "PlatformId=1\nPlatformId=2\nType=random\n", "line 2 gives a key a second"},
        {"no id", "Type=random\n", "has no PlatformId"},
        {"empty id", "PlatformId=\nType=random\n", "line 1 has a value"},
        {"no type", "PlatformId=1\n", "has no Type"},
        {"binary garbage", "\x01\x02\x03", "line 1 is not"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = StationAssignmentPath(dir.Path(), "1234ABCE");
        // The folder is made only if it is absent, and each case's text overwrites the previous
        // case's file.
        std::filesystem::create_directories(dir.File("1234ABCE"));
        TempFolder::Write(path, c.text);
        PlatformAssignment got = Sample();
        const AssignmentFileResult r = LoadStationAssignment(dir.Path(), "1234ABCE", got);
        EXPECT_FALSE(r.Ok);
        EXPECT_FALSE(r.Missing);
        EXPECT_THAT(r.Error, HasSubstr(path));
        EXPECT_THAT(r.Error, HasSubstr(c.says));
        // Loading is all or nothing: a record preloaded with Sample comes back unchanged whichever
        // line failed.
        EXPECT_EQ(got, Sample());
    }
}

TEST(PlatformAssignmentFile, AWriteThatCannotBeMadeIsReported) {
    TempFolder dir;
    // The station's folder cannot be made: a file holds its name.
    TempFolder::Write(dir.File("1234ABCE"), "in the way");
    // The file in the way must be left as it was, so the save does not remove it to make the
    // folder.
    const AssignmentFileResult r = SaveStationAssignment(dir.Path(), "1234ABCE", Sample());
    EXPECT_FALSE(r.Ok);
    EXPECT_THAT(r.Error, HasSubstr("cannot create the station folder"));
    EXPECT_EQ(TempFolder::Read(dir.File("1234ABCE")), "in the way");

    // A record of one's own choosing, in a folder that does not exist.
    const AssignmentFileResult own = SaveAssignmentFile(dir.File("no-such-folder/a.txt"), Sample());
    EXPECT_FALSE(own.Ok);
    EXPECT_THAT(own.Error, HasSubstr("cannot write the assignment"));
}

TEST(PlatformAssignmentFile, WhenItCameIsWrittenInUtc) {
    // The argument is seconds from the 1970 epoch. 0 is the epoch itself and -1 the second before
    // it, so times before the epoch are written, not refused.
    EXPECT_EQ(AssignmentWhenText(1797211800), "2026-12-14 01:30:00 UTC");
    EXPECT_EQ(AssignmentWhenText(0), "1970-01-01 00:00:00 UTC");
    EXPECT_EQ(AssignmentWhenText(-1), "1969-12-31 23:59:59 UTC");
}

TEST(PlatformAssignmentFile, AStationFolderIsTheHistorysFolder) {
    // Spaces and slashes in the id each become '_', so the id gives one folder name and no nested
    // path. An empty id falls back to the folder unknown.
    EXPECT_EQ(StationAssignmentPath("/h", "12 34/AB"), "/h/12_34_AB/assignment.txt");
    EXPECT_EQ(StationAssignmentPath("/h", ""), "/h/unknown/assignment.txt");
}

} // namespace
