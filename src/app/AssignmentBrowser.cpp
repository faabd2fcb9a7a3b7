/*
 * Keeps, reads and checks the assignment a station's transmitter must follow, stored in the
 * station's folder under the history root. The free functions handle the ARGOS record, a small
 * "key=value" text written atomically, and the rules for GOES records entered by hand.
 * AssignmentBrowser holds the configuration being checked, its station id, the GOES and ARGOS
 * records loaded for that id, and any clock reading from the unit. SetUnit must come first: it
 * derives the station id and reloads both records, and every save refuses to keep anything while
 * that id is empty. Report and VerdictText compare the unit against whichever record the ARGOS
 * flag selects.
 */
#include "app/AssignmentBrowser.h"

#include "editor/AssignmentTexts.h"
#include "files/AtomicFile.h"
#include "support/StringRoutines.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <utility>

namespace tavin {

namespace {

// The name of the ARGOS record's file, placed in the same folder as the station's GOES assignment.
constexpr char kArgosFileName[] = "argos-assignment.txt";
// Stored as the source of a hand-entered record, where a table import would name its table.
constexpr char kEnteredByHand[] = "entered by hand";

// Strips spaces, tabs, CR and LF from both ends; empty or all-blank text gives an empty string,
// e.g. " 1A2B\r" gives "1A2B".
std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// A GOES id is accepted only when it is exactly eight characters long and IsHexText accepts it.
bool IsHexId(std::string_view id) {
    return id.size() == 8 && IsHexText(id, true);
}

} // namespace

// The error_code overload of exists returns false instead of throwing when the check itself fails,
// which also gives NotKnown.
ComputerClockSync DetectComputerClockSync() {
    // systemd's time service leaves this mark while it keeps the clock on
    // time; without it nothing is known either way.
    std::error_code ec;
    return std::filesystem::exists("/run/systemd/timesync/synchronized", ec)
               ? ComputerClockSync::Synchronised
               : ComputerClockSync::NotKnown;
}

// Trimming keeps stray blanks from naming a different folder, and an all-blank id becomes empty,
// which callers treat as "no station".
std::string StationIdOf(const XmtrConfig& cfg) {
    return Trimmed(PlatformIdOfMode(cfg));
}

// Derived from the GOES assignment's path by swapping only the file name, so both records of a
// station share one folder.
std::string ArgosAssignmentPath(const std::string& historyRoot, const std::string& platformId) {
    namespace fs = std::filesystem;
    return (fs::path(StationAssignmentPath(historyRoot, platformId)).parent_path() / kArgosFileName)
        .string();
}

// A failure to create the folder is ignored here and then shows up as a write error. For id "
// 0ABCDEF " and repetition 90 the text is "ArgosId=0ABCDEF\r\nRepetition=90\r\n".
AssignmentFileResult SaveStationArgosAssignment(const std::string& historyRoot,
                                                const std::string& platformId,
                                                const ArgosAssignment& a) {
    namespace fs = std::filesystem;
    AssignmentFileResult r;
    r.Path = ArgosAssignmentPath(historyRoot, platformId);
    std::error_code ec;
    fs::create_directories(fs::path(r.Path).parent_path(), ec);
    const std::string text = "ArgosId=" + Trimmed(a.PlatformId) +
                             "\r\nRepetition=" + std::to_string(a.RepetitionInterval) + "\r\n";
    std::string error;
    r.Ok = WriteFileAtomically(r.Path, text, &error);
    if (!r.Ok) {
        r.Error = r.Path + ": " + error;
    }
    return r;
}

AssignmentFileResult LoadStationArgosAssignment(const std::string& historyRoot,
                                                const std::string& platformId, ArgosAssignment& a) {
    AssignmentFileResult r;
    r.Path = ArgosAssignmentPath(historyRoot, platformId);
    std::string text, error;
    // Files over 1u << 16 = 65536 bytes are left to ReadWholeFile to refuse. A missing file leaves
    // Error empty with Missing set, so callers can tell "nothing kept" from "unreadable".
    if (!ReadWholeFile(r.Path, text, &error, &r.Missing, 1u << 16)) {
        r.Error = r.Missing ? std::string() : r.Path + ": " + error;
        return r;
    }
    ArgosAssignment read;
    bool haveId = false, haveRepetition = false;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        // Lines are split on '\n'; trimming drops the '\r' of CRLF endings.
        const std::string line = Trimmed(std::string_view(text).substr(start, end - start));
        start = end + 1;
        const auto eq = line.find('=');
        // Blank lines, '#' comments and lines without '=' are skipped. The key is not trimmed, so
        // "ArgosId = x" yields the key "ArgosId " and is ignored.
        if (line.empty() || line[0] == '#' || eq == std::string::npos) {
            continue;
        }
        const std::string key = line.substr(0, eq);
        const std::string value = line.substr(eq + 1);
        if (key == "ArgosId") {
            read.PlatformId = value;
            haveId = true;
        } else if (key == "Repetition") {
            // At most six digits keeps std::stoi within int range. A later bad Repetition line
            // clears the flag even after a good one, and any repeated key overwrites the earlier
            // value.
            haveRepetition = IsIntegerText(value, false) && value.size() <= 6;
            if (haveRepetition) {
                read.RepetitionInterval = std::stoi(value);
            }
        }
    }
    // Both keys are required; on failure the caller's record is left untouched.
    if (!haveId || !haveRepetition) {
        r.Error = r.Path + ": not an ARGOS assignment (ArgosId= and Repetition= are needed)";
        return r;
    }
    a = read;
    r.Ok = true;
    return r;
}

