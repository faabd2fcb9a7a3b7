/*
 * Keeps each station's configuration texts in a folder under root_, each in a file named by a
 * local time stamp and whether it was retrieved or sent. A station.txt file beside them lists the
 * serial numbers seen. Record names and writes a version through the clock_ and writer_ members.
 * Versions parses the file names back and sorts them. Load, LoadConfig and Diff read versions and
 * parse them. The last retrieved text of each station is also cached in memory, keyed by the
 * folder name.
 */
#include "files/StationHistory.h"

#include "files/AtomicFile.h"
#include "files/ConfigFile.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace tavin {

namespace {

namespace fs = std::filesystem;

// Holds one "SerialNumber=" line per serial number recorded, each ended by CR LF.
constexpr char kStationFile[] = "station.txt";
constexpr char kSerialKey[] = "SerialNumber=";
constexpr char kRetrievedSuffix[] = "-retrieved";
constexpr char kSentSuffix[] = "-sent";
constexpr std::size_t kStampLength = 15; // "YYYYMMDD-HHMMSS"

const char* SuffixOf(HistoryKind kind) {
    return kind == HistoryKind::Sent ? kSentSuffix : kRetrievedSuffix;
}

// Uses local time, not UTC, and the format always yields kStampLength characters, 8 digits, a dash
// and 6 digits.
std::string Stamp(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// An empty text passes; the callers check lengths or emptiness where it matters.
bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "20250314-093000-retrieved.txt", or with "-2", "-3" ... before ".txt" for a
// second version of the same kind within one second.
bool ParseVersionName(const std::string& name, HistoryVersion& v) {
    // A name must be at least a stamp plus ".txt" long to hold both.
    if (name.size() < kStampLength + 4 || name.compare(name.size() - 4, 4, ".txt") != 0) {
        return false;
    }
    const std::string stamp = name.substr(0, kStampLength);
    // Checks the shape only: 8 digits, a dash, then the 6 characters after it as digits; the
    // values are not range-checked.
    if (!AllDigits(stamp.substr(0, 8)) || stamp[8] != '-' || !AllDigits(stamp.substr(9))) {
        return false;
    }
    // The part between the stamp and ".txt", for example "-retrieved-2".
    std::string rest = name.substr(kStampLength, name.size() - 4 - kStampLength);
    // A trailing dash and digits are cut off, but never at position 0, so "-retrieved-2" becomes
    // "-retrieved" while "-sent" itself is kept whole.
    if (const auto dash = rest.rfind('-'); dash != std::string::npos && dash > 0 &&
                                           dash + 1 < rest.size() &&
                                           AllDigits(rest.substr(dash + 1))) {
        rest.resize(dash);
    }
    if (rest == kRetrievedSuffix) {
        v.kind = HistoryKind::Retrieved;
    } else if (rest == kSentSuffix) {
        v.kind = HistoryKind::Sent;
    } else {
        return false;
    }
    v.stamp = stamp;
    v.file = name;
    return true;
}

// The number after the kind ("-2"), 1 for none: orders versions of one second.
int Sequence(const HistoryVersion& v) {
    // "-sent-3" gives 3; for "-sent" the dash is at 0 and "sent" is not digits, so the result is
    // 1, ordering it before "-sent-2".
    const std::string rest = v.file.substr(kStampLength, v.file.size() - 4 - kStampLength);
    const auto dash = rest.rfind('-');
    const std::string number = dash == std::string::npos ? "" : rest.substr(dash + 1);
    return !number.empty() && AllDigits(number) ? std::atoi(number.c_str()) : 1;
}

} // namespace

std::string DefaultHistoryFolder() {
    // XDG_DATA_HOME is used only when absolute; otherwise HOME/.local/share, and with HOME unset
    // "./.local/share/tavin-utility" relative to the current folder.
    const char* data = std::getenv("XDG_DATA_HOME");
    std::string base;
    if (data != nullptr && data[0] == '/') {
        base = data;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home != nullptr ? home : ".") + "/.local/share";
    }
    return base + "/tavin-utility";
}

// Record and NewFileName go through these two members for writing and for the time rather than
// calling the library directly.
StationHistory::StationHistory(std::string root)
    : root_(std::move(root)),
      writer_([](const std::string& path, std::string_view data, std::string* error) {
          return WriteFileAtomically(path, data, error);
      }),
      clock_([] { return std::time(nullptr); }) {}

// Each character outside letters, digits, '-', '_' and '.' becomes '_': "AB 12/3" gives "AB_12_3".
// Empty, "." and ".." become "unknown", so the result is never empty and never names the current
// or parent folder.
std::string StationHistory::StationFolderName(const std::string& platformId) {
    std::string out;
    for (char c : platformId) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        out += plain ? c : '_';
    }
    if (out.empty() || out == "." || out == "..") {
        return "unknown";
    }
    return out;
}

std::string StationHistory::FolderOf(const std::string& platformId) const {
    return root_ + "/" + StationFolderName(platformId);
}

std::string StationHistory::NewFileName(const std::string& folder, HistoryKind kind) const {
    const std::string base = Stamp(clock_()) + SuffixOf(kind);
    std::string name = base + ".txt";
    std::error_code ec;
    // The second version of one kind within a second gets "-2", the third "-3"; an error from
    // fs::exists ends the probing and keeps the last name tried.
    for (int n = 2; fs::exists(folder + "/" + name, ec); ++n) {
        name = base + "-" + std::to_string(n) + ".txt";
    }
    return name;
}

