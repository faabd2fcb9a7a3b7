/*
 * Builds the CellView values that the sensor grids return, plus the text checks their Edit methods
 * use. Each builder sets only the fields it names on a default CellView, and Finish applies the
 * read-only rule last. The Trig helpers map between a flag value and the names in TrigEntries by
 * position.
 */
#include "editor/SensorCells.h"

#include "editor/SensorGridTexts.h"
#include "editor/SensorReferences.h"
#include "support/StringRoutines.h"

#include <utility>

namespace tavin::cells {

CellView Index(int row) {
    CellView c;
    // Row 3 shows "3:".
    c.text = std::to_string(row) + ":";
    return c;
}

CellView Empty(bool editable, bool greyed) {
    CellView c;
    c.editable = editable;
    c.greyed = greyed;
    return c;
}

CellView Text(std::string text, bool editable, int maxLength) {
    CellView c;
    c.text = std::move(text);
    c.editable = editable;
    c.maxLength = maxLength;
    return c;
}

CellView Time(std::string text, bool editable) {
    CellView c;
    c.kind = CellKind::Time;
    c.text = std::move(text);
    c.editable = editable;
    return c;
}

CellView Check(bool checked, bool editable) {
    CellView c;
    c.kind = CellKind::Check;
    c.checked = checked;
    c.editable = editable;
    return c;
}

CellView List(std::string text, std::vector<std::string> entries, bool editable) {
    CellView c;
    c.kind = CellKind::List;
    c.text = std::move(text);
    c.entries = std::move(entries);
    c.editable = editable;
    return c;
}

CellView Finish(CellView cell, bool readOnly) {
    if (readOnly) {
        cell.editable = false;
    }
    return cell;
}

bool ReadCount(std::string_view text, std::int32_t& value) {
    // TextToInt32 must also succeed, so an out-of-range number is refused rather than wrapped.
    return IsIntegerText(text, false) && TextToInt32(text, value) && value >= 0;
}

bool IsAcceptedTime(std::string_view text) {
    return text.size() == 8 && IsTimeText(text, true);
}

bool IsLineText(std::string_view text) {
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // Control characters and bytes above 0x7E fail; an empty text passes.
        if (c < 0x20 || c > 0x7E) {
            return false;
        }
    }
    return true;
}

bool IsLabelText(std::string_view text) {
    return IsLineText(text) && text.find(',') == std::string_view::npos;
}

const std::vector<std::string>& TrigEntries() {
    // Built once, on the first call, from kTrigNames.
    static const std::vector<std::string> entries(std::begin(texts::kTrigNames),
                                                  std::end(texts::kTrigNames));
    return entries;
}

std::string TrigName(std::uint8_t trig) {
    // Only the two low bits pick the name, so a flag value of 6 shows entry 2.
    return TrigEntries()[trig & 3];
}

int TrigFromName(std::string_view name) {
    return EntryIndex(TrigEntries(), name);
}

int EntryIndex(const std::vector<std::string>& entries, std::string_view text) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i] == text) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string SensorCellText(const std::vector<OfferedSensor>& offered, char table, int row,
                           const std::string& label) {
    bool shared = false;
    bool sharedAcross = false;
    for (const OfferedSensor& o : offered) {
        // The sensor's own entry is skipped. With "GUST" at SDI-12 row 2 and another at row 5, the
        // result is "GUST : 2"; with the other at internal row 1, the table is named too.
        if (o.label != label || (o.table == table && o.row == row)) {
            continue;
        }
        shared = true;
        sharedAcross = sharedAcross || o.table != table;
    }
    if (sharedAcross) {
        return SensorName(table, row, label);
    }
    return shared ? label + " : " + std::to_string(row) : label;
}

} // namespace tavin::cells
