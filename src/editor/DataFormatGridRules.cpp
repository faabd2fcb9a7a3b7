/*
 * Presents one data format table of the configuration as a six-column grid and writes the grid's
 * edits straight into that table; the constructor fixes whether it is the timed or the random
 * table. Cell builds each cell from the row's SourceType: header rows show fixed greyed values,
 * text rows only their text, and sensor and empty rows editable fields. ChooseType rebuilds a row
 * when its type changes, seeding the new row from the texts Cell shows at that moment, so it reads
 * every cell before it writes. Edit parses typed text with the CellTexts checks and the protocol
 * readers. Insert and CleanUp move whole rows inside the table.
 */
#include "editor/DataFormatGridRules.h"

#include "editor/CellTexts.h"
#include "editor/SensorCells.h"
#include "protocol/CommandLine.h"
#include "protocol/GlbIni.h"
#include "protocol/HeaderFieldWidth.h"
#include "protocol/UtilityControl.h"
#include "protocol/ValueForms.h"
#include "support/StringRoutines.h"

#include <algorithm>

namespace tavin {

namespace {

// The header names as the grid shows them; the Type list says "Tx Rev Pwr"
// for item 6 (kHeaderFieldNames).
constexpr const char* kHeaderGridNames[kHeaderFieldCount] = {
    "Platform ID", "Pseudo-Bin 1", "Pseudo-Bin 2", "Seq Num",   "Tx Batt Volts", "Tx Fwd Pwr",
    "Tx Ref Pwr",  "Tx Temp",      "Latitude",     "Longitude", "Trigger Code"};

// The number of rows shown without extended tables, for either buffer; Insert on the random table
// also stops here then.
constexpr int kShownRowsCompact = 20;

// Slope and offset a header item gets when it is chosen: the transmitter
// scales battery volts and the power and temperature readings itself.
void HeaderScaling(int item, double& slope, double& offset) {
    // Items other than 4 to 7 keep slope and offset 0; item 4 gets slope 10 and offset -9, and
    // items 5 to 7 get slope 10 with offset 0.
    slope = 0;
    offset = 0;
    if (item == 4) {
        slope = 10;
        offset = -9;
    } else if (item >= 5 && item <= 7) {
        slope = 10;
    }
}

// A default row that carries over only r's Text; Insert and CleanUp use it to free a row.
TDataFormatRow ClearedKeepingText(const TDataFormatRow& r) {
    TDataFormatRow c;
    c.Text = r.Text;
    return c;
}

// The count, followed, when letters is true, by N for min, X for max and G for average, in that
// order: count 3 with min and average set gives "3NG". EditValueCount reads the same letters back.
std::string ValueCountText(const TDataFormatRow& r, bool letters) {
    std::string t = FormatInt(r.ValueCount);
    if (letters) {
        if (r.StatFlags & kStatMin) {
            t += 'N';
        }
        if (r.StatFlags & kStatMax) {
            t += 'X';
        }
        if (r.StatFlags & kStatAvg) {
            t += 'G';
        }
    }
    return t;
}

// The sensors among a Type list's entries.
std::vector<cells::OfferedSensor> OfferedSensors(const std::vector<DataFormatTypeEntry>& list) {
    // Each entry keeps its table letter, index and label, which is what SensorCellText matches
    // against.
    std::vector<cells::OfferedSensor> offered;
    for (const DataFormatTypeEntry& e : list) {
        if (e.Type == 'S' || e.Type == 'I') {
            offered.push_back({e.Type, e.Index, e.Name});
        }
    }
    return offered;
}

} // namespace

std::string SensorListLabel(const XmtrConfig& cfg, char kind, int index) {
    if (kind == 'S' && index >= 0 && index < kSDI12Rows) {
        const std::string& label = cfg.SDI12[static_cast<std::size_t>(index)].Label;
        return label.empty() ? "SDI" + FormatInt(index) : label;
    }
    if (kind == 'I' && index >= 0 && index < kInternRows) {
        const std::string& label = cfg.Internal[static_cast<std::size_t>(index)].Label;
        return label.empty() ? "INT" + FormatInt(index) : label;
    }
    return {};
}

std::vector<std::pair<char, int>> SensorListRows(const XmtrConfig& cfg, const ParseContext& ctx) {
    // Without a utility control the compact counts kMinSDI12Count and kMinInternCount bound the
    // scan.
    const bool extended = ctx.Utility != nullptr && ctx.Utility->ExtendedTables();
    std::vector<std::pair<char, int>> rows;
    // With no ini, both kinds are listed; SDI-12 rows always come before internal rows, each in
    // index order.
    if (ctx.Ini == nullptr || ctx.Ini->SDI12Visible) {
        const int last = extended ? kSDI12Rows : kMinSDI12Count;
        for (int i = 0; i < last; ++i) {
            if (cfg.SDI12[static_cast<std::size_t>(i)].IsDefined()) {
                rows.emplace_back('S', i);
            }
        }
    }
    if (ctx.Ini == nullptr || ctx.Ini->InternalTabVisible) {
        const int last = extended ? kInternRows : kMinInternCount;
        for (int i = 0; i < last; ++i) {
            if (cfg.Internal[static_cast<std::size_t>(i)].IsDefined()) {
                rows.emplace_back('I', i);
            }
        }
    }
    return rows;
}

// Only kRandomBuffer selects the random table; any other buffer value is treated as timed.
DataFormatGridRules::DataFormatGridRules(XmtrConfig& cfg, const ParseContext& ctx, int buffer)
    : cfg_(cfg), ctx_(ctx), random_(buffer == kRandomBuffer) {}

bool DataFormatGridRules::Extended() const {
    return ctx_.Utility != nullptr && ctx_.Utility->ExtendedTables();
}

// The span points into the model's own array, so writes through it change cfg_ with no copy back.
std::span<TDataFormatRow> DataFormatGridRules::Table() const {
    if (random_) {
        return {cfg_.RandomData.data(), cfg_.RandomData.size()};
    }
    return {cfg_.TimedData.data(), cfg_.TimedData.size()};
}

// Without extended tables only the first 20 rows are shown, even though the table holds more.
int DataFormatGridRules::RowCount() const {
    if (!Extended()) {
        return kShownRowsCompact;
    }
    return random_ ? kRandomDataRows : kTimedDataRows;
}

// A timed insert always shifts the whole timed table, including rows past those shown. A random
// insert stops at the shown rows.
int DataFormatGridRules::InsertRows() const {
    return random_ ? (Extended() ? kRandomDataRows : kShownRowsCompact) : kTimedDataRows;
}

int DataFormatGridRules::DataFormat() const {
    return random_ ? cfg_.RandomTx.DataFormat : cfg_.TimedTx.DataFormat;
}

int DataFormatGridRules::DataSource() const {
    return random_ ? cfg_.RandomTx.DataSource : cfg_.TimedTx.DataSource;
}

std::string DataFormatGridRules::Header(int column) const {
    static constexpr const char* kHeaders[kDfColumnCount] = {"Type",  "Value Count", "Field Width",
                                                             "Flags", "Slope",       "Offset"};
    // Any column outside 0 to 5 gets an empty header.
    return column >= 0 && column < kDfColumnCount ? kHeaders[column] : std::string();
}

std::vector<DataFormatTypeEntry> DataFormatGridRules::TypeList() const {
    std::vector<DataFormatTypeEntry> list;
    // Choose indexes into this order: None, header items 0 to 9, header item 10 (random buffer fed
    // by sensors only), Text, then the sensors when the source is Sensor (1). The second column
    // reads "Header", "User Defined", or the table and row, such as "Internal : 2".
    list.push_back({"None", "", 'C', -1});
    for (int i = 0; i <= 9; ++i) {
        list.push_back({kHeaderFieldNames[static_cast<std::size_t>(i)], "Header", 'H', i});
    }
    const bool sensor = DataSource() == 1;
    if (random_ && sensor) {
        list.push_back({kHeaderFieldNames[10], "Header", 'H', 10});
    }
    list.push_back({"Text", "User Defined", 'T', 0});
    if (sensor) {
        for (const auto& [kind, index] : SensorListRows(cfg_, ctx_)) {
            list.push_back({SensorListLabel(cfg_, kind, index),
                            (kind == 'S' ? "SDI-12 : " : "Internal : ") + FormatInt(index), kind,
                            index});
        }
    }
    return list;
}

CellView DataFormatGridRules::Cell(int row, int column) const {
    CellView v;
    // A row or column out of range gets a default view: an empty, non-editable text cell.
    if (row < 0 || row >= RowCount() || column < 0 || column >= kDfColumnCount) {
        return v;
    }
    const TDataFormatRow& r = Table()[static_cast<std::size_t>(row)];
    const bool scaling = column == kDfSlope || column == kDfOffset;
    // A cell that does not apply is greyed. An applicable cell in a read-only grid is locked but
    // not greyed.
    const auto shown = [&](std::string text, bool editable) {
        v.text = std::move(text);
        v.editable = editable && !ReadOnly();
        v.greyed = !editable;
    };
    if (column == kDfType) {
        v.kind = CellKind::List;
        v.listColumns = 2;
        const std::vector<DataFormatTypeEntry> list = TypeList();
        for (const DataFormatTypeEntry& e : list) {
            // Held by identity: two sensors may share a label.
            if (e.Type == r.SourceType &&
                (e.Type == 'C' || e.Type == 'T' || e.Index == r.SourceIndex)) {
                // None and Text match on type alone, whatever the row's SourceIndex holds.
                v.selected = static_cast<int>(v.entries.size());
            }
            v.entries.push_back(e.Name);
            v.entryDetails.push_back(e.Kind);
        }
        std::string name = "None";
        if (r.SourceType == 'H') {
            // A header index at or past kHeaderFieldCount shows an empty name.
            name = r.SourceIndex < kHeaderFieldCount ? kHeaderGridNames[r.SourceIndex] : "";
        } else if (r.SourceType == 'T') {
            name = "Text";
        } else if (r.SourceType == 'S' || r.SourceType == 'I') {
            name = cells::SensorCellText(OfferedSensors(list), r.SourceType, r.SourceIndex,
                                         SensorListLabel(cfg_, r.SourceType, r.SourceIndex));
        }
        shown(name, true);
        return v;
    }
    if (column == kDfFlags) {
        v.kind = CellKind::Button;
        shown(r.Flags, true);
        return v;
    }
    switch (r.SourceType) {
    case 'H':
        if (column == kDfValueCount) {
            shown("1", false);
        } else if (column == kDfFieldWidth) {
            // The width comes from the configuration and the buffer through GetHeaderFieldWidth,
            // not from the row's stored FieldWidth.
            shown(FormatInt(GetHeaderFieldWidth(cfg_, random_ ? kRandomBuffer : kTimedBuffer,
                                                r.SourceIndex)),
                  false);
        } else if (r.SourceIndex >= 4 && r.SourceIndex <= 7) {
            // Only header items 4 to 7 show their scaling, read-only; the other header items show
            // a blank greyed slope and offset.
            shown(FormatReal(column == kDfSlope ? r.Slope : r.Offset), false);
        } else {
            shown("", false);
        }
        break;
    case 'T':
        if (column == kDfValueCount) {
            shown(r.Text, true);
            // A text row keeps its text in the Value Count column, capped at 10 characters, as
            // EditValueCount and ChooseType also do.
            v.maxLength = 10;
        } else {
            shown("", false);
        }
        break;
    case 'S':
    case 'I':
        if (column == kDfValueCount) {
            shown(ValueCountText(r, Extended()), true);
        } else if (column == kDfFieldWidth) {
            shown(FormatInt(r.FieldWidth), true);
        } else {
            shown(FormatReal(column == kDfSlope ? r.Slope : r.Offset), true);
        }
        break;
    default:
        // An empty row shows what was typed into it before a type was chosen.
        if (column == kDfValueCount) {
            // Zero values show blank, so a row that was never touched looks empty rather than
            // showing "0".
            shown(r.ValueCount || r.StatFlags ? ValueCountText(r, Extended()) : "", true);
        } else if (column == kDfFieldWidth) {
            shown(r.FieldWidth != 0 ? FormatInt(r.FieldWidth) : "", true);
        } else if (scaling) {
            const double value = column == kDfSlope ? r.Slope : r.Offset;
            shown(value != 0 ? FormatReal(value) : "", true);
        }
        break;
    }
    return v;
}

void DataFormatGridRules::NormalizeHeaderRows() {
    const int buffer = random_ ? kRandomBuffer : kTimedBuffer;
    // Walks every row of the table, not only the shown ones, because a header's width depends on
    // the configuration rather than on the row.
    for (TDataFormatRow& r : Table()) {
        if (r.SourceType == 'H') {
            r.ValueCount = 1;
            r.FieldWidth = GetHeaderFieldWidth(cfg_, buffer, r.SourceIndex);
        }
    }
}

GridEditResult DataFormatGridRules::Choose(int row, int column, int entry) {
    if (column != kDfType) {
        // The base rule passes the entry's text to Edit.
        return GridRules::Choose(row, column, entry);
    }
    if (ReadOnly() || row < 0 || row >= RowCount() || !Cell(row, column).editable) {
        return GridEditResult::Refused();
    }
    // The list is rebuilt here, so entry is a position in the list as the configuration stands
    // now.
    const std::vector<DataFormatTypeEntry> list = TypeList();
    if (entry < 0 || entry >= static_cast<int>(list.size())) {
        return GridEditResult::Refused();
    }
    const DataFormatTypeEntry& e = list[static_cast<std::size_t>(entry)];
    return ChooseType(row, e.Type, e.Index);
}

GridEditResult DataFormatGridRules::ChooseType(int row, char type, int index) {
    if (ReadOnly() || row < 0 || row >= RowCount()) {
        return GridEditResult::Refused();
    }
    TDataFormatRow& r = Table()[static_cast<std::size_t>(row)];
    // The new row takes what its cells show now, as the user sees them.
    const std::string countCell = Cell(row, kDfValueCount).text;
    const std::string widthCell = Cell(row, kDfFieldWidth).text;
    const std::string flagsCell = Cell(row, kDfFlags).text;
    const std::string slopeCell = Cell(row, kDfSlope).text;
    const std::string offsetCell = Cell(row, kDfOffset).text;
    const int buffer = random_ ? kRandomBuffer : kTimedBuffer;
    // A default row has type 'C'. A header or sensor index out of range leaves n untouched, so the
    // row is cleared.
    TDataFormatRow n;
    switch (type) {
    case 'H':
        if (index < 0 || index >= kHeaderFieldCount) {
            break;
        }
        n.SourceType = 'H';
        n.SourceIndex = static_cast<std::uint8_t>(index);
        n.ValueCount = 1;
        n.Flags = flagsCell;
        // Flags carry over from the old cell; index 4 then gets slope 10 and offset -9.
        HeaderScaling(index, n.Slope, n.Offset);
        n.FieldWidth = GetHeaderFieldWidth(cfg_, buffer, index);
        break;
    case 'T':
        n.SourceType = 'T';
        // The old Value Count text becomes the text, cut to 10 characters: a sensor row whose
        // count cell read "12" becomes text "12".
        n.Text = countCell.substr(0, std::min<std::size_t>(countCell.size(), 10));
        // A text row in the random table starts with no flags.
        if (!random_) {
            n.Flags = flagsCell;
        }
        break;
    case 'S':
    case 'I': {
        if (index < 0 || index >= (type == 'S' ? kSDI12Rows : kInternRows)) {
            break;
        }
        // Starting from the old row carries over what the cell texts cannot give back, such as
        // StatFlags and Text.
        n = r;
        n.SourceType = type;
        n.SourceIndex = static_cast<std::uint8_t>(index);
        // A zero count or a width below 1 reads as "1", so a sensor chosen on an empty row gets
        // count 1 and width 1. A count cell with letters, such as "3NX", fails IsDigitsOnly and
        // keeps the copied count; so does a signed width such as "-2".
        const std::string count = r.ValueCount == 0 ? "1" : countCell;
        const std::string width = r.FieldWidth < 1 ? "1" : widthCell;
        std::int32_t value = 0;
        // A count over 255 leaves the copied value unchanged.
        if (IsDigitsOnly(count) && ReadUnsigned(count, value) && value <= 255) {
            n.ValueCount = static_cast<std::uint8_t>(value);
        }
        if (IsDigitsOnly(width) && ReadUnsigned(width, value)) {
            n.FieldWidth = value;
        }
        n.Flags = flagsCell;
        double real = 0;
        // A blank slope or offset cell does not read as a number and leaves the copied value.
        if (ReadScalingText(slopeCell, real)) {
            n.Slope = real;
        }
        if (ReadScalingText(offsetCell, real)) {
            n.Offset = real;
        }
        break;
    }
    default:
        break;
    }
    // Choosing None, or an index that set nothing, leaves a fully default row. Unlike Insert and
    // CleanUp, this drops the Text too.
    if (n.SourceType == 'C') {
        n = TDataFormatRow{};
    }
    r = n;
    return GridEditResult::Rows(row, row);
}

GridEditResult DataFormatGridRules::Edit(int row, int column, const std::string& text) {
    if (ReadOnly() || row < 0 || row >= RowCount()) {
        return GridEditResult::Refused();
    }
    TDataFormatRow& r = Table()[static_cast<std::size_t>(row)];
    switch (column) {
    case kDfType: {
        const std::vector<DataFormatTypeEntry> list = TypeList();
        for (const DataFormatTypeEntry& e : list) {
            // Names are tried before details, in list order, so the first of two same-named
            // entries wins. Skipping empty details keeps empty text from picking None.
            if (e.Name == text || (!e.Kind.empty() && e.Kind == text)) {
                return ChooseType(row, e.Type, e.Index);
            }
        }
        // A sensor's text as a cell shows it ("GUST : 2") means that sensor.
        const std::vector<cells::OfferedSensor> offered = OfferedSensors(list);
        // Typed text is compared with the text each sensor's cell would show, so a label shared by
        // two sensors is resolved by the suffix SensorCellText adds.
        for (const cells::OfferedSensor& o : offered) {
            if (cells::SensorCellText(offered, o.table, o.row, o.label) == text) {
                return ChooseType(row, o.table, o.row);
            }
        }
        return GridEditResult::Refused();
    }
    case kDfValueCount:
        // A header row's count stays fixed at 1.
        if (r.SourceType == 'H') {
            return GridEditResult::Refused();
        }
        return EditValueCount(r, row, text);
    case kDfFieldWidth:
        if (r.SourceType == 'H' || r.SourceType == 'T') {
            return GridEditResult::Refused();
        }
        return EditFieldWidth(r, row, text);
    case kDfFlags:
        // Any text is taken as flags and stored in upper case.
        r.Flags = UpperCase(text);
        return GridEditResult::Rows(row, row);
    case kDfSlope:
    case kDfOffset: {
        if (r.SourceType == 'H' || r.SourceType == 'T') {
            return GridEditResult::Refused();
        }
        double value = 0;
        // Text that ReadScalingText refuses leaves the row unchanged: "-1.5" is stored, "1-2" is
        // refused.
        if (!ReadScalingText(text, value)) {
            return GridEditResult::Refused();
        }
        (column == kDfSlope ? r.Slope : r.Offset) = value;
        return GridEditResult::Rows(row, row);
    }
    default:
        return GridEditResult::Refused();
    }
}

GridEditResult DataFormatGridRules::EditValueCount(TDataFormatRow& r, int row,
                                                   const std::string& text) {
    // A text row takes the typed text itself, cut to 10 characters; no letters are read as flags.
    if (r.SourceType == 'T') {
        r.Text = text.substr(0, std::min<std::size_t>(text.size(), 10));
        return GridEditResult::Rows(row, row);
    }
    std::string rest;
    std::uint8_t flags = 0;
    // N, X and G in either case set the statistics flags and are removed from the number: "10nx"
    // gives count 10 with min and max set.
    for (char c : text) {
        switch (UpperChar(c)) {
        case 'N':
            flags |= kStatMin;
            break;
        case 'X':
            flags |= kStatMax;
            break;
        case 'G':
            flags |= kStatAvg;
            break;
        default:
            rest += c;
            break;
        }
    }
    // The flags are replaced even when the number below is refused, and the edit is still reported
    // as accepted.
    r.StatFlags = flags;
    std::int32_t value = 0;
    // A remainder that is empty (from "NX" alone) or over 255 keeps the old count.
    if (IsDigitsOnly(rest) && ReadUnsigned(rest, value) && value <= 255) {
        r.ValueCount = static_cast<std::uint8_t>(value);
    }
    return GridEditResult::Rows(row, row);
}

GridEditResult DataFormatGridRules::EditFieldWidth(TDataFormatRow& r, int row,
                                                   const std::string& text) {
    // Negative widths are signed binary fields: only a binary-coded buffer
    // has them.
    const bool signedAllowed = DataFormat() != 0;
    // Text of dashes alone, such as "-" or "--", is refused before ReadSigned sees it. On an ASCII
    // buffer any dash is refused in the loop: "-16" is stored only for a Pseudo or Binary buffer.
    bool onlyDashes = true;
    for (char c : text) {
        const bool digit = c >= '0' && c <= '9';
        if (!digit && !(signedAllowed && c == '-')) {
            return GridEditResult::Refused();
        }
        if (c != '-' && c != ' ') {
            onlyDashes = false;
        }
    }
    std::int32_t value = 0;
    // Empty text is refused, so a width cannot be blanked.
    if (text.empty() || onlyDashes || !ReadSigned(text, value)) {
        return GridEditResult::Refused();
    }
    r.FieldWidth = value;
    return GridEditResult::Rows(row, row);
}

GridEditResult DataFormatGridRules::Insert(int row) {
    const int rows = InsertRows();
    if (ReadOnly() || row < 0 || row >= rows) {
        return GridEditResult::Refused();
    }
    auto table = Table();
    // Copying from the bottom up moves each row before it is overwritten; the row at rows - 1 is
    // lost.
    for (int i = rows - 1; i > row; --i) {
        table[static_cast<std::size_t>(i)] = table[static_cast<std::size_t>(i - 1)];
    }
    // The freed row keeps the Text it had before the shift, and that row's copy one place below
    // keeps it too.
    TDataFormatRow& r = table[static_cast<std::size_t>(row)];
    r = ClearedKeepingText(r);
    // The refreshed range stops at the last shown row: with the timed grid in compact view that is
    // row 19, though the whole table moved.
    return GridEditResult::Rows(row, std::min(rows, RowCount()) - 1);
}

GridEditResult DataFormatGridRules::CleanUp() {
    if (ReadOnly()) {
        return GridEditResult::Refused();
    }
    auto table = Table();
    const int rows = static_cast<int>(table.size());
    int first = -1;
    // Each used row that follows a free one moves to the top of the run of free rows above it, and
    // its old place is freed. Used, free, free, used becomes used, used, free, free, with the
    // moved row landing at index 1. Earlier rows settle first, so the order of items is kept.
    for (int i = 1; i < rows; ++i) {
        auto& here = table[static_cast<std::size_t>(i)];
        if (here.IsFree() || !table[static_cast<std::size_t>(i - 1)].IsFree()) {
            continue;
        }
        int to = i - 1;
        while (to > 0 && table[static_cast<std::size_t>(to - 1)].IsFree()) {
            --to;
        }
        // The first row moved to is always the lowest, because each later move lands below the
        // rows already packed.
        table[static_cast<std::size_t>(to)] = here;
        here = ClearedKeepingText(here);
        if (first < 0) {
            first = to;
        }
    }
    if (first < 0 || first >= RowCount()) {
        // Nothing moved that the grid shows.
        GridEditResult none;
        none.accepted = true;
        return none;
    }
    // Refreshes from the first row that received an item down to the last shown row.
    return GridEditResult::Rows(first, RowCount() - 1);
}

DataFormatFlagsInput DataFormatGridRules::FlagsInput(int row) const {
    DataFormatFlagsInput in;
    in.DataFormat = DataFormat();
    // A row out of range gets only the data format, with empty flags and row type 'C'.
    if (row < 0 || row >= RowCount()) {
        return in;
    }
    const TDataFormatRow& r = Table()[static_cast<std::size_t>(row)];
    in.Flags = UpperCase(r.Flags);
    in.RowType = r.SourceType;
    in.ItemIndex = r.SourceIndex;
    return in;
}

} // namespace tavin
