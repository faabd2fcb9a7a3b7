// Applying accepted preferences without the window: the workspace's settings
// and model follow, and the window is asked to show them in a fixed order.

#include "app/PreferencesMenu.h"
#include "protocol/Vocabulary.h"
#include "workflows/SessionFixture.h"
#include "workspace/Workspace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace tavin;
using namespace tavin::test;

namespace {

class PreferencesMenuTest : public ::testing::Test {
protected:
    PreferencesMenuTest()
        : host(clock), ws(WorkspacePorts{clock.Link(), clock, host, host, nullptr}) {
        host.SetSession(&ws.Session());
        PreferencesView view;
        const auto record = [this](const char* what) {
            return [this, what] { seen.push_back(what); };
        };
        view.DeriveTxMode = record("derive");
        view.ShowSettings = record("settings");
        view.ReenterTxSetup = record("reenter");
        view.LayOutMode = record("layout");
        view.ApplyIntervalForm = record("interval");
        view.ReshapeGrids = record("reshape");
        view.RefreshViews = record("refresh");
        menu = std::make_unique<PreferencesMenu>(ws, "", std::move(view), nullptr);
    }

    VirtualClock clock;
    ScriptHost host;
    Workspace ws;
    std::unique_ptr<PreferencesMenu> menu;
    std::vector<std::string> seen;
};

TEST_F(PreferencesMenuTest, TheSettingsReachTheModelAndTheWindowInOrder) {
    ws.Config().SDI12[0].Address = "a";
    ws.Config().SDI12[1].Address = "3";
    ws.Session().Supervisor().SetIdentifyPending(false);
    TGlbIni accepted = ws.Ini();
    accepted.SDI12AllowChars = false;

    ws.SetMode(OperatingMode::ConfigControl);
    menu->Apply(accepted, VersionCodeFromText("1.53"));
    EXPECT_EQ(seen, (std::vector<std::string>{"derive", "settings", "reenter", "layout", "interval",
                                              "reshape", "refresh"}));
    // Letters are no SDI-12 address any more; digits stay.
    EXPECT_EQ(ws.Config().SDI12[0].Address, "");
    EXPECT_EQ(ws.Config().SDI12[1].Address, "3");
    EXPECT_TRUE(ws.Utility().ExtendedTables());
    // The unit has the last word on ARGOS/SCD: it is asked again.
    EXPECT_TRUE(ws.Session().Supervisor().IdentifyPending());

    // Idle lays nothing out.
    seen.clear();
    ws.SetMode(OperatingMode::Idle);
    menu->Apply(accepted, VersionCodeFromText("1.53"));
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "layout"), 0);
}

} // namespace