// A missing or unreadable record gives an empty list, the same result as a configuration that
// passes every check. The GOES check is called without options, so no clock reading or current
// time reaches it.
std::vector<std::string> AssignmentFailingLines(const XmtrConfig& cfg,
                                                const std::string& historyRoot) {
    const std::string id = StationIdOf(cfg);
    if (id.empty()) {
        return {};
    }
    if (cfg.RandomTx.ArgosEnabled) {
        ArgosAssignment argos;
        if (!LoadStationArgosAssignment(historyRoot, id, argos).Ok) {
            return {};
        }
        return FailingCheckLines(CheckArgosAssignment(cfg, argos));
    }
    PlatformAssignment a;
    if (!LoadStationAssignment(historyRoot, id, a).Ok) {
        return {};
    }
    return FailingCheckLines(CheckAssignment(cfg, a));
}

// Returns only the first problem found, in this order. The interval must lie between 1 and 86400
// seconds; for example, a timed record with an interval of 0 passes the id and rate checks and
// stops here.
std::string AssignmentEntryProblem(const PlatformAssignment& a) {
    if (!IsHexId(a.PlatformId)) {
        return "The platform id must be 8 hexadecimal digits.";
    }
    if (a.BitRate != 100 && a.BitRate != 300 && a.BitRate != 1200) {
        return "The bit rate must be 100, 300 or 1200 bps.";
    }
    if (a.HasTimed()) {
        if (a.TimedChannel < 1) {
            return "A self-timed platform needs its self-timed channel.";
        }
        if (a.IntervalSeconds < 1 || a.IntervalSeconds > 24 * 3600) {
            return "The interval must be between 00:00:01 and 24:00:00.";
        }
        if (a.WindowSeconds < 1) {
            return "A self-timed platform needs its window.";
        }
    }
    if (a.HasRandom() && a.RandomChannel < 1) {
        return "A platform with random transmissions needs its random channel.";
    }
    return {};
}

AssignmentBrowser::AssignmentBrowser(std::string historyRoot, Clock now)
    : root_(std::move(historyRoot)), now_(std::move(now)) {}

// An empty std::function tests false, so without an injected clock the system time is used.
std::int64_t AssignmentBrowser::Now() const {
    return now_ ? now_() : static_cast<std::int64_t>(std::time(nullptr));
}

// A clock reading is dropped only when the station id changes, so setting the same station again
// keeps it. Pending choices are always cleared and both records are reloaded.
void AssignmentBrowser::SetUnit(const XmtrConfig& unit, std::string origin) {
    const std::string before = station_;
    unit_ = unit;
    origin_ = std::move(origin);
    station_ = StationIdOf(unit_);
    if (station_ != before) {
        clock_.reset();
    }
    choices_.clear();
    Load();
}

