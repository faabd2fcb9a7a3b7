/*
 * Tests the preferences dialog of a real main window. Each test opens it from the menu and lets
 * ModalAnswer run a callback on the modal dialog. The callback changes widgets and presses OK or
 * Cancel, and the test then checks the window, the model, the link and the saved preferences file.
 * TabShown and RowsOffered read what the window offers, and SDI12Grid gives the reshaping a table
 * to act on when the SDI-12 page has none.
 */
#include "app/MainWindowFixture.h"
#include "app/ModalAnswer.h"
#include "files/IniFile.h"
#include "files/Preferences.h"
#include "files/qt/TfrmXmtrCfgPrefs.h"
#include "link/qt/QtLink.h"
#include "workflows/Supervision.h"
#include "workflows/TransmitterSession.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

using namespace tavin;
using namespace tavin::test;

namespace {

using Dialog = TfrmXmtrCfgPrefs;

// indexOf gives -1 for a page not in the tab widget, and that index reads as not visible.
bool TabShown(MainWindowFixture& f, const char* page) {
    auto* tabs = f.Find<QTabWidget>("MainPageControl");
    return tabs->isTabVisible(tabs->indexOf(f.Find<QWidget>(page)));
}

// Returns null for an unknown name, so a misspelt box name crashes the test at its use.
QCheckBox* Box(Dialog* d, const char* name) {
    return d->findChild<QCheckBox*>(name);
}

// Opens "Preferences", lets `change` work on the dialog, then presses OK
// (or Cancel).
void Preferences(MainWindowFixture& f, std::function<void(Dialog*)> change, bool ok = true) {
    // The handler is registered before the trigger, because the dialog runs modally inside trigger
    // and only a handler waiting for it can act. change is captured by reference; it outlives the
    // handler, which runs before this function returns.
    ModalAnswer answer;
    answer.Next<Dialog>([&](Dialog* d) {
        change(d);
        d->findChild<QPushButton*>(ok ? "BtnOK" : "BtnCancel")->click();
    });
    f.Find<QAction>("subItmPrefs")->trigger();
    // In a void helper, ASSERT only returns from the helper and marks the test failed; the calling
    // test carries on.
    ASSERT_TRUE(answer.Seen());
}

// The sensor grid of the SDI-12 page, or a stand-in of the same name and
// shape while the page has none, so that the reshaping can be seen.
QTableView* SDI12Grid(MainWindowFixture& f) {
    if (auto* grid = f.Find<QTableView>("GridSDI12")) {
        return grid;
    }
    // Parented to the SDI-12 page, so the page owns it; the grid owns its model. 64 rows by 12
    // columns lets both the 10-row and the 64-row shapes, and column 11, be seen.
    auto* grid = new QTableView(f.Find<QWidget>("TabSDI12"));
    grid->setObjectName("GridSDI12");
    grid->setModel(new QStandardItemModel(64, 12, grid));
    return grid;
}

int RowsOffered(QTableView* grid) {
    int n = 0;
    // Counts the rows not hidden, which is what the reshaping changes.
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
        n += grid->isRowHidden(r) ? 0 : 1;
    }
    return n;
}

} // namespace

