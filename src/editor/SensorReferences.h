#pragma once
// The rows that name a sensor by its row number: timed and random data
// format rows, random triggers and min/max/average rows. When the sensor
// tables move (Insert, a deleted sensor, Clean Up), every such row must go
// on naming the same sensor; a row whose sensor was deleted has nothing left
// to name and is removed, and the table it sat in closes up behind it.

#include "protocol/XmtrConfig.h"

#include <string>
#include <vector>

namespace tavin {

// Where each sensor row of one table went: to[i] is the new row of the
// sensor that was on row i, or kSensorDeleted. Rows past the end of `to`
// did not move.
inline constexpr int kSensorDeleted = -1;

struct SensorMoves {
    char table = 'S'; // 'S' SDI-12, 'I' internal
    std::vector<int> to;
    // The deleted sensor as the technician knows it, for the message.
    std::string deletedName;

    // Identity for every row of the table.
    static SensorMoves None(char table);
};

// A sensor as the lists show it: its label and its second column,
// "TEMP (SDI-12 : 2)".
std::string SensorName(char table, int row, const std::string& label);

// Renumbers or removes the referring rows; returns one message naming the
// rows removed (empty when none was).
std::string FollowSensorMoves(XmtrConfig& cfg, const SensorMoves& moves);

} // namespace tavin
