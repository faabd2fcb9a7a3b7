#pragma once
// A visit record as JSON, and the saver that keeps it beside the station
// history. The JSON names every field as the record does; a reader that
// meets a field it does not know ignores it, and one that is missing keeps
// the record's default, so an older record still reads.

#include "files/VisitRecord.h"

#include <string>

namespace tavin {

std::string VisitToJson(const VisitRecord& record);
// False with a reason when text is not a visit record.
bool VisitFromJson(const std::string& text, VisitRecord& record, std::string* error);

// Reads a kept record; false with a reason.
bool LoadVisitFile(const std::string& path, VisitRecord& record, std::string* error);
// Writes the record to path atomically (the old record stays whole when the
// write fails); false with a reason.
bool SaveVisitFile(const std::string& path, const VisitRecord& record, std::string* error);

// The saver a VisitLog is given to keep its record at path.
VisitLog::Saver VisitFileSaver(std::string path);

// The computer's host name and its local time less UTC, in minutes, now.
std::string ComputerName();
int ComputerLocalOffsetMinutes();

// The SHA-256 of a file as lower-case hex; empty when it cannot be read.
std::string FileSha256(const std::string& path);

} // namespace tavin
