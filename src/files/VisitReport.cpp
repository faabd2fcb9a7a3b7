/*
 * Turns a visit record into a verdict and a report made of titled sections of label lines, notes
 * and tables, with every word of the report chosen here. JudgeVisit reads the record alone.
 * BuildVisitReport calls it first and then adds sections in a fixed order: the summary, the unit
 * on a new page, then changes, assignment, clock and status, tests, log, checklist and events. The
 * small helpers turn empty or absent values into "unknown" or "not done". No state is kept between
 * calls, so the same record always gives the same report.
 */
#include "files/VisitReport.h"

#include <cstdlib>

namespace tavin {

namespace {

// Shown for any value the record does not hold, in the verdict and in the sections.
constexpr const char* kUnknown = "unknown";

std::string OrUnknown(const std::string& text) {
    // Only an empty text is replaced; a text of spaces passes through unchanged.
    return text.empty() ? kUnknown : text;
}

std::string Signed(std::int64_t seconds) {
    // to_string supplies the minus, so 75 gives "+75 s", -3 gives "-3 s" and 0 gives "0 s" with no
    // sign.
    return (seconds > 0 ? "+" : "") + std::to_string(seconds) + " s";
}

// The clock as the visit left it: the last reading after a setting, or the
// reading as found when it was never set.
const VisitClockReading* ClockAsLeft(const VisitRecord& r) {
    // When the clock was set and read afterwards, the last reading after a set wins over all
    // earlier ones.
    if (!r.clockAfterSet.empty()) {
        return &r.clockAfterSet.back();
    }
    // The found reading counts only if no set happened, so a set with no later reading gives
    // nullptr and the clock is judged unknown rather than by its state before the set.
    if (r.clockSets == 0 && r.clockFound) {
        return &*r.clockFound;
    }
    return nullptr;
}

std::string ReadingText(const VisitClockReading& c, int offsetMinutes) {
    // A clock reported as Not Set replaces the unit's own time and date text.
    std::string text = c.notSet ? std::string("Not Set") : c.unitTime + " " + c.unitDate;
    text +=
        c.offsetKnown ? ", " + Signed(c.offset) + " from the computer's UTC" : ", offset unknown";
    text += "; read " + VisitWhenText(c.utc, offsetMinutes);
    return text;
}

// Answered, and not refused.
bool TestAnswered(const VisitTestTransmission& t) {
    // A substring match: an answer holding "ERR" or "INV" anywhere marks the whole transmission as
    // refused, whatever the other answers say.
    for (const std::string& a : t.answers) {
        if (a.find("ERR") != std::string::npos || a.find("INV") != std::string::npos) {
            return false;
        }
    }
    // No answers at all counts as not answered.
    return !t.answers.empty();
}

} // namespace

std::string VisitWhenText(std::int64_t utc, int localOffsetMinutes) {
    // A zero time means the time was never recorded.
    if (utc == 0) {
        return kUnknown;
    }
    // The header's example shows the shape: substr(11) drops the first 11 characters so that the
    // local part keeps only the time of day.
    return VisitTimeText(utc) + " UTC (" + VisitTimeText(utc, localOffsetMinutes).substr(11) +
           " local)";
}

VisitVerdict JudgeVisit(const VisitRecord& r) {
    VisitVerdict v;
    // A zero link-up time means no connection was ever recorded.
    if (r.linkUp == 0) {
        v.incompleteBecause.push_back("no unit was connected");
    }
    if (r.linkLost) {
        v.incompleteBecause.push_back("the link was lost at " +
                                      VisitWhenText(r.linkDown, r.localOffsetMinutes));
    }
    // A send with no read afterwards leaves what the unit holds unconfirmed.
    if (r.sent && !r.readAfterSend) {
        v.incompleteBecause.push_back("the unit was not read after the last send");
    }
    // The reasons keep the order of the checks above, and the summary lists them in that order.
    v.complete = v.incompleteBecause.empty();

    // Only the as-left check counts; an unchecked one, or a checked one with an empty overall,
    // gives "unknown".
    v.assignment = r.assignmentLeft.checked ? OrUnknown(r.assignmentLeft.overall) : kUnknown;

    const VisitClockReading* clock = ClockAsLeft(r);
    // No reading, an unknown offset or a Not Set clock is never judged against the limit; only Not
    // Set is called a plain "no".
    if (clock == nullptr || !clock->offsetKnown || clock->notSet) {
        v.clock = clock != nullptr && clock->notSet ? "no (Not Set)" : kUnknown;
    } else {
        // The limit is inclusive: an offset of -2 gives "yes (-2 s)", and 75 gives "no (+75 s)".
        v.clock = std::string(std::llabs(clock->offset) <= kVisitClockLimitSeconds ? "yes" : "no") +
                  " (" + Signed(clock->offset) + ")";
    }

    if (r.tests.empty()) {
        v.test = "not done";
    } else {
        // Only the last test decides, so an earlier refused test is overridden by a later answered
        // one.
        v.test = TestAnswered(r.tests.back()) ? "yes" : "no";
    }

    // Without both configurations an empty change list would wrongly read as "no", so this case
    // comes first.
    if (r.foundConfig.empty() || r.leftConfig.empty()) {
        v.changed = kUnknown;
    } else if (r.changes.empty()) {
        v.changed = "no";
    } else {
        // Three changes give "yes (3 settings)", and one gives "yes (1 setting)".
        v.changed = "yes (" + std::to_string(r.changes.size()) +
                    (r.changes.size() == 1 ? " setting)" : " settings)");
    }
    return v;
}

VisitReport BuildVisitReport(const VisitRecord& r) {
    VisitReport report;
    report.title = "Site Visit Report";
    report.fileBase = VisitBaseName(r);
    report.verdict = JudgeVisit(r);
    // v refers into report, so it is read only while report is still being built here.
    const VisitVerdict& v = report.verdict;
    const int off = r.localOffsetMinutes;
    const VisitTechnician& t = r.technician;

    // The page a supervisor reads.
    VisitReportSection summary;
    summary.title = "Summary";
    summary.lines = {
        {"Station (platform id)", OrUnknown(r.platformId)},
        {"Serial number", OrUnknown(r.serialNumber)},
        {"Date", VisitWhenText(r.linkUp != 0 ? r.linkUp : r.started, off)},
        {"Technician", OrUnknown(t.name)},
        {"Arrival", OrUnknown(t.arrival)},
        {"Departure", OrUnknown(t.departure)},
        {"Visit", v.complete ? "complete" : "INCOMPLETE"},
    };
    // Each reason gets its own line, directly under the Visit line.
    for (const std::string& why : v.incompleteBecause) {
        summary.lines.push_back({"Incomplete because", why});
    }
    summary.lines.push_back({"Assignment check (as left)", v.assignment});
    summary.lines.push_back(
        {"Clock within limits (" + std::to_string(kVisitClockLimitSeconds) + " s)", v.clock});
    summary.lines.push_back({"Test transmission answered", v.test});
    summary.lines.push_back({"Configuration changed", v.changed});
    report.sections.push_back(summary);

    VisitReportSection unit;
    unit.title = "Unit and visit";
    // Only this section sets newPage, so the summary stands alone on the first page.
    unit.newPage = true;
    unit.lines = {
        {"Platform id", OrUnknown(r.platformId)},
        {"Serial number", OrUnknown(r.serialNumber)},
        {"Firmware", OrUnknown(r.firmware)},
        {"Link up", VisitWhenText(r.linkUp, off)},
        {"Link down",
         r.linkDown == 0 ? std::string(kUnknown)
                         : VisitWhenText(r.linkDown, off) + (r.linkLost ? " (lost)" : " (closed)")},
        {"Computer", OrUnknown(r.computer)},
        {"Program",
         OrUnknown(r.program + (r.programVersion.empty() ? "" : " " + r.programVersion))},
        {"Record", r.finished ? "finished " + VisitWhenText(r.ended, off) : "not finished"},
    };
    report.sections.push_back(unit);

    VisitReportSection changes;
    changes.title = "Configuration changes";
    changes.lines = {
        {"As found", r.foundConfig.empty() ? std::string("not read")
                                           : r.foundFrom + ", " + VisitWhenText(r.foundAt, off)},
        {"As left", r.leftConfig.empty() ? std::string(kUnknown)
                                         : r.leftFrom + ", " + VisitWhenText(r.leftAt, off)},
    };
    // The same test as the verdict's, so the summary and this section never disagree.
    if (r.foundConfig.empty() || r.leftConfig.empty()) {
        changes.note = "Changes unknown: the configuration was not read.";
    } else if (r.changes.empty()) {
        changes.note = "No changes: the unit was left as it was found.";
    } else {
        VisitReportTable table{{"Page", "Setting", "As found", "As left"}, {}};
        for (const VisitChange& c : r.changes) {
            table.rows.push_back({c.page, c.setting, c.asFound, c.asLeft});
        }
        changes.tables.push_back(table);
    }
    report.sections.push_back(changes);

    VisitReportSection assignment;
    assignment.title = "Assignment check";
    // Both checks share one loop through pointers into the record, with the found check listed
    // first.
    const std::pair<const char*, const VisitAssignment*> checks[] = {
        {"As found", &r.assignmentFound}, {"As left", &r.assignmentLeft}};
    for (const auto& [label, check] : checks) {
        // An unchecked check gets one "not done" line and no table.
        if (!check->checked) {
            assignment.lines.push_back({label, "not done"});
            continue;
        }
        assignment.lines.push_back({label, OrUnknown(check->overall)});
        // A one-column table whose header names the check, with one row for each text row of the
        // check.
        VisitReportTable table{{std::string(label) + ": check"}, {}};
        for (const std::string& row : check->rows) {
            table.rows.push_back({row});
        }
        // A checked result with no rows adds no empty table.
        if (!table.rows.empty()) {
            assignment.tables.push_back(table);
        }
    }
    report.sections.push_back(assignment);

    VisitReportSection clock;
    clock.title = "Status and clock";
    clock.lines.push_back({"Clock as found", r.clockFound ? ReadingText(*r.clockFound, off)
                                                          : std::string("not read")});
    clock.lines.push_back(
        {"Clock set", r.clockSets == 0
                          ? std::string("no")
                          : std::to_string(r.clockSets) + (r.clockSets == 1 ? " time" : " times")});
    // The after-setting line appears only when the clock was set at least once.
    if (r.clockSets != 0) {
        clock.lines.push_back({"Clock after setting",
                               r.clockAfterSet.empty() ? std::string("not read")
                                                       : ReadingText(r.clockAfterSet.back(), off)});
    }
    clock.lines.push_back({"Status read", r.statusAt == 0 ? std::string("not read")
                                                          : VisitWhenText(r.statusAt, off)});
    // These keys appear in this fixed order and must match exactly; a key that occurs several
    // times in the status gets one line for each occurrence, and a missing key gets "unknown".
    for (const char* key : {"State", "Battery", "Temperature", "Fail-safe", "Next transmissions"}) {
        bool seen = false;
        for (const auto& [k, value] : r.status) {
            if (k == key) {
                clock.lines.push_back({k, OrUnknown(value)});
                seen = true;
            }
        }
        if (!seen) {
            clock.lines.push_back({key, kUnknown});
        }
    }
    // The full status follows as a table in the record's order, including the keys already listed.
    if (!r.status.empty()) {
        VisitReportTable table{{"Status line", "Value"}, {}};
        for (const auto& [k, value] : r.status) {
            table.rows.push_back({k, value});
        }
        clock.tables.push_back(table);
    }
    report.sections.push_back(clock);

    VisitReportSection tests;
    tests.title = "Test transmissions";
    if (r.tests.empty()) {
        tests.note = "No test transmission was forced: not done.";
    } else {
        VisitReportTable table{{"Time", "Request", "Answer"}, {}};
        for (const VisitTestTransmission& tt : r.tests) {
            std::string answer;
            // Several answers are joined with " / ".
            for (const std::string& a : tt.answers) {
                answer += (answer.empty() ? "" : " / ") + a;
            }
            table.rows.push_back({VisitWhenText(tt.utc, off), tt.request,
                                  answer.empty() ? std::string("no answer") : answer});
        }
        tests.tables.push_back(table);
    }
    report.sections.push_back(tests);

    VisitReportSection log;
    log.title = "Log retrieved";
    // When the log was not retrieved, only the note is shown, with no lines.
    if (!r.log.retrieved) {
        log.note = "The log was not retrieved: not done.";
    } else {
        // The file and hash lines both read "not saved" when no file path was recorded; a saved
        // file with an empty hash reads "unknown".
        log.lines = {
            {"Retrieved", VisitWhenText(r.log.utc, off)},
            {"Records", std::to_string(r.log.records)},
            {"First record", OrUnknown(r.log.first)},
            {"Last record", OrUnknown(r.log.last)},
            {"Saved to", r.log.file.empty() ? std::string("not saved") : r.log.file},
            {"SHA-256", r.log.file.empty() ? std::string("not saved") : OrUnknown(r.log.sha256)},
        };
    }
    report.sections.push_back(log);

    VisitReportSection checklist;
    checklist.title = "Checklist and notes";
    // The checklist table is always added, with only its header when there are no items.
    VisitReportTable items{{"Item", "State", "Note"}, {}};
    for (const VisitChecklistItem& item : t.checklist) {
        items.rows.push_back({item.item, std::string(ChecklistWord(item.state)), item.note});
    }
    checklist.tables.push_back(items);
    checklist.lines = {
        {"Weather", OrUnknown(t.weather)},
        {"Notes", t.notes.empty() ? std::string("none") : t.notes},
    };
    report.sections.push_back(checklist);

    VisitReportSection events;
    events.title = "Events";
    // Each event is shown twice: the full UTC time, and in the second column only the local time
    // of day.
    VisitReportTable table{{"Time (UTC)", "Local", "Event", "Details"}, {}};
    for (const VisitEvent& e : r.events) {
        table.rows.push_back(
            {VisitTimeText(e.utc), VisitTimeText(e.utc, off).substr(11), e.kind, e.text});
    }
    // With no events, a note takes the place of an empty table.
    if (table.rows.empty()) {
        events.note = "Nothing happened.";
    } else {
        events.tables.push_back(table);
    }
    report.sections.push_back(events);
    return report;
}

} // namespace tavin
