// The sensor pages through their real grids: edits go through the shared
// delegate and model to the rules, and the cells show what the rules say.

#include "common/ScriptedPrompter.h"
#include "editor/SensorRulesFixture.h"
#include "editor/qt/EquationsPage.h"
#include "editor/qt/GridTableModel.h"
#include "editor/qt/GridView.h"
#include "editor/qt/InternalSensorTestGroup.h"
#include "editor/qt/InternalSensorsPage.h"
#include "editor/qt/MinMaxAvgPage.h"
#include "editor/qt/SDI12Page.h"

#include <gmock/gmock.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <functional>
#include <memory>

namespace tavin {
namespace {

using test::ScriptedPrompter;
using test::SensorRulesFixture;

// A page on a window of its own, with a model tester on its grid.
template <typename Page> struct Shown {
    // Builds the page with the window as its last, parent argument, then attaches the prompter
    // before showing. The first GridView found under the window is taken as the grid, and the
    // tester watches its model from then on.
    template <typename... Args> explicit Shown(Args&&... args) {
        page = new Page(std::forward<Args>(args)..., &window);
        page->SetPrompter(&prompter);
        window.resize(1100, 600);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        grid = window.findChild<GridView*>();
        tester = std::make_unique<QAbstractItemModelTester>(
            grid->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    }
    // Reads a cell's display text through the model, as the view would show it.
    QString Shown_(int row, int col) const {
        return grid->model()->data(grid->model()->index(row, col)).toString();
    }
    // Types into a cell through its delegate and presses Return.
    void Type(int row, int col, const char* text) {
        const QModelIndex at = grid->model()->index(row, col);
        grid->setCurrentIndex(at);
        // Opening the editor makes it the focus widget, which the next line depends on.
        grid->edit(at);
        // The open editor has the focus (older ones may wait to be deleted).
        auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        // Clears the old text first, so the keys replace it. An empty text commits an empty cell,
        // which the SDI-12 test uses to clear an address.
        edit->del();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        // Gives the view time to commit the closed editor to the rules.
        QTest::qWait(20);
    }
    // Chooses entry `entry` of a list cell through its delegate.
    void Choose(int row, int col, int entry) {
        const QModelIndex at = grid->model()->index(row, col);
        grid->setCurrentIndex(at);
        grid->edit(at);
        // The list editor is looked up by the name the delegate gives it.
        auto* box = grid->findChild<QComboBox*>("GridCellList");
        ASSERT_NE(box, nullptr);
        box->setCurrentIndex(entry);
        // setCurrentIndex alone does not emit activated, so it is emitted by hand as a user's pick
        // would be.
        emit box->activated(entry);
        QTest::qWait(20);
    }

    // Members are destroyed in reverse order, so the tester goes before the window and the page
    // and model it deletes.
    QWidget window;
    // The window owns the page through its Qt parent, so there is no separate delete.
    Page* page = nullptr;
    GridView* grid = nullptr;
    ScriptedPrompter prompter;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST(SDI12Page, EditsThroughTheGrid) {
    // The fixture starts at 130, the number that SetVersion restores below; at this number the
    // grid has 64 rows and a Trig column.
    SensorRulesFixture f(130);
    f.Sensor(0, "0");
    f.Sensor(1, "1");
    Shown<SDI12Page> p(f.cfg, f.utility, f.ini);
    ASSERT_EQ(p.grid->objectName(), "GridSDI12");
    EXPECT_EQ(p.grid->model()->rowCount(), 64);
    EXPECT_FALSE(p.grid->isColumnHidden(SDI12GridRules::kTrig));
    EXPECT_EQ(p.Shown_(0, 0), "0:");

    // "2C" is split into measurement "2" and the concurrent flag, and the cell joins them back as
    // "2C".
    p.Type(0, SDI12GridRules::kMeasurement, "2C");
    EXPECT_EQ(f.cfg.SDI12[0].Measurement, "2");
    EXPECT_TRUE(f.cfg.SDI12[0].Concurrent);
    EXPECT_EQ(p.Shown_(0, SDI12GridRules::kMeasurement), "2C");

    // Six digits typed into the interval cell, read as 24:00:01; the rules refuse it with their
    // own message.
    p.Type(0, SDI12GridRules::kInterval, "240001");
    EXPECT_EQ(f.cfg.SDI12[0].Interval, "00:00:00"); // after the box, no time at all
    EXPECT_EQ(p.Shown_(0, SDI12GridRules::kInterval), "00:00:00");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !p.prompter.Texts("error").empty(); }, 2000));
    EXPECT_THAT(p.prompter.Texts("error"), testing::ElementsAre("Invalid Time - To Much Time"));

