// The setting pages in the main window, offscreen: the reactions of the
// transmission setup, the general setup's transmission type, the spin
// fields, the page set and the window's placement.

#include "app/MainWindowFixture.h"
#include "app/MainWindowHost.h"
#include "app/PageButtons.h"
#include "editor/GeneralSetupRules.h"
#include "editor/GridRules.h"
#include "editor/SetupPageTexts.h"
#include "editor/qt/ChoiceGroup.h"
#include "editor/qt/GeneralSetupPage.h"
#include "editor/qt/GridView.h"
#include "editor/qt/LimitSpin.h"
#include "editor/qt/TxSetupPage.h"
#include "files/IniFile.h"
#include "link/qt/QtLink.h"
#include "workflows/Supervision.h"
#include "workflows/TransmitterSession.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace tavin;
using namespace tavin::test;

namespace {

// A window in "Configure / Control / Deploy TAVIN" without a transmitter;
// configLines go into section CONFIG.
struct Editing : MainWindowFixture {
    // Puts WorkOffline=1 ahead of the caller's text so the window opens with no transmitter, then
    // enters configuration mode. Every test built on this starts in that mode.
    explicit Editing(const std::string& ini = "")
        : MainWindowFixture("[CONFIG]\nWorkOffline=1\n" + ini) {
        Open();
        Find<QToolButton>("SBtnConfigControl")->click();
        EXPECT_EQ(window->Mode(), OperatingMode::ConfigControl);
    }
    TfrmXmtrCfg& W() { return *window; }
    void Turn(const char* page) {
        window->MainPageControl()->setCurrentWidget(Find<QWidget>(page));
    }
    // A choice group's radio buttons are named group_index, so Choice("rgTimedBitRate", 2) finds
    // rgTimedBitRate_2.
    QRadioButton* Choice(const char* group, int index) {
        return Find<QRadioButton>((std::string(group) + "_" + std::to_string(index)).c_str());
    }
    QSpinBox* Spin(const char* name) { return Find<QSpinBox>(name); }
    // Every text shown through the info prompt so far, in order; tests compare its whole list or
    // its size.
    std::vector<std::string> Infos() { return prompter.Texts("info"); }
};

// One editable text cell.
class OneCell : public GridRules {
public:
    int RowCount() const override { return 1; }
    int ColumnCount() const override { return 1; }
    std::string Header(int) const override { return "A"; }
    CellView Cell(int, int) const override {
        CellView c;
        c.editable = true;
        c.text = text;
        return c;
    }
    // Stores the typed text and reports row 0 through row 0 as changed, so the view refreshes only
    // the single cell.
    GridEditResult Edit(int, int, const std::string& t) override {
        text = t;
        return GridEditResult::Rows(0, 0);
    }
    // What the cell shows; the page test sets it directly to prove that turning to the page
    // rereads the rules.
    std::string text;
};

bool Ticked(QListWidget* list, int row) {
    return list->item(row)->checkState() == Qt::Checked;
}

} // namespace

// The first bit-rate choice lets the channel sit at 150. Choosing the third caps it at 133, so 150
// drops to 133 with one info text, and only that rate enables the interleaver group. Going back to
// the first rate lifts the cap: 266 is taken without a second info, and the interleaver is
// disabled again.
TEST(SetupPages, TimedBitRateLimitsTheChannelBothWays) {
    Editing f;
    f.Turn("TabTxSetup");
    f.Find<QCheckBox>("cbTimed")->click();
    ASSERT_TRUE(f.W().Config().TimedEnabled);
    f.Choice("rgTimedBitRate", 0)->click();
    QSpinBox* channel = f.Spin("RzTimedChannel");
    channel->setValue(150);
    f.Choice("rgTimedBitRate", 2)->click();
    EXPECT_EQ(f.Infos(), std::vector<std::string>{texts::kChannelOutOfRange1200});
    EXPECT_EQ(channel->value(), 133);
    EXPECT_EQ(channel->maximum(), 133);
    EXPECT_TRUE(f.Find<QWidget>("rgTimedInterleaver")->isEnabled());
    f.Choice("rgTimedBitRate", 0)->click();
    channel->setValue(266);
    EXPECT_EQ(channel->value(), 266);
    EXPECT_EQ(f.Infos().size(), 1u);
    EXPECT_FALSE(f.Find<QWidget>("rgTimedInterleaver")->isEnabled());
}

// The channel is set to 201, and the rate is then switched away and back. This leaves the preamble
// group disabled with its second choice set. Typing 200 enables the group again but keeps that
// second choice.
TEST(SetupPages, PreambleAboveChannel200IsLongAndComesBackAt200) {
    Editing f;
    f.Turn("TabTxSetup");
    f.Find<QCheckBox>("cbTimed")->click();
    f.Choice("rgTimedBitRate", 1)->click();
    f.Choice("rgTimedBitRate", 0)->click();
    f.Choice("rgTimedPreamble", 0)->click();
    f.Spin("RzTimedChannel")->setValue(201);
    f.Choice("rgTimedBitRate", 1)->click();
    f.Choice("rgTimedBitRate", 0)->click();
    auto* preamble = f.Find<QGroupBox>("rgTimedPreamble");
    EXPECT_FALSE(preamble->isEnabled());
    EXPECT_TRUE(f.Choice("rgTimedPreamble", 1)->isChecked());
    // Typing 200 enables the choice again and leaves "Long".
    QSpinBox* channel = f.Spin("RzTimedChannel");
    channel->selectAll();
    QTest::keyClicks(channel, "200");
    EXPECT_TRUE(preamble->isEnabled());
    EXPECT_TRUE(f.Choice("rgTimedPreamble", 1)->isChecked());
}

