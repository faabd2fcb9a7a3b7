/*
 * Lays out the internal sensor table as grid cells and applies edits, row insertion and compaction
 * to cfg_.Internal, asking utility_ which rows, columns, type entries and type codes the unit
 * takes. Cell decides what each cell shows and whether it may be edited, and Edit asks Cell first,
 * so every display rule also gates edits. Type names go both ways: InternTypeName turns a stored
 * code into entry text, and Edit turns an entry's position in TypeEntries back into a code. Edits
 * that delete or move sensors call FollowSensorMoves before the table changes, so rows elsewhere
 * that name a sensor keep naming it.
 */
#include "editor/InternSensGridRules.h"

#include "editor/SensorCells.h"
#include "editor/SensorGridTexts.h"
#include "editor/SensorReferences.h"
#include "protocol/UtilityControl.h"
#include "support/StringRoutines.h"

#include <algorithm>

namespace tavin {

namespace {

// One header per grid column, indexed by the column constants; the index column has none.
constexpr const char* kHeaders[] = {"",       "Label", "Type",     "Interval",
                                    "Offset", "Delta", "Log Rate", "Trig"};

// By position: the digit codes of the older firmware.
constexpr const char* kTypeNames[] = {texts::kTypeNone,  texts::kTypeTemp,    texts::kTypeCount,
                                      texts::kTypeValue, texts::kTypeBattery, texts::kTypeClock};
// The letter codes of "Temp" to "Clock".
constexpr const char* kTypeCodes[] = {"TM", "TC", "TV", "BV", "CL"};

bool IsFree(const TInternSensor& r) {
    return !r.IsDefined();
}

bool IsClock(const TInternSensor& r) {
    return r.Type == "CL";
}

// Built once, on first call; a clock row's Trig column lists these, and Edit accepts only these.
const std::vector<std::string>& ClockFormatEntries() {
    static const std::vector<std::string> entries(kTimeFormatCodes.begin(), kTimeFormatCodes.end());
    return entries;
}

// Only the label is set, so a default row is named after its own place.
TInternSensor DefaultRecord(int row) {
    TInternSensor r;
    r.Label = DefaultInternLabel(row);
    return r;
}

} // namespace

// Reads both the letter codes and the digit codes of older firmware. Any code starting with B is
// battery, and E codes keep their number, so "E2" gives the equation text followed by "2". The
// loop needs only the first three letter codes, since battery and clock are caught above. A digit
// from 0 to 5 indexes kTypeNames, so "3" gives the value name; any other code shows as it stands.
std::string InternTypeName(std::string_view code) {
    if (code.empty() || code == "C") {
        return texts::kTypeNone;
    }
    if (code[0] == 'B') {
        return texts::kTypeBattery;
    }
    if (code == "CL") {
        return texts::kTypeClock;
    }
    if (code[0] == 'E') {
        return texts::kTypeEquation + std::string(code.substr(1));
    }
    for (int i = 0; i < 3; ++i) {
        if (code == kTypeCodes[i]) {
            return kTypeNames[i + 1];
        }
    }
    std::int32_t n = 0;
    if (IsIntegerText(code, false) && TextToInt32(code, n) && n >= 0 && n < 6) {
        return kTypeNames[n];
    }
    return std::string(code);
}

// Cell and Edit refuse rows past this count, but CleanUp still walks all kInternRows rows.
int InternSensGridRules::RowCount() const {
    return utility_.ExtendedTables() ? kInternRows : kMinInternCount;
}

std::string InternSensGridRules::Header(int column) const {
    return column >= 0 && column < kColumnCount ? kHeaders[column] : "";
}

bool InternSensGridRules::TrigColumnShown() const {
    return utility_.ExtendedTables() || utility_.SensorTriggers();
}

// Edit reads an entry's position: 0 none, 1 to 3 temp, count and value, 4 battery, 5 clock, and 6
// on equation n - 6. Battery needs sensor triggers; clock and the equations also need extended
// tables.
std::vector<std::string> InternSensGridRules::TypeEntries() const {
    std::vector<std::string> entries(kTypeNames, kTypeNames + 4);
    if (utility_.SensorTriggers()) {
        entries.emplace_back(texts::kTypeBattery);
        if (utility_.ExtendedTables()) {
            entries.emplace_back(texts::kTypeClock);
            for (std::size_t n = 0; n < cfg_.Equations.size(); ++n) {
                entries.push_back(texts::kTypeEquation + std::to_string(n));
            }
        }
    }
    return entries;
}

// Branch order matters: label and type always show, a free row shows only the values it holds
// back, a clock row uses Trig for its time format, and a set Delta blanks log rate and trigger.
CellView InternSensGridRules::Cell(int row, int column) const {
    if (row < 0 || row >= RowCount()) {
        return {};
    }
    const TInternSensor& r = cfg_.Internal[row];
    CellView cell;
    if (column == kIndex) {
        return cells::Index(row);
    }
    if (column == kLabel) {
        cell = cells::Text(r.Label, true, 4);
    } else if (column == kType) {
        cell = cells::List(InternTypeName(r.Type), TypeEntries(), true);
        cell.listColumns = 1;
    } else if (IsFree(r)) {
        // A free row shows nothing but takes its timing and rate ahead of
        // its type; what was typed shows, and applies once it has a type.
        if (column == kInterval || column == kOffset) {
            const std::string& time = column == kInterval ? r.Interval : r.Offset;
            cell = cells::Time(time == kClearedTime ? "" : time, true);
        } else if (column == kLogRate) {
            // A free row hides 1, which Edit stores for unreadable text, along with negative
            // rates; a typed row shows 1.
            cell = cells::Text(r.LogRate == 1 || r.LogRate < 0 ? "" : std::to_string(r.LogRate),
                               true, 5);
        } else {
            cell = cells::Empty(true);
        }
    } else if (column == kInterval || column == kOffset) {
        cell = cells::Time(column == kInterval ? r.Interval : r.Offset, true);
    } else if (IsClock(r)) {
        if (column != kTrig) {
            cell = cells::Empty(false, true);
        } else if (utility_.ClockFormats()) {
            cell = cells::List(r.TimeFormat, ClockFormatEntries(), true);
        } else {
            cell = cells::Text(r.TimeFormat, false);
            cell.greyed = true;
        }
    } else if (column == kDelta) {
        cell = cells::Check(r.Delta, true);
    } else if (r.Delta) {
        cell = cells::Empty(false, true);
    } else if (column == kLogRate) {
        cell = cells::Text(r.LogRate < 0 ? "" : std::to_string(r.LogRate), true, 5);
    } else {
        cell = cells::List(cells::TrigName(r.Trig), cells::TrigEntries(), true);
    }
    return cells::Finish(std::move(cell), ReadOnly());
}

// Because Cell is asked first, the display rules also decide what may be typed. Each accepted edit
// returns its row to redraw; type and time edits may add a message.
GridEditResult InternSensGridRules::Edit(int row, int column, const std::string& text) {
    if (row < 0 || row >= RowCount() || !Cell(row, column).editable) {
        return GridEditResult::Refused();
    }
    TInternSensor& r = cfg_.Internal[row];
    if (IsFree(r) && (column == kDelta || column == kTrig)) {
        return GridEditResult::Rows(row, row); // plain text cells until the row has a type
    }
    switch (column) {
    case kLabel:
        if (!cells::IsLabelText(text)) {
            return GridEditResult::Refused(texts::kBadLabel);
        }
        // One character is no label: the row takes its default.
        r.Label = text.size() >= 2 ? text.substr(0, 4) : DefaultInternLabel(row);
        break;
    case kType: {
        const int e = cells::EntryIndex(TypeEntries(), text);
        if (e < 0) {
            return GridEditResult::Refused();
        }
        if (e == 0) {
            std::string message;
            if (!IsFree(r)) {
                // The sensor is gone: the rows that named it go with it.
                SensorMoves moves = SensorMoves::None('I');
                moves.to[static_cast<std::size_t>(row)] = kSensorDeleted;
                // Taken before the label is reset below, so the message names the sensor by its
                // old label.
                moves.deletedName = SensorName('I', row, r.Label);
                message = FollowSensorMoves(cfg_, moves);
            }
            r.Type = "C";
            r.Label = DefaultInternLabel(row);
            if (!message.empty()) {
                GridEditResult result = GridEditResult::Rows(row, row);
                result.message = std::move(message);
                result.informational = true;
                return result;
            }
        } else if (utility_.InternSensCodes() || utility_.ClockFormats()) {
            // e = 1 gives "TM", e = 5 "CL", and e = 7 "E1", the second equation entry.
            r.Type = e <= 5 ? kTypeCodes[e - 1] : "E" + std::to_string(e - 6);
            // A new clock row gets the first format so that its Trig cell holds a listed entry.
            if (IsClock(r) && r.TimeFormat.empty() && utility_.ClockFormats()) {
                r.TimeFormat = kTimeFormatCodes[0];
            }
        } else {
            // Digit codes: e = 2 stores "2"; entries past value store "C".
            r.Type = e <= 3 ? std::to_string(e) : "C";
        }
        break;
    }
    case kInterval:
    case kOffset:
        if (!cells::IsAcceptedTime(text)) {
            // After the box the cell and the record hold no time at all.
            (column == kInterval ? r.Interval : r.Offset) = kClearedTime;
            GridEditResult cleared = GridEditResult::Rows(row, row);
            cleared.message = texts::kInvalidTime;
            return cleared;
        }
        (column == kInterval ? r.Interval : r.Offset) = text;
        break;
    case kDelta:
        r.Delta = text == "1";
        break;
    case kLogRate: {
        std::int32_t rate = 1;
        if (!cells::ReadCount(text, rate)) {
            rate = 1; // what is not a rate logs every sample
        }
        r.LogRate = rate;
        break;
    }
    case kTrig:
        // A clock row keeps its time format in the Trig column.
        if (IsClock(r)) {
            if (cells::EntryIndex(ClockFormatEntries(), text) < 0) {
                return GridEditResult::Refused();
            }
            r.TimeFormat = text;
        } else {
            const int trig = cells::TrigFromName(text);
            if (trig < 0) {
                return GridEditResult::Refused();
            }
            r.Trig = static_cast<std::uint8_t>(trig);
        }
        break;
    default:
        return GridEditResult::Refused();
    }
    return GridEditResult::Rows(row, row);
}

// Shifts the rows from a down to the first free row, which absorbs the shift. Example: rows 0 to 4
// in use and a = 2: rows 2, 3 and 4 move to 3, 4 and 5, and row 2 becomes a copy of row 1, while a
// = 0 gets a default record. References move first, so they follow their sensors.
GridEditResult InternSensGridRules::Insert(int a) {
    const int n = RowCount();
    if (ReadOnly() || a < 0 || a >= n) {
        return GridEditResult::Refused();
    }
    auto& t = cfg_.Internal;
    int i = 0;
    while (i < n && !IsFree(t[i])) {
        ++i;
    }
    if (i == n) {
        return GridEditResult::Refused(texts::kInternTableFull);
    }
    if (a > i) {
        return GridEditResult::Refused(); // below the sensors: nothing to open
    }
    SensorMoves moves = SensorMoves::None('I');
    for (int j = a; j < i; ++j) {
        moves.to[static_cast<std::size_t>(j)] = j + 1;
    }
    FollowSensorMoves(cfg_, moves);
    for (; i > a; --i) {
        t[i] = t[i - 1];
    }
    t[a] = a == 0 ? DefaultRecord(0) : t[a - 1];
    return GridEditResult::Rows(a, n - 1);
}

// Defined rows move to the next slots in order, and free rows follow the last sensor; e.g. with
// rows 1 and 3 defined among 0 to 3, the moves are 1 to 0, 3 to 1, 0 to 2 and 2 to 3. The moves
// are applied while the rows still sit where the moves describe them.
GridEditResult InternSensGridRules::CleanUp() {
    if (ReadOnly()) {
        return GridEditResult::Refused();
    }
    // The sensors move up in their order, labels and all; the free rows
    // left at the end are default rows with the labels of their places.
    auto& t = cfg_.Internal;
    // The rows that name a sensor follow it; a row naming a free row goes on
    // naming a free row (the free rows keep their order at the end).
    SensorMoves moves = SensorMoves::None('I');
    int next = 0;
    for (int i = 0; i < kInternRows; ++i) {
        if (!IsFree(t[i])) {
            moves.to[static_cast<std::size_t>(i)] = next++;
        }
    }
    for (int i = 0, free = next; i < kInternRows; ++i) {
        if (IsFree(t[i])) {
            moves.to[static_cast<std::size_t>(i)] = free++;
        }
    }
    FollowSensorMoves(cfg_, moves);
    next = 0;
    for (int i = 0; i < kInternRows; ++i) {
        if (!IsFree(t[i])) {
            if (i != next) {
                // next never passes i, so every row is read before it is overwritten.
                t[next] = t[i];
            }
            ++next;
        }
    }
    // The tail is rebuilt from defaults, so free rows lose any timing they held.
    for (int i = next; i < kInternRows; ++i) {
        t[i] = DefaultRecord(i);
    }
    return GridEditResult::Rows(0, RowCount() - 1);
}

} // namespace tavin
