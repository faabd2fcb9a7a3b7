/*
 * Reads platform lines of a fixed-column table into PlatformAssignment records and searches a
 * table's text for one platform id. ParsePlatformLine checks each field at its column through
 * LineReader, which records a failure's line, column and message in a TableError and returns
 * false; the first field that fails ends the line. FindPlatformInTable walks the text line by
 * line, parses every line whose id columns match, and collects the matches and the failed lines
 * separately, so a table that lists an id twice yields both. When nothing matches, a single
 * non-blank line is parsed anyway to explain why, and otherwise a not-found message counts the
 * lines read.
 */
#include "files/PlatformTable.h"

#include "support/StringRoutines.h"

#include <cstdio>

namespace tavin {

namespace {

// What the user reads about a table line. Each follows "line N, column C: ".
constexpr char kShortLine[] = "the line has %zu characters; a platform line has at least 43";
constexpr char kBadAgency[] = "the agency \"%s\" holds a control character";
constexpr char kNotHexId[] = "the NESDIS id \"%s\" is not 8 hexadecimal digits";
constexpr char kBadType[] = "the type \"%s\" is none of S, D (self-timed) or R (random only)";
constexpr char kNotNumber[] = "the %s \"%s\" is not a number";
constexpr char kOutOfRange[] = "the %s \"%s\" is out of range";
constexpr char kBadRandomMark[] = "\"%s\" is neither \"R\" (a random channel follows) nor a space";
constexpr char kBadBitRate[] = "the bit rate \"%s\" is none of 0100, 0300 or 1200";
constexpr char kBadFormat[] = "the data format \"%s\" is not a letter";
// And about the search as a whole.
constexpr char kNoIdToFind[] = "there is no platform id to look for";
constexpr char kBadIdToFind[] = "the platform id to look for, \"%s\", is not 1 to 8 hexadecimal "
                                "digits";
constexpr char kNotFound[] = "platform id %s is not in the table (%zu lines)";
constexpr char kOtherIdOnLine[] = "the line holds platform id %s, not %s";
constexpr char kLinePrefix[] = "line %zu, column %d: ";
constexpr char kSourceLine[] = "line %zu";

// Field names for kNotNumber and kOutOfRange.
constexpr char kChannelName[] = "channel";
constexpr char kRandomChannelName[] = "random channel";
constexpr char kFirstTxName[] = "first transmission";
constexpr char kIntervalName[] = "interval";
constexpr char kWindowName[] = "window";

// The largest channel number accepted in either channel field; Channel refuses 0 as well, so
// accepted channels run from 1 to this.
constexpr int kMaxChannelNumber = 266;

// snprintf into a 256-byte buffer: a message of more than 255 characters is cut short rather than
// overflowing.
template <typename... Args> std::string Format(const char* fmt, Args... args) {
    char buf[256];
    std::snprintf(buf, sizeof buf, fmt, args...);
    return buf;
}

// A field's text for a message: printable, so a stray control byte shows.
std::string Shown(std::string_view field) {
    std::string out;
    for (char c : field) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes below 0x20 and DEL show as '?', so a message never carries a control character
        // itself.
        out += u < 0x20 || u == 0x7f ? '?' : c;
    }
    return out;
}

class LineReader {
public:
    LineReader(std::string_view line, std::size_t number, TableError& error)
        : line_(line), number_(number), error_(error) {}

    // Columns from 1, as the table's description counts them.
    std::string_view Field(int column, int width) const {
        // Column 1 is the line's first character: Field(7, 8) is the id in characters 7 to 14.
        return line_.substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(width));
    }
    bool Blank(int column, int width) const {
        return Field(column, width).find_first_not_of(' ') == std::string_view::npos;
    }

    // Each failure overwrites the shared TableError, so the last call wins; Clock relies on this
    // to restate a failure with the whole field.
    bool Fail(int column, const std::string& message) {
        error_.Line = number_;
        error_.Column = column;
        error_.Message = Format(kLinePrefix, number_, column) + message;
        return false;
    }

    // All digits; the column named is the first that is not one.
    bool Number(int column, int width, const char* name, int& value) {
        // The value is built digit by digit; the first non-digit fails at its own column, e.g.
        // "09x" read from column 16 fails at column 18.
        const std::string_view f = Field(column, width);
        value = 0;
        for (int i = 0; i < width; ++i) {
            const char c = f[static_cast<std::size_t>(i)];
            if (c < '0' || c > '9') {
                return Fail(column + i, Format(kNotNumber, name, Shown(f).c_str()));
            }
            value = value * 10 + (c - '0');
        }
        return true;
    }

