#include "editor/qt/GridCellDelegate.h"

#include "editor/qt/GridTableModel.h"
#include "support/qt/Latin1.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

namespace tavin {

namespace {

const GridTableModel* GridModel(const QModelIndex& index) {
    return qobject_cast<const GridTableModel*>(index.model());
}

CellView CellOf(const QModelIndex& index) {
    const GridTableModel* model = GridModel(index);
    return model ? model->CellAt(index) : CellView{};
}

// A line edit with a "..." button beside it, for cells whose value comes
// from a dialog but may also be typed.
class ButtonLineEdit : public QWidget {
public:
    explicit ButtonLineEdit(QWidget* parent) : QWidget(parent) {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        edit = new QLineEdit(this);
        edit->setObjectName("GridCellEdit");
        button = new QToolButton(this);
        button->setObjectName("GridCellButton");
        button->setText("...");
        layout->addWidget(edit, 1);
        layout->addWidget(button);
        setFocusProxy(edit);
    }
    QLineEdit* edit = nullptr;
    QToolButton* button = nullptr;
};

// Where a list in columns keeps the whole entry of each of its rows.
constexpr int kEntryRole = Qt::UserRole + 1;

// A list whose entries are shown in columns (the sensor lists): the entry's
// columns are separated by tabs; the box shows the first column.
void FillColumnList(QComboBox* box, const CellView& cell) {
    auto* items = new QStandardItemModel(0, cell.listColumns, box);
    for (std::size_t i = 0; i < cell.entries.size(); ++i) {
        const std::string& entry = cell.entries[i];
        QStringList parts = Latin1(entry).split('\t');
        // The second column comes with the entry or beside it.
        if (parts.size() == 1 && i < cell.entryDetails.size()) {
            parts << Latin1(cell.entryDetails[i]);
        }
        QList<QStandardItem*> row;
        for (int c = 0; c < cell.listColumns; ++c) {
            row << new QStandardItem(c < parts.size() ? parts[c] : QString());
        }
        row[0]->setData(Latin1(entry), kEntryRole);
        items->appendRow(row);
    }
    auto* view = new QTableView(box);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setShowGrid(false);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    box->setModel(items);
    box->setView(view);
    view->resizeColumnsToContents();
    int width = 0;
    for (int c = 0; c < cell.listColumns; ++c) {
        width += view->columnWidth(c);
    }
    view->setMinimumWidth(width + view->verticalScrollBar()->sizeHint().width() + 4);
}

// How many times, 20 ms apart, a list waits for the mouse button of the
// double-click that opened it.
constexpr int kReleaseWaits = 25;

// Shows the list of a freshly opened list cell. After a double-click it
// waits for the button's release: a release landing on a list that has just
// opened would close it again, or pick the entry under the pointer.
void OpenListOnceReleased(QComboBox* box, int waitsLeft) {
    QTimer::singleShot(waitsLeft == kReleaseWaits ? 0 : 20, box, [box, waitsLeft] {
        if (QGuiApplication::mouseButtons() != Qt::NoButton && waitsLeft > 0) {
            OpenListOnceReleased(box, waitsLeft - 1);
            return;
        }
        if (box->isVisible() && !box->view()->isVisible() && !box->property("picked").toBool()) {
            box->showPopup();
            box->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        }
    });
}

} // namespace

QWidget* GridCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    const CellView cell = CellOf(index);
    switch (cell.kind) {
    case CellKind::Check:
        return nullptr;
    case CellKind::List: {
        auto* box = new QComboBox(parent);
        box->setObjectName("GridCellList");
        if (cell.listColumns > 1) {
            FillColumnList(box, cell);
        } else {
            for (std::size_t i = 0; i < cell.entries.size(); ++i) {
                // A second column is shown beside the entry; the entry alone
                // is what a choice passes back.
                const std::string& detail =
                    i < cell.entryDetails.size() ? cell.entryDetails[i] : std::string();
                const QString entry = Latin1(cell.entries[i]);
                box->addItem(detail.empty() ? entry : entry + "   " + Latin1(detail), entry);
            }
        }
        // Long sensor lists scroll inside a popup that the style keeps on
        // the screen.
        box->setMaxVisibleItems(15);
        // Some styles lay a long list over the whole screen with scroll
        // arrows and ignore the count; a plain drop-down with a scroll bar
        // keeps 64 + 64 sensors usable.
        box->setStyleSheet("QComboBox { combobox-popup: 0; }");
        // The list is what the technician came for: it opens with the
        // editor, on the first double-click or key, not as a closed box.
        OpenListOnceReleased(box, kReleaseWaits);
        // A choice applies at once, as picking from a list should.
        connect(box, &QComboBox::activated, this, [this, box] {
            box->setProperty("picked", true);
            auto* self = const_cast<GridCellDelegate*>(this);
            emit self->commitData(box);
            emit self->closeEditor(box);
        });
        return box;
    }
    case CellKind::Time: {
        auto* edit = new QLineEdit(parent);
        edit->setObjectName("GridCellTime");
        edit->setInputMask("99:99:99");
        return edit;
    }
    case CellKind::Button: {
        auto* editor = new ButtonLineEdit(parent);
        if (cell.maxLength > 0) {
            editor->edit->setMaxLength(cell.maxLength);
        }
        // By row and column: text typed on the empty last row adds a row,
        // and the model is reset under the editor, which a persistent index
        // would not survive.
        const QAbstractItemModel* model = index.model();
        const int row = index.row();
        const int column = index.column();
        connect(editor->button, &QToolButton::clicked, this, [this, editor, model, row, column] {
            auto* self = const_cast<GridCellDelegate*>(this);
            // The typed text goes first so that the dialog starts from it.
            emit self->commitData(editor);
            emit self->closeEditor(editor);
            emit self->ButtonClicked(model->index(row, column));
        });
        return editor;
    }
    case CellKind::Text:
        break;
    }
    auto* edit = qobject_cast<QLineEdit*>(QStyledItemDelegate::createEditor(parent, option, index));
    if (!edit) {
        edit = new QLineEdit(parent);
    }
    edit->setObjectName("GridCellEdit");
    if (cell.maxLength > 0) {
        edit->setMaxLength(cell.maxLength);
    }
    return edit;
}

void GridCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const CellView cell = CellOf(index);
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        // Lists in columns keep the entry under their own role; lists with a
        // second column keep it as the item's data.
        int at = cell.selected;
        if (at < 0) {
            at = box->findData(Latin1(cell.text), kEntryRole, Qt::MatchFixedString);
        }
        if (at < 0) {
            at = box->findData(Latin1(cell.text), Qt::UserRole, Qt::MatchFixedString);
        }
        if (at < 0) {
            at = box->findText(Latin1(cell.text), Qt::MatchFixedString);
        }
        box->setCurrentIndex(at);
        box->setProperty("shownEntry", at);
        return;
    }
    if (auto* withButton = dynamic_cast<ButtonLineEdit*>(editor)) {
        withButton->edit->setText(Latin1(cell.text));
        return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        edit->setText(Latin1(cell.text));
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void GridCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const {
    QString text;
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        // The position of the pick, not its text: two entries may read
        // alike. Keeping the entry shown is no edit.
        if (box->currentIndex() < 0 || box->currentIndex() == box->property("shownEntry").toInt()) {
            return;
        }
        model->setData(index, box->currentIndex(), GridTableModel::kChoiceRole);
        return;
    } else if (auto* withButton = dynamic_cast<ButtonLineEdit*>(editor)) {
        text = withButton->edit->text();
    } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        text = edit->text();
    } else {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    // An unchanged cell is no edit: leaving a cell must not rerun its rules.
    if (text == model->data(index, Qt::EditRole).toString()) {
        return;
    }
    model->setData(index, text, Qt::EditRole);
}

void GridCellDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    QStyledItemDelegate::destroyEditor(editor, index);
    if (auto* model = const_cast<GridTableModel*>(GridModel(index))) {
        model->EndEdit(index);
    }
}

void GridCellDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const {
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    if (qobject_cast<QComboBox*>(editor)) {
        // A list cell may be narrower than its entries.
        editor->setMinimumWidth(option.rect.width());
    }
}

bool GridCellDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                   const QStyleOptionViewItem& option, const QModelIndex& index) {
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    if (view && view->editTriggers() == QAbstractItemView::NoEditTriggers) {
        return false;
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

} // namespace tavin