// With channel 250 on the second random rate, choosing the first lowers the channel to 200 with
// the 100 out-of-range info and disables the random interleaver.
TEST(SetupPages, RandomBitRate100LowersTheChannelTo200) {
    Editing f;
    f.Turn("TabTxSetup");
    f.Find<QCheckBox>("cbRandom")->click();
    f.Choice("rgRandomBitRate", 1)->click();
    f.Spin("RzRandomChannel")->setValue(250);
    f.Choice("rgRandomBitRate", 0)->click();
    EXPECT_EQ(f.Infos(), std::vector<std::string>{texts::kChannelOutOfRange100});
    EXPECT_EQ(f.Spin("RzRandomChannel")->value(), 200);
    EXPECT_FALSE(f.Find<QWidget>("rgRandomInterleaver")->isEnabled());
}

// Enabling random transmissions with channel 0 raises the channel to 1 and enables the setup
// group; flag item 0 cannot be checked by the user. Disabling puts the channel back to 0 and
// clears flags 1 and 2 while 3 and 4 stay ticked. It also blanks the spin's text and disables the
// group.
TEST(SetupPages, RandomEnableAndDisableKeepTheirFlagsAndChannel) {
    Editing f;
    f.Turn("TabTxSetup");
    f.W().Config().RandomTx.Channel = 0;
    f.W().Config().RandomTx.OpFlags = {false, true, true, true, true, false, false, false};
    auto* random = f.Find<QCheckBox>("cbRandom");
    random->click();
    EXPECT_EQ(f.W().Config().RandomTx.Channel, 1);
    EXPECT_EQ(f.Spin("RzRandomChannel")->value(), 1);
    EXPECT_TRUE(f.Find<QGroupBox>("gbRandomSetup")->isEnabled());
    auto* flags = f.Find<QListWidget>("RandomOpFlags");
    EXPECT_FALSE(flags->item(0)->flags() & Qt::ItemIsUserCheckable) << "future use";
    random->click();
    EXPECT_EQ(f.W().Config().RandomTx.Channel, 0);
    EXPECT_FALSE(f.W().Config().RandomEnabled);
    EXPECT_FALSE(Ticked(flags, 1));
    EXPECT_FALSE(Ticked(flags, 2));
    EXPECT_TRUE(Ticked(flags, 3));
    EXPECT_TRUE(Ticked(flags, 4));
    EXPECT_TRUE(f.Spin("RzRandomChannel")->text().trimmed().isEmpty());
    EXPECT_FALSE(f.Find<QGroupBox>("gbRandomSetup")->isEnabled());
}

// A stored interval with days, "01:02:03:04", shows as "02:03:04". Changing the channel writes 42
// to the record at once and marks the window modified, and the untouched interval keeps its day
// part. Typing "05:06:07" is stored as "00:05:06:07".
TEST(SetupPages, IntervalWithoutDaysRoundTripsThroughTheField) {
    Editing f;
    XmtrConfig& cfg = f.W().Config();
    cfg.TimedTx.Interval = "01:02:03:04";
    cfg.TimedTx.Channel = 10;
    cfg.TimedEnabled = true;
    // ChannelsLoaded pushes the record just set into the fields; without it they would keep the
    // values shown before.
    f.W().Host().ChannelsLoaded();
    EXPECT_EQ(f.Find<QLineEdit>("TimedTxInterval")->text(), "02:03:04");
    EXPECT_EQ(f.Spin("RzTimedChannel")->value(), 10);
    f.Spin("RzTimedChannel")->setValue(42);
    EXPECT_TRUE(f.W().Modified());
    // The edit is in the record at once; the interval the user left alone
    // keeps the day part the field cannot show.
    EXPECT_EQ(cfg.TimedTx.Channel, 42);
    EXPECT_EQ(cfg.TimedTx.Interval, "01:02:03:04");
    // A typed interval without days is stored with none.
    auto* interval = f.Find<QLineEdit>("TimedTxInterval");
    interval->setText("05:06:07");
    EXPECT_EQ(cfg.TimedTx.Interval, "00:05:06:07");
}

// The channel must reach the record when focus leaves the timed group, here by moving to the
// random box, without any send or page turn.
TEST(SetupPages, LeavingTheTimedGroupStoresIt) {
    Editing f;
    f.Turn("TabTxSetup");
    f.Find<QCheckBox>("cbTimed")->click();
    QSpinBox* channel = f.Spin("RzTimedChannel");
    // Focus changes only take effect in the active window, so the window is made active before the
    // channel gets focus.
    QApplication::setActiveWindow(f.window.get());
    channel->setFocus();
    channel->setValue(77);
    f.Find<QCheckBox>("cbRandom")->setFocus();
    EXPECT_EQ(f.W().Config().TimedTx.Channel, 77);
}

