// The file menu's commands without the window: a workspace on the virtual
// clock, a scripted prompter, and a view that records what the window would
// have been asked to show, in order.

#include "app/FileMenu.h"
#include "app/AppTexts.h"
#include "app/ConfigUndo.h"
#include "common/SampleConfigFile.h"
#include "common/SampleConfigs.h"
#include "common/ScriptedPrompter.h"
#include "files/ConfigFile.h"
#include "files/Preferences.h"
#include "workflows/SessionFixture.h"
#include "workspace/Workspace.h"

#include <QString>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace tavin;
using namespace tavin::test;

namespace {

// Each test gets a fresh workspace, undo history and menu; every view callback but
// AdvancedSettings appends one word to seen, so a test can compare the exact order in which the
// menu asked the window for things.
class FileMenuTest : public ::testing::Test {
protected:
    // The members are built in their declared order: the clock before the host that takes it, and
    // the workspace before the undo history that watches its configuration.
    FileMenuTest()
        : host(clock), ws(WorkspacePorts{clock.Link(), clock, host, host, nullptr}),
          undo(ws.Config(), {}) {
        // The host can only be handed the session once the workspace that owns it exists.
        host.SetSession(&ws.Session());
        FileMenuView view;
        view.DeriveTxMode = [this] { seen.push_back("derive"); };
        view.ShowPage = [this](MainPage page, bool shown) {
            seen.push_back(std::string(PageName(page)) + (shown ? " shown" : " hidden"));
        };
        view.RefreshViews = [this] { seen.push_back("refresh"); };
        view.ShowTemplateName = [this](const QString& name) {
            seen.push_back("template " + name.toStdString());
        };
        view.ClearPlatformId = [this] { seen.push_back("clear id"); };
        view.ConfigureAutoPoll = [this] { seen.push_back("poll"); };
        view.ShowDebugLines = [this](const std::vector<std::string>&) { seen.push_back("debug"); };
        // The advanced settings are reported off and record nothing, so they never appear in seen.
        view.AdvancedSettings = [] { return false; };
        view.FocusControl = [this](const FocusTarget& t) { seen.push_back("focus " + t.Focus); };
        // The callbacks capture this, so everything the menu asks of the view lands in this
        // fixture's seen.
        menu = std::make_unique<FileMenu>(ws, prompter, undo, std::move(view));
        // Restarted after the menu is built, so each test begins with an empty history that counts
        // as saved.
        undo.Restart();
        std::filesystem::create_directories(dir);
    }
    // Removing the folder keeps one test's files from being found by the next.
    ~FileMenuTest() override { std::filesystem::remove_all(dir); }

    // A configuration file as the utility writes it.
    std::string SavedSample(const std::string& name, bool asTemplate = false) {
        const std::string path = (dir / name).string();
        // EXPECT rather than ASSERT, because a gtest ASSERT cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(SaveSampleConfig(path, SampleConfig({2, 1, 3, 2, 1, 0, 0}), asTemplate).Ok);
        return path;
    }

    VirtualClock clock;
    ScriptHost host;
    Workspace ws;
    ConfigUndo undo;
    ScriptedPrompter prompter;
    std::unique_ptr<FileMenu> menu;
    std::vector<std::string> seen;
    // The random seed and the test's name make the folder differ between runs and between tests.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("tavin-filemenu-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(FileMenuTest, OpeningAConfigurationLoadsItRemembersWhereAndShowsItInOrder) {
    const std::string path = SavedSample("station.cfg");
    ws.SetMode(OperatingMode::ConfigControl);
    // The path is queued as the answer to the open dialog the menu will show.
    prompter.files.push_back(path);
    menu->OpenConfiguration();

    EXPECT_EQ(ws.Config().PlatformIdGoes, "1234ABCE");
    EXPECT_EQ(ws.Ini().ConfigPath, FolderOfFile(path));
    EXPECT_EQ(ws.Ini().LastConfig, "station.cfg");
    // The model is derived first, then the pages are shown or hidden, and the views are refreshed
    // last.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"derive", "TabSDI12 shown", "TabInternalSensors shown",
                                        "TabARGOSDataPack hidden", "refresh"}));
    // A configuration just loaded counts as saved.
    EXPECT_FALSE(undo.Unsaved());

    // Unsaved work is kept when the user says No; nothing else is asked.
    ws.Config().PlatformIdGoes = "AAAA0001";
    undo.Capture();
    ASSERT_TRUE(undo.Unsaved());
    seen.clear();
    prompter.shown.clear();
    // No to the discard question: the open must stop before it shows its file dialog.
    prompter.answers.push_back(false);
    menu->OpenConfiguration();
    EXPECT_EQ(prompter.Texts("ask"), std::vector<std::string>{texts::kDiscardQuestion});
    EXPECT_TRUE(prompter.Texts("open").empty());
    EXPECT_EQ(ws.Config().PlatformIdGoes, "AAAA0001");
    EXPECT_TRUE(seen.empty());
}

TEST_F(FileMenuTest, AFileThatCannotBeReadLeavesTheModelAndTheViewsAlone) {
    ws.Config().PlatformIdGoes = "AAAA0001";
    const std::string missing = (dir / "missing.cfg").string();
    // Given a path directly, the load shows no dialog; a failure reports exactly one error and
    // touches neither the model nor the view.
    EXPECT_FALSE(menu->LoadConfiguration(missing));
    EXPECT_EQ(prompter.Texts("error").size(), 1u);
    EXPECT_EQ(ws.Config().PlatformIdGoes, "AAAA0001");
    EXPECT_TRUE(seen.empty());
}

TEST_F(FileMenuTest, ATemplateOpensAndSaysItsNameThenTheIdlePollFollows) {
    const std::string path = SavedSample("fleet.tpl", true);
    prompter.files.push_back(path);
    menu->OpenTemplate();
    EXPECT_EQ(ws.Ini().LastTemplate, "fleet.tpl");
    // The platform id is cleared before anything else, the template's full path is shown after the
    // refresh, and the auto poll is configured last.
    EXPECT_EQ(seen, (std::vector<std::string>{"clear id", "derive", "refresh", "template " + path,
                                              "TabSDI12 shown", "TabInternalSensors shown",
                                              "TabARGOSDataPack hidden", "poll"}));
}

TEST_F(FileMenuTest, SavingWritesTheModelAsItIsAndMarksTheWorkSaved) {
    ws.Config() = SampleConfig({2, 1, 3, 2, 1, 0, 0});
    // Restarted after the sample replaces the model, so the sample is the saved state and only the
    // next change counts as unsaved.
    undo.Restart();
    ws.Config().PlatformIdGoes = "AAAA0001";
    undo.Capture();
    ASSERT_TRUE(undo.Unsaved());
    const std::string path = (dir / "saved.cfg").string();
    prompter.files.push_back(path);
    menu->SaveConfiguration();
    // The fields write through: the save asks the window for nothing.
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(undo.Unsaved());
    EXPECT_EQ(ws.Ini().LastConfig, "saved.cfg");

    // Cancel on the dialog writes nothing and keeps the work unsaved.
    ws.Config().PlatformIdGoes = "AAAA0002";
    undo.Capture();
    const std::string lastTemplate = ws.Ini().LastTemplate;
    // No file is queued for the dialog, which is the cancel case the comment above describes.
    menu->SaveTemplate();
    EXPECT_TRUE(undo.Unsaved());
    EXPECT_EQ(ws.Ini().LastTemplate, lastTemplate);
}

} // namespace
