// What the technician did not change is never changed: values outside a
// field's limits are shown as they are and go back as they came, the
// advanced settings go back only when they were read or typed, the random
// flags the user cannot tick keep their values. Also the template labels and
// buffer checks of the template mode, and what a screen reader hears.

#include "app/MainWindowFixture.h"
#include "app/MainWindowHost.h"
#include "link/qt/QtLink.h"
#include "workflows/ConfigTransfer.h"
#include "workflows/Supervision.h"
#include "workflows/TransmitterSession.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

using namespace tavin;
using namespace tavin::test;

namespace {

struct Editing : MainWindowFixture {
    Editing() : MainWindowFixture("[CONFIG]\nWorkOffline=1\nTAVINVersion=1.53\n") {
        Open();
        Find<QToolButton>("SBtnConfigControl")->click();
    }
    TfrmXmtrCfg& W() { return *window; }
    void Turn(const char* page) {
        window->MainPageControl()->setCurrentWidget(Find<QWidget>(page));
    }
    // As a retrieve ends: the transmissions ticked, every view refreshed.
    void Loaded() {
        W().SetTAVINTXMode(0);
        W().Host().ChannelsLoaded();
        W().Host().RefreshConfigViews();
    }
    std::vector<std::string> Send() {
        TransmitterLink& link = W().Link().Link();
        link.ClearQueue();
        W().Session().Transfer().ConfigureAll();
        std::vector<std::string> out(link.ListXmitCmd().begin(), link.ListXmitCmd().end());
        link.ClearQueue();
        link.EndConfigureAll();
        return out;
    }
    static bool Has(const std::vector<std::string>& v, const std::string& line) {
        return std::find(v.begin(), v.end(), line) != v.end();
    }
};

} // namespace

TEST(ExactRoundTrip, ValuesOutsideTheLimitsAreShownMarkedAndSentAsTheyCame) {
    Editing f;
    XmtrConfig& cfg = f.W().Config();
    cfg.TimedEnabled = true;
    cfg.TimedTx.Channel = 150;
    cfg.TimedTx.BitRate = 2; // 1200 bps allows 133 at most
    cfg.TimedTx.WindowLength = 2;
    cfg.TimedTx.Interval = "01:02:03:04"; // the field hides the day part
    cfg.RandomEnabled = true;
    cfg.RandomTx.Channel = 20;
    cfg.RandomTx.Percent = 3;
    cfg.General.GpsSyncTimeout = 10;
    cfg.General.AdvancedKnown = kKnownGpsTimeout;
    f.Find<QAction>("MenuAdvancedSettings")->trigger();
    f.Loaded();
    f.W().Link().Link().ClearQueue();

    struct Case {
        const char* field;
        int shown;
        const char* limits;
    };
    const Case cases[] = {{"RzTimedWindowLength", 2, "5 to 240"},
                          {"RzTimedChannel", 150, "1 to 133"},
                          {"RzRandomPercent", 3, "5 to 99"},
                          {"RzGPSSyncCalTimeout", 10, "15 to 30"}};
    for (const Case& c : cases) {
        auto* spin = f.Find<QSpinBox>(c.field);
        EXPECT_EQ(spin->value(), c.shown) << c.field;
        EXPECT_TRUE(spin->property("outOfLimits").toBool()) << c.field;
        EXPECT_TRUE(spin->toolTip().contains(c.limits)) << spin->toolTip().toStdString();
    }
    EXPECT_TRUE(f.prompter.Texts("info").empty()) << "loading lowers no channel";

    const auto sent = f.Send();
    for (const char* line : {"TWL=2", "TCH=150,1200", "RPC=3", "GTO=10", "TTI=01:02:03:04"}) {
        EXPECT_TRUE(Editing::Has(sent, line)) << line;
    }

    // A step of the user brings the value into the limits; only then is it stored.
    auto* window = f.Find<QSpinBox>("RzTimedWindowLength");
    window->stepUp();
    EXPECT_EQ(window->value(), 5);
    EXPECT_FALSE(window->property("outOfLimits").toBool());
    EXPECT_EQ(cfg.TimedTx.WindowLength, 5);
    EXPECT_EQ(cfg.TimedTx.Interval, "01:02:03:04");
}