TEST(SetupPages, ArgosToggleKeepsScdAndHidesTheTimedBuffer) {
    Editing f;
    f.Turn("TabGeneralTxConfiguration");
    XmtrConfig& cfg = f.W().Config();
    cfg.RandomTx.ScdEnabled = true;
    auto* argos = f.Find<QCheckBox>("cbEnableARGOSSCD");
    auto* pages = f.W().MainPageControl();
    // Reads the timed format page's visibility from the tab widget, where a hidden page still has
    // its index.
    auto timedShown = [&] {
        return pages->isTabVisible(pages->indexOf(f.Find<QWidget>("TabTimedDataFormat")));
    };
    ASSERT_TRUE(timedShown());
    // With SCD already set, switching ARGOS on checks the SCD choice and gives mode kArgosScd. It
    // also hides the timed format page and shows the 400 power field in place of the 100 one.
    argos->click();
    EXPECT_TRUE(cfg.RandomTx.ArgosEnabled);
    EXPECT_TRUE(f.Choice("rgGOESARGOSSCDselect", 0)->isChecked()) << "SCD";
    EXPECT_EQ(f.W().TxType().Mode(), TTAVINTXType::kArgosScd);
    EXPECT_FALSE(timedShown());
    // "400 BPS" takes the place of "100 BPS".
    EXPECT_TRUE(f.Find<QWidget>("RzSpinTxPwr400")->isVisibleTo(f.Find<QWidget>("gbTxPower")));
    EXPECT_FALSE(f.Find<QWidget>("RzSpinTxPwr100")->isVisibleTo(f.Find<QWidget>("gbTxPower")));
    // The second choice turns SCD off and gives plain ARGOS. The first choice is clicked again so
    // that SCD is on before ARGOS is switched off.
    f.Choice("rgGOESARGOSSCDselect", 1)->click();
    EXPECT_FALSE(cfg.RandomTx.ScdEnabled);
    EXPECT_EQ(f.W().TxType().Mode(), TTAVINTXType::kArgos);
    f.Choice("rgGOESARGOSSCDselect", 0)->click();

    // With ARGOS off, SCD stays set in the record though neither choice is checked, and the mode
    // is GOES. That is why the next enable comes back with the SCD choice checked.
    argos->click();
    EXPECT_FALSE(cfg.RandomTx.ArgosEnabled);
    EXPECT_TRUE(cfg.RandomTx.ScdEnabled);
    EXPECT_EQ(f.W().TxType().Mode(), TTAVINTXType::kGoes);
    EXPECT_FALSE(f.Choice("rgGOESARGOSSCDselect", 0)->isChecked());
    EXPECT_FALSE(f.Choice("rgGOESARGOSSCDselect", 1)->isChecked());
    EXPECT_TRUE(timedShown());
    argos->click();
    EXPECT_TRUE(f.Choice("rgGOESARGOSSCDselect", 0)->isChecked());
    // In ARGOS operation the random setup takes the timed one's place and
    // the randomness cannot be edited.
    f.Turn("TabTxSetup");
    EXPECT_FALSE(f.Find<QWidget>("gbTimedSetup")->isVisible());
    f.Find<QCheckBox>("cbRandom")->click();
    EXPECT_TRUE(f.Find<QWidget>("btnedtARGOS_SCD_Chan")->isVisible());
    EXPECT_FALSE(f.Spin("RzRandomPercent")->isEnabled());
    // In ARGOS operation the random percent is disabled at 10, and the interval spin takes limits
    // 35 to 300.
    EXPECT_EQ(f.Spin("RzRandomPercent")->value(), 10);
    auto* interval = dynamic_cast<LimitSpin*>(f.Spin("RzRandomInterval"));
    ASSERT_NE(interval, nullptr);
    EXPECT_EQ(interval->LimitMinimum(), 35);
    EXPECT_EQ(interval->LimitMaximum(), 300);
}

// Typing into PB1 and PIS, setting the time sync and clicking power-up all write straight into the
// general settings. With version 1.52 in the ini, the slash and time zone groups are shown.
TEST(SetupPages, GeneralFieldsAreTheModelValues) {
    Editing f("TAVINVersion=1.52\n");
    f.Turn("TabGeneralTxConfiguration");
    TGeneralSettings& g = f.W().Config().General;
    f.Find<QLineEdit>("PB1")->clear();
    QTest::keyClicks(f.Find<QLineEdit>("PB1"), "B");
    QTest::keyClicks(f.Find<QLineEdit>("PIS"), "WILLOW");
    f.Spin("RzGPSTimeSync")->setValue(12);
    f.Find<QCheckBox>("cbPowerUpEnable")->click();
    EXPECT_EQ(g.PseudoBinaryHeader1, 'B');
    EXPECT_EQ(g.PlatformIdString, "WILLOW");
    EXPECT_EQ(g.GpsTimeSync, 12);
    EXPECT_TRUE(g.PowerUpEnable);
    // The groups of later firmware are offered.
    EXPECT_TRUE(f.Find<QWidget>("gbSlash")->isVisible());
    EXPECT_TRUE(f.Find<QWidget>("gbTimeZone")->isVisible());
    // The platform id field edits the GOES id in GOES operation.
    f.Turn("TabConfigOptions");
    f.Find<QLineEdit>("OvcNesdisID")->setText("1234ABCD");
    EXPECT_EQ(f.W().Config().PlatformIdGoes, "1234ABCD");
}

