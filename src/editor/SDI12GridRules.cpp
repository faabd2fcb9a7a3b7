/*
 * Decides, row by row, what the SDI-12 sensor grid shows and accepts, and applies each edit to the
 * shared cfg_.SDI12 table. Cell works out a row's state with StateOf and builds a CellView from
 * it. Edit first checks that this cell is editable, then hands the column to a helper. Address,
 * measurement and append edits also open or close the row below, so the rows in use stay
 * contiguous. Clearing an address leads to DeleteSensor, which shifts the rows up, while Insert
 * shifts them down. Both report the moves through FollowSensorMoves. The row count and the Trig
 * column follow the utility control's flags, which are read on each call.
 */
#include "editor/SDI12GridRules.h"

#include "editor/SensorCells.h"
#include "editor/SensorGridTexts.h"
#include "editor/SensorReferences.h"
#include "protocol/GlbIni.h"
#include "protocol/UtilityControl.h"
#include "support/StringRoutines.h"

#include <algorithm>
#include <cctype>

namespace tavin {

namespace {

// Indexed by the Column enum, so the order must match it; the index column has an empty header.
constexpr const char* kHeaders[] = {"",      "Label",    "Append", "Address", "Measurement",
                                    "Value", "Interval", "Offset", "Delta",   "Log Rate",
                                    "Trig"};

// A "T" or "B" measurement gives no further values. No row below can be appended to it, and it
// offers no Delta, Log Rate or Trig.
bool IsTB(const TSDI12Row& r) {
    return r.Measurement == "T" || r.Measurement == "B";
}

// The < 0x80 test keeps out letters above ASCII even where isalnum accepts them for the locale.
bool IsAsciiAlnum(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 0x80;
    });
}

} // namespace

// Row 0 is never tested and is the fallback. For example, with rows 1 and 2 appended, n=3 checks
// rows 2 and 1 and then returns 0. An n past the table is clamped first.
int SDI12GetParentRow(const XmtrConfig& cfg, int n) {
    for (int i = std::min(n, kSDI12Rows) - 1; i >= 1; --i) {
        if (!cfg.SDI12[i].Append) {
            return i;
        }
    }
    return 0;
}

int SDI12GridRules::RowCount() const {
    return utility_.ExtendedTables() ? kSDI12Rows : kMinSDI12Count;
}

std::string SDI12GridRules::Header(int column) const {
    return column >= 0 && column < kColumnCount ? kHeaders[column] : "";
}

bool SDI12GridRules::TrigColumnShown() const {
    return utility_.ExtendedTables() || utility_.SensorTriggers();
}

// Append counts only past row 0, so a row 0 with Append set is still judged by its address. An
// address makes the row a sensor whatever Enabled says.
SDI12GridRules::RowState SDI12GridRules::StateOf(int row) const {
    const TSDI12Row& r = cfg_.SDI12[row];
    if (row > 0 && r.Append) {
        return RowState::Appended;
    }
    if (!r.Address.empty()) {
        return RowState::Sensor;
    }
    return r.Enabled ? RowState::Free : RowState::NotEnabled;
}

bool SDI12GridRules::AppendOffered(int row) const {
    if (row == 0) {
        return false;
    }
    const RowState state = StateOf(row);
    if (state == RowState::Appended) {
        return true; // it can always be taken back
    }
    // A not-enabled row never offers Append, and neither does a row under a "T" or "B" sensor.
    return state != RowState::NotEnabled && !IsTB(cfg_.SDI12[row - 1]);
}