TEST(ExactRoundTrip, TheLocalCheckNamesAFieldOutsideItsLimitsAndGoesToIt) {
    Editing f;
    XmtrConfig& cfg = f.W().Config();
    cfg.General.GpsSyncTimeout = 10;
    cfg.General.InvalidReplaceChar = '$';
    cfg.General.TxPower100 = cfg.General.TxPower300 = cfg.General.TxPower1200 = 5;
    cfg.General.AdvancedKnown = kKnownAllAdvanced;
    f.Find<QAction>("MenuAdvancedSettings")->trigger();
    f.Loaded();
    f.Turn("TabConfigOptions");
    f.prompter.answers = {true};
    f.W().BtnCheckLocalClick();
    ASSERT_FALSE(f.prompter.Texts("ask").empty());
    const std::string asked = f.prompter.Texts("ask").back();
    EXPECT_NE(asked.find("Outside Its Limits (15 To 30)"), std::string::npos) << asked;
    EXPECT_EQ(asked.rfind("Local Configuration Error\r", 0), 0u) << asked;
    EXPECT_EQ(f.W().MainPageControl()->currentWidget(),
              f.Find<QWidget>("TabGeneralTxConfiguration"));
    // Brought within the limits, the configuration checks clean.
    f.Find<QSpinBox>("RzGPSSyncCalTimeout")->stepUp();
    f.W().BtnCheckLocalClick();
    EXPECT_EQ(f.prompter.Texts("info").back(), "Local Configuration OK");
}

TEST(ExactRoundTrip, TickingArgosShowsAZeroIntervalAsZero) {
    Editing f;
    XmtrConfig& cfg = f.W().Config();
    cfg.RandomEnabled = true;
    cfg.RandomTx.Channel = 20;
    cfg.RandomTx.ArgosInterval = 0;
    cfg.RandomTx.ArgosChannel = "D17+S55";
    f.Loaded();
    f.Turn("TabGeneralTxConfiguration");
    f.Find<QCheckBox>("cbEnableARGOSSCD")->click();
    f.Turn("TabTxSetup");
    EXPECT_EQ(f.Find<QSpinBox>("RzRandomInterval")->value(), 0);
    EXPECT_EQ(cfg.RandomTx.ArgosInterval, 0);
}

TEST(ExactRoundTrip, AdvancedAnswersReachTheFieldsAndOnlyKnownValuesAreSent) {
    Editing f;
    f.Turn("TabGeneralTxConfiguration");
    f.Find<QAction>("MenuAdvancedSettings")->trigger();
    // Nothing read yet: the send writes none of the advanced settings.
    auto sent = f.Send();
    for (const char* m : {"GTC=", "GOC=", "GTO=", "TXP=", "IRC="}) {
        EXPECT_TRUE(std::none_of(sent.begin(), sent.end(), [&](const std::string& l) {
            return l.starts_with(m);
        })) << m;
    }
    // The answers to the queries of the menu item go through the idle poll.
    Supervision& poll = f.W().Session().Supervisor();
    for (const char* line : {"IRC=#", "TXP=5.5,6,7.25", "GTC=45", "GOC=12", "GTO=22"}) {
        poll.TAVINAlivePollHandler(line);
    }
    EXPECT_EQ(f.Find<QSpinBox>("RzGPSTCXOCal")->value(), 45);
    EXPECT_EQ(f.Find<QSpinBox>("RzGPSOCXOCal")->value(), 12);
    EXPECT_EQ(f.Find<QSpinBox>("RzGPSSyncCalTimeout")->value(), 22);
    EXPECT_EQ(f.Find<QLineEdit>("EdtInvalidReplace")->text(), "#");
    EXPECT_DOUBLE_EQ(f.Find<QDoubleSpinBox>("RzSpinTxPwr1200")->value(), 7.25);
    sent = f.Send();
    for (const char* line : {"IRC=#", "TXP=5.5,6,7.25", "GTC=45", "GOC=12", "GTO=22"}) {
        EXPECT_TRUE(Editing::Has(sent, line)) << line;
    }
}

TEST(ExactRoundTrip, TypedAdvancedValueIsSent) {
    Editing f;
    f.Turn("TabGeneralTxConfiguration");
    f.Find<QAction>("MenuAdvancedSettings")->trigger();
    f.Find<QSpinBox>("RzGPSOCXOCal")->stepUp();
    const auto sent = f.Send();
    EXPECT_TRUE(Editing::Has(sent, "GOC=31"));
    EXPECT_TRUE(std::none_of(sent.begin(), sent.end(),
                             [](const std::string& l) { return l.starts_with("GTC="); }));
}

