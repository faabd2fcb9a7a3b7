/*
 * Adapts a GridRules object to Qt's table model. Every read goes through rules_.Cell, and every
 * edit goes through rules_.Edit, Choose or EndEdit. Apply turns the GridEditResult of each edit
 * into Qt notifications and into the EditMessage, MoveCursor and RowsEdited signals. The model
 * caches the row and column counts it last reported in rows_ and columns_. Refresh resets the
 * model when the rules' counts differ from those, and otherwise repaints every cell.
 */
#include "editor/qt/GridTableModel.h"

#include "support/qt/Latin1.h"

#include <QColor>

#include <algorithm>

namespace tavin {

namespace {

// Greyed cells get a light grey background and mid grey text through BackgroundRole and
// ForegroundRole.
const QColor kGreyedBackground(0xE4, 0xE4, 0xE4);
const QColor kGreyedText(0x80, 0x80, 0x80);

} // namespace

// rows_ and columns_ are read from the rules here and afterwards only in Refresh, so views see a
// change in the rules' shape only after Refresh or Apply.
GridTableModel::GridTableModel(GridRules& rules, QObject* parent)
    : QAbstractTableModel(parent), rules_(rules), rows_(rules.RowCount()),
      columns_(rules.ColumnCount()) {}

CellView GridTableModel::CellAt(const QModelIndex& index) const {
    // Checked against the cached counts, so an index into rows the rules have just dropped returns
    // an empty CellView instead of being passed to rules_.Cell.
    if (!index.isValid() || index.row() >= rows_ || index.column() >= columns_) {
        return {};
    }
    return rules_.Cell(index.row(), index.column());
}

int GridTableModel::rowCount(const QModelIndex& parent) const {
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : rows_;
}

int GridTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_;
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_ || index.column() >= columns_) {
        return {};
    }
    const CellView cell = CellAt(index);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // A check cell has no text, so only its check state is drawn.
        if (cell.kind == CellKind::Check) {
            return {};
        }
        return Latin1(cell.text);
    case Qt::CheckStateRole:
        if (cell.kind != CellKind::Check) {
            return {};
        }
        return cell.checked ? Qt::Checked : Qt::Unchecked;
    case Qt::BackgroundRole:
        if (cell.greyed) {
            return kGreyedBackground;
        }
        return {};
    case Qt::ForegroundRole:
        if (cell.greyed) {
            return kGreyedText;
        }
        return {};
    case Qt::ToolTipRole:
        if (cell.hint.empty()) {
            return {};
        }
        return Latin1(cell.hint);
    default:
        return {};
    }
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Vertical) {
        // Sections count from 0, like the rows of the rules.
        return section; // the record index, as the commands number the rows
    }
    if (section < 0 || section >= columns_) {
        return {};
    }
    return Latin1(rules_.Header(section));
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const CellView cell = CellAt(index);
    // Read-only rules leave every cell only selectable, whatever the cell itself says.
    if (!cell.editable || rules_.ReadOnly()) {
        return f;
    }
    if (cell.kind == CellKind::Check) {
        return f | Qt::ItemIsUserCheckable;
    }
    return f | Qt::ItemIsEditable;
}

bool GridTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || rules_.ReadOnly()) {
        return false;
    }
    if (role == Qt::CheckStateRole) {
        // A toggled check box becomes the text "1" or "0" and takes the same EditCell path as
        // typed text.
        const bool checked = value.toInt() == Qt::Checked;
        return EditCell(index.row(), index.column(), checked ? "1" : "0");
    }
    if (role == kChoiceRole) {
        return ChooseCell(index.row(), index.column(), value.toInt());
    }
    if (role != Qt::EditRole) {
        return false;
    }
    return EditCell(index.row(), index.column(), Latin1(value.toString()));
}

bool GridTableModel::EditCell(int row, int column, const std::string& text) {
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_ || rules_.ReadOnly()) {
        return false;
    }
    // Checked again here because EditCell is public and can be reached without going through
    // flags.
    const CellView cell = rules_.Cell(row, column);
    if (!cell.editable) {
        return false;
    }
    const GridEditResult result = rules_.Edit(row, column, text);
    // Apply runs even for a refused edit, so its message and cursor move still reach the view.
    Apply(result);
    return result.accepted;
}

bool GridTableModel::ChooseCell(int row, int column, int entry) {
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_ || rules_.ReadOnly()) {
        return false;
    }
    if (!rules_.Cell(row, column).editable) {
        return false;
    }
    const GridEditResult result = rules_.Choose(row, column, entry);
    Apply(result);
    return result.accepted;
}

void GridTableModel::EndEdit(const QModelIndex& index) {
    if (!index.isValid() || index.row() >= rows_ || index.column() >= columns_) {
        return;
    }
    Apply(rules_.EndEdit(index.row(), index.column()));
}

void GridTableModel::Refresh() {
    // A change of shape needs a full reset, because dataChanged cannot describe rows that appear
    // or vanish.
    if (rules_.RowCount() != rows_ || rules_.ColumnCount() != columns_) {
        beginResetModel();
        rows_ = rules_.RowCount();
        columns_ = rules_.ColumnCount();
        endResetModel();
        return;
    }
    // An empty table has no valid index to name in dataChanged.
    if (rows_ > 0 && columns_ > 0) {
        emit dataChanged(index(0, 0), index(rows_ - 1, columns_ - 1));
        emit headerDataChanged(Qt::Horizontal, 0, columns_ - 1);
    }
}

void GridTableModel::Apply(const GridEditResult& result) {
    // Mismatched counts also force a reset, even when reshaped is false. For example, if the rules
    // grow from 10 to 11 rows, Refresh resets the model to 11 rows and an accepted edit reports
    // RowsEdited(0, 10).
    if (result.reshaped || rules_.RowCount() != rows_ || rules_.ColumnCount() != columns_) {
        Refresh();
        if (result.accepted) {
            emit RowsEdited(0, rows_ - 1);
        }
    } else if (result.firstRow >= 0 && rows_ > 0 && columns_ > 0) {
        // Both ends are clamped into the table. With firstRow 12, lastRow -1 and 10 rows: first =
        // 9, last = clamp(9, 9, 9) = 9. A lastRow below first is raised to first.
        const int first = std::min(result.firstRow, rows_ - 1);
        const int last = std::clamp(result.lastRow < 0 ? first : result.lastRow, first, rows_ - 1);
        emit dataChanged(index(first, 0), index(last, columns_ - 1));
        emit RowsEdited(first, last);
    }
    if (!result.message.empty()) {
        emit EditMessage(Latin1(result.message), result.informational);
    }
    if (result.moveToRow >= 0) {
        // A negative target column falls back to column 0.
        emit MoveCursor(result.moveToRow, result.moveToColumn < 0 ? 0 : result.moveToColumn);
    }
}

} // namespace tavin
