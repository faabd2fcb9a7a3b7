#pragma once
// The station history: every configuration read from a unit and every one
// sent to it successfully, kept by itself as a configuration file in a folder
// per station. The folder is named after the platform id; the serial numbers
// of the units seen under that id are recorded inside it ("station.txt").
//
//   <root>/<platform id>/20250314-093000-retrieved.txt
//   <root>/<platform id>/20250314-094512-sent.txt
//
// Keeping the history must never stop what it records: a write that fails
// (a read-only folder, a full disk) is reported in the result, nothing is
// thrown, and a half-written version is never left behind (each file is
// replaced atomically).

#include "files/ConfigDiff.h"
#include "protocol/ParseContext.h"

#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tavin {

// The folder under the user's data folder: $XDG_DATA_HOME/tavin-utility, or
// ~/.local/share/tavin-utility when XDG_DATA_HOME is not set (or not an
// absolute path, as the XDG rules say).
std::string DefaultHistoryFolder();

enum class HistoryKind { Retrieved, Sent };

struct HistoryVersion {
    std::string station; // the station folder's name
    std::string file;    // "20250314-093000-retrieved.txt"
    std::string path;    // the whole path
    std::string stamp;   // "20250314-093000"
    HistoryKind kind = HistoryKind::Retrieved;
};

struct HistoryResult {
    bool Ok = false;
    std::string Path;  // the version written
    std::string Error; // why not
};

class StationHistory {
public:
    // Writes a whole file atomically; false with a reason when it cannot.
    using Writer =
        std::function<bool(const std::string& path, std::string_view data, std::string* error)>;
    // The local time a version is stamped with.
    using Clock = std::function<std::time_t()>;

    explicit StationHistory(std::string root = DefaultHistoryFolder());

    const std::string& Root() const { return root_; }
    // For tests: where the bytes go and what time it is.
    void SetWriter(Writer writer) { writer_ = std::move(writer); }
    void SetClock(Clock clock) { clock_ = std::move(clock); }

    // The folder name of a platform id: characters other than letters,
    // digits, "-", "_" and "." become "_"; no id at all is "unknown".
    static std::string StationFolderName(const std::string& platformId);

    // Keeps configText (the lines of a configuration file) as a new version
    // of the station; serialNumber, when known, is recorded with the
    // station. A retrieve is also remembered as the station's last retrieve
    // of this session, whether or not it could be written.
    HistoryResult Record(const std::string& platformId, const std::string& serialNumber,
                         HistoryKind kind, const std::string& configText);

    // The last retrieve of this session from the station, or null.
    const std::string* LastRetrieved(const std::string& platformId) const;

    // The station folders there are, sorted.
    std::vector<std::string> Stations() const;
    // A station's versions, oldest first.
    std::vector<HistoryVersion> Versions(const std::string& platformId) const;
    // The serial numbers recorded for a station, in the order first seen.
    std::vector<std::string> SerialNumbers(const std::string& platformId) const;

    // The configuration text of a version; false with a reason.
    static bool Load(const HistoryVersion& version, std::string& text, std::string* error);
    // A version read into a configuration, as a file is opened over a
    // cleared one; false with a reason.
    static bool LoadConfig(const HistoryVersion& version, const ParseContext& ctx, XmtrConfig& cfg,
                           std::string* error);
    // Two versions loaded and compared by meaning (older first); false with
    // a reason when either cannot be read.
    static bool Diff(const HistoryVersion& older, const HistoryVersion& newer,
                     const ParseContext& ctx, std::vector<ConfigDifference>& differences,
                     std::string* error);

private:
    std::string FolderOf(const std::string& platformId) const;
    std::string NewFileName(const std::string& folder, HistoryKind kind) const;
    bool RecordSerial(const std::string& folder, const std::string& serialNumber,
                      std::string* error);

    std::string root_;
    Writer writer_;
    Clock clock_;
    std::map<std::string, std::string> lastRetrieved_;
};

} // namespace tavin
