// The operator's platform table: good lines read field by field, bad ones
// refused with the line and the column at fault, and the search for one id
// through a table that holds other platforms, faults and duplicates.
#include "files/PlatformTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace tavin;
using ::testing::HasSubstr;

namespace {

// A line of the table's width: the 43 columns given, then the rest of the
// 239 as the operator fills them (here, spaces and a trailing word).
std::string Padded(std::string first43) {
    // 232 columns plus the 7 letters of REMARKS make the 239 of a full line. The good cases show
    // the parser reads the first 43 and lets the rest be.
    first43.resize(232, ' ');
    return first43 + "REMARKS";
}

// Agency (6), id (8), type, channel (3), "R", random channel (3), first
// transmission (6), interval (6), window (4), bit rate (4), data format.
const std::string kGood = "NOAA  1234ABCES095R15100100001000000300300A";

struct GoodCase {
    const char* name;
    std::string line;
    PlatformAssignment expected;
};

PlatformAssignment Expect(std::string agency, std::string id, PlatformType type, char letter,
                          int timed, int random, int first, int interval, int window, int rate,
                          char format) {
    PlatformAssignment a;
    a.Agency = std::move(agency);
    a.PlatformId = std::move(id);
    a.Type = type;
    a.TableType = letter;
    a.TimedChannel = timed;
    a.RandomChannel = random;
    a.FirstTxSecond = first;
    a.IntervalSeconds = interval;
    a.WindowSeconds = window;
    a.BitRate = rate;
    a.DataFormat = format;
    a.Source = "line 7";
    return a;
}

TEST(PlatformTableLine, GoodLinesReadEveryField) {
    // Worked from the first case: first transmission 001000 is HHMMSS, so 600 seconds; interval
    // 010000 is 3600; window 0030 is MMSS, so 30 seconds; bit rate 0300 is 300. A blank random
    // slot reads as 0 and a blank data format as '\0'. Type D reads as self-timed, like S.
    const GoodCase cases[] = {
        {"self-timed with random, full width, CR LF", Padded(kGood) + "\r\n",
         Expect("NOAA", "1234ABCE", PlatformType::SelfTimedRandom, 'S', 95, 151, 600, 3600, 30, 300,
                'A')},
        {"D is self-timed; 1200 bps; no random channel",
         "USGS  00AB12CDD057    23595906000001001200B",
         Expect("USGS", "00AB12CD", PlatformType::SelfTimed, 'D', 57, 0, 86399, 21600, 60, 1200,
                'B')},
        {"random only with a blank slot", "USGS  00ab12cdR151                    0300 ",
         Expect("USGS", "00ab12cd", PlatformType::RandomOnly, 'R', 0, 151, 0, 0, 0, 300, '\0')},
        {"a daily interval, a window of 59:59, 100 bps",
         "X     FFFFFFFFS266    00000024000059590100A",
         Expect("X", "FFFFFFFF", PlatformType::SelfTimed, 'S', 266, 0, 0, 86400, 3599, 100, 'A')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlatformAssignment got;
        TableError error;
        ASSERT_TRUE(ParsePlatformLine(c.line, 7, got, error)) << error.Message;
        EXPECT_EQ(got, c.expected);
    }
}

struct BadCase {
    const char* name;
    std::string line;
    int column;
    const char* says;
};

// Overwrites kGood from a 0-based index, so a fault placed at index i shows up in the error as
// column i + 1.
std::string With(std::size_t at, std::string_view text) {
    std::string line = kGood;
    line.replace(at, text.size(), text);
    return line;
}

TEST(PlatformTableLine, BadLinesNameTheLineAndColumn) {
    // A field that is not a number points at its first bad character, while one out of range
    // points at the field's first column: "09A" at index 15 gives column 18 for the A, and "000"
    // gives 16. A short line points just past its last character. Intervals hold HHMMSS and
    // windows MMSS, so 61 minutes, 60 seconds, a zero interval or window, and 24:00:00 are all
    // refused.
    const BadCase cases[] = {
        {"short line", kGood.substr(0, 30), 31, "has 30 characters"},
        {"empty line", "", 1, "has 0 characters"},
        {"one column short", kGood.substr(0, 42), 43, "at least 43"},
        {"control byte in the agency", With(2, "\t"), 3, "agency \"NO?A  \" holds a control"},
        {"non-hex id", With(6, "1234ABGE"), 13, "\"1234ABGE\" is not 8 hexadecimal digits"},
        {"space in id", With(6, "1234 BCE"), 11, "not 8 hexadecimal"},
        {"bad type", With(14, "X"), 15, "type \"X\""},
        {"lower-case type", With(14, "s"), 15, "type \"s\""},
        {"non-numeric channel", With(15, "09A"), 18, "channel \"09A\" is not a number"},
        {"channel 0", With(15, "000"), 16, "channel \"000\" is out of range"},
        {"channel above 266", With(15, "267"), 16, "out of range"},
        {"bad random mark", With(18, "X"), 19, "\"X\" is neither"},
        {"non-numeric random channel", With(19, "1 1"), 21, "random channel \"1 1\""},
        {"non-numeric first transmission", With(22, "0010X0"), 27,
         "first transmission \"0010X0\" is not a number"},
        {"first transmission past the day", With(22, "240000"), 23, "out of range"},
        {"interval minutes 61", With(28, "016100"), 29, "interval \"016100\" is out of range"},
        {"interval zero", With(28, "000000"), 29, "interval \"000000\" is out of range"},
        {"window zero", With(34, "0000"), 35, "window \"0000\" is out of range"},
        {"window seconds 60", With(34, "0060"), 35, "out of range"},
        {"bit rate 400", With(38, "0400"), 39, "bit rate \"0400\""},
        {"bit rate with a space", With(38, " 300"), 39, "bit rate \" 300\""},
        {"format not a letter", With(42, "#"), 43, "data format \"#\""},
        {"control byte shown, not printed", With(14, "\x01"), 15, "type \"?\""},
        {"random only with a half-filled slot", "USGS  00AB12CDR151    000000          0300 ", 29,
         "interval"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlatformAssignment got;
        got.Agency = "untouched";
        TableError error;
        EXPECT_FALSE(ParsePlatformLine(c.line, 12, got, error));
        // The error carries the line number passed in, and its message opens with that line and
        // the 1-based column.
        EXPECT_EQ(error.Line, 12u);
        EXPECT_EQ(error.Column, c.column);
        EXPECT_THAT(error.Message, HasSubstr("line 12, column " + std::to_string(c.column) + ": "));
        EXPECT_THAT(error.Message, HasSubstr(c.says));
        EXPECT_EQ(got.Agency, "untouched"); // nothing half-read reaches the caller
    }
}

TEST(PlatformTableLine, SourceNamesTheFileAndLine) {
    PlatformAssignment got;
    TableError error;
    // Given a file name, Source reads as the file followed by "line" and the number.
    ASSERT_TRUE(ParsePlatformLine(kGood, 3, got, error, "platforms.txt"));
    EXPECT_EQ(got.Source, "platforms.txt line 3");
    EXPECT_TRUE(got.When.empty());
}

// A table of other platforms, faults elsewhere, and the id twice.
std::string Table() {
    return "\xEF\xBB\xBF" + Padded("NOAA  AAAA0001S001    00000006000000300300A") + "\r\n" + // 1
           "short\r\n" +                                                                     // 2
           Padded("NOAA  ZZZZ0002S002    00000006000000300300A") + "\r\n" +                  // 3
           Padded(kGood) + "\r\n" +                                                          // 4
           "\r\n" +                                                                          // 5
           Padded("NOAA  AAAA0003S00X    00000006000000300300A") + "\r\n" +                  // 6
           Padded(With(15, "096")) + "\r\n";                                                 // 7
}

TEST(PlatformTableSearch, FindsEveryLineOfTheIdCaseBlind) {
    const TableSearch found = FindPlatformInTable(Table(), "1234abce", "t.txt");
    // The id is searched in lower case while the table holds it in upper case. Lines counts all
    // seven lines, the faulty ones included.
    EXPECT_TRUE(found.Errors.empty()) << found.Errors[0].Message;
    ASSERT_EQ(found.Matches.size(), 2u);
    EXPECT_EQ(found.Matches[0].Line, 4u);
    EXPECT_EQ(found.Matches[0].Assignment.TimedChannel, 95);
    EXPECT_EQ(found.Matches[0].Assignment.Source, "t.txt line 4");
    EXPECT_EQ(found.Matches[1].Line, 7u);
    EXPECT_EQ(found.Matches[1].Assignment.TimedChannel, 96);
    EXPECT_EQ(found.Lines, 7u);
}

TEST(PlatformTableSearch, FaultsOfTheIdsOwnLinesAreReported) {
    const std::string text = Table() + Padded(With(38, "9600")) + "\n";
    const TableSearch found = FindPlatformInTable(text, "1234ABCE");
    EXPECT_EQ(found.Matches.size(), 2u);
    ASSERT_EQ(found.Errors.size(), 1u);
    EXPECT_EQ(found.Errors[0].Line, 8u);
    EXPECT_EQ(found.Errors[0].Column, 39);

    // A short line that still holds the id is the id's line, and short.
    const TableSearch shortOne = FindPlatformInTable("NOAA  1234ABCES095\n", "1234ABCE");
    ASSERT_EQ(shortOne.Errors.size(), 1u);
    // Its 18 characters put the first missing column at 19.
    EXPECT_EQ(shortOne.Errors[0].Column, 19);
}

TEST(PlatformTableSearch, NothingFoundIsAnErrorNeverAPass) {
    struct Case {
        const char* name;
        std::string text;
        std::string id;
        const char* says;
        std::size_t line;
    };
    // Each case gives no match and exactly one error. Line is 0 when the error belongs to the
    // search as a whole rather than to one line. The id is not padded with leading zeros, so
    // 234ABCE finds nothing. An id must be 1 to 8 hexadecimal digits.
    const Case cases[] = {
        {"not in the table", Table(), "0BADF00D",
         "platform id 0BADF00D is not in the table (7 lines)", 0},
        {"no leading zeros are made up", Table(), "234ABCE", "not in the table", 0},
        {"empty table", "", "1234ABCE", "(0 lines)", 0},
        {"a pasted line of another platform", kGood, "1234ABCF",
         "the line holds platform id 1234ABCE, not 1234ABCF", 0},
        {"a pasted bad line says what is wrong", "\n" + With(6, "1234ABGE") + "\n", "1234ABCF",
         "line 2, column 13", 2},
        {"no id to look for", Table(), "", "no platform id to look for", 0},
        {"an id that is not hexadecimal", Table(), "12G4", "\"12G4\", is not 1 to 8", 0},
        {"an id too long", Table(), "1234ABCE0", "not 1 to 8", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TableSearch found = FindPlatformInTable(c.text, c.id);
        EXPECT_TRUE(found.Matches.empty());
        ASSERT_EQ(found.Errors.size(), 1u);
        EXPECT_THAT(found.Errors[0].Message, HasSubstr(c.says));
        EXPECT_EQ(found.Errors[0].Line, c.line);
    }
}

TEST(PlatformTableSearch, LinesWithoutAnEndOrWithBareLineFeeds) {
    const std::string text = "x\n" + kGood; // the last line has no end
    const TableSearch found = FindPlatformInTable(text, "1234ABCE");
    ASSERT_EQ(found.Matches.size(), 1u);
    EXPECT_EQ(found.Matches[0].Line, 2u);
    EXPECT_EQ(found.Matches[0].Assignment.DataFormat, 'A');
}

} // namespace
