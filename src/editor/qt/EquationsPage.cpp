/*
 * Shows the equation rules in an editable grid whose last column stretches and wraps, plus a
 * page-wide editor button. That button and a cell's own button both emit EditorRequested with a
 * row. The receiver can take the start text from EditorStartText and hand the result back through
 * EditorClosed, which applies what the rules return to the grid model. Edits made through the
 * model are passed on as TableEdited.
 */
#include "editor/qt/EquationsPage.h"

#include "editor/qt/GridCellDelegate.h"
#include "editor/qt/GridTableModel.h"
#include "editor/qt/GridView.h"
#include "editor/qt/SensorPageLayout.h"
#include "ui/WidgetHelpers.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace tavin {

EquationsPage::EquationsPage(XmtrConfig& config, QWidget* page) : QWidget(page), rules_(config) {
    setObjectName("EquationsPage");
    grid_ = new GridView(rules_, "GridEquations", this);
    SetUpSensorGrid(*grid_, "Equations: type one, or press the cell's button for the editor");
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setWordWrap(true);
    // The cell's own button shows only while the cell is edited: this one
    // is always there.
    auto* editor = NamedButton(this, "BtnEquationEditor", "Equation Editor...",
                               "Compose the equation of the current row with the editor");
    connect(editor, &QPushButton::clicked, this, [this] {
        const int row = CurrentGridRow(*grid_);
        // With no current row the request goes to the last row: with 3 rows that is row 2.
        emit EditorRequested(row < 0 ? rules_.RowCount() - 1 : row);
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(editor);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    FillPage(page, this);
    connect(&grid_->Delegate(), &GridCellDelegate::ButtonClicked, this,
            [this](const QModelIndex& index) {
                if (index.isValid()) {
                    emit EditorRequested(index.row());
                }
            });
    connect(&grid_->Model(), &GridTableModel::RowsEdited, this, [this] { emit TableEdited(); });
    Refresh();
    // Sized after Refresh so that the index column fits the rows just loaded.
    grid_->resizeColumnToContents(EquationGridRules::kIndex);
}

void EquationsPage::SetPrompter(Prompter* prompter) {
    grid_->SetPrompter(prompter);
}

void EquationsPage::Refresh() {
    // Taken before RefreshGrid so that the row count can be compared across the refresh.
    const bool wasSingleRow = grid_->model()->rowCount() == 1;
    grid_->RefreshGrid();
    // A first equation read in: the cursor goes to the row for the next one.
    if (wasSingleRow && rules_.RowCount() > 1) {
        grid_->setCurrentIndex(grid_->model()->index(1, EquationGridRules::kEquation));
    }
}

std::string EquationsPage::EditorStartText(int row) const {
    return rules_.EditorStartText(row, "");
}

void EquationsPage::EditorClosed(int row, bool ok, const std::string& text,
                                 const std::string& startText) {
    grid_->Model().Apply(rules_.EditorClosed(row, ok, text, startText));
}

} // namespace tavin