// The advanced group and its fields start hidden. Opening it shows them and the 100 power field
// but not the 400 one, and queues five queries; a second trigger hides the group again.
TEST(SetupPages, AdvancedSettingsShowTheirFieldsAndAskTheTransmitter) {
    Editing f;
    f.Turn("TabGeneralTxConfiguration");
    EXPECT_FALSE(f.Find<QWidget>("gbAdvancedSettings")->isVisible());
    EXPECT_FALSE(f.Spin("RzGPSSyncCalTimeout")->isVisible());
    f.Find<QAction>("MenuAdvancedSettings")->trigger();
    EXPECT_TRUE(f.Find<QWidget>("gbAdvancedSettings")->isVisible());
    EXPECT_TRUE(f.Spin("RzGPSSyncCalTimeout")->isVisible());
    EXPECT_TRUE(f.Find<QWidget>("RzSpinTxPwr100")->isVisible());
    EXPECT_FALSE(f.Find<QWidget>("RzSpinTxPwr400")->isVisible());
    // The queries are copied from the link's transmit queue, so the comparison checks their order
    // as well as their content.
    const auto& queue = f.W().Link().Link().ListXmitCmd();
    const std::vector<std::string> asked(queue.begin(), queue.end());
    EXPECT_EQ(asked, (std::vector<std::string>{"IRC?", "TXP?", "GTC?", "GOC?", "GTO?"}));
    f.Find<QAction>("MenuAdvancedSettings")->trigger();
    EXPECT_FALSE(f.Find<QWidget>("gbAdvancedSettings")->isVisible());
}

// Each case steps once past an end and lands on the other end: the timeout goes from 30 up to 15,
// the time zone from -12 down to 12, the window length from 5 down to 240, and the UTC correction
// from 255 up to -255. The time sync at 998 only steps to 999, and power 99.9 stepped up wraps to
// 0.0.
TEST(SetupPages, SpinFieldsWrapAtTheirEnds) {
    Editing f("TAVINVersion=1.52\n");
    f.Find<QAction>("MenuAdvancedSettings")->trigger();
    f.Turn("TabTxSetup");
    f.Find<QCheckBox>("cbTimed")->click();
    struct Case {
        const char* spin;
        int from;
        bool up;
        int to;
    };
    const Case cases[] = {
        {"RzGPSSyncCalTimeout", 30, true, 15}, {"RzSpinTimeZone", -12, false, 12},
        {"RzGPSTimeSync", 998, true, 999},     {"RzTimedWindowLength", 5, false, 240},
        {"RzSpinUTCCorr", 255, true, -255},
    };
    for (const Case& c : cases) {
        QSpinBox* spin = f.Spin(c.spin);
        spin->setValue(c.from);
        c.up ? spin->stepUp() : spin->stepDown();
        EXPECT_EQ(spin->value(), c.to) << c.spin;
    }
    auto* power = f.Find<QDoubleSpinBox>("RzSpinTxPwr100");
    power->setValue(99.9);
    power->stepUp();
    EXPECT_DOUBLE_EQ(power->value(), 0.0);
    // A typed value beyond the end is not wrapped.
    QSpinBox* timeout = f.Spin("RzGPSSyncCalTimeout");
    timeout->setValue(20);
    timeout->selectAll();
    QTest::keyClicks(timeout, "45");
    // Enter commits the typed 45; the value must differ from 15, the result a wrapping step would
    // give.
    QTest::keyClick(timeout, Qt::Key_Enter);
    EXPECT_NE(timeout->value(), 15);
}

// The SDI-12 page with timed transmissions off shows the not-enabled line, and turning to it calls
// the page's refresh hook exactly once. The timed format page shows its own disabled line.
// Choosing the second timed data source then clears the SDI-12 line and sets DataSource to 1.
TEST(SetupPages, SensorsNotEnabledLineAndPageRefreshHook) {
    Editing f;
    int refreshed = 0;
    // The hook pair is the refresh hook, then the enable hook; only refresh is given here.
    f.W().Pages().SetHooks(MainPage::SDI12, {[&] { ++refreshed; }, {}});
    f.Turn("TabSDI12");
    EXPECT_EQ(f.Find<QLabel>("LblSDI12Info")->text().toStdString(), texts::kSensorsNotEnabled);
    EXPECT_EQ(refreshed, 1);
    f.Turn("TabTimedDataFormat");
    EXPECT_EQ(f.Find<QLabel>("LblTimedBufferInfo")->text().toStdString(),
              texts::kTimedDisabledInfo);

    // Timed transmissions from the sensors: the line goes.
    f.Turn("TabTxSetup");
    f.Find<QCheckBox>("cbTimed")->click();
    f.Choice("rgTimedDataSelect", 1)->click();
    f.Turn("TabSDI12");
    EXPECT_TRUE(f.Find<QLabel>("LblSDI12Info")->text().isEmpty());
    EXPECT_EQ(f.W().Config().TimedTx.DataSource, 1);
}

