#pragma once
// The record of a site visit: what the program saw happen between the first
// contact with a unit and the end of the visit (the window closed, another
// unit connected, or the technician finishing the report). It keeps the unit
// as found and as left, the differences between the two, the clock, the
// status, the test transmissions, the log taken away and the technician's own
// notes, and a table of every event in the order it happened.
//
// VisitLog is the recorder the window and the command-line tool call as
// things happen; after each event it hands the whole record to its saver,
// which writes it beside the station history (atomically, so a crash loses at
// most the event being written). The record's JSON and its PDF are on the Qt
// side (files/qt/VisitJson, files/qt/VisitPdf).
//
// Nothing the program did not see is made up: a field that was never filled
// stays empty and the report says "unknown" or "not done" for it.

#include "protocol/ParseContext.h"
#include "protocol/XmtrConfig.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tavin {

// The kinds of event, as the record's JSON and the report name them.
namespace VisitEventKind {
inline constexpr const char* kLinkUp = "link up";
inline constexpr const char* kLinkDown = "link down";
inline constexpr const char* kLinkLost = "link lost";
inline constexpr const char* kRetrieve = "retrieve";
inline constexpr const char* kSend = "send";
inline constexpr const char* kClockRead = "clock read";
inline constexpr const char* kClockSet = "clock set";
inline constexpr const char* kStatusRead = "status read";
inline constexpr const char* kTestTransmission = "test transmission";
inline constexpr const char* kLogRetrieved = "log retrieved";
inline constexpr const char* kLogSaved = "log saved";
inline constexpr const char* kEnable = "enable";
inline constexpr const char* kDisable = "disable";
inline constexpr const char* kAssignmentCheck = "assignment check";
inline constexpr const char* kVisitEnd = "visit end";
} // namespace VisitEventKind

using VisitPairs = std::vector<std::pair<std::string, std::string>>;

struct VisitEvent {
    std::int64_t utc = 0; // seconds since 1970-01-01 00:00 UTC
    std::string kind;     // one of VisitEventKind
    std::string text;     // one line, as the report's event table shows it
    bool operator==(const VisitEvent&) const = default;
};

// One changed setting: the editor page's words, as found, as left.
struct VisitChange {
    std::string page;
    std::string setting;
    std::string asFound;
    std::string asLeft;
    bool operator==(const VisitChange&) const = default;
};

struct VisitClockReading {
    std::int64_t utc = 0; // the computer's UTC when it was read
    std::string unitTime; // "hh:mm:ss" as the unit answered
    std::string unitDate; // "MM/DD/YYYY"
    bool notSet = false;  // the unit answered "Not Set"
    bool offsetKnown = false;
    std::int64_t offset = 0; // the unit's clock less the computer's UTC, seconds
    bool operator==(const VisitClockReading&) const = default;
};

struct VisitAssignment {
    bool checked = false;
    std::string overall;           // "Pass", "Warning", "Fail"
    std::vector<std::string> rows; // one line per check
    bool operator==(const VisitAssignment&) const = default;
};

struct VisitTestTransmission {
    std::int64_t utc = 0;
    std::string request;              // what was forced
    std::vector<std::string> answers; // the unit's reply lines
    bool operator==(const VisitTestTransmission&) const = default;
};

struct VisitLogRetrieved {
    bool retrieved = false;
    std::int64_t utc = 0;
    long long records = 0;
    std::string first, last; // the first and last record's time, as the log shows it
    std::string file;        // where it was saved; empty when it was not
    std::string sha256;      // of that file
    bool operator==(const VisitLogRetrieved&) const = default;
};

// The technician's checklist: each item done, not done or action taken.
enum class ChecklistState { NotDone, Done, ActionTaken };
std::string_view ChecklistWord(ChecklistState state); // "done", "not done", "action taken"
bool ChecklistFromWord(std::string_view word, ChecklistState& state);

struct VisitChecklistItem {
    std::string item;
    ChecklistState state = ChecklistState::NotDone;
    std::string note;
    bool operator==(const VisitChecklistItem&) const = default;
};

// The items every visit's checklist starts with.
std::vector<VisitChecklistItem> DefaultChecklist();

// What only the technician knows.
struct VisitTechnician {
    std::string name;
    std::string arrival; // as typed ("2026-12-14 09:30")
    std::string departure;
    std::string weather;
    std::string notes;
    std::vector<VisitChecklistItem> checklist = DefaultChecklist();
    bool operator==(const VisitTechnician&) const = default;
};

struct VisitRecord {
    int format = 1;
    std::string program; // "tavin-utility", "tavin-cli"
    std::string programVersion;
    std::string computer;       // the computer's host name
    int localOffsetMinutes = 0; // the computer's local time less UTC at the start
    std::int64_t started = 0;
    std::int64_t ended = 0; // 0 while the visit goes on
    bool finished = false;

