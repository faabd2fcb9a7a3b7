// A pick in a sensor list means the entry picked, by position: two sensors
// may share a label (an Insert copies a row), and a sensor may be labelled
// like another entry ("Text", "None", a header field). Each list must store
// the sensor the technician saw and show the entry the cell holds.

#include "editor/DataFormatGridRules.h"
#include "editor/MinMaxAvgGridRules.h"
#include "editor/RandomTriggerGridRules.h"
#include "protocol/HeaderFieldWidth.h"

#include "BufferGridFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tavin;

namespace {

class ListIdentity : public test::BufferGridFixture {
protected:
    ListIdentity() {
        Extended(true);
        cfg.RandomTx.DataSource = 1;
        cfg.TimedTx.DataSource = 1;
        // Rows 1 and 2 share a label; rows 3 and 4 are named like other entries.
        const char* labels[] = {"LVL", "GUST", "GUST", "Text", "None"};
        for (int i = 0; i < 5; ++i) {
            cfg.SDI12[i].Enabled = true;
            cfg.SDI12[i].Address = std::to_string(i);
            cfg.SDI12[i].Label = labels[i];
        }
        cfg.Internal[0].Type = "BV";
        cfg.Internal[0].Label = "GUST";
    }
    // The position of the entry whose second column is kind.
    static int Position(const CellView& cell, const std::string& kind) {
        for (std::size_t i = 0; i < cell.entries.size(); ++i) {
            const std::string detail = i < cell.entryDetails.size() ? cell.entryDetails[i] : "";
            const std::string& e = cell.entries[i];
            if (detail == kind || (e.size() > kind.size() && e.ends_with("\t" + kind))) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
};

TEST_F(ListIdentity, EveryListStoresAndShowsThePickedSensor) {
    DataFormatGridRules timed{cfg, ctx, kTimedBuffer};
    RandomTriggerGridRules triggers{cfg, ctx};
    MinMaxAvgGridRules mma{cfg, utility, ini};
    cfg.RandomTriggers[0].TriggerType = 'H';
    cfg.RandomTriggers[0].SensorType = 'S';

    struct Grid {
        const char* name;
        GridRules& rules;
        int column;
        std::function<std::pair<char, int>()> stored;
    };
    const Grid grids[] = {
        {"timed format", timed, kDfType,
         [&] {
             return std::pair<char, int>{cfg.TimedData[0].SourceType, cfg.TimedData[0].SourceIndex};
         }},
        {"trigger", triggers, kRtSensor,
         [&] {
             return std::pair<char, int>{cfg.RandomTriggers[0].SensorType,
                                         cfg.RandomTriggers[0].SensorIndex};
         }},
        {"min/max/avg", mma, MinMaxAvgGridRules::kSensor,
         [&] {
             return std::pair<char, int>{cfg.MinMaxAvg[0].SourceType, cfg.MinMaxAvg[0].SourceIndex};
         }},
    };
    const std::pair<const char*, std::pair<char, int>> picks[] = {
        {"SDI-12 : 2", {'S', 2}}, {"SDI-12 : 1", {'S', 1}}, {"Internal : 0", {'I', 0}},
        {"SDI-12 : 3", {'S', 3}}, {"SDI-12 : 4", {'S', 4}}, {"SDI-12 : 2", {'S', 2}},
    };
    for (const Grid& g : grids) {
        for (const auto& [kind, want] : picks) {
            SCOPED_TRACE(std::string(g.name) + ", " + kind);
            const CellView before = g.rules.Cell(0, g.column);
            const int at = Position(before, kind);
            ASSERT_GE(at, 0);
            EXPECT_TRUE(g.rules.Choose(0, g.column, at).accepted);
            EXPECT_EQ(g.stored(), want);
            // The cell holds that very entry, not the first one that reads alike.
            EXPECT_EQ(g.rules.Cell(0, g.column).selected, at);
        }
    }
}

} // namespace
