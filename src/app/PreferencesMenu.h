#pragma once
// The "Preferences" menu item: the dialog over the current settings and the
// station history's keys, then the accepted settings applied in a fixed
// order, so that what the user typed is kept and every page, field and grid
// follows the new settings and firmware version. Built from the workspace;
// what the window shows goes through the view's hooks.

#include <functional>
#include <string>

class QWidget;

namespace tavin {

class Workspace;
struct TGlbIni;

struct PreferencesView {
    // The transmission mode derived from the model again.
    std::function<void()> DeriveTxMode;
    // The menu items and status panes the settings switch on or off.
    std::function<void()> ShowSettings;
    // The transmission page lays itself out for the transmission mode when
    // it is entered: entered again whether it is on show or not.
    std::function<void()> ReenterTxSetup;
    // The mode that is down is laid out again (not called when idle).
    std::function<void()> LayOutMode;
    // The timed interval's field takes the form the settings allow.
    std::function<void()> ApplyIntervalForm;
    // Every grid's rows and columns follow the feature switches.
    std::function<void()> ReshapeGrids;
    // Every view of the configuration from the model.
    std::function<void()> RefreshViews;
};

class PreferencesMenu {
public:
    PreferencesMenu(Workspace& workspace, std::string iniPath, PreferencesView view,
                    QWidget* dialogParent);

    // Shows the dialog; on OK the history's keys are written to the
    // preferences file and the settings applied.
    void Run();
    void Apply(const TGlbIni& accepted, int versionCode);

private:
    Workspace& ws_;
    std::string iniPath_;
    PreferencesView view_;
    QWidget* dialogParent_;
};

} // namespace tavin
