/*
 * A modal dialog that edits a record's format flag string with check boxes and a group of
 * label-colon radio buttons. DataFormatFlagsRules turns the opened flags into a
 * DataFormatFlagsState, and Apply shows it. State reads the widgets back, and BuildFlagsText turns
 * that into the result. Toggling L runs the state through SetLabelChecked and applies it again, so
 * the rules decide what the other boxes do. Ask runs the dialog and returns the text only when it
 * is accepted.
 */
#include "editor/qt/TFrmDataFormatFlags.h"

#include "ui/WidgetHelpers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tavin {

namespace {

QCheckBox* Box(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QCheckBox(caption, parent);
    b->setObjectName(name);
    return b;
}

void Put(QCheckBox* box, const FlagBox& state) {
    box->setChecked(state.Checked);
    box->setEnabled(state.Enabled);
}

FlagBox Get(const QCheckBox* box) {
    return {box->isChecked(), box->isEnabled()};
}

} // namespace

// Customize with only the title hint gives a title bar without close, minimise or maximise
// buttons, so OK or Cancel end the dialog. It stays above other windows.
TFrmDataFormatFlags::TFrmDataFormatFlags(const std::string& flags, int dataFormat, char rowType,
                                         int itemIndex, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint) {
    setObjectName("TFrmDataFormatFlags");
    setWindowTitle("Record Format Flags");
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    chkC_ = Box(this, "ChkC", "C : Binary Wrap");
    layout->addWidget(chkC_);
    chkL_ = Box(this, "ChkL", "L: Label");
    layout->addWidget(chkL_);
    rgLabelColon_ = new QGroupBox(this);
    rgLabelColon_->setObjectName("rgLabelColon");
    auto* colonLayout = new QVBoxLayout(rgLabelColon_);
    colonGroup_ = new QButtonGroup(rgLabelColon_);
    // Each button's id is its index, which matches the LabelColon values that Apply and State
    // convert to and from by casting.
    const char* const captions[3] = {"Colon Before", "Colon After", "No Colon"};
    const char* const names[3] = {"rbColonBefore", "rbColonAfter", "rbNoColon"};
    for (int i = 0; i < 3; ++i) {
        colon_[i] = new QRadioButton(captions[i], rgLabelColon_);
        colon_[i]->setObjectName(names[i]);
        colonGroup_->addButton(colon_[i], i);
        colonLayout->addWidget(colon_[i]);
    }
    layout->addWidget(rgLabelColon_);

    auto* terminators = new QGroupBox("Record Terminators", this);
    terminators->setObjectName("gbRecordTerminators");
    auto* termLayout = new QVBoxLayout(terminators);
    chkS_ = Box(terminators, "ChkS", "S: Space");
    chkR_ = Box(terminators, "ChkR", "R: Carriage Return");
    chkN_ = Box(terminators, "ChkN", "N: Line Feed");
    termLayout->addWidget(chkS_);
    termLayout->addWidget(chkR_);
    termLayout->addWidget(chkN_);
    layout->addWidget(terminators);
    chkZ_ = Box(this, "ChkZ", "Add Leading Zero");
    layout->addWidget(chkZ_);

    layout->addWidget(OkCancelButtons(this));
    // The dialog is fixed to the size its layout needs.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    opened_ = DataFormatFlagsRules(flags, dataFormat, rowType, itemIndex);
    Apply(opened_);
    // Toggling L reads the whole current state, lets SetLabelChecked change the flags that depend
    // on the label, and shows the result again.
    connect(chkL_, &QCheckBox::toggled, this, [this](bool checked) {
        DataFormatFlagsState s = State();
        SetLabelChecked(s, checked);
        Apply(s);
    });
}

void TFrmDataFormatFlags::Apply(const DataFormatFlagsState& s) {
    // Signals from L are blocked while it is set, so Apply does not re-enter the toggled handler.
    // The earlier blocked state is restored afterwards.
    const bool blocked = chkL_->blockSignals(true);
    Put(chkC_, s.C);
    Put(chkL_, s.L);
    Put(chkS_, s.S);
    Put(chkR_, s.R);
    Put(chkN_, s.N);
    Put(chkZ_, s.Z);
    chkL_->blockSignals(blocked);
    rgLabelColon_->setEnabled(s.ColonEnabled);
    // A disabled choice shows no selection.
    colonGroup_->setExclusive(false);
    for (QRadioButton* b : colon_) {
        b->setChecked(false);
    }
    colonGroup_->setExclusive(true);
    // LabelColon::None leaves all three unchecked. Any other value is used as the button index.
    if (s.Colon != LabelColon::None) {
        colon_[static_cast<int>(s.Colon)]->setChecked(true);
    }
}

DataFormatFlagsState TFrmDataFormatFlags::State() const {
    DataFormatFlagsState s;
    s.C = Get(chkC_);
    s.L = Get(chkL_);
    s.S = Get(chkS_);
    s.R = Get(chkR_);
    s.N = Get(chkN_);
    s.Z = Get(chkZ_);
    s.ColonEnabled = rgLabelColon_->isEnabled();
    s.Colon = LabelColon::None;
    // At most one button is checked in the exclusive group. When none is, Colon stays None.
    for (int i = 0; i < 3; ++i) {
        if (colon_[i]->isChecked()) {
            s.Colon = static_cast<LabelColon>(i);
        }
    }
    return s;
}

std::string TFrmDataFormatFlags::FlagsText() const {
    return BuildFlagsText(State());
}

void TFrmDataFormatFlags::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (parentWidget()) {
        const QWidget* top = parentWidget()->window();
        // Centres the dialog on the parent's top-level window each time it is shown.
        move(top->geometry().center() - rect().center());
    }
    // Focus goes to the box that InitialFlagsFocus picks from the state as shown.
    switch (InitialFlagsFocus(State())) {
    case FlagsFocus::C:
        chkC_->setFocus();
        break;
    case FlagsFocus::L:
        chkL_->setFocus();
        break;
    case FlagsFocus::S:
        chkS_->setFocus();
        break;
    }
}

// The dialog lives only for this call. A cancelled dialog gives nullopt and an accepted one gives
// its flags text.
std::optional<std::string> TFrmDataFormatFlags::Ask(const std::string& flags, int dataFormat,
                                                    char rowType, int itemIndex, QWidget* parent) {
    TFrmDataFormatFlags dialog(flags, dataFormat, rowType, itemIndex, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.FlagsText();
}

} // namespace tavin