    // HHMMSS (hours up to maxHours) or MMSS, minutes and seconds below 60.
    bool Clock(int column, int width, const char* name, int maxSeconds, int& seconds) {
        int parts[3] = {0, 0, 0};
        // Width 6 is read as three pairs HHMMSS and width 4 as two pairs MMSS, with the hours left
        // at 0. "011000" gives 1, 10, 0 and 4200 seconds; "0030" gives 30.
        const int count = width / 2;
        for (int i = 0; i < count; ++i) {
            if (!Number(column + 2 * i, 2, name, parts[i])) {
                // Name the whole field in the message, the digit pair's column.
                const int at = error_.Column;
                return Fail(at, Format(kNotNumber, name, Shown(Field(column, width)).c_str()));
            }
        }
        const int h = count == 3 ? parts[0] : 0;
        const int m = parts[count - 2];
        const int s = parts[count - 1];
        seconds = h * 3600 + m * 60 + s;
        // maxSeconds bounds the total, so an interval of exactly 240000 (86400 seconds) passes
        // while the first transmission stops at 235959.
        if (m > 59 || s > 59 || seconds > maxSeconds) {
            return Fail(column, Format(kOutOfRange, name, Shown(Field(column, width)).c_str()));
        }
        return true;
    }

    bool Channel(int column, const char* name, int& channel) {
        if (!Number(column, 3, name, channel)) {
            return false;
        }
        if (channel < 1 || channel > kMaxChannelNumber) {
            return Fail(column, Format(kOutOfRange, name, Shown(Field(column, 3)).c_str()));
        }
        return true;
    }

private:
    std::string_view line_;
    std::size_t number_;
    TableError& error_;
};

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string_view WithoutLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) {
        line.remove_suffix(1);
    }
    return line;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

} // namespace

bool ParsePlatformLine(std::string_view line, std::size_t lineNumber, PlatformAssignment& out,
                       TableError& error, std::string_view sourceName) {
    line = WithoutLineEnd(line);
    // Only the first line may carry a UTF-8 byte order mark; a lineNumber of 0 is treated as first
    // too.
    if (lineNumber <= 1 && line.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        line.remove_prefix(kByteOrderMark.size());
    }
    LineReader r(line, lineNumber, error);
    // Every field below is read at a fixed column, so a short line is refused before any is read;
    // the column named is the one just past its end.
    if (line.size() < kPlatformLineColumns) {
        return r.Fail(static_cast<int>(line.size()) + 1, Format(kShortLine, line.size()));
    }
    PlatformAssignment a;
    const std::string_view agency = r.Field(1, 6);
    // Blanks are allowed in the agency and trimmed away; only control bytes fail.
    for (int i = 0; i < 6; ++i) {
        const auto c = static_cast<unsigned char>(agency[static_cast<std::size_t>(i)]);
        if (c < 0x20 || c == 0x7f) {
            return r.Fail(1 + i, Format(kBadAgency, Shown(agency).c_str()));
        }
    }
    a.Agency = Trimmed(agency);
    const std::string_view id = r.Field(7, 8);
    for (int i = 0; i < 8; ++i) {
        if (!IsHexDigit(id[static_cast<std::size_t>(i)])) {
            return r.Fail(7 + i, Format(kNotHexId, Shown(id).c_str()));
        }
    }
    // The id is stored as written, upper or lower case.
    a.PlatformId = id;

    // Character 15 is the type and 19 the random mark; the mark is checked for every type but only
    // decides anything for S and D.
    const char type = line[14];
    if (type != 'S' && type != 'D' && type != 'R') {
        return r.Fail(15, Format(kBadType, Shown(r.Field(15, 1)).c_str()));
    }
    a.TableType = type;
    const char mark = line[18];
    if (mark != 'R' && mark != ' ') {
        return r.Fail(19, Format(kBadRandomMark, Shown(r.Field(19, 1)).c_str()));
    }
    // For a random-only platform the channel at column 16 is its random channel and TimedChannel
    // stays 0.
    if (type == 'R') {
        a.Type = PlatformType::RandomOnly;
        if (!r.Channel(16, kRandomChannelName, a.RandomChannel)) {
            return false;
        }
    } else {
        a.Type = mark == 'R' ? PlatformType::SelfTimedRandom : PlatformType::SelfTimed;
        if (!r.Channel(16, kChannelName, a.TimedChannel) ||
            (mark == 'R' && !r.Channel(20, kRandomChannelName, a.RandomChannel))) {
            return false;
        }
    }

    // A random-only platform has no slot; its table line may leave it blank.
    const bool slotBlank = type == 'R' && r.Blank(23, 16);
    if (!slotBlank) {
        if (!r.Clock(23, 6, kFirstTxName, 86399, a.FirstTxSecond) ||
            !r.Clock(29, 6, kIntervalName, 86400, a.IntervalSeconds) ||
            !r.Clock(35, 4, kWindowName, 3599, a.WindowSeconds)) {
            return false;
        }
        // A self-timed platform needs a non-zero interval and window; a random-only line that
        // fills in the slot may give zeros.
        if (type != 'R' && a.IntervalSeconds == 0) {
            return r.Fail(29, Format(kOutOfRange, kIntervalName, Shown(r.Field(29, 6)).c_str()));
        }
        if (type != 'R' && a.WindowSeconds == 0) {
            return r.Fail(35, Format(kOutOfRange, kWindowName, Shown(r.Field(35, 4)).c_str()));
        }
    }

    const std::string_view rate = r.Field(39, 4);
    // The rate must be written with four digits; "300" or " 300" fails.
    if (rate == "0100") {
        a.BitRate = 100;
    } else if (rate == "0300") {
        a.BitRate = 300;
    } else if (rate == "1200") {
        a.BitRate = 1200;
    } else {
        return r.Fail(39, Format(kBadBitRate, Shown(rate).c_str()));
    }

    const char format = line[42];
    const bool letter = (format >= 'A' && format <= 'Z') || (format >= 'a' && format <= 'z');
    if (!letter && format != ' ') {
        return r.Fail(43, Format(kBadFormat, Shown(r.Field(43, 1)).c_str()));
    }
    // A blank format column means no format, stored as '\0'.
    a.DataFormat = letter ? format : '\0';

    std::string source(sourceName);
    if (!source.empty()) {
        source += ' ';
    }
    a.Source = source + Format(kSourceLine, lineNumber);
    out = std::move(a);
    return true;
}

