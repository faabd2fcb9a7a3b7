// The operator's platform table: any bytes read as one line and as a whole
// table searched for an id. A line is either taken with every field in its
// range, and then its record reads back as written, or refused with the
// line and a column within it; a search returns only lines of the id.

#include "FuzzInput.h"
#include "files/PlatformTable.h"
#include "support/StringRoutines.h"

#include <string>

using namespace tavin;

namespace {

void CheckLine(std::string_view line) {
    PlatformAssignment a;
    TableError error;
    if (!ParsePlatformLine(line, 5, a, error, "fuzz")) {
        const std::string prefix = "line 5, column " + std::to_string(error.Column) + ": ";
        if (error.Line != 5 || error.Column < 1 ||
            static_cast<std::size_t>(error.Column) > line.size() + 1 ||
            error.Message.compare(0, prefix.size(), prefix) != 0) {
            __builtin_trap();
        }
        return;
    }
    const bool channelsInRange =
        (a.HasTimed() ? a.TimedChannel >= 1 && a.TimedChannel <= 266 : a.TimedChannel == 0) &&
        (a.HasRandom() ? a.RandomChannel >= 1 && a.RandomChannel <= 266 : a.RandomChannel == 0);
    const bool slotInRange = a.FirstTxSecond >= 0 && a.FirstTxSecond < 86400 &&
                             a.IntervalSeconds >= (a.HasTimed() ? 1 : 0) &&
                             a.IntervalSeconds <= 86400 &&
                             a.WindowSeconds >= (a.HasTimed() ? 1 : 0) && a.WindowSeconds < 3600;
    if (!channelsInRange || !slotInRange ||
        (a.BitRate != 100 && a.BitRate != 300 && a.BitRate != 1200) || a.PlatformId.size() != 8 ||
        !IsHexText(a.PlatformId, true)) {
        __builtin_trap();
    }
    PlatformAssignment back;
    if (!AssignmentFromText(AssignmentToText(a), back, nullptr) || !(back == a)) {
        __builtin_trap(); // what was imported is kept as it was read
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    const std::uint8_t n = in.Byte();
    const std::string id(in.Take(n % 10));
    const std::string_view text = in.Rest();
    CheckLine(text);
    const TableSearch found = FindPlatformInTable(text, id);
    if (found.Matches.empty() && found.Errors.empty()) {
        __builtin_trap(); // nothing found is always said
    }
    for (const TableMatch& m : found.Matches) {
        if (!SameText(m.Assignment.PlatformId, id) || m.Line < 1 || m.Line > found.Lines) {
            __builtin_trap();
        }
    }
    return 0;
}
