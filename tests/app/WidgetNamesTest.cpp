// The layout table, the local check and a refused command name the window's
// widgets by their objectName: a name the window lacks would silently show,
// hide or focus nothing.

#include "app/MainWindowFixture.h"
#include "app/ModeLayout.h"
#include "editor/EditorNames.h"
#include "workflows/StateCommands.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QWidget>

#include <set>
#include <string>

namespace tavin::test {
namespace {

// Builds the layout for five modes, each with every switch off and then every switch on (ten
// layouts), and checks that each name they use is found under the window.
TEST(WidgetNames, EveryNameTheLayoutAndTheChecksUseIsAWidgetOfTheWindow) {
    MainWindowFixture f;
    TfrmXmtrCfg& w = f.Open();
    // findChild searches all descendants, so a widget nested inside pages or group boxes still
    // counts.
    const auto widget = [&](const std::string& name) {
        return w.findChild<QWidget*>(QString::fromStdString(name)) != nullptr;
    };
    // Menu entries are looked up as QAction objects, not as widgets.
    const auto action = [&](const std::string& name) {
        return w.findChild<QAction*>(QString::fromStdString(name)) != nullptr;
    };

    // Every mode with every switch the table reads, on and off together.
    std::set<std::string> shown;
    // Sets keep each name once, however many of the ten layouts use it.
    std::set<std::string> menus;
    for (const OperatingMode mode :
         {OperatingMode::Idle, OperatingMode::CreateTemplate, OperatingMode::ConfigFromTemplate,
          OperatingMode::ConfigControl, OperatingMode::Monitor}) {
        for (const bool on : {false, true}) {
            ModeLayoutInputs in;
            // Chained assignment sets all these switches to the same value as the loop's on.
            in.DownloadSave = in.ModifyOnDownload = in.LoggerModeEnabled = on;
            in.EquationsEnabled = in.MinMaxAvgEnabled = in.TdfTabVisible = on;
            in.RdfTabVisible = in.RandomDataSourceSet = in.SDI12Visible = on;
            in.InternalTabVisible = in.ArgosScd = in.CalOptionVisible = on;
            const ModeLayout layout = LayoutForMode(mode, in);
            for (const ItemState& item : layout.shown) {
                shown.insert(item.name);
            }
            for (const ItemState& item : layout.menus) {
                menus.insert(item.name);
            }
        }
    }
    // Without these guards an empty table would make the loops below check nothing and pass.
    ASSERT_FALSE(shown.empty());
    ASSERT_FALSE(menus.empty());
    for (const std::string& name : shown) {
        EXPECT_TRUE(widget(name)) << "layout: " << name;
    }
    for (const std::string& name : menus) {
        EXPECT_TRUE(action(name)) << "layout menu: " << name;
    }

    for (const char* name : names::kAllNames) {
        EXPECT_TRUE(widget(name)) << "local check: " << name;
    }

    // A target may leave Page, Focus or Grid empty; an empty field names no widget and is skipped.
    for (const FocusTarget& t : EveryErrorCmdTarget()) {
        for (const std::string& name : {t.Page, t.Focus, t.Grid}) {
            if (!name.empty()) {
                EXPECT_TRUE(widget(name)) << "refused command: " << name;
            }
        }
    }
}

} // namespace
} // namespace tavin::test