    // Ticking Append on the free row copies the sensor above.
    const QModelIndex append = p.grid->model()->index(2, SDI12GridRules::kAppend);
    EXPECT_TRUE(p.grid->model()->flags(append) & Qt::ItemIsUserCheckable);
    ASSERT_TRUE(p.grid->model()->setData(append, Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(f.cfg.SDI12[2].Append);
    // Ticking Append copies the address "1" from row 1 into row 2.
    EXPECT_EQ(f.cfg.SDI12[2].Address, "1");
    EXPECT_TRUE(p.grid->model()
                    ->data(p.grid->model()->index(2, SDI12GridRules::kAddress),
                           Qt::BackgroundRole)
                    .isValid()); // greyed

    // Clearing the first address moves the rows up.
    p.Type(0, SDI12GridRules::kAddress, "");
    EXPECT_EQ(f.cfg.SDI12[0].Address, "1");
    EXPECT_TRUE(f.cfg.SDI12[1].Append);
    EXPECT_EQ(p.Shown_(0, SDI12GridRules::kAddress), "1");

    QSignalSpy rowChanged(p.page, &SDI12Page::CurrentRowChanged);
    p.grid->setCurrentIndex(p.grid->model()->index(0, SDI12GridRules::kAddress));
    // Insert at row 0 puts a new sensor with address "0" there and pushes the others down, while
    // the current row stays 0.
    QTest::mouseClick(p.window.findChild<QPushButton*>("BtnSDI12Insert"), Qt::LeftButton);
    EXPECT_EQ(f.cfg.SDI12[0].Address, "0");
    EXPECT_EQ(f.cfg.SDI12[1].Address, "1");
    EXPECT_EQ(p.page->CurrentRow(), 0);

    p.grid->setCurrentIndex(p.grid->model()->index(5, SDI12GridRules::kAddress));
    EXPECT_EQ(p.page->CurrentRow(), 5);
    // Moving the cursor to row 5 must have emitted CurrentRowChanged at least once.
    EXPECT_FALSE(rowChanged.isEmpty());
    // An older firmware: ten rows, no Trig column, the cursor back on top.
    f.SetVersion(111);
    p.page->Refresh();
    EXPECT_EQ(p.grid->model()->rowCount(), 10);
    EXPECT_TRUE(p.grid->isColumnHidden(SDI12GridRules::kTrig));
    f.SetVersion(130);
    p.page->Refresh();
    // Row 30 exists only at 130. After the refresh at 111 there are ten rows, and the page puts
    // the cursor back on row 0.
    p.grid->setCurrentIndex(p.grid->model()->index(30, 1));
    f.SetVersion(111);
    p.page->Refresh();
    EXPECT_EQ(p.page->CurrentRow(), 0);
}

TEST(InternalSensorsPage, GridTippingBucketAndTests) {
    SensorRulesFixture f(153);
    // Internal sensors sit in rows 0 and 2, which leaves row 1 free for the type and offset edits.
    f.Internal(0, "TM", "AIR");
    f.Internal(2, "TC", "RAIN");
    f.cfg.TippingBucket.ResetInterval = "Annually";
    Shown<InternalSensorsPage> p(f.cfg, f.utility);
    ASSERT_EQ(p.grid->objectName(), "GridInternSens");

    p.Choose(1, InternSensGridRules::kType, 3); // "Value"
    // Picking "Value" stores the type code "TV", and the cell shows the name.
    EXPECT_EQ(f.cfg.Internal[1].Type, "TV");
    EXPECT_EQ(p.Shown_(1, InternSensGridRules::kType), "Value");
    p.Type(1, InternSensGridRules::kOffset, "240001");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !p.prompter.Texts("error").empty(); }, 2000));
    EXPECT_THAT(p.prompter.Texts("error"), testing::ElementsAre("Invalid Time"));
    // Putting row 1 back to "None" lets the clean-up button move row 2's sensor up into it.
    p.Choose(1, InternSensGridRules::kType, 0); // back to "None"
    QTest::mouseClick(p.window.findChild<QPushButton*>("btnInternSensCleanUp"), Qt::LeftButton);
    EXPECT_EQ(f.cfg.Internal[1].Type, "TC");
    EXPECT_EQ(p.Shown_(1, InternSensGridRules::kLabel), "RAIN");

