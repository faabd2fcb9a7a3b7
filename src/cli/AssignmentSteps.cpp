/*
 * Holds the steps the two assignment commands share. They read the operator's table and a record
 * file, pick the one table line that holds an id, summarise a record on one line, find the history
 * folder under the --ini preferences, ask the system whether the clock is synchronised, and turn a
 * check's report into JSON. A step that fails says why on the CliWriter and returns the kExit code
 * for the caller to pass on. FindTableAssignment is where the choice among several matching lines
 * is made, either from --line or by refusing to guess.
 */
#include "AssignmentSteps.h"

#include "CliExit.h"
#include "PortSteps.h"

#include "files/AtomicFile.h"
#include "files/IniFile.h"
#include "files/Preferences.h"
#include "support/StringRoutines.h"
#include "support/qt/Latin1.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QProcess>

#include <algorithm>
#include <cmath>
#include <ctime>

namespace tavin {

namespace {

// A record is a few hundred bytes; anything much larger is not one.
constexpr std::size_t kMaxRecordBytes = 64 * 1024;

// The last part of path as QFileInfo gives it, with no folders; the table search is handed this
// and not the full path.
std::string FileName(const std::string& path) {
    return Latin1(QFileInfo(Latin1(path)).fileName());
}

// "3", "3 and 9", "3, 9 and 12".
std::string LineList(const std::vector<std::size_t>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            // Only the gap before the last number is " and ": for {3, 9, 12} the loop builds "3",
            // then "3, 9", then "3, 9 and 12".
            out += i + 1 == lines.size() ? " and " : ", ";
        }
        out += std::to_string(lines[i]);
    }
    return out;
}

void ListMatches(const CliWriter& w, const TableSearch& search) {
    for (const TableMatch& m : search.Matches) {
        w.OutLine("line " + std::to_string(m.Line) + ": " + AssignmentSummary(m.Assignment));
    }
}

// Rounds to the nearest millisecond for the JSON: 1.23456 s gives round(1234.56) = 1235, so 1.235.
double Milliseconds(double seconds) {
    return std::round(seconds * 1000.0) / 1000.0;
}

} // namespace

std::optional<std::string> ReadLineOption(const CliArgs& args, std::optional<int>& line) {
    const auto value = args.Value("line");
    if (!value) {
        return std::nullopt;
    }
    // IsIntegerText runs first so that stoi only sees checked text. The cap of 9 digits keeps the
    // number inside int, so std::stoi cannot throw on overflow. A value below 1, such as "0", gets
    // the same message.
    if (!IsIntegerText(*value, false) || value->size() > 9 || std::stoi(*value) < 1) {
        return "--line takes a line number from 1, not '" + *value + "'";
    }
    line = std::stoi(*value);
    return std::nullopt;
}

int ReadPlatformTable(const CliWriter& w, const std::string& file, std::string& text) {
    std::string why;
    if (!ReadWholeFile(file, text, &why)) {
        w.Note("cannot read '" + file + "': " + why);
        return kExitFile;
    }
    return kExitOk;
}

int FindTableAssignment(const CliWriter& w, const std::string& file, const std::string& text,
                        const std::string& id, std::optional<int> line, PlatformAssignment& out) {
    const TableSearch search = FindPlatformInTable(text, id, FileName(file));
    const auto fault = [&](const TableError& e) { w.Note(file + ": " + e.Message); };
    // The line numbers of every sound match, used by the notes that point the user at where the id
    // is.
    std::vector<std::size_t> lines;
    for (const TableMatch& m : search.Matches) {
        lines.push_back(m.Line);
    }
    const TableMatch* chosen = nullptr;
    if (line) {
        const auto at = static_cast<std::size_t>(*line);
        // The loop does not stop at the first hit, so if two matches carry the same line the later
        // one is taken.
        for (const TableMatch& m : search.Matches) {
            if (m.Line == at) {
                chosen = &m;
            }
        }
        if (chosen == nullptr) {
            bool said = false;
            for (const TableError& e : search.Errors) {
                if (e.Line == at || e.Line == 0) {
                    fault(e);
                    said = true;
                }
            }
            if (!said) {
                w.Note(file + ": line " + std::to_string(at) + " does not hold platform id " + id +
                       (lines.empty()
                            ? std::string()
                            : "; it is on line" + std::string(lines.size() > 1 ? "s" : "") + " " +
                                  LineList(lines)));
            }
            return kExitBadInput;
        }
    } else {
        for (const TableError& e : search.Errors) {
            fault(e);
        }
        if (!search.Errors.empty()) {
            // A faulty line may be the one the operator meant: a sound line
            // beside it is taken only when the user picks it.
            ListMatches(w, search);
            if (!search.Matches.empty()) {
                w.Note(file + ": platform id " + id + " is also on line" +
                       (lines.size() > 1 ? "s " : " ") + LineList(lines) +
                       "; choose one with --line N");
            }
            return kExitBadInput;
        }
        if (search.Matches.empty()) {
            return kExitBadInput; // the search has said why
        }
        // Several sound lines and no --line: the candidates are listed through ListMatches and the
        // choice is left to the user instead of taking the first.
        if (search.Matches.size() > 1) {
            ListMatches(w, search);
            w.Note(file + ": platform id " + id + " is on lines " + LineList(lines) +
                   "; choose one with --line N");
            return kExitBadInput;
        }
        chosen = &search.Matches.front();
    }
    out = chosen->Assignment;
    // Any When carried by the table line is replaced with the current time as AssignmentWhenText
    // formats it.
    out.When = AssignmentWhenText(std::time(nullptr));
    return kExitOk;
}