TEST(PreferencesDialog, OpensOnConfigurationWithTheVersionAndItsRules) {
    MainWindowFixture f(
        "[CONFIG]\nTAVINVersion=1.53\nPasswordPrompt=1\n[OFFLINE]\nVectorAverage=1\n");
    f.Open();
    Preferences(
        f,
        [](Dialog* d) {
            // The title is compared exactly as the dialog sets it, spelling included.
            EXPECT_EQ(d->windowTitle(), "TAVIN Configuration Preferrences");
            auto* tabs = d->findChild<QTabWidget*>("PageControlPrefs");
            ASSERT_EQ(tabs->count(), 6);
            EXPECT_EQ(tabs->tabText(tabs->currentIndex()), "Configuration");
            const char* captions[] = {"Configuration",      "Template Setup", "Offline Operation",
                                      "Transmission Setup", "Sensors",        "Calibration"};
            for (int i = 0; i < 6; ++i) {
                EXPECT_EQ(tabs->tabText(i), captions[i]);
            }
            auto* spin = d->findChild<QDoubleSpinBox*>("spnTAVINVersion");
            EXPECT_DOUBLE_EQ(spin->value(), 1.53);
            EXPECT_EQ(Box(d, "cbWorkOffline")->toolTip(),
                      "Use All features of the Configuration Utility without a TAVIN Connected");
            EXPECT_FALSE(Box(d, "cbPasswordPrompt")->isChecked());
            EXPECT_TRUE(Box(d, "cbVectorAverage")->isChecked());
            // The log-trigger box is checked with isHidden, which ignores whether the dialog
            // itself is visible.
            EXPECT_TRUE(Box(d, "cbDefaultLogTrigger")->isHidden());

            // Choosing 1.14 unticks and greys every box the firmware decides.
            spin->setValue(1.14);
            for (const char* name :
                 {"cbProtect", "cbPasswordPrompt", "cbShowEnableLogger", "cbDefaultExtended",
                  "cbDefaultLogTrigger", "cbLabelsInEquations", "cbVectorAverage"}) {
                EXPECT_FALSE(Box(d, name)->isChecked()) << name;
                EXPECT_FALSE(Box(d, name)->isEnabled()) << name;
            }
            // Going back to 1.53 brings back the tick the stored preference gave and re-enables
            // cbProtect. Ticking DownloadSave then greys cbProtect again.
            spin->setValue(1.53);
            EXPECT_TRUE(Box(d, "cbVectorAverage")->isChecked());
            EXPECT_TRUE(Box(d, "cbProtect")->isEnabled());
            Box(d, "cbDownloadSave")->click();
            EXPECT_FALSE(Box(d, "cbProtect")->isEnabled());

            // Enabling ARGOS/SCD offers the choice, with the stored one selected.
            auto* scd = d->findChild<QRadioButton*>("rbSCD");
            auto* argos = d->findChild<QRadioButton*>("rbARGOS");
            EXPECT_FALSE(argos->isEnabled());
            Box(d, "cbARGOS_SCD")->click();
            EXPECT_TRUE(argos->isEnabled());
            EXPECT_TRUE(argos->isChecked());
            scd->click();
            Box(d, "cbARGOS_SCD")->click();
            EXPECT_FALSE(scd->isChecked());
            EXPECT_FALSE(argos->isChecked());
        },
        false);
}

TEST(PreferencesDialog, CancelKeepsEverySettingEvenThoseStoredAtOnce) {
    MainWindowFixture f("[CONFIG]\nWorkOffline=1\n");
    TfrmXmtrCfg& w = f.Open();
    const TGlbIni before = w.GlbIni();
    const int code = w.UtilityControl().VersionCode();
    Preferences(
        f,
        [](Dialog* d) {
            Box(d, "cbARGOS_SCD")->click();
            d->findChild<QRadioButton*>("rbSCD")->click();
            d->findChild<QDoubleSpinBox*>("spnTAVINVersion")->setValue(1.53);
            // Set Default stores at once, so Cancel must also undo what it stored.
            d->findChild<QPushButton*>("BtnSetDefault")->click();
            Box(d, "cbProtect")->click();
            Box(d, "cbShowFeedback")->click();
        },
        false);
    // The whole TGlbIni is compared, so any field changed by the cancelled dialog fails here.
    EXPECT_TRUE(w.GlbIni() == before);
    EXPECT_EQ(w.UtilityControl().VersionCode(), code);
    EXPECT_EQ(w.windowTitle(), "Quillfen Design TAVIN Utility");
}