// Disabling the SDI-12 page turns off editing on every grid added to it and greys the page
// button's caption. It reports the tab disabled while leaving the button itself enabled. Enabling
// undoes all of it, and the enable hook sees false, then true.
TEST(SetupPages, TablePagesDisableTheirGridsAndGreyTheirButtons) {
    Editing f;
    auto* grid = new QTableView;
    QStandardItemModel model(2, 2);
    grid->setModel(&model);
    grid->setEditTriggers(QAbstractItemView::DoubleClicked);
    f.W().Pages().AddContent(MainPage::SDI12, grid);
    std::vector<bool> seen;
    f.W().Pages().SetHooks(MainPage::SDI12, {{}, [&](bool on) { seen.push_back(on); }});
    OneCell rules;
    auto* shared = new GridView(rules, "GridSDI12");
    f.W().Pages().AddContent(MainPage::SDI12, shared);
    auto* button = f.Find<QToolButton>("PageBtnTabSDI12");
    f.W().Pages().SetEnabled(MainPage::SDI12, false);
    EXPECT_TRUE(shared->IsReadOnly());
    EXPECT_FALSE(shared->model()->flags(shared->model()->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_TRUE(button->property("captionGreyed").toBool());
    EXPECT_TRUE(button->isEnabled()) << "a disabled page can still be looked at";
    EXPECT_FALSE(f.W().Host().TabEnabled("TabSDI12"));
    f.W().Pages().SetEnabled(MainPage::SDI12, true);
    EXPECT_FALSE(shared->IsReadOnly());
    // Turning to the page shows what the rules hold now.
    rules.text = "new";
    f.Turn("TabSDI12");
    EXPECT_EQ(shared->model()->index(0, 0).data().toString(), "new");
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::DoubleClicked);
    EXPECT_FALSE(button->property("captionGreyed").toBool());
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    // The stack model is destroyed when this test ends, before the window that holds the table
    // view, so the view is detached from it first.
    grid->setModel(nullptr);
    delete shared; // before its rules go
}

// Each page has a button named PageBtn plus the page's object name, visible exactly when its tab
// is and carrying the tab's text. More shown buttons than kPerRow means they run over more than
// one row.
TEST(SetupPages, PageButtonsFollowThePagesAndTurnThem) {
    Editing f;
    auto* pages = f.W().MainPageControl();
    int shown = 0;
    for (int i = 0; i < pages->count(); ++i) {
        auto* button =
            f.Find<QToolButton>(("PageBtn" + pages->widget(i)->objectName()).toStdString().c_str());
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->isVisible(), pages->isTabVisible(i)) << i;
        EXPECT_EQ(button->text(), pages->tabText(i));
        shown += button->isVisible();
    }
    EXPECT_GT(shown, PageButtons::kPerRow) << "more than one row";
    f.Find<QToolButton>("PageBtnTabTxSetup")->click();
    EXPECT_EQ(pages->currentWidget()->objectName(), "TabTxSetup");
    EXPECT_TRUE(f.Find<QToolButton>("PageBtnTabTxSetup")->isChecked());
    // An accessibility tool's toggle turns the page as well.
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(
        f.Find<QToolButton>("PageBtnTabGeneralTxConfiguration"));
    // The toggle action sent through the accessibility interface turns the page just as a click
    // does.
    access->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(pages->currentWidget()->objectName(), "TabGeneralTxConfiguration");
    f.Find<QToolButton>("SBtnConfigControl")->click(); // back to idle
    EXPECT_FALSE(f.Find<QToolButton>("PageBtnTabTxSetup")->isVisible());
}

// The accessibility check uses the toggle action when the button offers one, else press, and
// either must enter template creation. Space on the configure button then switches modes and
// unchecks the template button. Unchecking configure from code returns the window to idle.
TEST(SetupPages, ModeButtonToggledThroughAccessibilityEntersTheMode) {
    MainWindowFixture f("[CONFIG]\nWorkOffline=1\n");
    TfrmXmtrCfg& w = f.Open();
    auto* button = f.Find<QToolButton>("SBtnCreateTemplate");
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(access, nullptr);
    ASSERT_NE(access->actionInterface(), nullptr);
    const QStringList actions = access->actionInterface()->actionNames();
    const QString toggle = actions.contains(QAccessibleActionInterface::toggleAction())
                               ? QAccessibleActionInterface::toggleAction()
                               : QAccessibleActionInterface::pressAction();
    access->actionInterface()->doAction(toggle);
    EXPECT_TRUE(button->isChecked());
    EXPECT_EQ(w.Mode(), OperatingMode::CreateTemplate);
    // The keyboard does the same.
    auto* configure = f.Find<QToolButton>("SBtnConfigControl");
    configure->setFocus();
    QTest::keyClick(configure, Qt::Key_Space);
    EXPECT_EQ(w.Mode(), OperatingMode::ConfigControl);
    EXPECT_FALSE(button->isChecked());
    // A programmatic toggle runs the action too.
    configure->setChecked(false);
    EXPECT_EQ(w.Mode(), OperatingMode::Idle);
}

