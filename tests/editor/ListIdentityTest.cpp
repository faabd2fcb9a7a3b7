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

// A cell that names a sensor tells it from another of the same label, as its
// list does; a label of its own stands alone. The three sensor grids agree,
// and the text a cell shows, typed back, names the same sensor.
TEST_F(ListIdentity, ACellTellsEqualLabelsApart) {
    DataFormatGridRules timed{cfg, ctx, kTimedBuffer};
    RandomTriggerGridRules triggers{cfg, ctx};
    MinMaxAvgGridRules mma{cfg, utility, ini};
    cfg.RandomTriggers[0].TriggerType = 'H';
    cfg.RandomTriggers[0].SensorType = 'S';
    const XmtrConfig start = cfg;
    struct Grid {
        const char* name;
        GridRules& rules;
        int column;
        std::pair<char, int> (*stored)(const XmtrConfig&);
        bool typedBack; // the grid takes a sensor typed into the cell
    };
    const Grid grids[] = {
        {"timed format", timed, kDfType,
         [](const XmtrConfig& c) {
             return std::pair<char, int>{c.TimedData[0].SourceType, c.TimedData[0].SourceIndex};
         },
         true},
        {"trigger", triggers, kRtSensor,
         [](const XmtrConfig& c) {
             return std::pair<char, int>{c.RandomTriggers[0].SensorType,
                                         c.RandomTriggers[0].SensorIndex};
         },
         true},
        {"min/max/avg", mma, MinMaxAvgGridRules::kSensor,
         [](const XmtrConfig& c) {
             return std::pair<char, int>{c.MinMaxAvg[0].SourceType, c.MinMaxAvg[0].SourceIndex};
         },
         false},
    };
    struct Case {
        const char* scene;
        std::function<void(XmtrConfig&)> set; // on the fixture's sensors
        const char* kind;                     // the entry chosen
        const char* shown;
    };
    const Case cases[] = {
        {"shared in one table", [](XmtrConfig& c) { c.Internal[0].Label = "BATT"; }, "SDI-12 : 2",
         "GUST : 2"},
        {"shared in one table", [](XmtrConfig& c) { c.Internal[0].Label = "BATT"; }, "SDI-12 : 1",
         "GUST : 1"},
        {"a label of its own", [](XmtrConfig& c) { c.Internal[0].Label = "BATT"; }, "SDI-12 : 0",
         "LVL"},
        {"a label of its own", [](XmtrConfig& c) { c.Internal[0].Label = "BATT"; }, "Internal : 0",
         "BATT"},
        {"shared across the tables", [](XmtrConfig&) {}, "SDI-12 : 2", "GUST (SDI-12 : 2)"},
        {"shared across the tables", [](XmtrConfig&) {}, "Internal : 0", "GUST (Internal : 0)"},
        // A sensor without a label shows its default one, which a label may equal.
        {"a default label",
         [](XmtrConfig& c) {
             c.SDI12[0].Label = "SDI3";
             c.SDI12[3].Label.clear();
         },
         "SDI-12 : 3", "SDI3 : 3"},
        // The twin is not in use: nothing to tell apart.
        {"the other unused",
         [](XmtrConfig& c) {
             c.Internal[0].Label = "BATT";
             c.SDI12[2].Address.clear();
         },
         "SDI-12 : 1", "GUST"},
    };
    for (const Case& c : cases) {
        for (const Grid& g : grids) {
            SCOPED_TRACE(std::string(c.scene) + ", " + c.kind + ", " + g.name);
            cfg = start;
            c.set(cfg);
            const auto sensors = std::pair{cfg.SDI12, cfg.Internal};
            const int at = Position(g.rules.Cell(0, g.column), c.kind);
            ASSERT_GE(at, 0);
            ASSERT_TRUE(g.rules.Choose(0, g.column, at).accepted);
            const std::pair<char, int> chosen = g.stored(cfg);
            const CellView cell = g.rules.Cell(0, g.column);
            EXPECT_EQ(cell.text, c.shown);
            EXPECT_EQ(cell.selected, at) << "the list opens on that sensor";
            if (g.typedBack) {
                // From another sensor, the shown text brings this one back.
                ASSERT_TRUE(g.rules.Choose(0, g.column, Position(cell, "SDI-12 : 4")).accepted);
                EXPECT_TRUE(g.rules.Edit(0, g.column, c.shown).accepted);
                EXPECT_EQ(g.stored(cfg), chosen);
            }
            // Shown only: the sensors keep their labels.
            EXPECT_EQ(std::pair(cfg.SDI12, cfg.Internal), sensors);
        }
    }
}