CellView SDI12GridRules::Cell(int row, int column) const {
    // Rows outside RowCount get a default CellView. Every other cell passes through Finish, so a
    // read-only grid turns off editing in one place.
    if (row < 0 || row >= RowCount()) {
        return {};
    }
    const TSDI12Row& r = cfg_.SDI12[row];
    CellView cell;
    switch (column) {
    case kIndex:
        return cells::Index(row);
    case kLabel:
        // Labels hold up to 4 characters, the same cut that Edit applies.
        cell = cells::Text(r.Label, true, 4);
        break;
    case kAppend:
        cell = AppendOffered(row) ? cells::Check(r.Append, true) : cells::Empty();
        break;
    default:
        cell = DataCell(row, column);
        break;
    }
    return cells::Finish(std::move(cell), ReadOnly());
}

CellView SDI12GridRules::DataCell(int row, int column) const {
    const TSDI12Row& r = cfg_.SDI12[row];
    const RowState state = StateOf(row);
    const bool sensor = state == RowState::Sensor;
    switch (column) {
    case kAddress:
    case kMeasurement:
    case kInterval:
    case kOffset: {
        // An appended row takes these values from its parent, so its cells show greyed and empty.
        if (state == RowState::Appended) {
            return cells::Empty(false, true);
        }
        // The first row can always take a sensor.
        const bool editable = row == 0 || state != RowState::NotEnabled;
        // For a free or not-enabled row the text stays empty, and only the cell's kind and
        // editability show.
        std::string text;
        if (sensor) {
            if (column == kAddress) {
                text = r.Address;
            } else if (column == kMeasurement) {
                text = r.Measurement;
                // The "C" suffix is only shown, and only when the concurrent flag is on. The
                // stored Measurement never carries it, because EditMeasurement strips it.
                if (r.Concurrent && utility_.ConcurrentFlag()) {
                    text += "C";
                }
            } else {
                text = column == kInterval ? r.Interval : r.Offset;
            }
        }
        if (column == kInterval || column == kOffset) {
            return cells::Time(text, editable);
        }
        // The address takes 1 character, as the bus does, and the measurement takes 3.
        return cells::Text(text, editable, column == kAddress ? 1 : 3);
    }
    case kValue:
        if (state == RowState::NotEnabled) {
            return cells::Empty();
        }
        // A free row shows an empty Value but still accepts one.
        return cells::Text(state == RowState::Free ? "" : std::to_string(r.Value), true, 3);
    default:
        break;
    }

    // Delta, Log Rate and Trig.
    const bool logged =
        (sensor && !IsTB(r)) || (state == RowState::Appended && utility_.SensorTriggers());
    if (!logged) {
        const bool greyed = state == RowState::Sensor || state == RowState::Appended;
        return cells::Empty(false, greyed);
    }
    if (column == kDelta) {
        return cells::Check(r.Delta, true);
    }
    // With Delta checked, Log Rate and Trig do not apply and are greyed.
    if (r.Delta) {
        return cells::Empty(false, true);
    }
    if (column == kLogRate) {
        // A negative LogRate shows as an empty cell.
        return cells::Text(r.LogRate < 0 ? "" : std::to_string(r.LogRate), true, 5);
    }
    return cells::List(cells::TrigName(r.Trig), cells::TrigEntries(), true);
}

bool SDI12GridRules::AddressAccepted(const std::string& text) const {
    if (text.empty()) {
        return false;
    }
    // Digit text is always accepted. Letters are accepted only when the ini allows characters.
    return IsIntegerText(text, false) || (ini_.SDI12AllowChars && IsAsciiAlnum(text));
}

