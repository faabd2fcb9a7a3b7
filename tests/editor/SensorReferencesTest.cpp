// The data format, trigger and min/max/average rows name sensors by their
// row numbers. Whatever moves the sensor tables, each such row must go on
// naming the sensor it named; the rows of a deleted sensor go, their tables
// close up, and one message names them.

#include "editor/InternSensGridRules.h"
#include "editor/SDI12GridRules.h"

#include "SensorRulesFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace tavin;

namespace {

using C = SDI12GridRules::Column;
using IC = InternSensGridRules::Column;

// Sets up SDI-12 sensors and internal sensors, and rows in all four referring tables that point at
// them. After any move, the rows can be read back as sensor labels.
struct References : test::SensorRulesFixture {
    References() {
        // SDI-12 sensors A to E on rows 0 to 4, internal X, Y, Z on 0 to 2.
        const char* sdi[] = {"A", "B", "C", "D", "E"};
        // Row i gets the label sdi[i], so row 3 is D. A reference to 'S' index 3 therefore renders
        // as "D" in Named.
        for (int i = 0; i < 5; ++i) {
            Sensor(i, std::to_string(i));
            cfg.SDI12[i].Label = sdi[i];
        }
        Internal(0, "TM", "X");
        Internal(1, "TC", "Y");
        Internal(2, "TV", "Z");

        // Builds a one-value data format row of width 5 that points at a given source type and
        // index.
        auto format = [](char type, int index) {
            TDataFormatRow r;
            r.SourceType = type;
            r.SourceIndex = static_cast<std::uint8_t>(index);
            r.ValueCount = 1;
            r.FieldWidth = 5;
            return r;
        };
        // TimedData names header 1, B (S1), D (S3), Y (I1) and a text field. RandomData names C
        // (S2) and Z (I2).
        cfg.TimedData[0] = format('H', 1); // a header field: not a sensor row
        cfg.TimedData[1] = format('S', 1);
        cfg.TimedData[2] = format('S', 3);
        cfg.TimedData[3] = format('I', 1);
        cfg.TimedData[4] = format('T', 0);
        cfg.TimedData[4].Text = "HI";
        cfg.RandomData[0] = format('S', 2);
        cfg.RandomData[1] = format('I', 2);
        // Each trigger lists sensor type, sensor index, trigger type, then a value. Row 1 has no
        // sensor ('\0'), so Named shows it as "-".
        cfg.RandomTriggers[0] = {'S', 3, 'H', 25.5};
        cfg.RandomTriggers[1] = {'\0', 0, 'I', 3600};
        cfg.RandomTriggers[2] = {'I', 1, 'L', 2};
        // The min/max/avg rows name B (S1), Z (I2) and E (S4).
        cfg.MinMaxAvg[0] = {'S', 1, "01:00:00", "00:00:00", true};
        cfg.MinMaxAvg[1] = {'I', 2, "01:00:00", "00:00:00", false, true};
        cfg.MinMaxAvg[2] = {'S', 4, "01:00:00", "00:00:00", false, false, true};
    }

    // Every referring row in table order, as "table row: what it names".
    std::vector<std::string> Named() const {
        std::vector<std::string> out;
        // Resolves a reference to the label that row holds now. A reference to an undefined row
        // gives "?", so a dangling reference appears in the expected list. 'H' shows its index,
        // and any other type shows as "text".
        auto sensor = [&](char type, int index) -> std::string {
            if (type == 'S') {
                return cfg.SDI12[index].IsDefined() ? cfg.SDI12[index].Label : "?";
            }
            if (type == 'I') {
                return cfg.Internal[index].IsDefined() ? cfg.Internal[index].Label : "?";
            }
            return type == 'H' ? "header " + std::to_string(index) : "text";
        };
        for (const auto* table : {&cfg.TimedData}) {
            for (const TDataFormatRow& r : *table) {
                // Free rows are skipped, so a table that has closed up lists only its filled rows,
                // in order.
                if (!r.IsFree()) {
                    out.push_back("T " + sensor(r.SourceType, r.SourceIndex));
                }
            }
        }
        for (const TDataFormatRow& r : cfg.RandomData) {
            if (!r.IsFree()) {
                out.push_back("R " + sensor(r.SourceType, r.SourceIndex));
            }
        }
        for (const TRandomTrigger& r : cfg.RandomTriggers) {
            if (!r.IsFree()) {
                out.push_back(std::string("G ") + r.TriggerType + " " +
                              (r.SensorType ? sensor(r.SensorType, r.SensorIndex) : "-"));
            }
        }
        for (const TSensorMMA& r : cfg.MinMaxAvg) {
            if (!r.IsFree()) {
                out.push_back("M " + sensor(r.SourceType, r.SourceIndex));
            }
        }
        return out;
    }

