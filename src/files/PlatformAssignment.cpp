/*
 * Reads and writes a platform's assignment record as "Key=Value" lines, and keeps it under a
 * station's history folder. AssignmentToText writes the header, every known key in a fixed order
 * and then the unknown keys as read; AssignmentFromText reads such text back line by line, sending
 * each known key's value through Apply and keeping the others, and fails on the first line it
 * cannot accept. The file functions wrap these with a size-limited read and an atomic write, and
 * the station functions only build the path and create its folder before calling them. Every
 * failure is returned as text, with the file's path prefixed by the file functions.
 */
#include "files/PlatformAssignment.h"

#include "files/AtomicFile.h"
#include "files/StationHistory.h"
#include "support/CivilDate.h"
#include "support/FixedFormats.h"
#include "support/StringRoutines.h"

#include <cstdio>
#include <filesystem>
#include <set>
#include <system_error>

namespace tavin {

namespace {

// What the user reads when a record cannot be read or written.
constexpr char kNotKeyValue[] = "is not \"Key=Value\"";
constexpr char kBadValue[] = "has a value that cannot be read";
constexpr char kTwice[] = "gives a key a second time";
constexpr char kNoPlatformId[] = "the record has no PlatformId";
constexpr char kNoType[] = "the record has no Type";
constexpr char kCannotCreateFolder[] = "cannot create the station folder ";
constexpr char kCannotRead[] = "cannot read the assignment ";
constexpr char kCannotWrite[] = "cannot write the assignment ";
constexpr char kFileHeader[] = "# TAVIN platform assignment";

constexpr char kFileName[] = "assignment.txt";
// The read limit passed to ReadWholeFile, 64 KiB.
constexpr std::size_t kMaxFileBytes = 64 * 1024; // a record is a few hundred bytes

const char* const kKnownKeys[] = {
    "Agency",        "PlatformId",       "Type",    "TableType", "TimedChannel",
    "BitRate",       "ChannelNumbering", "FirstTx", "Interval",  "Window",
    "RandomChannel", "DataFormat",       "Source",  "When"};

// NotKnown is written as an empty value, and the reader matches the same words, so an empty
// ChannelNumbering reads back as NotKnown.
std::string_view NumberingWord(ChannelNumbering n) {
    switch (n) {
    case ChannelNumbering::Unit:
        return "unit";
    case ChannelNumbering::Rate300:
        return "300";
    case ChannelNumbering::NotKnown:
        break;
    }
    return "";
}

// A value on one line: a line end inside it would end the record's line.
std::string OneLine(std::string_view value) {
    std::string out(value);
    for (char& c : out) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    return out;
}

bool ReadCount(std::string_view text, int& value) {
    std::int32_t v = 0;
    if (!IsIntegerText(text, false) || !TextToInt32(text, v)) {
        return false;
    }
    value = v;
    return true;
}

// "h:mm:ss" with any number of hour digits, minutes and seconds below 60.
bool ReadClock(std::string_view text, int& seconds) {
    const auto first = text.find(':');
    const auto second = text.rfind(':');
    // The colons must be distinct and exactly three characters apart, with two characters after
    // the last: "1:00:00" has them at 1 and 4 in seven characters and gives 3600; "01:00" and
    // "1:0:00" fail.
    if (first == std::string_view::npos || first == second || second != first + 3 ||
        text.size() != second + 3) {
        return false;
    }
    int h = 0, m = 0, s = 0;
    // Hours are capped at 9999, which keeps h * 3600 well inside an int.
    if (!ReadCount(text.substr(0, first), h) || h > 9999 ||
        !ReadCount(text.substr(first + 1, 2), m) || !ReadCount(text.substr(second + 1), s) ||
        m > 59 || s > 59) {
        return false;
    }
    seconds = h * 3600 + m * 60 + s;
    return true;
}

// The counterpart of the writer's letter lambda: an empty value is '\0', one character is kept as
// is, and anything longer fails.
bool ReadChar(std::string_view text, char& c) {
    if (text.size() > 1) {
        return false;
    }
    c = text.empty() ? '\0' : text[0];
    return true;
}

// Stores one known key's value; false when the value cannot be read.
bool Apply(std::string_view key, std::string_view value, PlatformAssignment& a) {
    // Agency, Source and When take any text; PlatformId takes any text but an empty one.
    if (key == "Agency") {
        a.Agency = value;
    } else if (key == "PlatformId") {
        a.PlatformId = value;
        return !value.empty();
    } else if (key == "Type") {
        // The Type word must be exactly one written by PlatformTypeWord; a change of case or an
        // added blank makes it unreadable.
        for (auto t :
             {PlatformType::SelfTimed, PlatformType::SelfTimedRandom, PlatformType::RandomOnly}) {
            if (value == PlatformTypeWord(t)) {
                a.Type = t;
                return true;
            }
        }
        return false;
    } else if (key == "TableType") {
        return ReadChar(value, a.TableType);
    } else if (key == "TimedChannel") {
        return ReadCount(value, a.TimedChannel);
    } else if (key == "BitRate") {
        return ReadCount(value, a.BitRate) &&
               (a.BitRate == 100 || a.BitRate == 300 || a.BitRate == 1200);
    } else if (key == "ChannelNumbering") {
        for (auto n :
             {ChannelNumbering::NotKnown, ChannelNumbering::Unit, ChannelNumbering::Rate300}) {
            if (value == NumberingWord(n)) {
                a.Numbering = n;
                return true;
            }
        }
        return false;
    } else if (key == "FirstTx") {
        // The first transmission is a second of the day, so 24:00:00 or later is refused; Interval
        // has no such cap here.
        return ReadClock(value, a.FirstTxSecond) && a.FirstTxSecond < 86400;
    } else if (key == "Interval") {
        return ReadClock(value, a.IntervalSeconds);
    } else if (key == "Window") {
        return ReadCount(value, a.WindowSeconds);
    } else if (key == "RandomChannel") {
        return ReadCount(value, a.RandomChannel);
    } else if (key == "DataFormat") {
        return ReadChar(value, a.DataFormat);
    } else if (key == "Source") {
        a.Source = value;
    } else if (key == "When") {
        a.When = value;
    }
    return true;
}

bool IsKnownKey(std::string_view key) {
    for (const char* k : kKnownKeys) {
        if (key == k) {
            return true;
        }
    }
    return false;
}

void SetError(std::string* error, std::string text) {
    if (error != nullptr) {
        *error = std::move(text);
    }
}

} // namespace

// Any value but the two named falls through to "self-timed", the SelfTimed word.
std::string_view PlatformTypeWord(PlatformType type) {
    switch (type) {
    case PlatformType::SelfTimedRandom:
        return "self-timed+random";
    case PlatformType::RandomOnly:
        return "random";
    case PlatformType::SelfTimed:
        break;
    }
    return "self-timed";
}

std::string SecondsAsClock(int seconds) {
    // Negative counts show as zero; hours are not wrapped, so 90061 seconds gives 25, 1 and 1.
    if (seconds < 0) {
        seconds = 0;
    }
    return FormatLongTime(seconds / 3600, seconds / 60 % 60, seconds % 60);
}

std::string AssignmentWhenText(std::int64_t utc) {
    // Division truncates toward zero, so for a moment before 1970 the remainder is negative and is
    // moved into 0..86399 by borrowing a day: -1 gives day -1 and second 86399, the last second of
    // the day before.
    std::int64_t days = utc / 86400;
    std::int64_t rest = utc % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    int y = 0, m = 0, d = 0;
    CivilFromDays(days, y, m, d);
    const int s = static_cast<int>(rest);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d UTC", y, m, d, s / 3600,
                  s / 60 % 60, s % 60);
    return buf;
}

