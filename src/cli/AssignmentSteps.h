#pragma once
// What the two assignment commands share: the operator's platform table read
// and one line of it chosen, the record read from a file, the station
// history's folder, whether this computer's clock keeps time, and the check's
// report as a table of text or as JSON.

#include "CliArgs.h"
#include "CliWriter.h"
#include "editor/AssignmentCheck.h"
#include "files/PlatformAssignment.h"
#include "files/PlatformTable.h"

#include <QJsonObject>

#include <optional>
#include <string>
#include <vector>

namespace tavin {

// The value of --line, when given: a line number from 1. An error text
// when it is none.
std::optional<std::string> ReadLineOption(const CliArgs& args, std::optional<int>& line);

// The whole table FILE into text: kExitOk, or kExitFile with the reason said.
int ReadPlatformTable(const CliWriter& w, const std::string& file, std::string& text);

// Looks for id in the table's text and takes the one line that holds it (or
// the line of --line). A fault of a line holding the id, a bad id, an id not
// found, or an id on several lines without --line is said on standard error,
// with the lines that hold the id listed on standard output so that the user
// can pick one; kExitBadInput then, kExitOk with out filled otherwise. The
// record's When is the moment of the choice.
int FindTableAssignment(const CliWriter& w, const std::string& file, const std::string& text,
                        const std::string& id, std::optional<int> line, PlatformAssignment& out);

// A record file: kExitOk; kExitFile when it cannot be read (or does not
// exist); kExitBadInput when what it holds is not a record. Nothing is said
// of a missing file when missing is given: *missing is set instead.
int ReadAssignmentRecord(const CliWriter& w, const std::string& path, PlatformAssignment& out,
                         bool* missing = nullptr);

// The record on one line, as a list of candidates and the import show it:
// "NOAA 1234ABCE self-timed+random (S), self-timed channel 95, random channel
// 101, 300 bps, first transmission 00:10:00 UTC, interval 01:00:00, window
// 10 s, data format A".
std::string AssignmentSummary(const PlatformAssignment& a);

// The folder the station history is kept in under the preferences of --ini
// ([HISTORY] HistoryFolder, else the user's data folder).
std::string HistoryRootOf(const CliArgs& args);

// Whether this computer's clock is known to keep UTC: systemd's time
// synchronisation says so; anything else is not known.
ComputerClockSync ComputerClockSyncState();

// The report as the JSON docs/tavin-cli.md describes.
QJsonObject AssignmentReportJson(const AssignmentReport& report, const PlatformAssignment& a,
                                 const std::string& unitName);

} // namespace tavin
