/*
 * Backs the random trigger grid with cfg_'s trigger records, reached through At, in columns Code,
 * Type, Sensor and Limit. A record with SensorType 'C' is a placeholder: Insert puts one in, a
 * Type choice turns it into a filled record, and RemoveUnfilled, run by EndEdit after Type or
 * Sensor edits, and CleanUp take placeholders out so triggers stay packed from the top. A Sensor
 * list is offered only when the random data source is 1 and the trigger is not Interval. It lists
 * every sensor in use, whichever sensor pages the ini shows.
 */
#include "editor/RandomTriggerGridRules.h"

#include "editor/CellTexts.h"
#include "editor/DataFormatGridRules.h"
#include "editor/SensorCells.h"
#include "protocol/CommandLine.h"
#include "protocol/UtilityControl.h"
#include "support/StringRoutines.h"

#include <cstdio>

namespace tavin {

namespace {

// Without extended tables only 15 rows are shown.
constexpr int kShownRowsCompact = 15;

// Trigger type letters and the names the grid shows.
struct TriggerName {
    char type;
    const char* name;
};
constexpr TriggerName kTriggerNames[] = {
    {'A', "Accum"},    {'D', "Delta"}, {'F', "Fall"}, {'H', "High"},
    {'I', "Interval"}, {'L', "Low"},   {'R', "Rise"},
};

// Letters outside the table, 'C' included, show as "None".
std::string TriggerTypeName(char type) {
    for (const TriggerName& t : kTriggerNames) {
        if (t.type == type) {
            return t.name;
        }
    }
    return "None";
}

// Interval triggers and free records take no sensor: their Sensor cell is greyed and sensor
// choices are refused.
bool HasSensor(const TRandomTrigger& t) {
    return t.TriggerType != 'I' && !t.IsFree();
}

// The sensors among a Sensor list's entries.
std::vector<cells::OfferedSensor> OfferedSensors(const std::vector<TriggerSensorEntry>& list) {
    // The list's first entry has an empty Kind and stands for no sensor, so it is skipped.
    std::vector<cells::OfferedSensor> offered;
    for (const TriggerSensorEntry& e : list) {
        if (!e.Kind.empty()) {
            offered.push_back({e.SensorType, e.Index, e.Label});
        }
    }
    return offered;
}

} // namespace

// SensorType 'C' marks the record as a placeholder that RemoveUnfilled and CleanUp remove unless a
// type is chosen for it.
TRandomTrigger InsertedTrigger() {
    TRandomTrigger t;
    t.SensorType = 'C';
    return t;
}

RandomTriggerGridRules::RandomTriggerGridRules(XmtrConfig& cfg, const ParseContext& ctx)
    : cfg_(cfg), ctx_(ctx) {}

int RandomTriggerGridRules::RowCount() const {
    // Without a utility control the compact row count applies.
    const bool extended = ctx_.Utility != nullptr && ctx_.Utility->ExtendedTables();
    return extended ? kRandomTriggerRows : kShownRowsCompact;
}

std::string RandomTriggerGridRules::Header(int column) const {
    static constexpr const char* kHeaders[kRtColumnCount] = {"Code", "Type", "Sensor", "Limit"};
    return column >= 0 && column < kRtColumnCount ? kHeaders[column] : std::string();
}

const std::vector<std::string>& RandomTriggerGridRules::TypeList() {
    static const std::vector<std::string> list = {"None", "Delta", "High",  "Low",
                                                  "Rise", "Fall",  "Accum", "Interval"};
    return list;
}

std::vector<TriggerSensorEntry> RandomTriggerGridRules::SensorList(int row) const {
    // Entry 0 is always the empty no-sensor entry, so a list with nothing else still offers it.
    std::vector<TriggerSensorEntry> list{{}};
    if (row < 0 || row >= RowCount() || cfg_.RandomTx.DataSource != 1 ||
        At(row).TriggerType == 'I') {
        return list;
    }
    // Triggers watch any sensor in use, whichever sensor pages are shown.
    ParseContext all = ctx_;
    all.Ini = nullptr;
    for (const auto& [kind, index] : SensorListRows(cfg_, all)) {
        // The second column names the table and row, for example "SDI-12 : 3", and is what Edit
        // matches besides the label.
        list.push_back({SensorListLabel(cfg_, kind, index),
                        (kind == 'S' ? "SDI-12 : " : "Internal : ") + FormatInt(index), kind,
                        index});
    }
    return list;
}

CellView RandomTriggerGridRules::Cell(int row, int column) const {
    CellView v;
    if (row < 0 || row >= RowCount() || column < 0 || column >= kRtColumnCount) {
        return v;
    }
    const TRandomTrigger& t = At(row);
    const bool editable = !ReadOnly();
    switch (column) {
    case kRtCode: {
        char code[16];
        // Two digits with zero padding: row 5 shows "05".
        std::snprintf(code, sizeof code, "%2.2d", row);
        v.text = code;
        break;
    }
    case kRtType:
        v.kind = CellKind::List;
        v.entries = TypeList();
        v.text = TriggerTypeName(t.TriggerType);
        v.editable = editable;
        break;
    case kRtSensor: {
        if (!HasSensor(t)) {
            v.greyed = true;
            break;
        }
        v.kind = CellKind::List;
        v.listColumns = 2;
        const std::vector<TriggerSensorEntry> list = SensorList(row);
        for (const TriggerSensorEntry& e : list) {
            // The match is recorded before the push, so selected is the index the entry is about
            // to get. The entries and entryDetails vectors stay parallel.
            if (!e.Kind.empty() && e.SensorType == t.SensorType && e.Index == t.SensorIndex) {
                v.selected = static_cast<int>(v.entries.size());
            }
            v.entries.push_back(e.Label);
            v.entryDetails.push_back(e.Kind);
        }
        if (t.SensorType == 'S' || t.SensorType == 'I') {
            v.text = cells::SensorCellText(OfferedSensors(list), t.SensorType, t.SensorIndex,
                                           SensorListLabel(cfg_, t.SensorType, t.SensorIndex));
        }
        v.editable = editable;
        break;
    }
    case kRtLimit:
        // A free record with a zero limit shows blank instead of a number.
        v.text = t.IsFree() && t.Limit == 0 ? "" : FormatReal(t.Limit);
        v.editable = editable;
        break;
    default:
        break;
    }
    return v;
}

GridEditResult RandomTriggerGridRules::ChooseType(int row, const std::string& name) {
    if (ReadOnly() || row < 0 || row >= RowCount()) {
        return GridEditResult::Refused();
    }
    TRandomTrigger& t = At(row);
    // Only the text before the first ':' counts, uppercased, and its first letter becomes the
    // type: "Delta" gives 'D'. "None" clears sensor and limit and sets type 'C', which shows as
    // "None".
    const std::string word = UpperCase(name.substr(0, name.find(':')));
    if (word.empty() || word == "NONE") {
        t.SensorType = '\0';
        t.SensorIndex = 0;
        t.TriggerType = 'C';
        t.Limit = 0;
    } else {
        t.TriggerType = word[0];
        // A record given a type is filled in, even before its sensor is chosen.
        if (t.TriggerType == 'I' || t.SensorType == 'C') {
            t.SensorType = '\0';
            t.SensorIndex = 0;
        }
    }
    return GridEditResult::Rows(row, row);
}

GridEditResult RandomTriggerGridRules::Choose(int row, int column, int entry) {
    if (column != kRtSensor) {
        return GridRules::Choose(row, column, entry);
    }
    // Other columns go to the base class. The entry index refers to the same SensorList that Cell
    // showed.
    if (row < 0 || row >= RowCount() || !Cell(row, column).editable) {
        return GridEditResult::Refused();
    }
    const std::vector<TriggerSensorEntry> list = SensorList(row);
    if (entry < 0 || entry >= static_cast<int>(list.size())) {
        return GridEditResult::Refused();
    }
    return ChooseSensor(row, list[static_cast<std::size_t>(entry)]);
}

GridEditResult RandomTriggerGridRules::ChooseSensor(int row, const TriggerSensorEntry& entry) {
    if (ReadOnly() || row < 0 || row >= RowCount() || !HasSensor(At(row))) {
        return GridEditResult::Refused();
    }
    // The empty entry leaves the record as it was.
    if (entry.Kind.empty()) {
        return GridEditResult::Rows(row, row);
    }
    TRandomTrigger& t = At(row);
    t.SensorType = entry.SensorType;
    // The index is stored as a uint8_t.
    t.SensorIndex = static_cast<std::uint8_t>(entry.Index);
    return GridEditResult::Rows(row, row);
}

GridEditResult RandomTriggerGridRules::Edit(int row, int column, const std::string& text) {
    if (ReadOnly() || row < 0 || row >= RowCount()) {
        return GridEditResult::Refused();
    }
    TRandomTrigger& t = At(row);
    switch (column) {
    case kRtType:
        // Exact type names go through ChooseType. Other text is taken by its first letter: N or n
        // gives 'C', anything else is uppercased, so "high" gives 'H'. This path does not clear
        // the sensor or the limit.
        for (const std::string& name : TypeList()) {
            if (name == text) {
                return ChooseType(row, name);
            }
        }
        if (text.empty()) {
            return GridEditResult::Refused();
        }
        if (text[0] == 'N' || text[0] == 'n') {
            t.TriggerType = 'C';
        } else {
            t.TriggerType = UpperChar(text[0]);
            if (t.SensorType == 'C') {
                t.SensorType = '\0';
            }
        }
        return GridEditResult::Rows(row, row);
    case kRtSensor: {
        const std::vector<TriggerSensorEntry> list = SensorList(row);
        // Typed text matches an entry by its label or by its second column, such as "SDI-12 : 3".
        for (const TriggerSensorEntry& e : list) {
            if (!e.Kind.empty() && (e.Label == text || e.Kind == text)) {
                return ChooseSensor(row, e);
            }
        }
        // A sensor's text as a cell shows it ("GUST : 2") means that sensor.
        const std::vector<cells::OfferedSensor> offered = OfferedSensors(list);
        for (const TriggerSensorEntry& e : list) {
            if (!e.Kind.empty() &&
                cells::SensorCellText(offered, e.SensorType, e.Index, e.Label) == text) {
                return ChooseSensor(row, e);
            }
        }
        // Any other text on a record that takes a sensor stores its uppercased first letter as the
        // sensor type and keeps the index.
        if (!HasSensor(t)) {
            return GridEditResult::Refused();
        }
        t.SensorType = text.empty() ? '\0' : UpperChar(text[0]);
        return GridEditResult::Rows(row, row);
    }
    case kRtLimit: {
        double value = 0;
        // Text that ReadScalingText rejects leaves the limit unchanged.
        if (!ReadScalingText(text, value)) {
            return GridEditResult::Refused();
        }
        t.Limit = value;
        return GridEditResult::Rows(row, row);
    }
    default:
        return GridEditResult::Refused();
    }
}

GridEditResult RandomTriggerGridRules::EndEdit(int row, int column) {
    // Only Type and Sensor edits can leave placeholders behind; other columns return a default
    // result.
    if (column != kRtType && column != kRtSensor) {
        return {};
    }
    return RemoveUnfilled(row);
}

GridEditResult RandomTriggerGridRules::RemoveUnfilled(int fromRow) {
    const int rows = RowCount();
    if (ReadOnly() || fromRow < 0 || fromRow >= rows) {
        return {};
    }
    bool removed = false;
    int i = fromRow;
    // Each pass either moves past a record or removes the one at i, which shifts the next record
    // into i. So rows - fromRow passes look at every record once, shifted ones included. With 15
    // rows, fromRow 13, record 13 a placeholder and record 14 filled: pass 1 removes 13, and pass
    // 2 checks the shifted record at 13 and keeps it.
    int left = rows - fromRow; // every record is looked at once
    while (left-- > 0) {
        if (At(i).SensorType != 'C') {
            ++i;
            continue;
        }
        for (int k = i; k < rows - 1; ++k) {
            At(k) = At(k + 1);
        }
        // The vacated last row becomes a default record.
        At(rows - 1) = TRandomTrigger{};
        removed = true;
    }
    if (!removed) {
        return {};
    }
    return GridEditResult::Rows(fromRow, rows - 1);
}

GridEditResult RandomTriggerGridRules::Insert(int row) {
    const int rows = RowCount();
    if (ReadOnly() || row < 0 || row >= rows) {
        return GridEditResult::Refused();
    }
    // Everything from row down moves one place, and the last record is dropped.
    for (int k = rows - 1; k > row; --k) {
        At(k) = At(k - 1);
    }
    At(row) = InsertedTrigger();
    return GridEditResult::Rows(row, rows - 1);
}

GridEditResult RandomTriggerGridRules::CleanUp() {
    if (ReadOnly()) {
        return GridEditResult::Refused();
    }
    const int rows = RowCount();
    // A slot counts as empty when its record is free or a placeholder. Each filled record sitting
    // below an empty slot moves to the top of the empty run above it. With 0 free, 1 a placeholder
    // and 2 filled: at i = 2, to goes from 1 down to 0, and record 2 moves to 0 while slot 2 is
    // cleared.
    const auto empty = [this](int k) { return At(k).IsFree() || At(k).SensorType == 'C'; };
    int first = -1;
    for (int i = 1; i < rows; ++i) {
        if (At(i).IsFree() || !empty(i - 1)) {
            continue;
        }
        int to = i - 1;
        while (to > 0 && empty(to - 1)) {
            --to;
        }
        At(to) = At(i);
        At(i) = TRandomTrigger{};
        if (first < 0) {
            first = to;
        }
    }
    // What is left below the triggers is plainly empty.
    for (int k = 0; k < rows; ++k) {
        if (At(k).SensorType == 'C') {
            At(k) = TRandomTrigger{};
        }
    }
    // When nothing moved, the report starts at row 0, since the loop above may still have cleared
    // placeholders anywhere.
    if (first < 0) {
        first = 0;
    }
    return GridEditResult::Rows(first, rows - 1);
}

} // namespace tavin