std::string AssignmentToText(const PlatformAssignment& a) {
    // The header is a "#" line, which the reader skips.
    std::string out = std::string(kFileHeader) + "\r\n";
    auto put = [&out](std::string_view key, std::string_view value) {
        // OneLine keeps a value with a line end from starting a new record line.
        out.append(key).append("=").append(OneLine(value)).append("\r\n");
    };
    auto letter = [](char c) { return c == '\0' ? std::string() : std::string(1, c); };
    put("Agency", a.Agency);
    put("PlatformId", a.PlatformId);
    put("Type", PlatformTypeWord(a.Type));
    put("TableType", letter(a.TableType));
    put("TimedChannel", std::to_string(a.TimedChannel));
    put("BitRate", std::to_string(a.BitRate));
    put("ChannelNumbering", NumberingWord(a.Numbering));
    // FirstTxSecond and IntervalSeconds are written in the clock form ReadClock reads back; Window
    // and the channels as plain counts.
    put("FirstTx", SecondsAsClock(a.FirstTxSecond));
    put("Interval", SecondsAsClock(a.IntervalSeconds));
    put("Window", std::to_string(a.WindowSeconds));
    put("RandomChannel", std::to_string(a.RandomChannel));
    put("DataFormat", letter(a.DataFormat));
    put("Source", a.Source);
    put("When", a.When);
    // Unknown keys follow the known ones in the order they were read.
    for (const auto& [key, value] : a.OtherKeys) {
        put(key, value);
    }
    return out;
}