    auto* reset = p.window.findChild<QGroupBox*>("rgTBResetInterval");
    auto* number = p.window.findChild<QSpinBox*>("RzSpinTBResetInterval");
    QRadioButton* annually = nullptr;
    QRadioButton* days = nullptr;
    // The radio buttons are told apart by their text within the reset-interval group.
    for (auto* b : reset->findChildren<QRadioButton*>()) {
        if (b->text() == "Annually") {
            annually = b;
        } else if (b->text() == "Days") {
            days = b;
        }
    }
    ASSERT_TRUE(annually && days);
    EXPECT_TRUE(annually->isChecked());
    // The days spin box shows only while Days is chosen; the stored "Annually" keeps it hidden.
    EXPECT_TRUE(number->isHidden());
    days->click();
    EXPECT_EQ(f.cfg.TippingBucket.ResetInterval, "Days");
    EXPECT_FALSE(number->isHidden());
    // Switching to Days starts the count at 1, and the spin box writes each change back to the
    // configuration.
    EXPECT_EQ(number->value(), 1);
    number->setValue(14);
    EXPECT_EQ(f.cfg.TippingBucket.ResetDays, 14);
    p.window.findChild<QSpinBox*>("RzSpinTBRollOver")->setValue(500);
    EXPECT_EQ(f.cfg.TippingBucket.RollOver, 500);

    // The tests: hidden until enabled; each button says what to queue.
    auto& tests = p.page->Tests();
    auto* group = p.window.findChild<QGroupBox*>("gbInternalSensorTests");
    EXPECT_TRUE(group->isHidden());
    QSignalSpy commands(&tests, &InternalSensorTestGroup::TestCommand);
    QSignalSpy enabled(&tests, &InternalSensorTestGroup::TestsEnabledChanged);
    auto* enable = p.window.findChild<QCheckBox*>("cbEnableInternalSensorTests");
    // Ticking enable shows the group and reports the change once.
    enable->click();
    EXPECT_FALSE(group->isHidden());
    ASSERT_EQ(enabled.count(), 1);
    p.window.findChild<QPushButton*>("BtnTippingBucketCount")->click();
    p.window.findChild<QCheckBox*>("cbISTCollection")->click();
    p.grid->setCurrentIndex(p.grid->model()->index(2, 1));
    // Row 2 has no equation, so the query only writes "Equation Not Found" to the memo and queues
    // nothing.
    p.window.findChild<QPushButton*>("btnEquationQuery")->click();
    EXPECT_EQ(p.window.findChild<QPlainTextEdit*>("MemoInternalSensorTest")->toPlainText(),
              "Equation Not Found");
    f.Internal(1, "E0");
    // After f.Internal(1, "E0") the same query queues "EQT=E0".
    p.window.findChild<QPushButton*>("btnEquationQuery")->click();
    // Unticking enable hides the group, clears the collection tick and queues "IST=0".
    enable->click();
    EXPECT_TRUE(group->isHidden());
    EXPECT_FALSE(p.window.findChild<QCheckBox*>("cbISTCollection")->isChecked());
    QStringList sent;
    for (const auto& c : commands) {
        sent << c[0].toString();
    }
    // The commands in order: count query, collection on, equation query, collection off.
    EXPECT_EQ(sent, (QStringList{"TBC?", "IST=2", "EQT=E0", "IST=0"}));
}

TEST(MinMaxAvgPage, SensorListInColumns) {
    SensorRulesFixture f(153);
    // Vector averaging in the ini shows the Vec column, and turning it off and refreshing hides it
    // again.
    f.ini.VectorAverage = true;
    f.SetVersion(153);
    f.Sensor(0, "0");
    f.cfg.SDI12[0].Label = "AIR";
    f.Internal(0, "BV", "BATT");
    Shown<MinMaxAvgPage> p(f.cfg, f.utility, f.ini);
    EXPECT_EQ(p.grid->model()->rowCount(), 64);
    EXPECT_FALSE(p.grid->isColumnHidden(MinMaxAvgGridRules::kVec));

    const QModelIndex at = p.grid->model()->index(0, MinMaxAvgGridRules::kSensor);
    p.grid->setCurrentIndex(at);
    p.grid->edit(at);
    auto* box = p.grid->findChild<QComboBox*>("GridCellList");
    ASSERT_NE(box, nullptr);
    // Three entries: the first entry, then AIR and BATT. Each carries a detail column naming its
    // source.
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(box->model()->columnCount(), 2);
    EXPECT_EQ(box->model()->index(2, 1).data().toString(), "Internal : 0");
    EXPECT_EQ(box->itemText(2), "BATT");
    box->setCurrentIndex(2);
    emit box->activated(2);
    QTest::qWait(20);
    // Picking BATT stores an internal source, shown by its label alone.
    EXPECT_EQ(f.cfg.MinMaxAvg[0].SourceType, 'I');
    EXPECT_EQ(p.Shown_(0, MinMaxAvgGridRules::kSensor), "BATT");
    EXPECT_TRUE(p.grid->model()->flags(p.grid->model()->index(0, MinMaxAvgGridRules::kMax)) &
                Qt::ItemIsUserCheckable);

    f.ini.VectorAverage = false;
    f.SetVersion(153);
    p.page->Refresh();
    EXPECT_TRUE(p.grid->isColumnHidden(MinMaxAvgGridRules::kVec));
}