GridEditResult SDI12GridRules::Edit(int row, int column, const std::string& text) {
    // The editability test in Cell covers read-only grids and the row's state, so each case below
    // can assume its cell applies.
    if (row < 0 || row >= RowCount() || !Cell(row, column).editable) {
        return GridEditResult::Refused();
    }
    TSDI12Row& r = cfg_.SDI12[row];
    std::int32_t number = 0;
    switch (column) {
    case kLabel:
        if (!cells::IsLabelText(text)) {
            return GridEditResult::Refused(texts::kBadLabel);
        }
        // An empty label brings back the row's default label, and longer text is cut to 4
        // characters.
        r.Label = text.empty() ? DefaultSDI12Label(row) : text.substr(0, 4);
        return GridEditResult::Rows(row, row);
    case kAppend:
        // A check cell arrives as "1" when checked; any other text unchecks it.
        return EditAppend(row, text == "1");
    case kAddress:
        return EditAddress(row, text);
    case kMeasurement:
        return EditMeasurement(row, text);
    case kValue:
        if (!cells::ReadCount(text, number)) {
            return GridEditResult::Refused();
        }
        // A value of 0 is stored as 1.
        r.Value = std::max(number, 1);
        return GridEditResult::Rows(row, row);
    case kInterval:
    case kOffset:
        // A partly typed time changes nothing until all 8 characters of "hh:mm:ss" are there.
        if (text.size() != 8) {
            return GridEditResult::Refused(); // not a whole time yet
        }
        if (!cells::IsAcceptedTime(text)) {
            // After the box the cell and the record hold no time at all.
            (column == kInterval ? r.Interval : r.Offset) = kClearedTime;
            GridEditResult cleared = GridEditResult::Rows(row, row);
            cleared.message = texts::kInvalidTimeToMuchTime;
            return cleared;
        }
        (column == kInterval ? r.Interval : r.Offset) = text;
        return GridEditResult::Rows(row, row);
    case kDelta:
        if (r.Address.empty()) {
            return GridEditResult::Refused();
        }
        r.Delta = text == "1";
        return GridEditResult::Rows(row, row);
    case kLogRate:
        if (r.Address.empty() || !cells::ReadCount(text, number)) {
            return GridEditResult::Refused();
        }
        r.LogRate = number;
        return GridEditResult::Rows(row, row);
    case kTrig: {
        // TrigFromName gives -1 for a name that is not in the list.
        const int trig = cells::TrigFromName(text);
        if (trig < 0) {
            return GridEditResult::Refused();
        }
        r.Trig = static_cast<std::uint8_t>(trig);
        return GridEditResult::Rows(row, row);
    }
    default:
        return GridEditResult::Refused();
    }
}

GridEditResult SDI12GridRules::EditAppend(int k, bool checked) {
    TSDI12Row& r = cfg_.SDI12[k];
    if (checked) {
        // The parent's measurement, timing, logging and value; the row
        // keeps its own label.
        TSDI12Row appended = cfg_.SDI12[SDI12GetParentRow(cfg_, k)];
        appended.Label = r.Label;
        appended.Enabled = true;
        appended.Append = true;
        r = appended;
        // Checking puts this row in use, so the row below opens; the last table row has no row
        // below.
        if (k < kSDI12Rows - 1) {
            cfg_.SDI12[k + 1].Enabled = true;
        }
    } else {
        r.Append = false;
        // Unchecking a row that has no address of its own leaves it empty. The row below is then
        // closed again and loses its append, so the rows in use stay contiguous.
        if (r.Address.empty() && k < kSDI12Rows - 1) {
            cfg_.SDI12[k + 1].Enabled = false;
            cfg_.SDI12[k + 1].Append = false;
        }
    }
    // The refresh includes the row below, clamped to the last visible row.
    return GridEditResult::Rows(k, std::min(k + 1, RowCount() - 1));
}

GridEditResult SDI12GridRules::EditAddress(int k, const std::string& text) {
    TSDI12Row& r = cfg_.SDI12[k];
    const int last = RowCount() - 1;
    if (text.empty()) {
        // Read before the address is cleared, so the test sees the row as it was.
        const bool wasDefined = r.IsDefined();
        r.Address.clear();
        if (wasDefined) {
            return DeleteSensor(k);
        }
        GridEditResult closed = EndEdit(k, kAddress);
        // When EndEdit's result is not accepted, as with its default result, only this row is
        // redrawn.
        return closed.accepted ? closed : GridEditResult::Rows(k, k);
    }
    std::string address;
    if (AddressAccepted(text)) {
        // For example, "12" is stored as "1". With characters not allowed, "a" is stored as "0".
        address = text.substr(0, 1); // the bus takes one character
    } else {
        address = "0"; // what the bus cannot address becomes its first address
    }
    r.Address = address;
    r.Enabled = true;
    // An address puts the row in use and opens the row below, unless this is the last visible row.
    if (k < last) {
        cfg_.SDI12[k + 1].Enabled = true;
    }
    return GridEditResult::Rows(k, std::min(k + 1, last));
}

