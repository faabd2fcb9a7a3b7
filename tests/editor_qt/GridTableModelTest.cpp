// The shared grid model and delegate over a small table of rules: a text
// column whose edit copies into the next row, a check column, a list column
// and a time column that refuses bad times with a message.

#include "editor/qt/GridTableModel.h"
#include "common/ScriptedPrompter.h"
#include "editor/GridRules.h"
#include "editor/qt/GridCellDelegate.h"
#include "editor/qt/GridView.h"

#include <gmock/gmock.h>

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <array>

namespace tavin {
namespace {

// Rules over a plain vector of rows that the tests can read and set directly. Cell builds each
// CellView from its row, and Edit, Choose and EndEdit write back and report which rows to redraw.
class FakeRules : public GridRules {
public:
    struct Row {
        std::string label;
        bool on = false;
        std::string kind = "A";
        std::string time = "00:00:00";
        int chosen = 0; // the position of the kind picked
    };
    // Starts with three default rows: empty label, unchecked, kind "A", time "00:00:00" and the
    // first entry picked.
    std::vector<Row> rows = std::vector<Row>(3);
    // Counts calls to EndEdit, so the view test can see that closing an editor ends the edit as
    // well as storing the text.
    int endEdits = 0;

    int RowCount() const override { return int(rows.size()); }
    int ColumnCount() const override { return 4; }
    std::string Header(int column) const override {
        static const std::array<const char*, 4> kNames = {"Label", "On", "Kind", "Time"};
        // The column must be 0 to 3, the range that ColumnCount reports.
        return kNames[column];
    }
    CellView Cell(int row, int column) const override {
        CellView c;
        c.editable = row < 2; // the last row is not in use yet
        // Greyed follows editable, so row 2 is both read-only and greyed; the model test expects a
        // background on exactly that row.
        c.greyed = !c.editable;
        const Row& r = rows[row];
        switch (column) {
        case 0:
            c.text = r.label;
            // The delegate applies this to its line edit, which is why typing "ABCDEF" later
            // stores "ABCD".
            c.maxLength = 4;
            break;
        case 1:
            c.kind = CellKind::Check;
            c.checked = r.on;
            break;
        case 2:
            // Two entries read alike; the second column tells them apart.
            c.kind = CellKind::List;
            c.listColumns = 2;
            c.entries = {"A", "B", "A"};
            c.entryDetails = {"first", "second", "third"};
            c.text = r.kind;
            // The position, not the text, picks the entry. With "A" at positions 0 and 2, only
            // selected can tell them apart.
            c.selected = r.chosen;
            break;
        default:
            c.kind = CellKind::Time;
            c.text = r.time;
        }
        return c;
    }
    GridEditResult Edit(int row, int column, const std::string& text) override {
        Row& r = rows[row];
        switch (column) {
        case 0:
            r.label = text;
            // Only rows 0 and 1 are editable and the model refuses the rest, so row + 1 is at most
            // 2 and stays inside the three rows.
            rows[row + 1].label = text; // an edit that changes its neighbour
            // The range becomes a single dataChanged from row 0 to row 1, which the first test
            // checks.
            return GridEditResult::Rows(row, row + 1);
        case 1:
            // Only the text "1" sets the check; any other text clears it.
            r.on = text == "1";
            return GridEditResult::Rows(row, row);
        case 2:
            r.kind = text;
            return GridEditResult::Rows(row, row);
        default:
            // A plain string comparison, so "25:00:00" and "99:99:99" both sort above "23:59:59"
            // and are refused before the row is touched.
            if (text > "23:59:59") {
                // The model turns this text into EditMessage, and the view shows it as an error
                // box.
                return GridEditResult::Refused("Invalid Time");
            }
            r.time = text;
            return GridEditResult::Rows(row, row);
        }
    }
    GridEditResult Choose(int row, int column, int entry) override {
        if (column == 2) {
            // Records the position so the list test can tell the third entry from the first,
            // although both read "A".
            rows[row].chosen = entry;
        }
        return GridRules::Choose(row, column, entry);
    }
    GridEditResult EndEdit(int row, int) override {
        ++endEdits;
        // A label of "GROW" makes ending the edit add a row. This gives the model a change of
        // shape to handle.
        if (rows[row].label == "GROW") {
            rows.push_back({});
            GridEditResult r = GridEditResult::Rows(0, RowCount() - 1);
            // Set after push_back, so the range covers all four rows; reshaped asks the model for
            // a reset instead of a dataChanged.
            r.reshaped = true;
            return r;
        }
        // An empty result: nothing to redraw and no message.
        return {};
    }
};

TEST(GridTableModel, ShowsAndEditsThroughTheRules) {
    FakeRules rules;
    GridTableModel model(rules);
    // Checks that the model keeps the item model contract throughout. Warning mode reports
    // breaches as warnings instead of stopping the test.
    QAbstractItemModelTester tester(&model,
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "Kind");
    EXPECT_TRUE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model.flags(model.index(0, 1)) & Qt::ItemIsUserCheckable);
    // Row 2 is not editable under the rules, so the model must not offer an editor there.
    EXPECT_FALSE(model.flags(model.index(2, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model.data(model.index(2, 0), Qt::BackgroundRole).isValid());

    // With no role given, this is an EditRole edit and goes through FakeRules::Edit for column 0.
    ASSERT_TRUE(model.setData(model.index(0, 0), "SDI1"));
    EXPECT_EQ(rules.rows[1].label, "SDI1");
    // One signal, not two: the range the rules returned is passed on as one top-left to
    // bottom-right pair.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 0);
    EXPECT_EQ(changed[0][1].toModelIndex().row(), 1);

    // A check cell is set through CheckStateRole; the state reaches the rules as text.
    ASSERT_TRUE(model.setData(model.index(1, 1), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(rules.rows[1].on);
    EXPECT_EQ(model.data(model.index(1, 1), Qt::CheckStateRole).toInt(), Qt::Checked);

    // A cell that is not editable takes nothing, whatever the caller says.
    EXPECT_FALSE(model.setData(model.index(2, 0), "X"));
    EXPECT_EQ(rules.rows[2].label, "");

    // Read-only on the rules overrides their own editable flag, so even row 0 loses its editor and
    // refuses setData.
    rules.SetReadOnly(true);
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(model.index(0, 0), "NEW"));
}

TEST(GridTableModel, RefusedEditSaysWhyAndReshapeResets) {
    FakeRules rules;
    GridTableModel model(rules);
    QAbstractItemModelTester tester(&model,
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    QSignalSpy messages(&model, &GridTableModel::EditMessage);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    // A refused edit returns false, emits the reason once, and leaves the stored time as it was.
    EXPECT_FALSE(model.setData(model.index(0, 3), "99:99:99"));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages[0][0].toString(), "Invalid Time");
    EXPECT_EQ(rules.rows[0].time, "00:00:00");

    rules.rows[0].label = "GROW";
    // Row 0's label is set directly, so only EndEdit sees "GROW". Its reshaped result must become
    // one modelReset and the new row count.
    model.EndEdit(model.index(0, 0));
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(model.rowCount(), 4);
}

TEST(GridView, DelegateEditsTextTimeAndListCells) {
    FakeRules rules;
    test::ScriptedPrompter prompter;
    GridView view(rules, "GridFake");
    // Message boxes go to the prompter, where Texts reads them back by kind.
    view.SetPrompter(&prompter);
    view.resize(600, 200);
    view.show();
    // The view must be on screen before edit can open a real editor widget.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    view.setCurrentIndex(view.Model().index(0, 0));
    view.edit(view.Model().index(0, 0));
    // The delegate names its editors by cell kind; this is the one for a text cell.
    auto* edit = view.findChild<QLineEdit*>("GridCellEdit");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->maxLength(), 4);
    edit->selectAll();
    QTest::keyClicks(edit, "ABCDEF");
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::qWait(20); // the view commits a closed editor after the key event
    EXPECT_EQ(rules.rows[0].label, "ABCD");
    // The copy into row 1 is read back through the model, so the redraw range reached the view.
    EXPECT_EQ(view.Model().data(view.Model().index(1, 0)).toString(), "ABCD");
    EXPECT_GE(rules.endEdits, 1);

    view.setCurrentIndex(view.Model().index(0, 3));
    view.edit(view.Model().index(0, 3));
    auto* time = view.findChild<QLineEdit*>("GridCellTime");
    ASSERT_NE(time, nullptr);
    // The time editor takes its format from an input mask, and a digit is required in each place.
    EXPECT_EQ(time->inputMask(), "99:99:99");
    // "25:00:00" fits the mask, so only the rules can refuse it.
    time->setText("25:00:00");
    QTest::keyClick(time, Qt::Key_Return);
    QTest::qWait(20);
    EXPECT_EQ(rules.rows[0].time, "00:00:00");
    // The error box shows up after the commit and not during it, so the test polls for up to two
    // seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !prompter.Texts("error").empty(); }, 2000));
    EXPECT_THAT(prompter.Texts("error"), testing::ElementsAre("Invalid Time"));

    view.setCurrentIndex(view.Model().index(1, 2));
    view.edit(view.Model().index(1, 2));
    auto* list = view.findChild<QComboBox*>("GridCellList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 3);
    // The list editor has two columns, so the detail column can tell "A" from "A".
    EXPECT_EQ(list->model()->columnCount(), 2);
    EXPECT_EQ(list->model()->index(2, 1).data().toString(), "third");
    list->setCurrentIndex(2);
    // Emitted by hand, as a user's pick would be, because setCurrentIndex alone does not emit
    // activated.
    emit list->activated(2);
    QTest::qWait(20);
    EXPECT_EQ(rules.rows[1].kind, "A");
    EXPECT_EQ(rules.rows[1].chosen, 2) << "the entry picked, not the first that reads alike";

    // Read-only on the view turns off every edit trigger and also drops the check flag from the
    // model.
    view.SetReadOnly(true);
    EXPECT_EQ(view.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(view.Model().flags(view.Model().index(0, 1)) & Qt::ItemIsUserCheckable);
}

// The rules keep bytes: a label given with a character above U+007F reaches
// them as that one byte, and a box that names it shows the same character.
TEST(GridView, ABoxNamesWhatWasTypedAsItWasTyped) {
    // Adds an informational message to each label edit, so the test can see how the text of a box
    // is formed.
    struct NamingRules : FakeRules {
        GridEditResult Edit(int row, int column, const std::string& text) override {
            GridEditResult r = FakeRules::Edit(row, column, text);
            if (column == 0) {
                r.message = "Renamed to " + text;
                r.informational = true;
            }
            return r;
        }
    } rules;
    test::ScriptedPrompter prompter;
    GridView view(rules, "GridFake");
    view.SetPrompter(&prompter);

    ASSERT_TRUE(view.Model().setData(view.Model().index(0, 0), QStringLiteral("\u00C9t\u00E9")));
    // Each of the two characters arrives as a single byte, so the stored label is three bytes
    // long.
    EXPECT_EQ(rules.rows[0].label, "\xC9t\xE9");
    EXPECT_EQ(view.Model().data(view.Model().index(1, 0)).toString(),
              QStringLiteral("\u00C9t\u00E9"));
    // The box opens after the edit.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !prompter.Texts("info").empty(); }, 2000));
    // The message is built from those bytes and still reads as the typed characters in the info
    // box.
    EXPECT_THAT(prompter.Texts("info"), testing::ElementsAre("Renamed to \xC9t\xE9"));
}

} // namespace
} // namespace tavin