// Two sensors of one label: the cell says which one it holds, its list opens
// on that one, and a pick stores the sensor picked.
TEST(MinMaxAvgPage, EqualLabelsAreToldApart) {
    // Sensors 1 and 2 share the label GUST. Row 0 points at sensor 2 and row 1 at sensor 0.
    SensorRulesFixture f(153);
    f.Sensor(0, "0");
    f.Sensor(1, "1");
    f.Sensor(2, "2");
    f.cfg.SDI12[0].Label = "AIR";
    f.cfg.SDI12[1].Label = "GUST";
    f.cfg.SDI12[2].Label = "GUST";
    f.cfg.MinMaxAvg[0].SourceType = 'S';
    f.cfg.MinMaxAvg[0].SourceIndex = 2;
    f.cfg.MinMaxAvg[1].SourceType = 'S';
    f.cfg.MinMaxAvg[1].SourceIndex = 0;
    Shown<MinMaxAvgPage> p(f.cfg, f.utility, f.ini);
    constexpr int kSensor = MinMaxAvgGridRules::kSensor;
    // A shared label gets its index appended; AIR, which no other sensor uses, does not.
    EXPECT_EQ(p.Shown_(0, kSensor), "GUST : 2");
    EXPECT_EQ(p.Shown_(1, kSensor), "AIR") << "a label of its own stands alone";

    const QModelIndex at = p.grid->model()->index(0, kSensor);
    p.grid->setCurrentIndex(at);
    p.grid->edit(at);
    auto* box = p.grid->findChild<QComboBox*>("GridCellList");
    ASSERT_NE(box, nullptr);
    // The list opens on the entry for the sensor that row 0 already holds, found by its detail
    // text.
    EXPECT_EQ(box->model()->index(box->currentIndex(), 1).data().toString(), "SDI-12 : 2");
    // Entry 2 is sensor 1, because the first entry comes before the sensors. The shown text
    // becomes "GUST : 1".
    box->setCurrentIndex(2);
    emit box->activated(2);
    QTest::qWait(20);
    EXPECT_EQ(f.cfg.MinMaxAvg[0].SourceIndex, 1);
    EXPECT_EQ(p.Shown_(0, kSensor), "GUST : 1");
    EXPECT_EQ(f.cfg.SDI12[1].Label, "GUST") << "only shown";
}