// The two records load independently, and a missing file is not an error. When both fail, only the
// GOES error is kept.
void AssignmentBrowser::Load() {
    assignment_.reset();
    argos_.reset();
    loadError_.clear();
    if (station_.empty()) {
        return;
    }
    PlatformAssignment a;
    AssignmentFileResult r = LoadStationAssignment(root_, station_, a);
    if (r.Ok) {
        assignment_ = std::move(a);
    } else if (!r.Missing) {
        loadError_ = r.Error;
    }
    ArgosAssignment argos;
    r = LoadStationArgosAssignment(root_, station_, argos);
    if (r.Ok) {
        argos_ = std::move(argos);
    } else if (!r.Missing && loadError_.empty()) {
        loadError_ = r.Error;
    }
}

AssignmentBrowser::ImportOutcome AssignmentBrowser::Import(std::string_view tableText,
                                                           const std::string& sourceName) {
    choices_.clear();
    error_.clear();
    if (station_.empty()) {
        error_ = "The configuration has no platform id to look for in the table.";
        return ImportOutcome::Failed;
    }
    const TableSearch found = FindPlatformInTable(tableText, station_, sourceName);
    // Every table error becomes one line of error_, and no choices are left.
    if (!found.Errors.empty()) {
        for (const TableError& e : found.Errors) {
            error_ += (error_.empty() ? "" : "\n") + e.Message;
        }
        return ImportOutcome::Failed;
    }
    if (found.Matches.empty()) {
        error_ = "The platform id " + station_ + " is not in the table.";
        return ImportOutcome::Failed;
    }
    choices_ = found.Matches;
    if (choices_.size() > 1) {
        return ImportOutcome::Choose;
    }
    // A single match is saved at once through Choose(0); several are left in choices_ for the user
    // to pick from.
    return Choose(0) ? ImportOutcome::Saved : ImportOutcome::Failed;
}

std::string AssignmentBrowser::ChoiceLabel(const TableMatch& match) {
    const PlatformAssignment& a = match.Assignment;
    std::string label = "line " + std::to_string(match.Line) + ": " + a.Agency + " " +
                        a.PlatformId + " " + std::string(PlatformTypeWord(a.Type));
    // For a random-only record the bit rate is added after the random channel instead, so it
    // appears once either way.
    if (a.HasTimed()) {
        label += ", channel " + std::to_string(a.TimedChannel) + " at " +
                 std::to_string(a.BitRate) + " bps, first " + SecondsAsClock(a.FirstTxSecond) +
                 ", every " + SecondsAsClock(a.IntervalSeconds) + ", window " +
                 std::to_string(a.WindowSeconds) + " s";
    }
    if (a.HasRandom()) {
        label += ", random channel " + std::to_string(a.RandomChannel);
        if (!a.HasTimed()) {
            label += " at " + std::to_string(a.BitRate) + " bps";
        }
    }
    return label;
}

bool AssignmentBrowser::Choose(int index) {
    // An out-of-range index returns false and leaves the choices and error_ as they were.
    if (index < 0 || static_cast<std::size_t>(index) >= choices_.size()) {
        return false;
    }
    PlatformAssignment a = choices_[static_cast<std::size_t>(index)].Assignment;
    // The choices are cleared before saving, so they are gone even when the save then fails.
    choices_.clear();
    return Keep(std::move(a));
}

PlatformAssignment AssignmentBrowser::EditStart() const {
    if (assignment_) {
        return *assignment_;
    }
    PlatformAssignment a;
    // In ARGOS mode station_ holds the ARGOS id, so the GOES id is left blank for the user to
    // enter.
    a.PlatformId = unit_.RandomTx.ArgosEnabled ? std::string() : station_;
    return a;
}

bool AssignmentBrowser::SaveEdited(PlatformAssignment a) {
    error_ = AssignmentEntryProblem(a);
    if (!error_.empty()) {
        return false;
    }
    // The table type is cleared so the record does not claim a table origin.
    a.Source = kEnteredByHand;
    a.TableType = '\0';
    return Keep(std::move(a));
}

