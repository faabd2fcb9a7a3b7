#pragma once
// The site-visit report as sections of text and tables, made from a visit
// record: a first page a supervisor reads in a minute (station, date,
// technician, verdict), then the details. The PDF (files/qt/VisitPdf) only
// lays these out; every word the report says is decided here, so that what it
// says about a visit can be tested without rendering anything.
//
// What the program did not see is said as "unknown" or "not done", never
// left blank to read as a pass.

#include "files/VisitRecord.h"

#include <string>
#include <vector>

namespace tavin {

// The clock is within limits when the unit's clock is no further than this
// from the computer's UTC (after any setting of it).
inline constexpr int kVisitClockLimitSeconds = 2;

struct VisitReportTable {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
};

struct VisitReportSection {
    std::string title;
    // Label and value lines.
    std::vector<std::pair<std::string, std::string>> lines;
    // Said when the section has nothing to show ("No changes.").
    std::string note;
    std::vector<VisitReportTable> tables;
    bool newPage = false; // starts a page of its own
};

struct VisitVerdict {
    bool complete = true;
    std::vector<std::string> incompleteBecause;
    std::string assignment; // "Pass", "Warning", "Fail", "unknown"
    std::string clock;      // "yes (+1 s)", "no (+75 s)", "unknown"
    std::string test;       // "yes", "no", "not done"
    std::string changed;    // "yes (3 settings)", "no", "unknown"
};

struct VisitReport {
    std::string title;    // "Site Visit Report"
    std::string fileBase; // "<platform id>_<YYYYMMDD>_<HHMMSS>"
    VisitVerdict verdict;
    std::vector<VisitReportSection> sections; // the first is the summary page
};

VisitVerdict JudgeVisit(const VisitRecord& record);
VisitReport BuildVisitReport(const VisitRecord& record);

// "2026-12-14 04:39:00 UTC (05:39:00 local)", or "unknown" for no time.
std::string VisitWhenText(std::int64_t utc, int localOffsetMinutes);

} // namespace tavin
