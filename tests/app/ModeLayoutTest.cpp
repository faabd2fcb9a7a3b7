/*
 * Checks LayoutForMode, which turns an operating mode and a ModeLayoutInputs of preferences and
 * features into three lists: shown items and menus, each with an ItemChange, and pages with shown
 * and enabled flags. The name lookups record a non-fatal failure for a missing entry and return a
 * neutral value, so one missing name does not stop the remaining checks. The table test expands
 * each row's five-character string into the expected change per mode. The other tests change one
 * input at a time from its default and check only the cells that depend on it.
 */
#include "app/ModeLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tavin;

namespace {

// Linear search by name. If the name is missing, ADD_FAILURE records it and Off is returned, so
// the caller's comparison still runs.
ItemChange ShownOf(const ModeLayout& l, const std::string& name) {
    for (const auto& i : l.shown) {
        if (i.name == name) {
            return i.change;
        }
    }
    ADD_FAILURE() << "no item " << name;
    return ItemChange::Off;
}

// Same search over the menu list; items and menus are kept apart, so a name must be looked up in
// the right one.
ItemChange MenuOf(const ModeLayout& l, const std::string& name) {
    for (const auto& i : l.menus) {
        if (i.name == name) {
            return i.change;
        }
    }
    ADD_FAILURE() << "no menu " << name;
    return ItemChange::Off;
}

// Pages are matched through PageName of their id. A missing page gives a default-built PageState.
PageState PageOf(const ModeLayout& l, const std::string& name) {
    for (const auto& p : l.pages) {
        if (PageName(p.page) == name) {
            return p;
        }
    }
    ADD_FAILURE() << "no page " << name;
    return {};
}

// The order here is the column order of every cells string: index 0 is Idle and index 4 is
// Monitor.
constexpr OperatingMode kModes[] = {OperatingMode::Idle, OperatingMode::CreateTemplate,
                                    OperatingMode::ConfigFromTemplate, OperatingMode::ConfigControl,
                                    OperatingMode::Monitor};

// One row of the table: the expected cell per mode, as "0", "1" or "-"
// (unchanged), with the preferences at their defaults.
struct RowCase {
    const char* name;
    // Five characters, one per entry of kModes.
    const char* cells; // Idle, template, from template, control, monitor
    // Set true to look the name up among the menus instead of the shown items.
    bool menu = false;
};

// For example, "00011" reads Off for Idle, template creation and configuring from a template, and
// On for configuration control and monitor. "-" in Idle means Idle leaves that item as it was.
const RowCase kRows[] = {
    {"BtnRefreshAll", "00011"},
    {"BtnConfigAll", "00110"},
    {"BtnSaveConfig", "00000"}, // DownloadSave on by default
    {"BtnRestoreConfig", "00000"},
    {"BtnCheckConfig", "00110"},
    {"BtnCheckLocal", "00110"},
    {"BtnCheckTemplate", "01000"},
    {"BtnEnableTx", "00010"},
    {"BtnDisableTx", "00010"},
    {"BtnRestoreFactDefaults", "00010"},
    {"BtnEnableLogger", "00000"}, // no logger feature
    {"gbPlatformID", "00110"},
    {"gbTimeDateSetup", "00010"},
    {"gbUTCCorrection", "00010"},
    {"gbTAVINInfo", "00001"},
    {"gbTxTmpData", "00100"},
    {"gbSDI12Query", "-0010"},
    {"cbEnableInternalSensorTests", "-0010"},
    {"subItmOpenConfig", "00010", true},
    {"subItmSaveConfig", "00010", true},
    {"MenuNewTemplate", "01010", true},
    {"MenuSaveTemplate", "01010", true},
    {"MenuOpenTemplate", "01110", true},
    {"MenuTAVINControl", "11111", true},
    {"MenuAdvancedSettings", "11111", true},
};

} // namespace

TEST(ModeLayout, EveryModeFollowsTheTable) {
    const ModeLayoutInputs in;
    for (const RowCase& row : kRows) {
        for (int m = 0; m < 5; ++m) {
            const ModeLayout layout = LayoutForMode(kModes[m], in);
            // '1' means On and '-' means Unchanged; any other character, including '0', means Off.
            const ItemChange want = row.cells[m] == '1'   ? ItemChange::On
                                    : row.cells[m] == '-' ? ItemChange::Unchanged
                                                          : ItemChange::Off;
            const ItemChange got = row.menu ? MenuOf(layout, row.name) : ShownOf(layout, row.name);
            // m is the column index, not a mode name, in the failure message.
            EXPECT_EQ(got, want) << row.name << " in mode " << m;
        }
    }
}