TEST(SetupPages, EveryPageFitsTheOpeningSizeAndThePlaceIsKept) {
    MainWindowFixture f("[CONFIG]\nWorkOffline=1\nTAVINVersion=1.60\n");
    TfrmXmtrCfg& w = f.Open();
    f.Find<QToolButton>("SBtnConfigControl")->click();
    f.Find<QAction>("MenuAdvancedSettings")->trigger();
    // The largest page with every group shown fits a 1366 x 768 screen
    // under the window's own frame, menu and status bar.
    const QSize least = w.minimumSizeHint();
    EXPECT_LE(least.width(), 1366);
    EXPECT_LE(least.height(), 768 - 60);

    w.move(30, 60);
    const QSize size = w.size();
    // Closing writes Left, Top and Width under WINDOW and no ComNum there. Reopening then gives
    // the same size.
    w.close();
    IniFile doc;
    ASSERT_EQ(doc.Load(f.IniPath()), IniFile::LoadResult::Loaded);
    EXPECT_EQ(doc.Get("WINDOW", "Left"), "30");
    EXPECT_EQ(doc.Get("WINDOW", "Top"), "60");
    EXPECT_EQ(doc.Get("WINDOW", "Width"), std::to_string(size.width()));
    EXPECT_EQ(doc.Get("WINDOW", "ComNum"), std::nullopt);
    // The first window is destroyed so the next Open builds a new one that reads the saved
    // placement.
    f.window.reset();
    TfrmXmtrCfg& again = f.Open();
    EXPECT_EQ(again.size(), size);
}

// In template configuration, the timed channel and PIS fields move into template holders on the
// start page. The channel is visible and enabled with 33, while the random channel stays disabled.
// Turning to the setup page moves the channel into its home holder, and leaving the page moves it
// back.
TEST(SetupPages, StationValuesSitOnTheStartPageWhileATemplateIsConfigured) {
    MainWindowFixture f("[CONFIG]\nWorkOffline=1\n");
    TfrmXmtrCfg& w = f.Open();
    w.Config().TimedEnabled = true;
    w.Config().TimedTx.Channel = 33;
    w.Host().ChannelsLoaded();
    f.Find<QToolButton>("SBtnConfigFromTemplate")->click();
    ASSERT_EQ(w.Mode(), OperatingMode::ConfigFromTemplate);
    auto* channel = f.Find<QSpinBox>("RzTimedChannel");
    auto* pis = f.Find<QLineEdit>("PIS");
    EXPECT_EQ(channel->parentWidget()->objectName(), "RzTimedChannelTemplate");
    EXPECT_EQ(pis->parentWidget()->objectName(), "PISTemplate");
    EXPECT_TRUE(channel->isVisible());
    EXPECT_TRUE(channel->isEnabled());
    EXPECT_FALSE(f.Find<QSpinBox>("RzRandomChannel")->isEnabled()) << "random transmissions off";
    EXPECT_EQ(channel->value(), 33);

    w.MainPageControl()->setCurrentWidget(f.Find<QWidget>("TabTxSetup"));
    EXPECT_EQ(channel->parentWidget()->objectName(), "RzTimedChannelHome");
    EXPECT_TRUE(channel->isVisible());
    w.MainPageControl()->setCurrentWidget(f.Find<QWidget>("TabConfigOptions"));
    EXPECT_EQ(channel->parentWidget()->objectName(), "RzTimedChannelTemplate");
}

// Switching to ARGOS shows the record's ARGOS channel string and its interval of 120, while the
// typed GOES channel 50 and interval 20 stay in the record. Switching back shows 50 and 20 again,
// and ArgosInterval keeps 120.
TEST(SetupPages, SwitchingToArgosShowsTheArgosPartOfTheRandomRecord) {
    Editing f;
    XmtrConfig& cfg = f.W().Config();
    cfg.RandomTx.ArgosChannel = "D17+S55";
    cfg.RandomTx.ArgosInterval = 120;
    f.Turn("TabTxSetup");
    f.Find<QCheckBox>("cbRandom")->click();
    f.Spin("RzRandomChannel")->setValue(50);
    f.Spin("RzRandomInterval")->setValue(20);
    f.Turn("TabGeneralTxConfiguration");
    f.Find<QCheckBox>("cbEnableARGOSSCD")->click();
    EXPECT_EQ(cfg.RandomTx.Channel, 50) << "typed GOES values are kept";
    EXPECT_EQ(cfg.RandomTx.Interval, 20);
    f.Turn("TabTxSetup");
    EXPECT_EQ(f.Find<QLineEdit>("btnedtARGOS_SCD_Chan")->text(), "D17+S55");
    EXPECT_EQ(f.Spin("RzRandomInterval")->value(), 120);
    f.Turn("TabGeneralTxConfiguration");
    f.Find<QCheckBox>("cbEnableARGOSSCD")->click();
    f.Turn("TabTxSetup");
    EXPECT_EQ(f.Spin("RzRandomChannel")->value(), 50);
    EXPECT_EQ(f.Spin("RzRandomInterval")->value(), 20);
    EXPECT_EQ(cfg.RandomTx.ArgosInterval, 120);
}

