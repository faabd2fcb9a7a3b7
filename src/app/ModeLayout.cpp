/*
 * Reads one column of two fixed tables, one for buttons and groups and one for menu items, and
 * adds one entry per main page, turning an operating mode and the preference switches into a
 * ModeLayout. Each table cell is a small code that Cell resolves against the inputs, so one column
 * can give different states depending on DownloadSave or the logger-mode switch. The result is
 * plain data; no widget is touched here.
 */
#include "app/ModeLayout.h"

#include <array>

namespace tavin {

namespace {

using M = OperatingMode;
// Every OperatingMode value passed in must be below kModes, because Column uses it directly as an
// index into each row's cells.
constexpr int kModes = 5;

// The enumerator's value is the column, so each row's five cells must stay in the enum's order
// (Idle 0 through monitor 4) for a mode to read its own column.
int Column(M mode) {
    return static_cast<int>(mode);
}

// 0 off, 1 on, 2 unchanged, 3 on only without DownloadSave ("DS"), 4 on only
// with the logger-mode feature ("LM").
struct Row {
    const char* name;
    std::array<int, kModes> cells; // Idle, template, from template, control, monitor
};

constexpr Row kShownRows[] = {
    {"BtnRefreshAll", {0, 0, 0, 1, 1}},      {"BtnConfigAll", {0, 0, 1, 1, 0}},
    {"BtnSaveConfig", {0, 0, 3, 3, 0}},      {"BtnRestoreConfig", {0, 0, 3, 3, 0}},
    {"BtnCheckConfig", {0, 0, 1, 1, 0}},     {"BtnCheckLocal", {0, 0, 1, 1, 0}},
    {"BtnCheckTemplate", {0, 1, 0, 0, 0}},   {"BtnEnableTx", {0, 0, 0, 1, 0}},
    {"BtnDisableTx", {0, 0, 0, 1, 0}},       {"BtnRestoreFactDefaults", {0, 0, 0, 1, 0}},
    {"BtnEnableLogger", {0, 0, 0, 4, 0}},    {"gbPlatformID", {0, 0, 1, 1, 0}},
    {"gbTimeDateSetup", {0, 0, 0, 1, 0}},    {"gbUTCCorrection", {0, 0, 0, 1, 0}},
    {"gbTAVINInfo", {0, 0, 0, 0, 1}},        {"gbTxTmpData", {0, 0, 1, 0, 0}},
    {"gbSDI12Query", {2, 0, 0, 1, 0}},       {"BtnSDI12NextSample", {2, 0, 0, 1, 0}},
    {"BtnSDI12Query", {2, 0, 0, 1, 0}},      {"cbEnableInternalSensorTests", {2, 0, 0, 1, 0}},
    {"TemplateLabelsSlot", {0, 1, 0, 0, 0}},
};

constexpr Row kMenuRows[] = {
    {"subItmOpenConfig", {0, 0, 0, 1, 0}},     {"subItmSaveConfig", {0, 0, 0, 1, 0}},
    {"MenuNewTemplate", {0, 1, 0, 1, 0}},      {"MenuSaveTemplate", {0, 1, 0, 1, 0}},
    {"MenuOpenTemplate", {0, 1, 1, 1, 0}},     {"MenuAdvanced", {1, 1, 1, 1, 1}},
    {"MenuTAVINControl", {1, 1, 1, 1, 1}},     {"MenuTAVINStatus", {1, 1, 1, 1, 1}},
    {"MenuTAVINTxTest", {1, 1, 1, 1, 1}},      {"MenuTAVINCal", {1, 1, 1, 1, 1}},
    {"MenuAdvancedSettings", {1, 1, 1, 1, 1}},
};

// Example: BtnSaveConfig holds 3 in the control column, so it comes out Off when DownloadSave is
// true and On when it is false. Code 0, and any code not listed, gives Off.
ItemChange Cell(int cell, const ModeLayoutInputs& in) {
    switch (cell) {
    case 1:
        return ItemChange::On;
    case 2:
        return ItemChange::Unchanged;
    case 3:
        return in.DownloadSave ? ItemChange::Off : ItemChange::On;
    case 4:
        return in.LoggerModeEnabled ? ItemChange::On : ItemChange::Off;
    default:
        return ItemChange::Off;
    }
}

} // namespace

ModeLayout LayoutForMode(OperatingMode mode, const ModeLayoutInputs& in) {
    ModeLayout out;
    const int col = Column(mode);
    for (const Row& row : kShownRows) {
        out.shown.push_back({row.name, Cell(row.cells[col], in)});
    }
    for (const Row& row : kMenuRows) {
        out.menus.push_back({row.name, Cell(row.cells[col], in)});
    }
    // The calibration menu follows only its preference, in every mode, idle included.
    out.calibrationMenuVisible = in.CalOptionVisible;

    const bool idle = mode == M::Idle;
    // Monitoring is view only; configuring from a template may forbid edits.
    const bool editable =
        mode != M::Monitor && !(mode == M::ConfigFromTemplate && !in.ModifyOnDownload);
    out.pages.push_back({MainPage::GeneralSetup, !idle, editable});
    out.pages.push_back({MainPage::TxSetup, !idle, editable});

    // A table page is shown only outside idle and only when its own switch allows it; its enabled
    // state is the same editable flag the setting pages get.
    auto table = [&](MainPage page, bool shownOutsideIdle) {
        out.pages.push_back({page, !idle && shownOutsideIdle, editable});
    };
    table(MainPage::Equations, in.EquationsEnabled);
    table(MainPage::SDI12, in.SDI12Visible);
    table(MainPage::InternalSensors, in.InternalTabVisible);
    table(MainPage::MinMaxAvg, in.MinMaxAvgEnabled);
    // With ARGOS/SCD on, the timed data format page gives way to the ARGOS data pack page added
    // last.
    table(MainPage::TimedDataFormat, in.TdfTabVisible && !in.ArgosScd);
    table(MainPage::RandomDataFormat, in.RdfTabVisible);
    // The trigger page needs both the random data format page and a random data source that is
    // set.
    table(MainPage::RandomTrigger, in.RdfTabVisible && in.RandomDataSourceSet);
    table(MainPage::ARGOSDataPack, in.ArgosScd);
    return out;
}

} // namespace tavin
