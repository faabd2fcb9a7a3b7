// The site-visit report: its verdict as a table of visits, and the PDF read
// back through pdftotext (poppler-utils, installed by scripts/install-deps.sh):
// every section there, an incomplete visit said so on the first page, and
// "unknown" or "not done" wherever nothing was seen.
#include "files/VisitReport.h"
#include "files/TempFolder.h"
#include "files/qt/VisitPdf.h"

#include <gmock/gmock.h>

#include <QProcess>
#include <QStandardPaths>

using namespace tavin;
using tavin::testing::TempFolder;
using ::testing::HasSubstr;
using ::testing::Not;

// Declared here and defined in VisitRecordTest.cpp, so both tests use the same full record. The
// two files must be linked into one test program.
VisitRecord VisitTestRecord(); // VisitRecordTest.cpp

namespace {

// Each case changes one thing in the full record and checks all five verdict strings. A lost link,
// or a send that was not read back, makes the visit incomplete. With clockAfterSet cleared, the
// clock is unknown when a set was made; with clockSets also 0, the as-found offset of 75 s is
// judged instead, giving no (+75 s). A test with no answers, or answered ERR, counts as no. An
// empty record is incomplete, with unknown or not done everywhere.
TEST(VisitVerdict, WhatTheFirstPageSays) {
    struct Case {
        const char* name;
        void (*change)(VisitRecord&);
        bool complete;
        const char* assignment;
        const char* clock;
        const char* test;
        const char* changed;
    };
    const Case cases[] = {
        {"a whole visit", [](VisitRecord&) {}, true, "Pass", "yes (0 s)", "yes", "yes (1 setting)"},
        {"the link lost", [](VisitRecord& r) { r.linkLost = true; }, false, "Pass", "yes (0 s)",
         "yes", "yes (1 setting)"},
        {"no read after the send", [](VisitRecord& r) { r.readAfterSend = false; }, false, "Pass",
         "yes (0 s)", "yes", "yes (1 setting)"},
        {"clock set but not read again", [](VisitRecord& r) { r.clockAfterSet.clear(); }, true,
         "Pass", "unknown", "yes", "yes (1 setting)"},
        {"clock never set, found off",
         [](VisitRecord& r) {
             r.clockAfterSet.clear();
             r.clockSets = 0;
         },
         true, "Pass", "no (+75 s)", "yes", "yes (1 setting)"},
        {"test unanswered", [](VisitRecord& r) { r.tests[0].answers.clear(); }, true, "Pass",
         "yes (0 s)", "no", "yes (1 setting)"},
        {"test refused", [](VisitRecord& r) { r.tests[0].answers = {"ERR"}; }, true, "Pass",
         "yes (0 s)", "no", "yes (1 setting)"},
        {"nothing changed", [](VisitRecord& r) { r.changes.clear(); }, true, "Pass", "yes (0 s)",
         "yes", "no"},
        {"nothing seen", [](VisitRecord& r) { r = VisitRecord{}; }, false, "unknown", "unknown",
         "not done", "unknown"},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh copy, so one case's change never reaches the next.
        VisitRecord r = VisitTestRecord();
        c.change(r);
        const VisitVerdict v = JudgeVisit(r);
        EXPECT_EQ(v.complete, c.complete) << c.name;
        EXPECT_EQ(v.assignment, c.assignment) << c.name;
        EXPECT_EQ(v.clock, c.clock) << c.name;
        EXPECT_EQ(v.test, c.test) << c.name;
        EXPECT_EQ(v.changed, c.changed) << c.name;
    }
}

// The PDF's text, page by page, as pdftotext reads it.
std::vector<std::string> PdfPages(const VisitRecord& record) {
    // A missing pdftotext counts as a failure, not a skip. It also returns no pages, so the
    // callers' size checks fail as well.
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty()) {
        ADD_FAILURE() << "pdftotext not found: install poppler-utils (scripts/install-deps.sh)";
        return {};
    }
    TempFolder folder;
    const std::string pdf = folder.File("visit.pdf");
    std::string error;
    // The report is built from the record and written as a PDF into a temporary folder. pdftotext
    // reads it before the folder is removed on return.
    EXPECT_TRUE(WriteVisitPdf(BuildVisitReport(record), pdf, &error)) << error;
    QProcess p;
    // -layout keeps table rows on one line, and the final - sends the text to standard output.
    p.start(pdftotext, {"-layout", QString::fromStdString(pdf), "-"});
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    std::vector<std::string> pages;
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // pdftotext ends each page with a form feed. simplified() then collapses the layout's runs of
    // spaces and newlines into single spaces, so each expectation has one space between a label
    // and its value.
    for (const QString& page : text.split('\f', Qt::SkipEmptyParts)) {
        // The layout may set "fi" as one ligature glyph.
        pages.push_back(page.normalized(QString::NormalizationForm_KC).simplified().toStdString());
    }
    return pages;
}