// Refreshing the views shows the model's random format on the transmission
// page, which owns the buttons, and leaves the record's format as it is.
TEST(SetupPages, RefreshShowsTheRecordsRandomFormat) {
    Editing f;
    f.Turn("TabTxSetup");
    f.Find<QCheckBox>("cbRandom")->click();
    XmtrConfig& cfg = f.W().Config();
    const char* const buttons[] = {"rbRandomFmtASCII", "rbRandomFmtPseudo", "rbRandomFmtBinary"};
    // Each format value indexes the button array: 1 is Pseudo, 2 is Binary and 0 is ASCII. Each
    // refresh must check the matching button and leave the stored value as it was.
    for (int format : {1, 2, 0}) {
        cfg.RandomTx.DataFormat = static_cast<std::uint8_t>(format);
        f.W().Host().RefreshConfigViews();
        EXPECT_TRUE(f.Find<QRadioButton>(buttons[format])->isChecked()) << format;
        EXPECT_EQ(cfg.RandomTx.DataFormat, format);
    }
}

// The random interval field takes the limits of the mode its record part is
// shown in, whether the page is entered or the fields are loaded.
TEST(SetupPages, RandomIntervalLimitsFollowTheMode) {
    Editing f;
    f.Turn("TabTxSetup");
    f.Find<QCheckBox>("cbRandom")->click();
    const auto limits = [&] {
        auto* interval = static_cast<LimitSpin*>(f.Spin("RzRandomInterval"));
        return std::pair{interval->LimitMinimum(), interval->LimitMaximum()};
    };
    // The GOES limits are 5 to 99 and the ARGOS ones 35 to 300; the third check proves the way
    // back restores the first pair.
    EXPECT_EQ(limits(), std::pair(5, 99));
    f.Turn("TabGeneralTxConfiguration");
    f.Find<QCheckBox>("cbEnableARGOSSCD")->click();
    f.Turn("TabTxSetup");
    EXPECT_EQ(limits(), std::pair(35, 300));
    f.Turn("TabGeneralTxConfiguration");
    f.Find<QCheckBox>("cbEnableARGOSSCD")->click();
    f.Turn("TabTxSetup");
    EXPECT_EQ(limits(), std::pair(5, 99));
}

// With ARGOS_SCD and SCD both set in the preferences, the window opens already in kArgosScd. It
// shows the 400 power field and uses '@' as the first pseudo-binary header.
TEST(SetupPages, ArgosPreferenceStartsInArgosOperation) {
    MainWindowFixture f("[CONFIG]\nARGOS_SCD=1\nSCD=1\n");
    TfrmXmtrCfg& w = f.Open();
    EXPECT_TRUE(f.Find<QCheckBox>("cbEnableARGOSSCD")->isChecked());
    EXPECT_TRUE(f.Find<QRadioButton>("rgGOESARGOSSCDselect_0")->isChecked());
    EXPECT_EQ(w.TxType().Mode(), TTAVINTXType::kArgosScd);
    EXPECT_EQ(w.windowTitle(), "Quillfen Design TAVIN Utility - ARGOS & SCD Operation");
    EXPECT_TRUE(f.Find<QWidget>("RzSpinTxPwr400")->isVisibleTo(f.Find<QWidget>("gbTxPower")));
    EXPECT_FALSE(f.Find<QWidget>("RzSpinTxPwr100")->isVisibleTo(f.Find<QWidget>("gbTxPower")));
    EXPECT_EQ(w.Config().General.PseudoBinaryHeader1, '@');
}

// An installed SDI-12 query poll and the checked internal sensor test both end when the page is
// turned.
TEST(SetupPages, TurningThePageEndsASensorQueryAndTheSensorTest) {
    Editing f;
    Supervision& supervisor = f.W().Session().Supervisor();
    supervisor.InstallSDI12SensorQuery();
    ASSERT_EQ(supervisor.InstalledProcedure(), PollProcedure::SDI12QueryPoll);
    auto* test = f.Find<QAbstractButton>("cbEnableInternalSensorTests");
    test->setChecked(true);
    f.Turn("TabGeneralTxConfiguration");
    EXPECT_NE(supervisor.InstalledProcedure(), PollProcedure::SDI12QueryPoll);
    EXPECT_FALSE(test->isChecked());
}

// Allowing days pads "02:03:04" to "00:02:03:04" and switches the tooltip to the four-part form.
// Disallowing them drops the day part, so "01:02:03:04" shows "02:03:04".
TEST(SetupPages, IntervalKeepsItsValueWhenDaysAreAllowedOrNot) {
    Editing f;
    f.Turn("TabTxSetup");
    f.Find<QCheckBox>("cbTimed")->click();
    auto* interval = f.Find<QLineEdit>("TimedTxInterval");
    interval->setText("02:03:04");
    f.W().TxSetup().SetIntervalDays(true);
    EXPECT_EQ(interval->text(), "00:02:03:04");
    EXPECT_EQ(interval->toolTip(), "Enter Tx Interval (dd:hh:mm:ss)");
    interval->setText("01:02:03:04");
    f.W().TxSetup().SetIntervalDays(false);
    EXPECT_EQ(interval->text(), "02:03:04");
}

