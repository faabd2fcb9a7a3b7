// Files that differ only in what the extended firmware adds (a label, a
// min/max/average row, a statistics flag) through the file commands under
// the default preferences (no TAVINVersion key, which means 1.11): every
// difference is seen and every setting survives json -> write -> json, or
// the command fails and says what it would lose.
#include "cli/ConfigSession.h"
#include "files/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

using namespace tavin;
using tavin::testing::TempFolder;
using ::testing::HasSubstr;

namespace {

// Timed sensor data from two SDI-12 sensors, one min/max/average row and two
// message fields, written as the extended firmware writes it.
constexpr char kBase[] = "TCH=95,300\r\nTTI=00:01:00:00\r\nTDS=Sensor\r\n"
                         "SSX=0,0,0,1,00:15:00,00:00:00,1\r\n"
                         "SSX=1,1,0,1,00:15:00,00:00:00,1\r\n"
                         "MMN=1\r\nMMA=0,S0,01:00:00,00:00:00,NX\r\n"
                         "TDP=0,S0,1N,6\r\nTDP=1,S1,1,6\r\n";

struct Variant {
    const char* name;
    std::string text; // kBase with one extended setting changed
    const char* diff; // what config diff of kBase and it must say
};

const Variant kVariants[] = {
    {"a label", std::string(kBase) + "SLX=1,GUST\r\n",
     "SDI12[1] changed: Label \"SDI1\" -> \"GUST\""},
    {"a min/max/average row", std::string(kBase) + "MMN=2\r\nMMA=1,S1,00:30:00,00:00:00,G\r\n",
     "MinMaxAvg[1] added: "},
    {"a statistics flag", std::string(kBase) + "TDP=1,S1,1X,6\r\n",
     "TimedData[1] changed: StatFlags 0 -> 2"},
    // The short form of a label tells no firmware by its form: what the
    // file holds still decides.
    {"a label in the short form", std::string(kBase) + "SL1=GUST\r\n",
     "SDI12[1] changed: Label \"SDI1\" -> \"GUST\""},
};

class ExtendedSettings : public ::testing::Test {
protected:
    TempFolder dir;
    std::string ini = dir.File("tavin-utility.ini");
    std::string base = Write("base.txt", kBase);

    void SetUp() override {
        // The preferences' defaults: no TAVINVersion key.
        TempFolder::Write(ini, "[CONFIG]\r\nShowEnableLogger=0\r\n");
    }
    std::string Write(const std::string& name, const std::string& text) {
        TempFolder::Write(dir.File(name), text);
        return dir.File(name);
    }
    struct Outcome {
        int code = -1;
        std::string out, err;
    };
    Outcome Config(std::vector<std::string> args) {
        std::ostringstream out, err;
        Outcome r;
        r.code = RunConfigCommand(args, out, err, ini);
        r.out = out.str();
        r.err = err.str();
        return r;
    }
};

TEST_F(ExtendedSettings, DiffSeesEveryDifference) {
    for (const Variant& v : kVariants) {
        SCOPED_TRACE(v.name);
        const std::string other = Write("other.txt", v.text);
        const Outcome r = Config({"diff", base, other});
        EXPECT_EQ(r.code, 1) << r.err;
        EXPECT_THAT(r.out, HasSubstr(v.diff));
        // Under a firmware named on the command line that has no such
        // setting, the comparison is refused, not passed.
        const Outcome old = Config({"diff", base, other, "--firmware", "1.15"});
        EXPECT_EQ(old.code, 3);
        EXPECT_EQ(old.out, "");
        EXPECT_THAT(old.err, HasSubstr("would leave out"));
        EXPECT_THAT(old.err, HasSubstr("--firmware 1.30 or newer keeps them"));
    }
    EXPECT_EQ(Config({"diff", base, Write("same.txt", kBase)}).code, 0);
}

TEST_F(ExtendedSettings, JsonWriteJsonKeepsEverything) {
    for (const Variant& v : kVariants) {
        SCOPED_TRACE(v.name);
        const Outcome json = Config({"json", Write("in.txt", v.text)});
        ASSERT_EQ(json.code, 0) << json.err;
        const std::string doc = Write("in.json", json.out);
        std::filesystem::remove(dir.File("out.txt"));
        const Outcome write = Config({"write", doc, "-o", dir.File("out.txt")});
        ASSERT_EQ(write.code, 0) << write.err;
        // What was read is what was written (a cleared tipping-bucket reset
        // "0" reads back as the "None" it sends as, so the settings are
        // compared by meaning), and the setting is still there.
        EXPECT_EQ(Config({"diff", dir.File("in.txt"), dir.File("out.txt")}).code, 0);
        EXPECT_THAT(Config({"diff", base, dir.File("out.txt")}).out, HasSubstr(v.diff));
        // From then on the document goes round unchanged.
        const Outcome back = Config({"json", dir.File("out.txt")});
        ASSERT_EQ(back.code, 0) << back.err;
        ASSERT_EQ(Config({"write", Write("back.json", back.out), "-o", dir.File("again.txt")}).code,
                  0);
        EXPECT_EQ(Config({"json", dir.File("again.txt")}).out, back.out);

        // Written for a firmware without the setting: refused, nothing written.
        std::filesystem::remove(dir.File("old.txt"));
        const Outcome old = Config({"write", doc, "-o", dir.File("old.txt"), "--firmware", "1.11"});
        EXPECT_EQ(old.code, 3);
        EXPECT_THAT(old.err, HasSubstr("firmware 1.11 would leave out"));
        EXPECT_FALSE(std::filesystem::exists(dir.File("old.txt")));
    }
}

// The check reads the firmware from the file too: a gap in the extended
// part of a table is found (under the older tables' 20 rows it was not), and
// the statistics of rows the firmware named would drop are refused.
TEST_F(ExtendedSettings, CheckAndStatsReadTheFilesFirmware) {
    std::string rows = kBase;
    for (int i = 2; i <= 20; ++i) {
        rows += "TDP=" + std::to_string(i) + ",S1,1,6\r\n";
    }
    rows += "TDP=22,S1,1,6\r\n";
    const std::string file = Write("rows.txt", rows);
    const Outcome check = Config({"check", file});
    EXPECT_EQ(check.code, 1) << check.err;
    EXPECT_EQ(check.out, "Local Configuration Error\n"
                         "Timed Data Format Row 21 Is Empty: Row 22 After It Would Not Be Sent\n"
                         "Page: TabTimedDataFormat\nControl: GridTimedDataFormat\nRow: 21\n");
    const Outcome old = Config({"stats", file, "--firmware", "1.11"});
    EXPECT_EQ(old.code, 3);
    EXPECT_EQ(old.out, "");
    EXPECT_THAT(old.err, HasSubstr("TimedData[20] removed"));
}

} // namespace