TEST(PreferencesDialog, OkAppliesPagesMaskGridsAndTheTransmissionMode) {
    MainWindowFixture f("[CONFIG]\nWorkOffline=1\nTAVINVersion=1.53\n");
    TfrmXmtrCfg& w = f.Open();
    // Fetched before any change, so the same table is checked after the reshaping.
    QTableView* grid = SDI12Grid(f);
    f.Find<QToolButton>("SBtnCreateTemplate")->click();
    ASSERT_TRUE(TabShown(f, "TabTimedDataFormat"));
    ASSERT_TRUE(TabShown(f, "TabEquations"));
    EXPECT_FALSE(f.Find<QAction>("MenuTAVINCal")->isVisible());
    auto* interval = f.Find<QLineEdit>("TimedTxInterval");
    // The starting state is an hh:mm:ss interval, one digit and one letter as SDI-12 addresses, a
    // message status text and no identify pending, so each can be seen to change.
    interval->setText("01:30:00");
    w.Config().SDI12[0].Address = "0";
    w.Config().SDI12[1].Address = "b";
    f.Find<QLabel>("XmtMsgStatus")->setText("OK");
    w.Session().Supervisor().SetIdentifyPending(false);

    Preferences(f, [](Dialog* d) {
        // 1.20 reads back below as version code 120, and 1.35 as 135 in the restart test. The five
        // boxes each toggle a page, the interval days, the calibration menu or feedback.
        d->findChild<QDoubleSpinBox*>("spnTAVINVersion")->setValue(1.20);
        for (const char* name : {"cbTdfTabVisible", "cbInternalTabVisible", "cbAllowIntervalDays",
                                 "cbCalOptionVisible", "cbShowFeedback"}) {
            Box(d, name)->click();
        }
    });
    EXPECT_EQ(w.UtilityControl().VersionCode(), 120);
    EXPECT_FALSE(w.UtilityControl().ExtendedTables());
    EXPECT_FALSE(TabShown(f, "TabTimedDataFormat"));
    EXPECT_FALSE(TabShown(f, "TabInternalSensors"));
    EXPECT_FALSE(TabShown(f, "TabEquations"));
    EXPECT_FALSE(TabShown(f, "TabMinMaxAvg"));
    EXPECT_TRUE(TabShown(f, "TabSDI12"));
    EXPECT_TRUE(f.Find<QAction>("MenuTAVINCal")->isVisible());
    // Allowing days adds a leading day field: 01:30:00 becomes 00:01:30:00. Turning days off again
    // turns it back.
    EXPECT_EQ(interval->text(), "00:01:30:00");
    EXPECT_EQ(interval->toolTip(), "Enter Transmission Interval (dd:hh:mm:ss)");
    EXPECT_EQ(f.Find<QLabel>("XmtMsgStatus")->text(), "");
    EXPECT_FALSE(w.Link().Link().ShowFeedback());
    EXPECT_EQ(w.Config().SDI12[0].Address, "0");
    EXPECT_EQ(w.Config().SDI12[1].Address, ""); // no address characters allowed
    // At 1.20 ten sensor rows are offered, and at 1.53 all 64. Column 11 stays shown in both.
    EXPECT_EQ(RowsOffered(grid), 10);
    EXPECT_FALSE(grid->isColumnHidden(11)); // triggers from 1.15
    // Applying preferences asks the unit to identify again.
    EXPECT_TRUE(w.Session().Supervisor().IdentifyPending());
    // The version assumed at start-up changes only with "Set Default".
    EXPECT_EQ(w.GlbIni().TAVINVersion, 1.53);

    Preferences(f, [](Dialog* d) {
        d->findChild<QDoubleSpinBox*>("spnTAVINVersion")->setValue(1.53);
        Box(d, "cbAllowIntervalDays")->click();
        Box(d, "cbARGOS_SCD")->click();
        d->findChild<QRadioButton*>("rbSCD")->click();
    });
    // The second dialog goes back to 1.53, turns days off and enables ARGOS/SCD with SCD. The
    // grid, the equations page, the interval, the model's ARGOS and SCD flags, the title and the
    // pages all follow.
    EXPECT_EQ(RowsOffered(grid), 64);
    EXPECT_TRUE(TabShown(f, "TabEquations"));
    EXPECT_EQ(interval->text(), "01:30:00");
    EXPECT_EQ(interval->toolTip(), "Enter Transmission Interval (hh:mm:ss)");
    EXPECT_TRUE(w.Config().RandomTx.ArgosEnabled);
    EXPECT_TRUE(w.Config().RandomTx.ScdEnabled);
    EXPECT_EQ(w.windowTitle(), "Quillfen Design TAVIN Utility - ARGOS & SCD Operation");
    EXPECT_TRUE(TabShown(f, "TabARGOSDataPack"));
    EXPECT_FALSE(TabShown(f, "TabTimedDataFormat"));

    // Switching ARGOS off keeps the SCD choice for the next time, as the
    // page's own box does.
    Preferences(f, [](Dialog* d) { Box(d, "cbARGOS_SCD")->click(); });
    EXPECT_FALSE(w.Config().RandomTx.ArgosEnabled);
    EXPECT_TRUE(w.Config().RandomTx.ScdEnabled);
}

TEST(PreferencesDialog, SavedPreferencesSurviveARestart) {
    MainWindowFixture f("[CONFIG]\nTAVINVersion=1.11\n");
    f.Open();
    Preferences(f, [](Dialog* d) {
        // Setting 1.35 and pressing Set Default makes it the version assumed at start-up, unlike
        // the plain OK in the test above.
        d->findChild<QDoubleSpinBox*>("spnTAVINVersion")->setValue(1.35);
        d->findChild<QPushButton*>("BtnSetDefault")->click();
        Box(d, "cbShowEnableLogger")->click();
        Box(d, "cbSDI12Visible")->click();
    });
    // Closing writes the preferences; Open then builds a new window from the same file, replacing
    // the old one.
    f.window->close();
    f.Open();
    EXPECT_EQ(f.window->GlbIni().TAVINVersion, 1.35);
    EXPECT_EQ(f.window->UtilityControl().VersionCode(), 135);
    EXPECT_TRUE(f.window->GlbIni().ShowEnableLogger);
    EXPECT_FALSE(f.window->GlbIni().SDI12Visible);
    IniFile saved;
    ASSERT_EQ(saved.Load(f.IniPath()), IniFile::LoadResult::Loaded);
    // The version is stored as the text "1.35" under CONFIG.
    EXPECT_EQ(saved.Get("CONFIG", "TAVINVersion"), "1.35");
}
