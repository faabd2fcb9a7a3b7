#pragma once
// The satellite operator's platform table: a text of fixed-width lines, one
// platform a line (239 characters, of which the first 43 say what the
// assignment needs), LF or CR LF ended. Columns, from 1:
//
//   1-6    agency                  23-28  first transmission, HHMMSS UTC
//   7-14   NESDIS id, 8 hex digits 29-34  interval, HHMMSS
//   15     type: S or D self-timed, R random only
//   16-18  self-timed channel      35-38  window, MMSS
//          (the random channel for type R)
//   19     "R" when a random channel follows, else a space
//   20-22  the random channel      39-42  bit rate: 0100, 0300 or 1200
//                                  43     the data format letter
//
// A line is taken only when every field reads as the table defines it; a
// fault is an error naming the line and the column, never a guess. For a
// random-only line the self-timed fields (23-38) may be blank. Numeric fields
// are all digits; no field is trimmed but the agency.

#include "files/PlatformAssignment.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tavin {

inline constexpr std::size_t kPlatformLineColumns = 43;

struct TableError {
    std::size_t Line = 0; // from 1; 0 for the search as a whole (id not found)
    int Column = 0;       // from 1; 0 when no one column is at fault
    std::string Message;  // the whole sentence, naming the line and the column
};

// One line (a line end on it is ignored). lineNumber names the line in the
// error and in the record's Source, after sourceName ("platforms.txt line
// 12"). The record's When is left for the caller, who knows the time.
bool ParsePlatformLine(std::string_view line, std::size_t lineNumber, PlatformAssignment& out,
                       TableError& error, std::string_view sourceName = {});

struct TableMatch {
    std::size_t Line = 0;
    PlatformAssignment Assignment;
};

struct TableSearch {
    std::vector<TableMatch> Matches; // in the table's order; several: the user chooses
    // What stands between the user and the id's line: faults of the lines
    // that hold the id in columns 7-14 (case-blind), the fault of a text of
    // one line (a pasted line, whatever id it holds), a bad id to look for,
    // and the id not being found. Faults of other lines are not the user's
    // concern here and do not stop the search: they are not even read past
    // their id columns, which keeps a table of tens of thousands of lines
    // to a small fraction of a second.
    std::vector<TableError> Errors;
    std::size_t Lines = 0; // lines in the text
};

// Looks for platformId (case-blind, exactly: no leading zeros are added) in
// a whole table or one pasted line.
TableSearch FindPlatformInTable(std::string_view text, std::string_view platformId,
                                std::string_view sourceName = {});

} // namespace tavin