bool StationHistory::RecordSerial(const std::string& folder, const std::string& serialNumber,
                                  std::string* error) {
    std::string text;
    bool missing = false;
    std::string why;
    // A missing station.txt starts as empty text; any other read failure reports its reason and
    // writes nothing.
    if (!ReadWholeFile(folder + "/" + kStationFile, text, &why, &missing) && !missing) {
        if (error != nullptr) {
            *error = why;
        }
        return false;
    }
    const std::string line = kSerialKey + serialNumber;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find_first_of("\r\n", at);
        if (end == std::string::npos) {
            end = text.size();
        }
        // Whole lines are compared, so "SerialNumber=12" does not match "SerialNumber=123"; the
        // empty piece between CR and LF never matches.
        if (text.compare(at, end - at, line) == 0) {
            return true; // known already
        }
        at = end + 1;
    }
    // An unterminated last line gets its line end first, so the new entry starts a line of its
    // own.
    if (!text.empty() && text.back() != '\n') {
        text += "\r\n";
    }
    text += line + "\r\n";
    return writer_(folder + "/" + kStationFile, text, error);
}

HistoryResult StationHistory::Record(const std::string& platformId, const std::string& serialNumber,
                                     HistoryKind kind, const std::string& configText) {
    if (kind == HistoryKind::Retrieved) {
        // Cached before any folder is created, so LastRetrieved returns this text even when
        // keeping the file fails.
        lastRetrieved_[StationFolderName(platformId)] = configText;
    }
    HistoryResult result;
    const std::string folder = FolderOf(platformId);
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The is_directory check also covers a path that exists but is not a folder.
    if (ec || !fs::is_directory(folder, ec)) {
        result.Error = "cannot create the station history folder " + folder + ": " +
                       (ec ? ec.message() : std::string("not a folder"));
        return result;
    }
    result.Path = folder + "/" + NewFileName(folder, kind);
    std::string why;
    if (!writer_(result.Path, configText, &why)) {
        result.Error = "cannot keep " + result.Path + ": " + why;
        return result;
    }
    // The serial number is recorded only after the version is written, and an empty one is
    // skipped; on this failure Path is set while Ok stays false.
    if (!serialNumber.empty() && !RecordSerial(folder, serialNumber, &why)) {
        // The version itself is kept; only the unit's serial number is not.
        result.Error = "cannot record the serial number in " + folder + ": " + why;
        return result;
    }
    result.Ok = true;
    return result;
}

const std::string* StationHistory::LastRetrieved(const std::string& platformId) const {
    const auto it = lastRetrieved_.find(StationFolderName(platformId));
    return it == lastRetrieved_.end() ? nullptr : &it->second;
}

std::vector<std::string> StationHistory::Stations() const {
    std::vector<std::string> out;
    std::error_code ec;
    // Only folders are listed; a listing error ends the loop with what was gathered so far, and
    // the names are then sorted.
    for (fs::directory_iterator it(root_, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_directory(ec)) {
            out.push_back(it->path().filename().string());
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<HistoryVersion> StationHistory::Versions(const std::string& platformId) const {
    std::vector<HistoryVersion> out;
    const std::string station = StationFolderName(platformId);
    const std::string folder = root_ + "/" + station;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        HistoryVersion v;
        if (it->is_regular_file(ec) && ParseVersionName(it->path().filename().string(), v)) {
            v.station = station;
            v.path = folder + "/" + v.file;
            out.push_back(std::move(v));
        }
    }
    // Oldest first: the stamps are fixed-width digits, so comparing them as text orders them in
    // time.
    std::sort(out.begin(), out.end(), [](const HistoryVersion& a, const HistoryVersion& b) {
        if (a.stamp != b.stamp) {
            return a.stamp < b.stamp;
        }
        // Within one second the retrieve came first: a send records after it.
        if (a.kind != b.kind) {
            return a.kind == HistoryKind::Retrieved;
        }
        return Sequence(a) < Sequence(b);
    });
    return out;
}

std::vector<std::string> StationHistory::SerialNumbers(const std::string& platformId) const {
    std::vector<std::string> out;
    std::string text;
    // A missing or unreadable file gives an empty list; the serial numbers come in file order.
    if (!ReadWholeFile(FolderOf(platformId) + "/" + kStationFile, text)) {
        return out;
    }
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find_first_of("\r\n", at);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string line = text.substr(at, end - at);
        if (line.rfind(kSerialKey, 0) == 0) {
            out.push_back(line.substr(std::string(kSerialKey).size()));
        }
        at = end + 1;
    }
    return out;
}

bool StationHistory::Load(const HistoryVersion& version, std::string& text, std::string* error) {
    // Reads at most kMaxConfigFileBytes.
    return ReadWholeFile(version.path, text, error, nullptr, kMaxConfigFileBytes);
}

bool StationHistory::LoadConfig(const HistoryVersion& version, const ParseContext& ctx,
                                XmtrConfig& cfg, std::string* error) {
    std::string text;
    if (!Load(version, text, error)) {
        return false;
    }
    // The parse runs on a copy with these two members cleared; the caller's context keeps them.
    ParseContext own = ctx;
    own.TxModeChanged = nullptr;
    own.PostMessage = nullptr;
    // The configuration is cleared first so that fields absent from the text do not keep earlier
    // values.
    cfg = ClearedConfig(own);
    LoadConfigText(text, cfg, own, false);
    return true;
}

bool StationHistory::Diff(const HistoryVersion& older, const HistoryVersion& newer,
                          const ParseContext& ctx, std::vector<ConfigDifference>& differences,
                          std::string* error) {
    XmtrConfig x, y;
    // The older version loads first; if either fails, error holds that failure's reason and
    // differences is left untouched.
    if (!LoadConfig(older, ctx, x, error) || !LoadConfig(newer, ctx, y, error)) {
        return false;
    }
    ParseContext own = ctx;
    own.TxModeChanged = nullptr;
    own.PostMessage = nullptr;
    differences = DiffMeaning(x, y, own);
    return true;
}

} // namespace tavin