    // Both rule objects work on the fixture's own cfg, so their edits show directly in Named.
    SDI12GridRules sdi12{cfg, utility, ini};
    InternSensGridRules intern{cfg, utility};
};

// Lists the tables in the order T, R, G, M. For example, "G H D" is trigger type H on sensor D.
const std::vector<std::string> kBefore = {
    "T header 1", "T B",   "T D",   "T Y", "T text", "R C", "R Z",
    "G H D",      "G I -", "G L Y", "M B", "M Z",    "M E",
};

TEST(SensorReferences, EveryRowKeepsNamingItsSensorThroughEachMove) {
    struct Move {
        const char* what;
        std::function<GridEditResult(References&)> run;
        std::vector<std::string> after;
        std::string message; // empty: nothing removed
    };
    // An insert shifts sensor rows down but must leave kBefore unchanged, so every reference is
    // renumbered. Each delete lists the removed rows by table and row number, along with the
    // sensor's label and index.
    const std::vector<Move> moves = {
        {"SDI-12 Insert on row 1", [](References& f) { return f.sdi12.Insert(1); }, kBefore, ""},
        {"SDI-12 Insert on row 0", [](References& f) { return f.sdi12.Insert(0); }, kBefore, ""},
        {"SDI-12 sensor D deleted (address cleared)",
         [](References& f) { return f.sdi12.Edit(3, C::kAddress, ""); },
         {"T header 1", "T B", "T Y", "T text", "R C", "R Z", "G I -", "G L Y", "M B", "M Z",
          "M E"},
         "Removed The Rows That Named The Deleted Sensor D (SDI-12 : 3): Timed Data Format Row "
         "2, Random Trigger Row 0"},
        {"SDI-12 sensor B deleted",
         [](References& f) { return f.sdi12.DeleteSensor(1); },
         {"T header 1", "T D", "T Y", "T text", "R C", "R Z", "G H D", "G I -", "G L Y", "M Z",
          "M E"},
         "Removed The Rows That Named The Deleted Sensor B (SDI-12 : 1): Timed Data Format Row "
         "1, Min/Max/Avg Row 0"},
        {"internal Insert on row 0", [](References& f) { return f.intern.Insert(0); }, kBefore, ""},
        {"internal sensor Y set to None",
         [](References& f) { return f.intern.Edit(1, IC::kType, "None"); },
         {"T header 1", "T B", "T D", "T text", "R C", "R Z", "G H D", "G I -", "M B", "M Z",
          "M E"},
         "Removed The Rows That Named The Deleted Sensor Y (Internal : 1): Timed Data Format Row "
         "3, Random Trigger Row 2"},
        {"internal Clean Up over a free row",
         [](References& f) {
             // Builds a gap by hand. Row 1 becomes free, Z moves from row 2 to row 3, row 2
             // becomes free, and the rows naming Z and TimedData[3] are repointed. Trigger row 2
             // still names I1, now free, so it reads "G L ?".
             f.cfg.Internal[1] = TInternSensor{};
             f.cfg.Internal[1].Label = "INT1";
             f.cfg.Internal[3] = f.cfg.Internal[2];
             f.cfg.Internal[2] = TInternSensor{};
             f.cfg.Internal[2].Label = "INT2";
             f.cfg.RandomData[1].SourceIndex = 3; // Z sits on row 3 now
             f.cfg.MinMaxAvg[1].SourceIndex = 3;
             f.cfg.TimedData[3].SourceType = 'I';
             f.cfg.TimedData[3].SourceIndex = 0; // and X stays on row 0
             return f.intern.CleanUp();
         },
         {"T header 1", "T B", "T D", "T X", "T text", "R C", "R Z", "G H D", "G I -", "G L ?",
          "M B", "M Z", "M E"},
         ""},
    };
    // Each move runs on a fresh fixture, so moves cannot affect one another. The ASSERT stops that
    // move if the baseline is wrong.
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        References f;
        ASSERT_EQ(f.Named(), kBefore);
        const GridEditResult r = m.run(f);
        EXPECT_TRUE(r.accepted);
        EXPECT_EQ(f.Named(), m.after);
        EXPECT_EQ(r.message, m.message);
        EXPECT_EQ(r.informational, !m.message.empty()) << "a report, not an error";
    }
}

TEST(SensorReferences, ARemovedRowClosesItsTableUpWithoutTouchingOtherRows) {
    References f;
    const TDataFormatRow text = f.cfg.TimedData[4];
    f.sdi12.DeleteSensor(1);
    // Row 1 named B: row 2 moved up onto it, and the text row with it.
    EXPECT_EQ(f.cfg.TimedData[1].SourceIndex, 2); // D, one row up
    // The text row moves from slot 4 to slot 3 whole, with its Text intact.
    EXPECT_EQ(f.cfg.TimedData[3], text);
    EXPECT_TRUE(f.cfg.TimedData[4].IsFree());
    // The header field keeps index 1 even though SDI-12 row 1 was deleted.
    EXPECT_EQ(f.cfg.TimedData[0].SourceIndex, 1); // the header field is no sensor row
    EXPECT_EQ(f.cfg.MinMaxAvg[0].SourceIndex, 2); // Z is internal: unchanged
    EXPECT_EQ(f.cfg.MinMaxAvg[1].SourceIndex, 3); // E, one row up
    // Five timed rows less the one that named B leaves four.
    EXPECT_EQ(f.cfg.DefinedTimedDataCount(false), 4);
}

} // namespace
