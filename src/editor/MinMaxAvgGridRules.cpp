/*
 * Backs the min/max/average grid with cfg_.MinMaxAvg: Cell builds each cell's view from a row and
 * Edit writes edited text back into it. OfferedSensors walks the SDI-12 and internal tables, using
 * their full length with extended tables and the minimum counts otherwise, and keeps defined rows
 * of the tables the ini shows. SensorEntries turns those sensors into two-column list texts. Cell
 * and Edit rebuild that list on every call, so it follows changes to the sensor tables, and Edit
 * accepts only cells that Cell reports editable.
 */
#include "editor/MinMaxAvgGridRules.h"

#include "editor/SensorCells.h"
#include "editor/SensorGridTexts.h"
#include "protocol/GlbIni.h"
#include "protocol/UtilityControl.h"

namespace tavin {

namespace {

// Indexed by Column; the index column has no header.
constexpr const char* kHeaders[] = {"", "Sensor", "Interval", "Offset", "Min", "Max", "Avg", "Vec"};

std::string LabelOr(const std::string& label, const std::string& fallback) {
    return label.empty() ? fallback : label;
}

} // namespace

std::string MinMaxAvgGridRules::Header(int column) const {
    // A column outside the grid gets an empty header.
    return column >= 0 && column < kColumnCount ? kHeaders[column] : "";
}

bool MinMaxAvgGridRules::VecColumnShown() const {
    return utility_.VectorAverageEnabled();
}

std::vector<cells::OfferedSensor> MinMaxAvgGridRules::OfferedSensors() const {
    const bool extended = utility_.ExtendedTables();
    std::vector<cells::OfferedSensor> offered;
    if (ini_.SDI12Visible) {
        const int rows = extended ? kSDI12Rows : kMinSDI12Count;
        for (int i = 0; i < rows; ++i) {
            if (cfg_.SDI12[i].IsDefined()) {
                offered.push_back({'S', i, LabelOr(cfg_.SDI12[i].Label, DefaultSDI12Label(i))});
            }
        }
    }
    if (ini_.InternalTabVisible) {
        const int rows = extended ? kInternRows : kMinInternCount;
        for (int i = 0; i < rows; ++i) {
            if (cfg_.Internal[i].IsDefined()) {
                offered.push_back({'I', i, LabelOr(cfg_.Internal[i].Label, DefaultInternLabel(i))});
            }
        }
    }
    return offered;
}

std::vector<std::string> MinMaxAvgGridRules::SensorEntries() const {
    std::vector<std::string> entries{std::string(texts::kTypeNone) + kColumnSeparator};
    for (const cells::OfferedSensor& o : OfferedSensors()) {
        entries.push_back(o.label + kColumnSeparator +
                          (o.table == 'S' ? texts::kSensorSDI12 : texts::kSensorInternal) +
                          std::to_string(o.row));
    }
    return entries;
}

std::string MinMaxAvgGridRules::SensorLabel(const TSensorMMA& r) const {
    std::string label;
    // A row whose source type is neither 'S' nor 'I', or whose index is outside its table, shows
    // the "None" text.
    if (r.SourceType == 'S' && r.SourceIndex >= 0 && r.SourceIndex < kSDI12Rows) {
        label = LabelOr(cfg_.SDI12[r.SourceIndex].Label, DefaultSDI12Label(r.SourceIndex));
    } else if (r.SourceType == 'I' && r.SourceIndex >= 0 && r.SourceIndex < kInternRows) {
        label = LabelOr(cfg_.Internal[r.SourceIndex].Label, DefaultInternLabel(r.SourceIndex));
    } else {
        return texts::kTypeNone;
    }
    return cells::SensorCellText(OfferedSensors(), r.SourceType, r.SourceIndex, label);
}

CellView MinMaxAvgGridRules::Cell(int row, int column) const {
    // A row outside the table gets a default CellView.
    if (row < 0 || row >= RowCount()) {
        return {};
    }
    const TSensorMMA& r = cfg_.MinMaxAvg[row];
    CellView cell;
    switch (column) {
    case kIndex:
        return cells::Index(row);
    case kSensor:
        // Rows are filled from the top: a row opens when the one above is used.
        cell = cells::List(SensorLabel(r), SensorEntries(),
                           row == 0 || !cfg_.MinMaxAvg[row - 1].IsFree());
        cell.listColumns = 2;
        // Held by identity: the entry whose second column names this sensor.
        if (r.SourceType == 'S' || r.SourceType == 'I') {
            // An entry matches when its text ends in this row's source text; its last match wins.
            // If nothing matches, selected keeps whatever cells::List set.
            const std::string source =
                std::string(r.SourceType == 'S' ? texts::kSensorSDI12 : texts::kSensorInternal) +
                std::to_string(r.SourceIndex);
            for (std::size_t i = 0; i < cell.entries.size(); ++i) {
                const std::string& e = cell.entries[i];
                if (e.size() >= source.size() &&
                    e.compare(e.size() - source.size(), source.size(), source) == 0 &&
                    e[e.size() - source.size() - 1] == kColumnSeparator) {
                    cell.selected = static_cast<int>(i);
                }
            }
        } else {
            cell.selected = 0;
        }
        break;
    case kInterval:
    case kOffset:
        // A free row shows empty interval and offset cells.
        cell = r.IsFree() ? cells::Empty()
                          : cells::Time(column == kInterval ? r.Interval : r.Offset, true);
        break;
    default: {
        // Columns kMin to kVec map to flags by column - kMin; kAvg (6) - kMin (4) = 2 selects
        // r.Avg. The Vec check is hidden unless vector averaging is enabled.
        const bool flags[] = {r.Min, r.Max, r.Avg, r.Vec};
        const bool shown = column != kVec || VecColumnShown();
        cell = r.IsFree() ? cells::Empty() : cells::Check(flags[column - kMin], shown);
        break;
    }
    }
    return cells::Finish(std::move(cell), ReadOnly());
}

GridEditResult MinMaxAvgGridRules::Edit(int row, int column, const std::string& text) {
    // Refuses the index column and any cell Cell marks not editable, which includes the Sensor
    // cell of a row below a free one.
    if (row < 0 || row >= RowCount() || column <= kIndex || column >= kColumnCount ||
        !Cell(row, column).editable) {
        return GridEditResult::Refused();
    }
    TSensorMMA& r = cfg_.MinMaxAvg[row];
    if (column == kSensor) {
        const std::vector<std::string> entries = SensorEntries();
        // Only text equal to one of the current entries is accepted.
        if (cells::EntryIndex(entries, text) < 0) {
            return GridEditResult::Refused();
        }
        // The second column decides: "SDI-12 : n", "Internal : n" or empty.
        const std::string source = text.substr(text.find(kColumnSeparator) + 1);
        // With no separator in the text, npos + 1 wraps to 0 and the whole text is read as the
        // second column.
        const auto colon = source.find(':');
        std::int32_t index = 0;
        bool known = false;
        // A second column starting with S or I, with digits after its colon, names a sensor:
        // "SDI-12 : 4" gives type 'S' and index 4. Anything else is taken as "None".
        if ((source.starts_with('S') || source.starts_with('I')) && colon != std::string::npos) {
            const auto digits = source.find_first_not_of(' ', colon + 1);
            known = digits != std::string::npos && cells::ReadCount(source.substr(digits), index);
        }
        if (known) {
            r.SourceType = source[0];
            r.SourceIndex = index;
            // The next row is reported too, because a used row makes the Sensor cell below it
            // editable.
            return GridEditResult::Rows(row, row + 1 < RowCount() ? row + 1 : row);
        }
        // "None": the row goes, the rows under it move up.
        auto& t = cfg_.MinMaxAvg;
        // Reporting down to the last row covers every row that moved.
        for (int i = row; i < RowCount() - 1; ++i) {
            t[i] = t[i + 1];
        }
        t[RowCount() - 1] = TSensorMMA{};
        return GridEditResult::Rows(row, RowCount() - 1);
    }
    if (column == kInterval || column == kOffset) {
        // Rejected time text leaves the stored value unchanged.
        if (!cells::IsAcceptedTime(text)) {
            return GridEditResult::Refused(texts::kInvalidTime);
        }
        (column == kInterval ? r.Interval : r.Offset) = text;
        return GridEditResult::Rows(row, row);
    }
    bool* flags[] = {&r.Min, &r.Max, &r.Avg, &r.Vec};
    *flags[column - kMin] = text == "1";
    return GridEditResult::Rows(row, row);
}

} // namespace tavin
