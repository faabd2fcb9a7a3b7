#include "editor/SensorReferences.h"

#include "editor/SensorGridTexts.h"

#include <array>
#include <cstddef>

namespace tavin {

namespace {

// Where a reference to row `index` of the moved table goes: its new row,
// kSensorDeleted, or unchanged when that row did not move.
int NewRow(const SensorMoves& moves, int index) {
    if (index < 0 || index >= static_cast<int>(moves.to.size())) {
        return index;
    }
    return moves.to[static_cast<std::size_t>(index)];
}

// Walks one table: rows naming the moved table are renumbered or removed;
// a removed row closes the table up (the rows below move up one place and a
// cleared row enters at the bottom). The removed rows are named by the row
// the technician saw them on.
template <typename Row, std::size_t N, typename Refers, typename Index>
void FollowIn(std::array<Row, N>& table, const SensorMoves& moves, const char* name, Refers refers,
              Index index, std::vector<std::string>& removed) {
    int original = 0;
    for (std::size_t i = 0; i < N; ++original) {
        Row& row = table[i];
        if (!refers(row, moves.table)) {
            ++i;
            continue;
        }
        const int to = NewRow(moves, static_cast<int>(index(row)));
        if (to != kSensorDeleted) {
            index(row) = static_cast<std::remove_reference_t<decltype(index(row))>>(to);
            ++i;
            continue;
        }
        for (std::size_t j = i; j + 1 < N; ++j) {
            table[j] = table[j + 1];
        }
        table[N - 1] = Row{};
        removed.push_back(std::string(name) + " Row " + std::to_string(original));
        if (original >= static_cast<int>(N)) {
            break; // every row below was cleared: nothing more to look at
        }
    }
}

} // namespace

std::string SensorName(char table, int row, const std::string& label) {
    return label + " (" + (table == 'S' ? texts::kSensorSDI12 : texts::kSensorInternal) +
           std::to_string(row) + ")";
}

SensorMoves SensorMoves::None(char table) {
    SensorMoves moves;
    moves.table = table;
    const int rows = table == 'S' ? kSDI12Rows : kInternRows;
    moves.to.resize(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        moves.to[static_cast<std::size_t>(i)] = i;
    }
    return moves;
}

std::string FollowSensorMoves(XmtrConfig& cfg, const SensorMoves& moves) {
    std::vector<std::string> removed;
    auto formatRefers = [](const TDataFormatRow& r, char t) { return r.SourceType == t; };
    auto formatIndex = [](TDataFormatRow& r) -> std::uint8_t& { return r.SourceIndex; };
    FollowIn(cfg.TimedData, moves, "Timed Data Format", formatRefers, formatIndex, removed);
    FollowIn(cfg.RandomData, moves, "Random Data Format", formatRefers, formatIndex, removed);
    FollowIn(
        cfg.RandomTriggers, moves, "Random Trigger",
        [](const TRandomTrigger& r, char t) { return !r.IsFree() && r.SensorType == t; },
        [](TRandomTrigger& r) -> std::uint8_t& { return r.SensorIndex; }, removed);
    FollowIn(
        cfg.MinMaxAvg, moves, "Min/Max/Avg",
        [](const TSensorMMA& r, char t) { return r.SourceType == t; },
        [](TSensorMMA& r) -> std::int32_t& { return r.SourceIndex; }, removed);
    if (removed.empty()) {
        return {};
    }
    std::string message = "Removed The Rows That Named The Deleted Sensor";
    if (!moves.deletedName.empty()) {
        message += " " + moves.deletedName;
    }
    message += ": ";
    for (std::size_t i = 0; i < removed.size(); ++i) {
        message += (i > 0 ? ", " : "") + removed[i];
    }
    return message;
}

} // namespace tavin
