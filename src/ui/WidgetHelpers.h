#pragma once
// Small helpers the windows build their controls with, so that every window
// names its controls and sets out its buttons the same way.

class QDialog;
class QDialogButtonBox;
class QPushButton;
class QWidget;

namespace tavin {

// The widget, named: tests and the description find controls by objectName.
template <typename W> W* Named(W* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

// A named push button with its hint. It is never a default button: Enter in
// a field or a command box must not press a button of the window.
QPushButton* NamedButton(QWidget* parent, const char* name, const char* caption,
                         const char* hint = nullptr);

// The "OK" and "Cancel" buttons of a small dialog (`BtnOK`, `BtnCancel`),
// accepting and rejecting it.
QDialogButtonBox* OkCancelButtons(QDialog* dialog);

} // namespace tavin