GridEditResult SDI12GridRules::EditMeasurement(int k, const std::string& typed) {
    TSDI12Row& r = cfg_.SDI12[k];
    // Upper-cased first, so "t", "b" and "c" count as well.
    const std::string text = UpperCase(typed);
    const int last = std::min(k + 1, RowCount() - 1);
    if (text.find('T') != std::string::npos || text.find('B') != std::string::npos) {
        // "T" wins when both letters appear, so "BT" stores "T". Concurrent is left unchanged
        // here.
        r.Measurement = text.find('T') != std::string::npos ? "T" : "B";
        if (k < kSDI12Rows - 1) {
            cfg_.SDI12[k + 1].Append = false;
        }
        return GridEditResult::Rows(k, last);
    }
    // For example, "2C" stores "2" with Concurrent set. "C" alone sets Concurrent and keeps the
    // old measurement.
    const bool concurrent = text.find('C') != std::string::npos;
    const std::string digits = StripChar(text, 'C');
    if (digits.empty() && concurrent) {
        r.Concurrent = true;
        return GridEditResult::Rows(k, k);
    }
    if (!IsIntegerText(digits, false)) {
        return GridEditResult::Refused();
    }
    r.Concurrent = concurrent;
    r.Measurement = digits;
    return GridEditResult::Rows(k, last);
}

GridEditResult SDI12GridRules::EndEdit(int row, int column) {
    const int n = RowCount();
    // Only the Address column acts here, and never on the last visible row, which has no row below
    // to move up. A read-only grid changes nothing.
    if (column != kAddress || row < 0 || row >= n - 1 || ReadOnly()) {
        return {};
    }
    // A row left without a sensor while the row under it is open for one
    // would leave a gap in the table: the rows under it move up.
    if (!cfg_.SDI12[row].IsDefined() && cfg_.SDI12[row + 1].Enabled) {
        return DeleteSensor(row);
    }
    return {};
}

GridEditResult SDI12GridRules::DeleteSensor(int k) {
    const int n = RowCount();
    if (k < 0 || k >= n) {
        return GridEditResult::Refused();
    }
    auto& t = cfg_.SDI12;
    // The rows that name a sensor follow it up; those naming sensor k go.
    SensorMoves moves = SensorMoves::None('S');
    moves.deletedName = SensorName('S', k, t[k].Label);
    moves.to[static_cast<std::size_t>(k)] = kSensorDeleted;
    for (int i = k + 1; i < n; ++i) {
        moves.to[static_cast<std::size_t>(i)] = i - 1;
    }
    // Each row is overwritten by the one below it. Row 0 cannot be appended, so an appended row
    // moved there without an address becomes a sensor at "0". Rows left undefined take the default
    // label of their new place.
    for (int i = k; i < n - 1; ++i) {
        t[i] = t[i + 1];
        if (i == 0) {
            const bool wasAppend = t[0].Append;
            t[0].Append = false;
            if (wasAppend && t[0].Address.empty()) {
                t[0].Address = "0";
                t[0].Enabled = true;
            }
        }
        if (!t[i].IsDefined()) {
            t[i].Label = DefaultSDI12Label(i);
        }
    }
    TSDI12Row& tail = t[n - 1];
    // When the last row itself is deleted, the tail keeps its enabled state. Otherwise it is
    // enabled only if the row above it is now defined; with n=10 and k=3, that is t[8].
    const bool tailEnabled = k == n - 1 ? tail.Enabled : n >= 2 && t[n - 2].IsDefined();
    // Trig and Concurrent survive the reset of the tail row.
    const std::uint8_t trig = tail.Trig;
    const bool concurrent = tail.Concurrent;
    tail = TSDI12Row{};
    tail.Label = DefaultSDI12Label(n - 1);
    tail.Trig = trig;
    tail.Concurrent = concurrent;
    tail.Enabled = tailEnabled;
    // Keeps contiguity around k: a defined row k opens row k+1, and a defined row k-1 keeps row k
    // open.
    if (k < n - 1) {
        if (t[k].IsDefined()) {
            t[k + 1].Enabled = true;
        }
        if (k > 0 && t[k - 1].IsDefined()) {
            t[k].Enabled = true;
        }
    }
    GridEditResult result = GridEditResult::Rows(k, n - 1);
    result.message = FollowSensorMoves(cfg_, moves);
    result.informational = true;
    return result;
}