TableSearch FindPlatformInTable(std::string_view text, std::string_view platformId,
                                std::string_view sourceName) {
    TableSearch result;
    auto searchError = [&result](std::string message) {
        result.Errors.push_back(TableError{0, 0, std::move(message)});
        return result;
    };
    // A search with no id or a malformed one returns a single error with line and column 0, and
    // Lines left at its default.
    if (platformId.empty()) {
        return searchError(kNoIdToFind);
    }
    // An id longer than 8 characters or failing IsHexText is refused before the table is read.
    if (platformId.size() > 8 || !IsHexText(platformId, true)) {
        return searchError(Format(kBadIdToFind, Shown(platformId).c_str()));
    }

    std::size_t onlyLine = 0; // the one non-blank line, while there is one
    std::size_t nonBlank = 0;
    std::size_t at = 0;
    std::size_t number = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = WithoutLineEnd(text.substr(at, end - at));
        at = end + 1;
        ++number;
        // The byte order mark is removed before the blank test, so a first line holding only a
        // mark counts as blank.
        if (number == 1 && line.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
            line.remove_prefix(kByteOrderMark.size());
        }
        if (line.find_first_not_of(' ') == std::string_view::npos) {
            continue;
        }
        if (++nonBlank == 1) {
            onlyLine = number;
        }
        // The id columns, 7 to 14, are compared with SameText; lines too short to hold them, and
        // other platforms' lines, are skipped without being parsed, so their faults never show.
        if (line.size() < 14 || !SameText(line.substr(6, 8), platformId)) {
            continue; // another platform's line
        }
        TableMatch match;
        match.Line = number;
        TableError error;
        if (ParsePlatformLine(line, number, match.Assignment, error, sourceName)) {
            result.Matches.push_back(std::move(match));
        } else {
            result.Errors.push_back(std::move(error));
        }
    }
    // Lines counts every line seen, blank ones included; a final LF does not add one.
    result.Lines = number;

    if (result.Matches.empty() && result.Errors.empty()) {
        // With exactly one non-blank line, such as a single pasted line, the user learns what is
        // wrong with that line or which id it does hold, rather than a bare not-found.
        if (nonBlank == 1) {
            // One pasted line: say what is wrong with it, whatever id it holds.
            std::size_t lineAt = 0;
            // Steps past onlyLine - 1 line ends to reach the start of that line again; the first
            // line starts at 0.
            for (std::size_t n = 1; n < onlyLine; ++n) {
                lineAt = text.find('\n', lineAt) + 1;
            }
            // With no later LF, find gives npos and substr takes the rest of the text;
            // ParsePlatformLine drops any CR itself.
            const std::string_view line = text.substr(lineAt, text.find('\n', lineAt) - lineAt);
            PlatformAssignment other;
            TableError error;
            if (!ParsePlatformLine(line, onlyLine, other, error, sourceName)) {
                result.Errors.push_back(std::move(error));
                return result;
            }
            // The line parses but holds another id, so the message names both ids.
            return searchError(
                Format(kOtherIdOnLine, other.PlatformId.c_str(), std::string(platformId).c_str()));
        }
        return searchError(Format(kNotFound, std::string(platformId).c_str(), result.Lines));
    }
    return result;
}

} // namespace tavin
