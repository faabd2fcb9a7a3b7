/*
 * Layout helpers shared by the sensor grid pages. FillPage lays a page's content into the window's
 * page. SetUpSensorGrid sets the grid's look. RefreshSensorGrid reloads the grid, fits its columns
 * through FitSensorColumns and puts the cursor back on a valid row.
 */
#include "editor/qt/SensorPageLayout.h"

#include "editor/qt/GridTableModel.h"
#include "editor/qt/GridView.h"

#include <QFontMetrics>
#include <QHeaderView>

#include <QVBoxLayout>
#include <algorithm>

namespace tavin {

void FillPage(QWidget* page, QWidget* content) {
    // The window may have given the page a layout of its own already (with
    // the page's information line above the content).
    if (QLayout* existing = page->layout()) {
        // Content is appended to the layout that is already there, below any widgets it holds.
        existing->addWidget(content);
        return;
    }
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
}

void SetUpSensorGrid(GridView& grid, const char* hint) {
    grid.verticalHeader()->hide();
    // The hint goes on the whole grid, not on single cells.
    grid.setToolTip(hint);
    grid.setAlternatingRowColors(false);
    grid.horizontalHeader()->setStretchLastSection(false);
}

void FitSensorColumns(GridView& grid, std::initializer_list<ColumnSample> samples) {
    // Columns first size to their contents. The widths below only ever widen them, never narrow
    // them.
    grid.resizeColumnsToContents();
    const QFontMetrics metrics(grid.font());
    const int padding = 16;
    const int arrow = 24;
    grid.setColumnWidth(0,
                        std::max(grid.columnWidth(0), metrics.horizontalAdvance("63:") + padding));
    for (const ColumnSample& s : samples) {
        const bool list =
            grid.Model().CellAt(grid.model()->index(0, s.column)).kind == CellKind::List;
        // Sample width plus 16 of padding, plus 24 for a list's arrow. A 60-pixel sample in a list
        // column asks for 100.
        const int width = metrics.horizontalAdvance(s.text) + padding + (list ? arrow : 0);
        grid.setColumnWidth(s.column, std::max(grid.columnWidth(s.column), width));
    }
}

void RefreshSensorGrid(GridView& grid, std::initializer_list<ColumnSample> samples, int trigColumn,
                       bool trigShown, int homeColumn) {
    const int before = CurrentGridRow(grid);
    grid.RefreshGrid();
    FitSensorColumns(grid, samples);
    grid.setColumnHidden(trigColumn, !trigShown);
    const int rows = grid.model()->rowCount();
    // The cursor goes home when the old row is gone (row 5 with 3 rows left), or when there was
    // none and rows now exist. With no rows, it is left alone.
    if (before >= rows || (before < 0 && rows > 0)) {
        grid.setCurrentIndex(grid.model()->index(0, homeColumn));
    }
}

int CurrentGridRow(const GridView& grid) {
    const QModelIndex at = grid.currentIndex();
    // An invalid index, meaning no cell is current, gives -1.
    return at.isValid() ? at.row() : -1;
}

} // namespace tavin