// A list cell opens as a list on the first double-click or key, and with
// 64 + 64 sensors its popup scrolls and stays on the screen.
TEST(MinMaxAvgPage, ListOpensAtOnceAndScrollsOnTheScreen) {
    SensorRulesFixture f(153);
    // Every SDI-12 row and internal row is filled, so the list has more entries than fit on the
    // screen.
    for (int i = 0; i < kSDI12Rows; ++i) {
        f.cfg.SDI12[i].Enabled = true;
        f.cfg.SDI12[i].Address = "0";
    }
    for (int i = 0; i < kInternRows; ++i) {
        f.Internal(i, "TM");
    }
    Shown<MinMaxAvgPage> p(f.cfg, f.utility, f.ini);
    // Opens row 0's sensor cell by the given means, then polls for up to a second for the list's
    // popup. It returns null if the popup never becomes visible.
    auto openedBy = [&](const std::function<void(const QModelIndex&)>& open) -> QComboBox* {
        const QModelIndex at = p.grid->model()->index(0, MinMaxAvgGridRules::kSensor);
        p.grid->setCurrentIndex(at);
        open(at);
        QComboBox* box = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                box = p.grid->findChild<QComboBox*>("GridCellList");
                return box && box->view()->isVisible();
            },
            1000);
        return box && box->view()->isVisible() ? box : nullptr;
    };
    QComboBox* box = openedBy([&](const QModelIndex& at) {
        const QPoint centre = p.grid->visualRect(at).center();
        // A double-click begins with the click that selects the cell.
        QTest::mouseClick(p.grid->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(p.grid->viewport(), Qt::LeftButton, {}, centre);
        // The list opens once the button is up, and the release does not
        // close it again.
        QTest::mouseRelease(p.grid->viewport(), Qt::LeftButton, {}, centre);
    });
    ASSERT_NE(box, nullptr) << "a double-click shows the list";
    // One entry before the sensors, then each SDI-12 and internal row.
    EXPECT_EQ(box->count(), 1 + kSDI12Rows + kInternRows);
    QWidget* popup = box->view()->window();
    // The popup must fit inside the available area of its own screen, and reach the rest by
    // scrolling.
    const QRect screen = popup->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(popup->geometry())) << "the popup stays on the screen";
    EXPECT_TRUE(box->view()->verticalScrollBar()->isVisible()) << "and scrolls";
    // Closes the popup, the editor and any open edit, so the F2 attempt starts with no editor
    // open.
    box->hidePopup();
    p.grid->closePersistentEditor(p.grid->currentIndex());
    QTest::keyClick(p.grid, Qt::Key_Escape);
    QTest::qWait(20);

    // A key press must open the list directly, just as the double-click did.
    box = openedBy([&](const QModelIndex&) { QTest::keyClick(p.grid, Qt::Key_F2); });
    EXPECT_NE(box, nullptr) << "a key shows the list";
}

TEST(EquationsPage, TypedEquationAndTheEditorButton) {
    SensorRulesFixture f;
    f.cfg.Equations = {"S0*2"};
    Shown<EquationsPage> p(f.cfg);
    // One stored equation plus an empty row for a new one.
    EXPECT_EQ(p.grid->model()->rowCount(), 2);
    p.Type(1, EquationGridRules::kEquation, "I0+1");
    EXPECT_EQ(f.cfg.Equations, (std::vector<std::string>{"S0*2", "I0+1"}));
    // Typing on the empty row stores a second equation and adds a new empty row; the cursor moves
    // on to it.
    EXPECT_EQ(p.grid->model()->rowCount(), 3);
    EXPECT_EQ(p.grid->currentIndex().row(), 2); // on to the row for a new one

    QSignalSpy requested(p.page, &EquationsPage::EditorRequested);
    const QModelIndex at = p.grid->model()->index(0, EquationGridRules::kEquation);
    p.grid->setCurrentIndex(at);
    p.grid->edit(at);
    // The equation editor carries a button that asks the page to open the equation editor.
    auto* button = p.grid->findChild<QAbstractButton*>("GridCellButton");
    ASSERT_NE(button, nullptr);
    button->click();
    QTest::qWait(20);
    ASSERT_EQ(requested.count(), 1);
    // The signal carries the row of the cell whose button was clicked.
    EXPECT_EQ(requested[0][0].toInt(), 0);
    EXPECT_EQ(p.page->EditorStartText(0), "S0*2");
    // Closing the editor on row 0 with these arguments removes that equation, which leaves one
    // equation and the empty row.
    p.page->EditorClosed(0, true, "", "S0*2");
    EXPECT_EQ(f.cfg.Equations, (std::vector<std::string>{"I0+1"}));
    EXPECT_EQ(p.grid->model()->rowCount(), 2);

    // On the empty last row: the typed text adds a row (the model is reset
    // under the open editor), and the button still opens the editor there
    // with that text.
    const QModelIndex last = p.grid->model()->index(1, EquationGridRules::kEquation);
    p.grid->setCurrentIndex(last);
    p.grid->edit(last);
    // Any line edit under the grid will do, since only this editor is open.
    auto* edit = p.grid->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    edit->setText("S1/2");
    // Looked up again, because the first button belonged to an earlier editor.
    button = p.grid->findChild<QAbstractButton*>("GridCellButton");
    ASSERT_NE(button, nullptr);
    button->click();
    QTest::qWait(20);
    ASSERT_EQ(requested.count(), 2);
    EXPECT_EQ(requested[1][0].toInt(), 1);
    // The editor starts with the text still in the open editor, not a stored equation, and the row
    // count shows that the text was added as a row.
    EXPECT_EQ(p.page->EditorStartText(1), "S1/2");
    EXPECT_EQ(p.grid->model()->rowCount(), 3);
}

} // namespace
} // namespace tavin