TEST(ModeLayout, ConditionalCellsFollowPreferencesAndFeatures) {
    ModeLayoutInputs in;
    // With DownloadSave off, save and restore appear in both configuring modes but not in monitor.
    // With the logger feature enabled, its button appears only in configuration control.
    in.DownloadSave = false;
    in.LoggerModeEnabled = true;
    for (OperatingMode m : {OperatingMode::ConfigFromTemplate, OperatingMode::ConfigControl}) {
        EXPECT_EQ(ShownOf(LayoutForMode(m, in), "BtnSaveConfig"), ItemChange::On);
        EXPECT_EQ(ShownOf(LayoutForMode(m, in), "BtnRestoreConfig"), ItemChange::On);
    }
    EXPECT_EQ(ShownOf(LayoutForMode(OperatingMode::Monitor, in), "BtnSaveConfig"), ItemChange::Off);
    EXPECT_EQ(ShownOf(LayoutForMode(OperatingMode::ConfigControl, in), "BtnEnableLogger"),
              ItemChange::On);
    EXPECT_EQ(ShownOf(LayoutForMode(OperatingMode::ConfigFromTemplate, in), "BtnEnableLogger"),
              ItemChange::Off);
}

TEST(ModeLayout, PagesHideWhenIdleAndFollowTheSettingsOtherwise) {
    ModeLayoutInputs in;
    in.EquationsEnabled = true;
    in.RandomDataSourceSet = false;
    const ModeLayout idle = LayoutForMode(OperatingMode::Idle, in);
    // Idle hides every page whatever the inputs, here even with equations enabled.
    for (const PageState& p : idle.pages) {
        EXPECT_FALSE(p.shown) << PageName(p.page);
    }
    const ModeLayout control = LayoutForMode(OperatingMode::ConfigControl, in);
    EXPECT_TRUE(PageOf(control, "TabGeneralTxConfiguration").shown);
    EXPECT_TRUE(PageOf(control, "TabEquations").shown);
    EXPECT_FALSE(PageOf(control, "TabMinMaxAvg").shown);
    EXPECT_TRUE(PageOf(control, "TabTimedDataFormat").shown);
    EXPECT_FALSE(PageOf(control, "TabRandomTrigger").shown);
    EXPECT_FALSE(PageOf(control, "TabARGOSDataPack").shown);

    // ARGOS/SCD swaps the timed data format page for the ARGOS data pack page, and a random data
    // source shows the random trigger page.
    in.ArgosScd = true;
    in.RandomDataSourceSet = true;
    const ModeLayout argos = LayoutForMode(OperatingMode::ConfigControl, in);
    EXPECT_FALSE(PageOf(argos, "TabTimedDataFormat").shown);
    EXPECT_TRUE(PageOf(argos, "TabRandomTrigger").shown);
    EXPECT_TRUE(PageOf(argos, "TabARGOSDataPack").shown);
}

TEST(ModeLayout, MonitorIsViewOnlyAndTemplatesMayForbidEdits) {
    ModeLayoutInputs in;
    const ModeLayout monitor = LayoutForMode(OperatingMode::Monitor, in);
    EXPECT_TRUE(PageOf(monitor, "TabTxSetup").shown);
    // In monitor a page can be shown yet disabled, so settings can be viewed but not edited.
    EXPECT_FALSE(PageOf(monitor, "TabTxSetup").enabled);
    EXPECT_FALSE(PageOf(monitor, "TabSDI12").enabled);
    EXPECT_TRUE(PageOf(LayoutForMode(OperatingMode::ConfigFromTemplate, in), "TabSDI12").enabled);
    // With ModifyOnDownload off, the SDI-12 page is disabled when configuring from a template but
    // stays enabled when creating one.
    in.ModifyOnDownload = false;
    EXPECT_FALSE(PageOf(LayoutForMode(OperatingMode::ConfigFromTemplate, in), "TabSDI12").enabled);
    EXPECT_TRUE(PageOf(LayoutForMode(OperatingMode::CreateTemplate, in), "TabSDI12").enabled);
}