namespace tavin {
namespace {

// Every table page shows its grid below the page's information line and
// filling the page, whichever helper built the content.
TEST(SetupPages, EveryGridFillsItsPageBelowTheInformationLine) {
    // The two visibility keys show the timed and random format pages, so their grids can be
    // measured with the others.
    Editing f("[CONFIG]\nTdfTabVisible=1\nRdfTabVisible=1\n");
    const struct {
        const char* page;
        const char* grid;
    } kCases[] = {
        {"TabSDI12", "GridSDI12"},
        {"TabInternalSensors", "GridInternSens"},
        {"TabTimedDataFormat", "GridTimedDataFormat"},
        {"TabRandomDataFormat", "GridRandomDataFormat"},
        {"TabRandomTrigger", "GridRandomTriggers"},
    };
    for (const auto& c : kCases) {
        auto* page = f.Find<QWidget>(c.page);
        f.Turn(c.page);
        // The short wait processes pending events so the turned page has laid out before any size
        // is read.
        QTest::qWait(10);
        auto* grid = page->findChild<GridView*>(c.grid);
        ASSERT_NE(grid, nullptr) << c.page;
        ASSERT_NE(page->layout(), nullptr) << c.page;
        // The grid's rectangle in page coordinates must be taller than half the page and wider
        // than a third of it, and must lie wholly inside the page.
        const QRect inPage(grid->mapTo(page, QPoint(0, 0)), grid->size());
        EXPECT_GT(inPage.height(), page->height() / 2) << c.page;
        EXPECT_GT(inPage.width(), page->width() / 3) << c.page;
        EXPECT_TRUE(page->rect().contains(inPage)) << c.page;
    }
}

} // namespace
} // namespace tavin

TEST(SetupPages, BindingTablesCoverEveryFieldWithTheRulesLimits) {
    Editing f;
    // Every field a setting page shows is a row of its binding table, but
    // for the switches whose reactions the page runs itself.
    struct Page {
        QWidget* page;
        QStringList bound;
        QStringList reactions;
    };
    const Page pages[] = {
        {&f.W().GeneralSetup(),
         f.W().GeneralSetup().BoundFields(),
         {"cbEnableARGOSSCD", "rgGOESARGOSSCDselect"}},
        {&f.W().TxSetup(), f.W().TxSetup().BoundFields(), {"cbTimed", "cbRandom"}},
    };
    for (const Page& p : pages) {
        QStringList shown;
        for (QWidget* w : p.page->findChildren<QWidget*>()) {
            // A line edit whose parent is a spin box is that spin's own text field, not a separate
            // field of the page, so it is not counted.
            const bool spinText = qobject_cast<QAbstractSpinBox*>(w->parentWidget()) != nullptr;
            const bool field = qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QCheckBox*>(w) ||
                               qobject_cast<ChoiceGroup*>(w) || qobject_cast<QListWidget*>(w) ||
                               (qobject_cast<QLineEdit*>(w) && !spinText);
            // Both lists are sorted and joined with spaces, so a mismatch shows which names are
            // bound but not shown, or shown but not bound.
            if (field && !p.reactions.contains(w->objectName())) {
                shown << w->objectName();
            }
        }
        QStringList bound = p.bound;
        shown.sort();
        bound.sort();
        EXPECT_EQ(shown.join(' ').toStdString(), bound.join(' ').toStdString())
            << p.page->objectName().toStdString();
    }
    // The spin fields take their limits from the rules.
    struct IntCase {
        const char* spin;
        IntLimits limits;
    };
    // Each spin must be a LimitSpin whose limits equal the rules' constants. The random interval
    // is compared with RandomIntervalLimits(false) in the operation the window starts in.
    const IntCase ints[] = {
        {"RzGPSTimeSync", kGpsTimeSyncLimits},
        {"RzGPSTCXOCal", kGpsCalibrationLimits},
        {"RzGPSOCXOCal", kGpsCalibrationLimits},
        {"RzGPSSyncCalTimeout", kGpsSyncTimeoutLimits},
        {"RzSpinTimeZone", kTimeZoneLimits},
        {"RzTimedWindowLength", kTimedWindowLimits},
        {"RzRandomInterval", RandomIntervalLimits(false)},
        {"RzRandomPercent", kRandomPercentLimits},
        {"RzRandomRepeatCnt", kRandomRepeatLimits},
    };
    for (const IntCase& c : ints) {
        auto* spin = dynamic_cast<LimitSpin*>(f.Spin(c.spin));
        ASSERT_NE(spin, nullptr) << c.spin;
        EXPECT_EQ((IntLimits{spin->LimitMinimum(), spin->LimitMaximum()}), c.limits) << c.spin;
    }
    struct RealCase {
        const char* spin;
        RealLimits limits;
    };
    const RealCase reals[] = {
        {"RzSpinTxPwr100", kGoesTxPowerLimits},
        {"RzSpinTxPwr300", kGoesTxPowerLimits},
        {"RzSpinTxPwr1200", kGoesTxPowerLimits},
        {"RzSpinTxPwr400", kArgosTxPowerLimits},
    };
    for (const RealCase& c : reals) {
        // The power fields must be LimitRealSpin. The 400 field takes the ARGOS limits, and the
        // 100, 300 and 1200 fields the GOES ones.
        auto* spin = dynamic_cast<LimitRealSpin*>(f.Find<QDoubleSpinBox>(c.spin));
        ASSERT_NE(spin, nullptr) << c.spin;
        EXPECT_EQ((RealLimits{spin->LimitMinimum(), spin->LimitMaximum()}), c.limits) << c.spin;
    }
}
