/*
 * Builds a titled box of radio buttons laid out column by column, each button's group id equal to
 * its position in the choice list. Group toggles become chosen for the newly checked button only,
 * and clicks become picked.
 */
#include "editor/qt/ChoiceGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace tavin {

ChoiceGroup::ChoiceGroup(const char* name, const char* title,
                         std::initializer_list<const char*> choices, int columns, QWidget* parent)
    : QGroupBox(title, parent) {
    setObjectName(name);
    group_ = new QButtonGroup(this);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setVerticalSpacing(0);
    int index = 0;
    // Rows per column, rounded up: 5 choices in 2 columns give 3 rows, so buttons 0 to 2 fill
    // column 0 and buttons 3 and 4 fill column 1.
    const int rows = (int(choices.size()) + columns - 1) / columns;
    for (const char* choice : choices) {
        auto* button = new QRadioButton(choice, this);
        button->setObjectName(QStringLiteral("%1_%2").arg(name).arg(index));
        group_->addButton(button, index);
        layout->addWidget(button, index % rows, index / rows);
        ++index;
    }
    connect(group_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // idToggled fires for both the button losing the check and the one gaining it; only the
        // gain emits chosen.
        if (checked) {
            emit chosen(id);
        }
    });
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) { emit picked(id); });
}

int ChoiceGroup::Selected() const {
    return group_->checkedId();
}

void ChoiceGroup::Select(int index) {
    if (index >= 0 && index < Count()) {
        group_->button(index)->setChecked(true);
        return;
    }
    // An exclusive group cannot uncheck its last button.
    group_->setExclusive(false);
    for (QAbstractButton* button : group_->buttons()) {
        button->setChecked(false);
    }
    group_->setExclusive(true);
}

QRadioButton* ChoiceGroup::Button(int index) const {
    return static_cast<QRadioButton*>(group_->button(index));
}

int ChoiceGroup::Count() const {
    return int(group_->buttons().size());
}

} // namespace tavin