bool AssignmentFromText(std::string_view text, PlatformAssignment& out, std::string* error) {
    // Built in a local record so that out is left untouched when any line fails.
    PlatformAssignment a;
    std::set<std::string, std::less<>> seen;
    std::size_t lineNumber = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        // Lines are split on LF with a trailing CR dropped, so LF and CR LF files both read.
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const std::string where = "line " + std::to_string(lineNumber) + " ";
        const auto eq = line.find('=');
        // A line without '=' or with nothing before it fails; key and value are not trimmed, so "
        // Type=x" is an unknown key and keeps its blank.
        if (eq == std::string_view::npos || eq == 0) {
            SetError(error, where + kNotKeyValue);
            return false;
        }
        const std::string_view key = line.substr(0, eq);
        const std::string_view value = line.substr(eq + 1);
        // Any key, known or not, may appear only once.
        if (!seen.emplace(key).second) {
            SetError(error, where + kTwice + " (" + std::string(key) + ")");
            return false;
        }
        if (!IsKnownKey(key)) {
            // Unknown keys are kept with their values, in file order, for AssignmentToText to
            // write back.
            a.OtherKeys.emplace_back(key, value);
        } else if (!Apply(key, value, a)) {
            SetError(error, where + kBadValue + " (" + std::string(line) + ")");
            return false;
        }
    }
    // Only these two keys are required; every other field keeps its default when absent.
    if (seen.count("PlatformId") == 0) {
        SetError(error, kNoPlatformId);
        return false;
    }
    if (seen.count("Type") == 0) {
        SetError(error, kNoType);
        return false;
    }
    out = std::move(a);
    return true;
}

AssignmentFileResult SaveAssignmentFile(const std::string& path, const PlatformAssignment& a) {
    AssignmentFileResult r;
    r.Path = path;
    std::string why;
    if (!WriteFileAtomically(path, AssignmentToText(a), &why)) {
        r.Error = kCannotWrite + path + ": " + why;
        return r;
    }
    r.Ok = true;
    return r;
}

AssignmentFileResult LoadAssignmentFile(const std::string& path, PlatformAssignment& a) {
    AssignmentFileResult r;
    r.Path = path;
    std::string text, why;
    // ReadWholeFile sets Missing when the file is not there; Error is filled in that case too, and
    // callers tell the two apart by Missing.
    if (!ReadWholeFile(path, text, &why, &r.Missing, kMaxFileBytes)) {
        r.Error = kCannotRead + path + ": " + why;
        return r;
    }
    if (!AssignmentFromText(text, a, &why)) {
        r.Error = kCannotRead + path + ": " + why;
        return r;
    }
    r.Ok = true;
    return r;
}

std::string StationAssignmentPath(const std::string& historyRoot, const std::string& platformId) {
    return historyRoot + "/" + StationHistory::StationFolderName(platformId) + "/" + kFileName;
}

AssignmentFileResult SaveStationAssignment(const std::string& historyRoot,
                                           const std::string& platformId,
                                           const PlatformAssignment& a) {
    namespace fs = std::filesystem;
    const std::string path = StationAssignmentPath(historyRoot, platformId);
    const std::string folder = fs::path(path).parent_path().string();
    std::error_code ec;
    // create_directories reports an error through ec rather than throwing; the is_directory check
    // refuses a path that exists but is not a folder, and its own error, if any, ends up in ec for
    // the message.
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        AssignmentFileResult r;
        r.Path = path;
        r.Error =
            kCannotCreateFolder + folder + ": " + (ec ? ec.message() : std::string("not a folder"));
        return r;
    }
    return SaveAssignmentFile(path, a);
}

AssignmentFileResult LoadStationAssignment(const std::string& historyRoot,
                                           const std::string& platformId, PlatformAssignment& a) {
    return LoadAssignmentFile(StationAssignmentPath(historyRoot, platformId), a);
}

} // namespace tavin
