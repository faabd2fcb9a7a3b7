// The firmware a configuration's lines are written for, and what a file
// written for an older firmware would leave out: the file commands choose
// their firmware from these when no transmitter reports one.
#include "files/FileFirmware.h"
#include "files/ConfigSamples.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

using namespace tavin;
using tavin::testing::FileHost;
using tavin::testing::FullConfig;
using tavin::testing::LoadedText;

namespace {

// Each firmware's own full file needs exactly that firmware (1.11's none),
// and read under what its lines say it loses nothing.
TEST(FileFirmware, AFilesLinesNameTheFirmwareThatKeepsIt) {
    for (const int code : {111, 115, 130, 151, 153}) {
        SCOPED_TRACE(code);
        FileHost writer(code, false);
        const std::string text =
            JoinConfigLines(CreateConfigData(FullConfig(writer, {}), writer.Ctx));
        const FirmwareNeed need = FirmwareNeededByText(text);
        EXPECT_EQ(need.code, code == 111 ? 0 : code) << need.line;

        FileHost reader(std::max(need.code, 111), false);
        const XmtrConfig loaded = LoadedText(reader, text);
        EXPECT_THAT(DroppedByFirmware(loaded, reader.Ctx), ::testing::IsEmpty())
            << DiffText(DroppedByFirmware(loaded, reader.Ctx));
        EXPECT_EQ(LowestFirmwareKeeping(loaded, reader.Ctx, 111), std::max(need.code, 111));
    }
}

TEST(FileFirmware, LinesThatNeedANewerFirmware) {
    struct Case {
        const char* line;
        int code;
    };
    const Case cases[] = {
        {"TCH=95,300", 0},
        {"SS0=0,0,1,00:15:00,00:00:00", 0},
        {"SSX=0,0,0,1,00:15:00,00:00:00,1", 130},
        {"SLX=0,LVL", 130},
        {"SSN=1", 130},
        {"ILX=0,BATT", 130},
        {"MMN=0", 130},
        {"MMA=0,S0,01:00:00,00:00:00,NX", 130},
        {"MMA=1,I1,00:30:00,00:05:00,GV", 151},
        {"EQN=0,S0*2", 130},
        {"TZN=-5", 130},
        {"TDP=2,S0,1,6,LN", 0},
        {"TDP=2,S0,1NX,6,LN", 130}, // statistics letters
        {"RDP=4,I1,3G,2", 130},
        {"TDP=3,T,\"2NX\"", 0}, // a text row's text is no statistics flag
        {"TDP=0,H1", 0},
        {"TDP=25,H1", 130}, // past the short table
        {"RRT=14,H,S0,1.5", 0},
        {"RRT=15,H,S0,1.5", 130},
        {"TBA=7", 0},
        {"TBA=D,06", 153},
        {"SFL=1", 115},
        {"LGM=0", 115},
        {"SSX=*?", 0}, // a query is no setting
        {"CFS", 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        EXPECT_EQ(FirmwareNeededByText(k.line).code, k.code);
    }
    // The whole text needs its highest line, which is named.
    const FirmwareNeed need = FirmwareNeededByText("TCH=95,300\r\nSFL=1\nMMA=0,S0,01:00:00,"
                                                   "00:00:00,GV\rSLX=0,LVL\r\n");
    EXPECT_EQ(need.code, 151);
    EXPECT_EQ(need.line, "MMA=0,S0,01:00:00,00:00:00,GV");
}

// An extended configuration written for the preferences' default firmware
// loses its labels, its min/max/average rows and its statistics flags: each
// is named.
TEST(FileFirmware, AnOlderFirmwareNamesWhatItWouldLeaveOut) {
    FileHost newest(153, false);
    const XmtrConfig cfg = FullConfig(newest, {});
    FileHost oldest(111, false);
    const std::vector<ConfigDifference> dropped = DroppedByFirmware(cfg, oldest.Ctx);
    const auto named = [&](const std::string& path, const std::string& field) {
        return std::any_of(dropped.begin(), dropped.end(), [&](const ConfigDifference& d) {
            return d.path == path && (field.empty() || std::any_of(d.fields.begin(), d.fields.end(),
                                                                   [&](const FieldChange& f) {
                                                                       return f.name == field;
                                                                   }));
        });
    };
    EXPECT_TRUE(named("SDI12[0]", "Label")) << DiffText(dropped);
    EXPECT_TRUE(named("MinMaxAvg[0]", "")) << DiffText(dropped);
    EXPECT_TRUE(named("TimedData[2]", "StatFlags")) << DiffText(dropped);
    EXPECT_EQ(LowestFirmwareKeeping(cfg, oldest.Ctx, 111), 153);
    EXPECT_EQ(FirmwareText(130), "1.30");
}

} // namespace