TEST(ExactRoundTrip, RandomFlagsTheUserCannotTickKeepTheirValues) {
    Editing f;
    XmtrConfig& cfg = f.W().Config();
    cfg.RandomEnabled = true;
    cfg.RandomTx.Channel = 20;
    cfg.RandomTx.OpFlags = {true, false, false, true, true, true, false, true};
    f.Loaded();
    auto* flags = f.Find<QListWidget>("RandomOpFlags");
    for (int i : {0, 5, 7}) {
        EXPECT_EQ(flags->item(i)->checkState(), Qt::Checked) << i;
        EXPECT_FALSE(flags->item(i)->flags() & Qt::ItemIsUserCheckable) << i;
    }
    EXPECT_TRUE(Editing::Has(f.Send(), "ROF=B9"));
}

TEST(ExactRoundTrip, TemplateModeShowsTheTemplateAndOffersNoBufferCheck) {
    Editing f;
    auto* timedCheck = f.Find<QCheckBox>("cbTimedDataBufferCheck");
    f.Find<QToolButton>("SBtnCreateTemplate")->click();
    ASSERT_EQ(f.W().Mode(), OperatingMode::CreateTemplate);
    f.Turn("TabConfigOptions");
    EXPECT_TRUE(f.Find<QLabel>("LblCurrentTemplate")->isVisible());
    EXPECT_TRUE(f.Find<QLabel>("LblTemplateFileName")->isVisible());
    EXPECT_EQ(f.Find<QLabel>("LblTemplateFileName")->text().trimmed(), "New Template");
    // The buffer checks stay hidden whatever enables the buffer pages.
    f.Turn("TabTxSetup");
    f.Find<QCheckBox>("cbTimed")->click();
    f.Turn("TabTimedDataFormat");
    EXPECT_FALSE(timedCheck->isVisible());
    EXPECT_FALSE(timedCheck->isChecked());
    EXPECT_FALSE(f.Find<QCheckBox>("cbRandomDataBufferCheck")->isVisible());
    // Back in the configuring mode the check is offered again.
    f.Find<QToolButton>("SBtnConfigControl")->click();
    f.Turn("TabTimedDataFormat");
    EXPECT_TRUE(timedCheck->isVisible());
}

TEST(ExactRoundTrip, ScreenReadersHearPageTabsAndFieldNames) {
    Editing f;
    auto* button = f.Find<QToolButton>("PageBtnTabTxSetup");
    QAccessibleInterface* tab = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->role(), QAccessible::PageTab);
    EXPECT_EQ(tab->text(QAccessible::Name), "Transmission Setup");
    for (const char* name : {"RzTimedChannel", "TimedFirstTx", "RzRandomChannel"}) {
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(f.Find<QWidget>(name));
        ASSERT_NE(field, nullptr);
        EXPECT_FALSE(field->text(QAccessible::Name).isEmpty()) << name;
    }
}

namespace {

// Rows after an empty row are never sent nor saved: the local check goes to
// the gap, the send's confirmation names it, and a save asks first.
TEST(ExactRoundTrip, AGapIsReportedBeforeASendOrASaveCanLoseRows) {
    Editing f;
    XmtrConfig& cfg = f.W().Config();
    cfg.TimedTx.Channel = 95;
    cfg.TimedTx.Interval = "01:00:00";
    cfg.TimedTx.DataSource = 1;
    cfg.TimedData[0].SourceType = 'H';
    cfg.TimedData[0].ValueCount = 1;
    cfg.TimedData[2] = cfg.TimedData[0];
    f.Loaded();
    f.Find<QCheckBox>("cbTimed")->setChecked(true);
    f.Turn("TabConfigOptions");
    const std::string gap = "Timed Data Format Row 1 Is Empty: Row 2 After It Would Not Be ";

    f.prompter.answers = {true};
    f.W().BtnCheckLocalClick();
    ASSERT_FALSE(f.prompter.Texts("ask").empty());
    const std::string asked = f.prompter.Texts("ask").back();
    EXPECT_EQ(asked, "Local Configuration Error\r" + gap + "Sent\rGoto Invalid Data?");
    EXPECT_EQ(f.W().MainPageControl()->currentWidget(), f.Find<QWidget>("TabTimedDataFormat"));

    // The gap comes first in the send's notice; the preview follows it.
    EXPECT_EQ(f.W().Host().SendNotice().rfind(gap + "Sent\r\r", 0), 0u);

    f.prompter.answers = {false};
    f.W().subItmSaveConfigClick();
    EXPECT_EQ(f.prompter.Texts("ask").back(), gap + "Saved\rSave Anyway?");
    EXPECT_TRUE(f.prompter.Texts("save").empty()) << "no file dialog after No";

    // Closed up, nothing is said.
    cfg.TimedData[1] = cfg.TimedData[2];
    cfg.TimedData[2] = TDataFormatRow{};
    EXPECT_EQ(f.W().Host().SendNotice().find("Is Empty"), std::string::npos);
}

} // namespace
