/*
 * A table view that builds its own GridTableModel and GridCellDelegate around a GridRules. It
 * turns the model's EditMessage and MoveCursor signals into message boxes and cursor moves, and
 * defers each to the event loop. The read-only state lives in the rules, and the view mirrors it
 * in its edit triggers.
 */
#include "editor/qt/GridView.h"

#include "editor/GridRules.h"
#include "editor/qt/GridCellDelegate.h"
#include "editor/qt/GridTableModel.h"
#include "support/Prompter.h"
#include "support/qt/Latin1.h"

#include <QHeaderView>
#include <QTimer>

namespace tavin {

GridView::GridView(GridRules& rules, const char* objectName, QWidget* parent) : QTableView(parent) {
    setObjectName(objectName);
    model_ = new GridTableModel(rules, this);
    delegate_ = new GridCellDelegate(this);
    setModel(model_);
    setItemDelegate(delegate_);
    // Kept so that SetReadOnly(false) can restore these triggers after NoEditTriggers.
    editTriggers_ = QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed;
    setEditTriggers(editTriggers_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(true);
    resizeColumnsToContents();

    connect(model_, &GridTableModel::EditMessage, this,
            [this](const QString& message, bool informational) {
                // Without a prompter, edit messages are dropped.
                if (!prompter_) {
                    return;
                }
                // The box opens after the edit has finished, never inside the
                // delegate's commit.
                const std::string text = Latin1(message);
                QTimer::singleShot(0, this, [this, text, informational] {
                    // Checked again because the prompter may have changed by the time the deferred
                    // call runs.
                    if (!prompter_) {
                        return;
                    }
                    if (informational) {
                        prompter_->ShowInfoBox(text);
                    } else {
                        prompter_->ShowErrorBox(text);
                    }
                });
            });
    connect(model_, &GridTableModel::MoveCursor, this, [this](int row, int column) {
        // Deferred so that the cursor moves after the editor has closed and any reset has
        // finished. The index is checked because the table may have shrunk by then.
        QTimer::singleShot(0, this, [this, row, column] {
            const QModelIndex where = model_->index(row, column);
            if (where.isValid()) {
                setCurrentIndex(where);
            }
        });
    });
}

void GridView::RefreshGrid() {
    model_->Refresh();
}

void GridView::SetReadOnly(bool readOnly) {
    model_->Rules().SetReadOnly(readOnly);
    // NoEditTriggers also makes GridCellDelegate::editorEvent refuse events, so check cells cannot
    // be toggled by clicking.
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers : editTriggers_);
    // Refreshes so that views query the flags again under the new read-only state.
    model_->Refresh();
}

bool GridView::IsReadOnly() const {
    return model_->Rules().ReadOnly();
}

} // namespace tavin
