/*
 * Implements the visit recorder and the helpers around it. VisitLog holds one VisitRecord and an
 * injected UTC clock. Each event method updates the record's fields, appends a time-stamped row
 * through Add, and then calls Keep, which hands the whole record to the saver and stores any
 * failure in saveError_. Configuration reads and sends are stored as configuration file text.
 * UpdateChanges reparses the found and left texts through a quiet ParseContext and flattens
 * DiffMeaning's result into VisitChange rows. The free functions format times and file names, map
 * checklist words, and turn a status view or a clock answer into the form the record keeps.
 */
#include "files/VisitRecord.h"

#include "files/ConfigDiff.h"
#include "files/ConfigFile.h"
#include "files/StationHistory.h"
#include "protocol/GlbIni.h"
#include "protocol/StatusReplies.h"
#include "support/CivilDate.h"
#include "support/FixedFormats.h"

#include <cstdio>
#include <ctime>

namespace tavin {

namespace {

// Splits seconds into a date and a time with floor division, so times before 1970 fall on the
// previous day. For example, utc -1 truncates to days 0 and rest -1, which is adjusted to days -1
// and rest 86399, giving 23:59:59 on the day before the epoch.
void SplitUtc(std::int64_t utc, int& y, int& mo, int& d, int& h, int& mi, int& s) {
    long long days = utc / 86400;
    long long rest = utc % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    CivilFromDays(days, y, mo, d);
    h = static_cast<int>(rest / 3600);
    mi = static_cast<int>(rest / 60 % 60);
    s = static_cast<int>(rest % 60);
}

// A JSON value text as a person reads it: a string without its quotes.
std::string Shown(const std::string& json) {
    // Only a quoted value is unquoted, and a backslash is dropped in favour of the character after
    // it. A backslash sitting just before the closing quote is kept. Numbers, booleans and other
    // unquoted values are returned unchanged.
    if (json.size() >= 2 && json.front() == '"' && json.back() == '"') {
        std::string out;
        for (std::size_t i = 1; i + 1 < json.size(); ++i) {
            if (json[i] == '\\' && i + 2 < json.size()) {
                ++i;
            }
            out += json[i];
        }
        return out;
    }
    return json;
}

// Builds the one-line summary for an added or removed table row by joining each field name and its
// shown value with ", ". For example, fields Mode "1" and Rate 5 become "Mode 1, Rate 5".
std::string FieldList(const std::vector<FieldChange>& fields, bool newSide) {
    std::string out;
    for (const FieldChange& f : fields) {
        const std::string& v = newSide ? f.newValue : f.oldValue;
        if (!out.empty()) {
            out += ", ";
        }
        out += f.name + " " + Shown(v);
    }
    return out;
}

// The id a person knows the unit by: the one its mode identifies it by.
std::string VisitTrimmed(const std::string& text) {
    // Trims spaces, tabs, CR and LF from both ends. Empty or all-blank input gives an empty
    // string.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string RecordedId(const XmtrConfig& cfg) {
    return PlatformIdOfMode(cfg);
}

} // namespace

// NotDone breaks out of the switch to the shared return, so any value outside the three cases also
// reads "not done".
std::string_view ChecklistWord(ChecklistState state) {
    switch (state) {
    case ChecklistState::Done:
        return "done";
    case ChecklistState::ActionTaken:
        return "action taken";
    case ChecklistState::NotDone:
        break;
    }
    return "not done";
}

// The match is exact and case-sensitive against the three words ChecklistWord produces. When
// nothing matches, false is returned and state is left untouched.
bool ChecklistFromWord(std::string_view word, ChecklistState& state) {
    for (ChecklistState s :
         {ChecklistState::NotDone, ChecklistState::Done, ChecklistState::ActionTaken}) {
        if (word == ChecklistWord(s)) {
            state = s;
            return true;
        }
    }
    return false;
}

// Seven items, each NotDone with an empty note. VisitTechnician's member initializer calls this,
// so every new technician block starts with them.
std::vector<VisitChecklistItem> DefaultChecklist() {
    std::vector<VisitChecklistItem> items;
    for (const char* name : {"Antenna and cable", "GPS antenna", "Solar panel", "Battery",
                             "Enclosure and desiccant", "Grounding", "Sensors"}) {
        items.push_back({name, ChecklistState::NotDone, {}});
    }
    return items;
}

// The offset is added in seconds before splitting. For example, utc 0 with offsetMinutes 60 gives
// "1970-01-01 01:00:00".
std::string VisitTimeText(std::int64_t utc, int offsetMinutes) {
    int y, mo, d, h, mi, s;
    SplitUtc(utc + std::int64_t(offsetMinutes) * 60, y, mo, d, h, mi, s);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", y, mo, d, h, mi, s);
    return text;
}

// No offset is applied, so this is always UTC. For example, 0 gives "19700101_000000".
std::string VisitStampText(std::int64_t utc) {
    int y, mo, d, h, mi, s;
    SplitUtc(utc, y, mo, d, h, mi, s);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d_%02d%02d%02d", y, mo, d, h, mi, s);
    return text;
}

std::string VisitBaseName(const VisitRecord& record) {
    // Uses the first link-up time when a unit was seen, otherwise the construction time. An empty
    // platform id becomes "unknown" through the station folder-name rule.
    const std::int64_t when = record.linkUp != 0 ? record.linkUp : record.started;
    return StationHistory::StationFolderName(record.platformId) + "_" + VisitStampText(when);
}

// clock_ is set in the initializer list, so the default clock is already in place when started is
// stamped below.
VisitLog::VisitLog(std::string program, std::string programVersion, Clock clock)
    : clock_(std::move(clock)) {
    if (!clock_) {
        clock_ = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
    }
    record_.program = std::move(program);
    record_.programVersion = std::move(programVersion);
    record_.started = clock_();
}

// Replaces the whole record, including started and the events. It clears finished and ended so a
// later Finish closes the visit again. Nothing is written until the next event.
void VisitLog::Resume(VisitRecord record) {
    record_ = std::move(record);
    record_.finished = false;
    record_.ended = 0;
}

// Does not call Keep; the values are written with the next event.
void VisitLog::SetComputer(std::string computer, int localOffsetMinutes) {
    record_.computer = std::move(computer);
    record_.localOffsetMinutes = localOffsetMinutes;
}

void VisitLog::SetTechnician(const VisitTechnician& technician) {
    record_.technician = technician;
    Keep();
}

void VisitLog::Add(const char* kind, std::string text) {
    record_.events.push_back({clock_(), kind, std::move(text)});
}

// With no saver, saveError_ is simply cleared and nothing is written. A saver that fails without
// giving a reason gets a generic message. Either way, the record in memory stays as it is.
void VisitLog::Keep() {
    saveError_.clear();
    if (saver_ && !saver_(record_, &saveError_) && saveError_.empty()) {
        saveError_ = "the visit record could not be written";
    }
}

void VisitLog::LinkUp(const std::string& platformId, const std::string& serialNumber,
                      const std::string& firmware) {
    const std::int64_t now = clock_();
    // Only the first link-up is kept, so a reconnection does not move the visit's start or its
    // file name. Empty arguments below never erase values already known.
    if (record_.linkUp == 0) {
        record_.linkUp = now;
    }
    if (!platformId.empty()) {
        record_.platformId = platformId;
    }
    if (!serialNumber.empty()) {
        record_.serialNumber = serialNumber;
    }
    if (!firmware.empty()) {
        record_.firmware = firmware;
    }
    // A link that comes back is no longer lost: the visit goes on.
    record_.linkLost = false;
    std::string text = "platform id " + (platformId.empty() ? "unknown" : platformId);
    text += ", serial number " + (serialNumber.empty() ? "unknown" : serialNumber);
    text += ", firmware " + (firmware.empty() ? "unknown" : firmware);
    Add(VisitEventKind::kLinkUp, text);
    Keep();
}

void VisitLog::LinkDown(bool closed) {
    // linkDown is overwritten on every drop, so it holds the latest one.
    record_.linkDown = clock_();
    record_.linkLost = !closed;
    Add(closed ? VisitEventKind::kLinkDown : VisitEventKind::kLinkLost,
        closed ? "port closed" : "the unit stopped answering");
    Keep();
}

void VisitLog::UpdateChanges(const ParseContext& ctx) {
    // The list is rebuilt from scratch each time. It stays empty until there is both a found and a
    // left configuration.
    record_.changes.clear();
    if (record_.foundConfig.empty() || record_.leftConfig.empty()) {
        return;
    }
    // Read back quietly: reading a configuration must not reach the window
    // or the link (the parsers' messages and queued commands), nor change
    // the preferences.
    TGlbIni ini = ctx.Ini != nullptr ? *ctx.Ini : TGlbIni{};
    ParseContext quiet;
    quiet.Utility = ctx.Utility;
    quiet.Ini = &ini;
    quiet.AdvancedSettings = ctx.AdvancedSettings;
    quiet.TxMode = ctx.TxMode;
    quiet.HeaderFieldWidth = ctx.HeaderFieldWidth;
    const auto read = [&quiet](const std::string& text) {
        // Each text gets its own copy of the quiet context, so state from parsing the found text
        // does not carry into the left one.
        ParseContext c = quiet;
        XmtrConfig cfg = ClearedConfig(c);
        LoadConfigText(text, cfg, c, false);
        return cfg;
    };
    const XmtrConfig found = read(record_.foundConfig);
    const XmtrConfig left = read(record_.leftConfig);
    for (const ConfigDifference& d : DiffMeaning(found, left, quiet)) {
        switch (d.kind) {
        case ConfigDifference::Kind::Changed:
            // A changed scalar setting gives one row. A changed table row gives one row per
            // changed field, named by the path followed by the field name.
            if (d.table.empty()) {
                record_.changes.push_back({d.page, d.path, Shown(d.oldValue), Shown(d.newValue)});
            } else {
                for (const FieldChange& f : d.fields) {
                    record_.changes.push_back(
                        {d.page, d.path + " " + f.name, Shown(f.oldValue), Shown(f.newValue)});
                }
            }
            break;
        case ConfigDifference::Kind::Added:
            record_.changes.push_back({d.page, d.path, "(none)", FieldList(d.fields, true)});
            break;
        case ConfigDifference::Kind::Removed:
            record_.changes.push_back({d.page, d.path, FieldList(d.fields, false), "(none)"});
            break;
        }
    }
}

void VisitLog::ConfigurationRead(const XmtrConfig& cfg, const ParseContext& ctx, const char* how) {
    const std::string text = JoinConfigLines(CreateConfigData(cfg, ctx));
    const std::int64_t now = clock_();
    // Only the first read of the visit fixes the "as found" configuration. The platform id is
    // taken from the configuration only when the link did not supply one.
    if (record_.foundConfig.empty()) {
        record_.foundFrom = how;
        record_.foundAt = now;
        record_.foundConfig = text;
        if (record_.platformId.empty()) {
            record_.platformId = RecordedId(cfg);
        }
    }
    // Every read is the unit as it is being left, for now.
    record_.leftFrom = record_.sent ? "read after send" : how;
    record_.leftAt = now;
    record_.leftConfig = text;
    record_.readAfterSend = record_.sent;
    UpdateChanges(ctx);
    Add(VisitEventKind::kRetrieve,
        std::string(how) + ": platform id " +
            (RecordedId(cfg).empty() ? std::string("unknown") : RecordedId(cfg)));
    Keep();
}

// Sets only the "as left" side. If nothing was read first, foundConfig is empty, so changes stays
// empty and the event says "0 settings changed".
void VisitLog::ConfigurationSent(const XmtrConfig& cfg, const ParseContext& ctx) {
    record_.sent = true;
    record_.readAfterSend = false;
    record_.leftFrom = "send";
    record_.leftAt = clock_();
    record_.leftConfig = JoinConfigLines(CreateConfigData(cfg, ctx));
    UpdateChanges(ctx);
    Add(VisitEventKind::kSend, std::to_string(record_.changes.size()) +
                                   (record_.changes.size() == 1 ? " setting" : " settings") +
                                   " changed since the unit was found");
    Keep();
}

void VisitLog::AssignmentChecked(const VisitAssignment& check) {
    // The first check is the unit as found; the latest, as left.
    if (!record_.assignmentFound.checked) {
        record_.assignmentFound = check;
        record_.assignmentFound.checked = true;
    }
    record_.assignmentLeft = check;
    record_.assignmentLeft.checked = true;
    Add(VisitEventKind::kAssignmentCheck, check.overall);
    Keep();
}

void VisitLog::ClockRead(const VisitClockReading& reading) {
    // The first reading before any clock set becomes clockFound. Readings after a set go to
    // clockAfterSet. Further readings before any set, once clockFound exists, appear only as
    // events.
    if (!record_.clockFound && record_.clockSets == 0) {
        record_.clockFound = reading;
    } else if (record_.clockSets != 0) {
        record_.clockAfterSet.push_back(reading);
    }
    std::string text = reading.notSet ? "Not Set" : reading.unitTime + " " + reading.unitDate;
    if (reading.offsetKnown) {
        text += ", " + std::to_string(reading.offset) + " s from the computer's UTC";
    }
    Add(VisitEventKind::kClockRead, text);
    Keep();
}

void VisitLog::ClockSet(const std::string& to) {
    ++record_.clockSets;
    Add(VisitEventKind::kClockSet, to);
    Keep();
}

void VisitLog::StatusRead(const VisitPairs& keywordLines) {
    record_.statusAt = clock_();
    record_.status = keywordLines;
    // The status names the unit when nothing else has.
    for (const auto& [key, value] : keywordLines) {
        // Serial number and firmware fill only empty fields, so values given at link-up are never
        // overwritten.
        if (key == "Serial number" && record_.serialNumber.empty()) {
            record_.serialNumber = value;
        } else if (key == "Firmware" && record_.firmware.empty()) {
            record_.firmware = value;
        }
    }
    std::string text;
    for (const auto& [key, value] : keywordLines) {
        // The event line carries only State and Battery. If neither is present it reads "status
        // read".
        if (key == "State" || key == "Battery") {
            text += (text.empty() ? "" : ", ") + key + " " + value;
        }
    }
    Add(VisitEventKind::kStatusRead, text.empty() ? "status read" : text);
    Keep();
}

void VisitLog::StatusSeen(const VisitPairs& keywordLines) {
    // The first status of the visit is recorded as a full event. An unchanged list is ignored
    // entirely.
    if (record_.statusAt == 0) {
        StatusRead(keywordLines);
        return;
    }
    if (keywordLines == record_.status) {
        return;
    }
    const auto value = [](const VisitPairs& lines, const char* key) {
        for (const auto& [k, v] : lines) {
            if (k == key) {
                return v;
            }
        }
        return std::string();
    };
    // A key missing from either list compares as an empty string. A later change that touches
    // neither State nor Fail-safe replaces the stored status without writing it.
    const bool worthWriting =
        value(keywordLines, "State") != value(record_.status, "State") ||
        value(keywordLines, "Fail-safe") != value(record_.status, "Fail-safe");
    record_.statusAt = clock_();
    record_.status = keywordLines;
    if (worthWriting) {
        Keep();
    }
}

void VisitLog::TestTransmission(const std::string& request,
                                const std::vector<std::string>& answers) {
    record_.tests.push_back({clock_(), request, answers});
    // The event shows only the last answer line, or "no answer".
    Add(VisitEventKind::kTestTransmission,
        request + ": " + (answers.empty() ? std::string("no answer") : answers.back()));
    Keep();
}

void VisitLog::TestAnswer(const std::string& line) {
    // An answer with no test to attach to is dropped. Answers add no event row of their own.
    if (record_.tests.empty()) {
        return;
    }
    record_.tests.back().answers.push_back(line);
    Keep();
}

void VisitLog::LogRetrieved(long long records, const std::string& first, const std::string& last) {
    record_.log.retrieved = true;
    record_.log.utc = clock_();
    record_.log.records = records;
    record_.log.first = first;
    record_.log.last = last;
    Add(VisitEventKind::kLogRetrieved, std::to_string(records) + " records");
    Keep();
}

void VisitLog::LogSaved(const std::string& file, const std::string& sha256) {
    record_.log.file = file;
    record_.log.sha256 = sha256;
    Add(VisitEventKind::kLogSaved, file);
    Keep();
}

void VisitLog::TransmissionsEnabled(bool enabled, const std::string& how) {
    Add(enabled ? VisitEventKind::kEnable : VisitEventKind::kDisable, how);
    Keep();
}

void VisitLog::Finish() {
    // A second call does nothing, so ended keeps the time of the first call.
    if (record_.finished) {
        return;
    }
    record_.finished = true;
    record_.ended = clock_();
    Add(VisitEventKind::kVisitEnd, "visit finished");
    Keep();
}

VisitPairs VisitStatusLines(const TAVINStatusView& view) {
    VisitPairs lines;
    // Values that trim to nothing are left out, so the list holds only keys the view filled, in
    // this fixed order.
    const auto add = [&lines](const char* key, const std::string& value) {
        const std::string text = VisitTrimmed(value);
        if (!text.empty()) {
            lines.push_back({key, text});
        }
    };
    add("State", view.TransmitterState);
    add("Battery", view.TxVolts);
    add("Fail-safe", view.Failsafe);
    std::string next;
    if (!VisitTrimmed(view.NextTimedTx).empty()) {
        next = "timed " + VisitTrimmed(view.NextTimedTx);
    }
    if (!VisitTrimmed(view.NextRandomTx).empty()) {
        // With both values the result is "timed X; random Y"; with only the random one it is
        // "random Y".
        next +=
            (next.empty() ? "" : "; ") + std::string("random ") + VisitTrimmed(view.NextRandomTx);
    }
    add("Next transmissions", next);
    add("Time to next transmission", view.TimeToNextTx);
    add("Timed buffer size", view.TimedBufferSize);
    add("Random buffer size", view.RandomBufferSize);
    add("Firmware", view.FirmwareVersion);
    add("Serial number", view.SerialNumber);
    return lines;
}

VisitClockReading VisitClockNow(const std::string& time, const std::string& date) {
    VisitClockReading c;
    c.utc = static_cast<std::int64_t>(std::time(nullptr));
    c.unitTime = VisitTrimmed(time);
    c.unitDate = VisitTrimmed(date);
    // If either field reads "Not Set", the offset stays unknown. A time or date that fails to
    // parse also leaves offsetKnown false.
    c.notSet = c.unitTime == "Not Set" || c.unitDate == "Not Set";
    int h = 0, mi = 0, s = 0, y = 0, mo = 0, d = 0;
    if (!c.notSet && ParseLongTime(c.unitTime, h, mi, s) && ParseShortDate(c.unitDate, y, mo, d)) {
        // The unit keeps UTC.
        const std::int64_t unit = DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s;
        c.offsetKnown = true;
        c.offset = unit - c.utc;
    }
    return c;
}

} // namespace tavin