int ReadAssignmentRecord(const CliWriter& w, const std::string& path, PlatformAssignment& out,
                         bool* missing) {
    std::string text, why;
    bool absent = false;
    // kMaxRecordBytes caps the read, and absent tells a missing file apart from one that exists
    // but could not be read.
    if (!ReadWholeFile(path, text, &why, &absent, kMaxRecordBytes)) {
        // Only with missing given is a missing file silent; without it, the missing file is
        // reported like any other failure to read.
        if (absent && missing != nullptr) {
            *missing = true;
            return kExitFile;
        }
        w.Note("cannot read '" + path + "': " + why);
        return kExitFile;
    }
    if (!AssignmentFromText(text, out, &why)) {
        w.Note("'" + path + "' is not an assignment: " + why);
        return kExitBadInput;
    }
    return kExitOk;
}

std::string AssignmentSummary(const PlatformAssignment& a) {
    // Each field that is empty is left out: no agency, no table type letter, no data format
    // letter. The id, the type word and the bit rate are always there.
    std::string s = a.Agency.empty() ? std::string() : a.Agency + " ";
    s += a.PlatformId + " " + std::string(PlatformTypeWord(a.Type));
    if (a.TableType != '\0') {
        s += " (" + std::string(1, a.TableType) + ")";
    }
    if (a.HasTimed()) {
        s += ", self-timed channel " + std::to_string(a.TimedChannel);
    }
    if (a.HasRandom()) {
        s += ", random channel " + std::to_string(a.RandomChannel);
    }
    s += ", " + std::to_string(a.BitRate) + " bps";
    // The timing is shown for a self-timed channel, and also for any record with a positive
    // interval even when it has none.
    if (a.HasTimed() || a.IntervalSeconds > 0) {
        s += ", first transmission " + SecondsAsClock(a.FirstTxSecond) + " UTC, interval " +
             SecondsAsClock(a.IntervalSeconds) + ", window " + std::to_string(a.WindowSeconds) +
             " s";
    }
    if (a.DataFormat != '\0') {
        s += ", data format " + std::string(1, a.DataFormat);
    }
    return s;
}

std::string HistoryRootOf(const CliArgs& args) {
    IniFile prefsFile;
    // Load's result is not looked at; the folder comes from whatever ReadHistoryPrefs finds in
    // prefsFile afterwards.
    prefsFile.Load(args.Ini());
    return HistoryFolder(ReadHistoryPrefs(prefsFile));
}

ComputerClockSync ComputerClockSyncState() {
    // systemd-timesyncd leaves this file once it has synchronised the clock.
    if (QFileInfo::exists("/run/systemd/timesync/synchronized")) {
        return ComputerClockSync::Synchronised;
    }
    // timedatectl also answers for chrony and ntpd. A machine without it,
    // or without the service it asks, leaves the question open.
    QProcess p;
    p.start("timedatectl", {"show", "-p", "NTPSynchronized", "--value"});
    // The question is bounded: 1 s to start and 2 s to finish. A process still running after that
    // is killed and given one more second to end, and the answer is then NotKnown.
    if (!p.waitForStarted(1000)) {
        return ComputerClockSync::NotKnown;
    }
    if (!p.waitForFinished(2000)) {
        p.kill();
        p.waitForFinished(1000);
        return ComputerClockSync::NotKnown;
    }
    // A crash or a non-zero exit, as when timedatectl has no service to ask, counts as NotKnown,
    // never as NotSynchronised.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        return ComputerClockSync::NotKnown;
    }
    // Only the exact words "yes" and "no", once the trailing newline is trimmed, are taken as
    // answers.
    const QString answer = QString::fromLatin1(p.readAllStandardOutput()).trimmed();
    if (answer == "yes") {
        return ComputerClockSync::Synchronised;
    }
    if (answer == "no") {
        return ComputerClockSync::NotSynchronised;
    }
    return ComputerClockSync::NotKnown;
}

QJsonObject AssignmentReportJson(const AssignmentReport& report, const PlatformAssignment& a,
                                 const std::string& unitName) {
    QJsonArray rows;
    for (const AssignmentCheckRow& row : report.Rows) {
        rows.append(QJsonObject{{"key", Latin1(row.Key)},
                                {"setting", JsonText(row.Setting)},
                                {"unit", JsonText(row.Unit)},
                                {"assignment", JsonText(row.Assignment)},
                                {"verdict", Latin1(VerdictWord(row.Verdict))},
                                {"why", JsonText(row.Why)}});
    }
    const MessageFit& f = report.Fit;
    // A value that does not apply is JSON null, not a number. That covers clockError when it is
    // not known, fits when the fit does not apply, and largestBuffer when it is negative.
    const QJsonObject fit{
        {"applies", f.Applies},
        {"seconds", Milliseconds(f.Seconds)},
        {"bufferBytes", f.BufferBytes},
        {"windowSeconds", f.WindowSeconds},
        {"clockError", f.ClockErrorKnown ? QJsonValue(f.ClockError) : QJsonValue()},
        {"margin", Milliseconds(f.Margin)},
        {"fits", f.Applies ? QJsonValue(f.Fits()) : QJsonValue()},
        {"largestBuffer", f.LargestBuffer >= 0 ? QJsonValue(f.LargestBuffer) : QJsonValue()},
    };
    // clockOffset is null when the report carries none; when present it is written as a 64-bit
    // integer.
    return QJsonObject{
        {"unit", JsonText(unitName)},
        {"platformId", JsonText(a.PlatformId)},
        {"source", JsonText(a.Source)},
        {"when", JsonText(a.When)},
        {"rows", rows},
        {"overall", Latin1(VerdictWord(report.Overall))},
        {"passed", report.Passed()},
        {"fit", fit},
        {"clockOffset",
         report.ClockOffset ? QJsonValue(static_cast<qint64>(*report.ClockOffset)) : QJsonValue()},
    };
}

} // namespace tavin