    // The unit.
    std::string platformId;
    std::string serialNumber;
    std::string firmware;
    std::int64_t linkUp = 0;   // the first time the link came up; 0: never
    std::int64_t linkDown = 0; // the last time it went down
    bool linkLost = false;     // it went down without being closed

    // The configuration as found (the first read) and as left (the last
    // successful send, or a read after it), as configuration file text.
    std::string foundFrom; // "retrieve", "send preview"
    std::int64_t foundAt = 0;
    std::string foundConfig;
    std::string leftFrom; // "send", "read after send", "retrieve"
    std::int64_t leftAt = 0;
    std::string leftConfig;
    bool sent = false;          // a send succeeded
    bool readAfterSend = false; // and the unit was read after the last one
    std::vector<VisitChange> changes;

    VisitAssignment assignmentFound, assignmentLeft;

    std::optional<VisitClockReading> clockFound;
    std::vector<VisitClockReading> clockAfterSet; // a reading after each setting
    int clockSets = 0;

    std::int64_t statusAt = 0;
    VisitPairs status; // the status window's keyword lines, in order

    std::vector<VisitTestTransmission> tests;
    VisitLogRetrieved log;
    std::vector<VisitEvent> events;

    VisitTechnician technician;

    bool operator==(const VisitRecord&) const = default;
};

// "2026-12-14 04:39:00" for a UTC time; with offsetMinutes the same moment
// in that local time.
std::string VisitTimeText(std::int64_t utc, int offsetMinutes = 0);
// "20261214_043900" as the report's file name carries it.
std::string VisitStampText(std::int64_t utc);
// "<platform id>_<YYYYMMDD>_<HHMMSS>", the visit's file name without its
// extension; "unknown" for a visit that never learnt the id.
std::string VisitBaseName(const VisitRecord& record);

struct TAVINStatusView;

// The status window's keyword lines of a status report, as the visit keeps
// them.
VisitPairs VisitStatusLines(const TAVINStatusView& view);

// The unit's clock answer as the visit keeps it, the offset taken against
// the computer's UTC now (the unit keeps UTC).
VisitClockReading VisitClockNow(const std::string& time, const std::string& date);

// The recorder.
class VisitLog {
public:
    using Clock = std::function<std::int64_t()>; // UTC seconds
    // Keeps the record; false with a reason when it could not be written.
    using Saver = std::function<bool(const VisitRecord&, std::string* error)>;

    VisitLog(std::string program, std::string programVersion, Clock clock = {});

    // Continues a kept record (a command-line visit done in several runs).
    void Resume(VisitRecord record);
    // Where the record goes; it is written there at once.
    void SetSaver(Saver saver) {
        saver_ = std::move(saver);
        Keep();
    }
    void SetComputer(std::string computer, int localOffsetMinutes);

    const VisitRecord& Record() const { return record_; }
    void SetTechnician(const VisitTechnician& technician);
    // The last failure to keep the record; empty when it was kept.
    const std::string& SaveError() const { return saveError_; }
    // A unit was seen: the visit has begun.
    bool Started() const { return record_.linkUp != 0; }

    // --- events, each recorded once and kept at once ---
    void LinkUp(const std::string& platformId, const std::string& serialNumber,
                const std::string& firmware);
    // closed: the user or the program ended it; otherwise the link was lost.
    void LinkDown(bool closed);
    // The unit's whole configuration read (a retrieve, the send preview's
    // read, or the read after a send).
    void ConfigurationRead(const XmtrConfig& cfg, const ParseContext& ctx, const char* how);
    // A send that succeeded: cfg is what the unit holds after it.
    void ConfigurationSent(const XmtrConfig& cfg, const ParseContext& ctx);
    void AssignmentChecked(const VisitAssignment& check);
    void ClockRead(const VisitClockReading& reading);
    void ClockSet(const std::string& to);
    void StatusRead(const VisitPairs& keywordLines);
    // The status a window keeps showing as it polls: the first is an event,
    // later ones only replace what is kept (written when the state or the
    // fail-safe changed, else with the next event).
    void StatusSeen(const VisitPairs& keywordLines);
    void TestTransmission(const std::string& request, const std::vector<std::string>& answers);
    // One more answer line to the latest test transmission.
    void TestAnswer(const std::string& line);
    void LogRetrieved(long long records, const std::string& first, const std::string& last);
    void LogSaved(const std::string& file, const std::string& sha256);
    void TransmissionsEnabled(bool enabled, const std::string& how);
    // The visit is over; what was seen is kept as it is.
    void Finish();

private:
    void Add(const char* kind, std::string text);
    void Keep();
    void UpdateChanges(const ParseContext& ctx);

    VisitRecord record_;
    Clock clock_;
    Saver saver_;
    std::string saveError_;
};

} // namespace tavin
