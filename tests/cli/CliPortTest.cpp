// The port commands read the preferences through the window's workspace, and
// keep what the tool has always done where the window's reading differs.
#include "cli/CliPort.h"
#include "files/TempFolder.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace tavin;
using tavin::testing::TempFolder;

namespace {

TEST(CliPort, ReadsThePreferencesThroughTheWorkspace) {
    TempFolder dir;
    const std::string ini = dir.File("prefs.ini");
    TempFolder::Write(ini, "[CONFIG]\r\nTAVINVersion=1.53\r\n[COMM]\r\nPromptGap=40\r\n"
                           "[SENSOR]\r\nSDI12Visible=0\r\nInternalTabVisible=0\r\n");
    std::ostringstream out, err;
    const CliWriter writer(out, err);
    CliPort p(ini, false, writer);
    // The firmware the preferences name chooses the switches at once.
    EXPECT_TRUE(p.Session().Utility().ExtendedTables());
    EXPECT_EQ(p.Link().PromptGapMs(), 40);
    // The tool hides no table, whatever the window's tabs say.
    EXPECT_TRUE(p.Config().SDI12Present);
    EXPECT_TRUE(p.Config().InternalPresent);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "");
}

} // namespace
