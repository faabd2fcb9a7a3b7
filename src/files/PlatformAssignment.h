#pragma once
// What the satellite operator assigned to one platform: its channels, bit
// rate, time slot and window. The unit is checked against it before anything
// goes to it (editor/AssignmentCheck.h), so the record is kept with the
// station's history, beside its versions, to be there at the next visit:
//
//   <root>/<platform id>/assignment.txt
//
// The file is a short "Key=Value" text, one key a line, CR LF ended, written
// atomically; "#" starts a comment line. The keys, in the order written:
//
//   Agency=NOAA              the agency, as the table gives it
//   PlatformId=1234ABCE      the NESDIS id, as the table gives it
//   Type=self-timed          "self-timed", "self-timed+random" or "random"
//   TableType=S              the table's type letter ("S", "D", "R"), or empty
//   TimedChannel=95          0 for none (random-only platforms)
//   BitRate=300              100, 300 or 1200 (bits per second)
//   ChannelNumbering=        "", "unit" or "300": how a 1200 bps channel
//                            is numbered (AssignmentCheck.h); "" = not known
//   FirstTx=00:10:00         hh:mm:ss UTC, the first transmission of the day
//   Interval=01:00:00        hh:mm:ss, up to 24:00:00
//   Window=30                seconds
//   RandomChannel=0          0 for none
//   DataFormat=A             the data format letter, or empty
//   Source=table.txt line 12 where it came from
//   When=2026-12-14 01:30:00 UTC
//
// Keys the reader does not know are kept, in their order, and written back
// after the known ones, so that a record written by a later version of the
// program loses nothing when this one saves it. Values never hold a line
// end: one given to the writer is replaced by a space.
//
// Nothing here throws; every failure comes back as a reason.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavin {

enum class PlatformType { SelfTimed, SelfTimedRandom, RandomOnly };

// How the channel of a 1200 bps assignment is numbered. The unit numbers its
// 1200 bps channels 1 to 133; a table may give them in the 300 bps numbering.
enum class ChannelNumbering {
    NotKnown, // the table does not say: the check decides and says what it assumed
    Unit,     // 1 to 133, as the unit
    Rate300,  // the 300 bps numbering
};

struct PlatformAssignment {
    std::string Agency;
    std::string PlatformId;
    PlatformType Type = PlatformType::SelfTimed;
    char TableType = '\0'; // 'S', 'D', 'R' as imported; '\0' when entered by hand
    int TimedChannel = 0;  // 0: none
    int BitRate = 300;     // bits per second, for both channels (the table gives one)
    ChannelNumbering Numbering = ChannelNumbering::NotKnown;
    int FirstTxSecond = 0;   // second of the day, UTC
    int IntervalSeconds = 0; // 0: none (random only)
    int WindowSeconds = 0;
    int RandomChannel = 0;  // 0: none
    char DataFormat = '\0'; // '\0': none
    std::string Source;     // "platforms.txt line 12", "entered by hand"
    std::string When;       // "2026-12-14 01:30:00 UTC"
    // Lines of the file with keys this version does not know, kept as read.
    std::vector<std::pair<std::string, std::string>> OtherKeys;

    bool HasTimed() const { return Type != PlatformType::RandomOnly; }
    bool HasRandom() const { return Type != PlatformType::SelfTimed; }

    bool operator==(const PlatformAssignment&) const = default;
};

// "self-timed", "self-timed+random", "random": the words of the file's Type key.
std::string_view PlatformTypeWord(PlatformType type);
// "hh:mm:ss" of a number of seconds (hours may reach 24 and beyond).
std::string SecondsAsClock(int seconds);
// The record's When for a moment in seconds since 1970 UTC:
// "2026-12-14 01:30:00 UTC".
std::string AssignmentWhenText(std::int64_t utc);

// The file's text, and back. Parsing is false with a reason naming the line
// for a line that is not "Key=Value", a value that cannot be read, or a
// record without PlatformId or Type.
std::string AssignmentToText(const PlatformAssignment& a);
bool AssignmentFromText(std::string_view text, PlatformAssignment& a, std::string* error);

struct AssignmentFileResult {
    bool Ok = false;
    bool Missing = false; // the file does not exist: no assignment is known
    std::string Path;
    std::string Error; // why not, naming the file
};

// A record in a file of the user's choosing.
AssignmentFileResult SaveAssignmentFile(const std::string& path, const PlatformAssignment& a);
AssignmentFileResult LoadAssignmentFile(const std::string& path, PlatformAssignment& a);

// The record kept with a station's history, in the folder the history uses
// for platformId (StationHistory::StationFolderName), which is created when
// needed. The id is the one the history is kept under, the unit's, which the
// assignment's own id is checked against rather than trusted.
std::string StationAssignmentPath(const std::string& historyRoot, const std::string& platformId);
AssignmentFileResult SaveStationAssignment(const std::string& historyRoot,
                                           const std::string& platformId,
                                           const PlatformAssignment& a);
AssignmentFileResult LoadStationAssignment(const std::string& historyRoot,
                                           const std::string& platformId, PlatformAssignment& a);

} // namespace tavin