// Stamps When with Now(). The in-memory record changes only after the write succeeds, and the load
// error is cleared because a readable record now exists.
bool AssignmentBrowser::Keep(PlatformAssignment a) {
    error_.clear();
    if (station_.empty()) {
        error_ = "The configuration has no platform id to keep the assignment under.";
        return false;
    }
    a.When = AssignmentWhenText(Now());
    const AssignmentFileResult r = SaveStationAssignment(root_, station_, a);
    if (!r.Ok) {
        error_ = r.Error;
        return false;
    }
    assignment_ = std::move(a);
    loadError_.clear();
    return true;
}

bool AssignmentBrowser::SaveArgos(const ArgosAssignment& a) {
    error_.clear();
    if (station_.empty()) {
        error_ = "The configuration has no platform id to keep the assignment under.";
        return false;
    }
    if (Trimmed(a.PlatformId).empty() || a.RepetitionInterval < 1) {
        error_ = "Enter the ARGOS id and a repetition interval above 0.";
        return false;
    }
    const AssignmentFileResult r = SaveStationArgosAssignment(root_, station_, a);
    if (!r.Ok) {
        error_ = r.Error;
        return false;
    }
    // The kept copy is trimmed to match what the file holds and what a reload would read.
    argos_ = a;
    argos_->PlatformId = Trimmed(a.PlatformId);
    return true;
}

AssignmentReport AssignmentBrowser::Report() const {
    // The ARGOS check takes no clock or time, and a missing record gives an empty report.
    if (ArgosMode()) {
        return argos_ ? CheckArgosAssignment(unit_, *argos_) : AssignmentReport{};
    }
    if (!assignment_) {
        return {};
    }
    AssignmentCheckOptions options;
    options.Clock = clock_;
    options.NowUtc = Now();
    AssignmentReport report = CheckAssignment(unit_, *assignment_, options);
    if (!clock_) {
        // The clock row is there either way, so that a check never looks
        // complete without it.
        AssignmentCheckRow row;
        row.Key = "clock";
        row.Setting = texts::kRowClock;
        row.Unit = "not read";
        row.Verdict = CheckVerdict::Info;
        row.Why = "the unit's clock was not read: press Read Unit with the unit on the line";
        auto at = report.Rows.begin();
        // rfind with position 0 tests for a prefix, so the row goes before the first "next-window"
        // row, or at the end when there is none.
        while (at != report.Rows.end() && at->Key.rfind("next-window", 0) != 0) {
            ++at;
        }
        report.Rows.insert(at, row);
    }
    return report;
}

std::string AssignmentBrowser::VerdictText(const AssignmentReport& report, bool known) {
    if (!known) {
        return "No assignment is known for this station: import the platform table or enter it.";
    }
    // Only Fail and Warning rows are counted, so the Info row for an unread clock never changes
    // the verdict. For example, 1 fail and 3 warnings gives "Fail: 1 check differs ...", because
    // failures take precedence.
    int fails = 0, warnings = 0;
    for (const AssignmentCheckRow& row : report.Rows) {
        fails += row.Verdict == CheckVerdict::Fail;
        warnings += row.Verdict == CheckVerdict::Warning;
    }
    if (fails > 0) {
        return "Fail: " + std::to_string(fails) +
               (fails == 1 ? " check differs" : " checks differ") +
               " from the assignment - the unit must not transmit like this.";
    }
    if (warnings > 0) {
        return "Warning: every check passes, but " + std::to_string(warnings) +
               (warnings == 1 ? " needs" : " need") + " a look.";
    }
    return "Pass: the unit transmits as assigned.";
}

std::string AssignmentBrowser::VerdictText() const {
    if (station_.empty()) {
        return "The configuration has no platform id: there is no station to check.";
    }
    // The ARGOS case needs its own text; otherwise Known() makes the static overload report a
    // missing GOES assignment.
    if (ArgosMode() && !Known()) {
        return "No ARGOS id and repetition interval are known for this station: enter them with "
               "Edit...";
    }
    return VerdictText(Report(), Known());
}

} // namespace tavin