GridEditResult SDI12GridRules::Insert(int a) {
    const int n = RowCount();
    if (ReadOnly() || a < 0 || a >= n) {
        return GridEditResult::Refused();
    }
    auto& t = cfg_.SDI12;
    // A defined last row would be pushed off the table.
    if (t[n - 1].IsDefined()) {
        return GridEditResult::Refused(texts::kSDI12TableFull);
    }
    int i = 0;
    // i ends at the first row that is not enabled, or at n-1.
    while (i < n - 1 && t[i].Enabled) {
        ++i;
    }
    if (a > i || (a > 0 && !t[a - 1].IsDefined())) {
        return GridEditResult::Refused(); // below the table: nothing to open
    }
    if (i > a) {
        const int bottom = i;
        SensorMoves moves = SensorMoves::None('S');
        // Rows a to i-1 each move down one place, and the references follow first. For example,
        // a=2 and i=5 send rows 2, 3 and 4 to 3, 4 and 5. Here the message is not used.
        for (int j = a; j < bottom; ++j) {
            moves.to[static_cast<std::size_t>(j)] = j + 1;
        }
        FollowSensorMoves(cfg_, moves);
        for (; i > a; --i) {
            t[i] = t[i - 1];
        }
        if (!t[bottom].IsDefined()) {
            t[bottom].Label = DefaultSDI12Label(bottom);
        }
    }
    // At row 0 the opened place becomes a fresh sensor at address "0", and it keeps Trig and
    // Concurrent.
    if (a == 0) {
        TSDI12Row& r = t[0];
        const std::uint8_t trig = r.Trig;
        const bool concurrent = r.Concurrent;
        r = TSDI12Row{};
        r.Enabled = true;
        r.Label = DefaultSDI12Label(0);
        r.Address = "0";
        r.Trig = trig;
        r.Concurrent = concurrent;
    } else {
        t[a] = t[a - 1];
        // A continuation of the sensor above, unless that one reads "T" or
        // "B", which give no further values: then a copy of it.
        t[a].Append = !IsTB(t[a - 1]);
    }
    const int lastInUse = [&] {
        // Counts the defined rows from 0. The first undefined row is opened so that a new sensor
        // can follow.
        int m = 0;
        while (m < n && t[m].IsDefined()) {
            ++m;
        }
        return m;
    }();
    if (lastInUse < kSDI12Rows) {
        t[lastInUse].Enabled = true;
    }
    return GridEditResult::Rows(a, n - 1);
}

std::optional<std::string> HintToStatusPane(std::string_view hint, bool onMeasurementColumn) {
    if (hint.empty()) {
        return std::nullopt;
    }
    if (hint == texts::kSDI12GridHint) {
        if (onMeasurementColumn) {
            return std::string(texts::kMeasurementHint);
        }
        return std::nullopt;
    }
    // Any hint other than the SDI-12 grid's own hint goes to the pane unchanged.
    return std::string(hint);
}

} // namespace tavin