// The first page must carry the summary but not the changes table. The report id and the time come
// from linkUp, 1'800'000'010, which is 2027-01-15 08:00:10 UTC. The record's localOffsetMinutes of
// -300 gives 03:00:10 local.
TEST(VisitPdf, EverySectionIsThere) {
    const std::vector<std::string> pages = PdfPages(VisitTestRecord());
    ASSERT_GE(pages.size(), 2u);
    // The first page alone answers the supervisor.
    const std::string& first = pages[0];
    for (const char* text :
         {"Site Visit Report", "1234ABCE_20270115_080010", "Station (platform id) 1234ABCE",
          "Technician A. Tech", "Visit complete", "Assignment check (as left) Pass",
          "Clock within limits (2 s) yes (0 s)", "Test transmission answered yes",
          "Configuration changed yes (1 setting)", "2027-01-15 08:00:10 UTC (03:00:10 local)"}) {
        EXPECT_THAT(first, HasSubstr(text));
    }
    EXPECT_THAT(first, Not(HasSubstr("Configuration changes")));
    // The pages are joined with a space, so the last word of one page does not run into the first
    // word of the next.
    std::string all;
    for (const std::string& page : pages) {
        all += page + " ";
    }
    for (const char* text : {"Unit and visit",
                             "Firmware 1.53,B1.02",
                             "Configuration changes",
                             "General.PlatformIdString caf\u00e9 RIVER",
                             "Assignment check",
                             "As found Fail",
                             "Status and clock",
                             "Battery 12.6",
                             "Temperature unknown",
                             "Test transmissions",
                             "Timed, channel 95",
                             "TXT=Done",
                             "Log retrieved",
                             "Records 1140",
                             "First record 12/12/2026 00:00:05",
                             "SHA-256 fd9a",
                             "Checklist and notes",
                             "Antenna and cable done",
                             "Enclosure and desiccant action taken replaced",
                             "Grounding not done",
                             "Weather rain",
                             "Replaced desiccant.",
                             "Events",
                             "retrieve: \"quoted\""}) {
        EXPECT_THAT(all, HasSubstr(text));
    }
}

// A record holding only a start, a platform id and a lost link. linkDown, 1'800'000'070, is
// 08:01:10 UTC, the time given for the loss. Every part that was never seen must read unknown, not
// done or not read, on the first page and after it.
TEST(VisitPdf, ALostLinkIsIncompleteAndWhatWasNotSeenIsUnknown) {
    VisitRecord r;
    r.started = 1'800'000'000;
    r.platformId = "1234ABCE";
    r.linkUp = 1'800'000'010;
    r.linkDown = 1'800'000'070;
    r.linkLost = true;
    const std::vector<std::string> pages = PdfPages(r);
    ASSERT_GE(pages.size(), 2u);
    EXPECT_THAT(pages[0], HasSubstr("Visit INCOMPLETE"));
    EXPECT_THAT(pages[0], HasSubstr("Incomplete because the link was lost at 2027-01-15 08:01:10"));
    for (const char* text :
         {"Technician unknown", "Assignment check (as left) unknown",
          "Clock within limits (2 s) unknown", "Test transmission answered not done",
          "Configuration changed unknown"}) {
        EXPECT_THAT(pages[0], HasSubstr(text));
    }
    std::string all;
    for (const std::string& page : pages) {
        all += page + " ";
    }
    for (const char* text :
         {"Serial number unknown", "Changes unknown", "Clock as found not read", "Battery unknown",
          "No test transmission was forced: not done.", "The log was not retrieved: not done.",
          "Sensors not done", "Nothing happened."}) {
        EXPECT_THAT(all, HasSubstr(text));
    }
}

} // namespace
