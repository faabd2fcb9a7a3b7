/*
 * Builds named controls for windows and dialogs, so tests can find them by objectName.
 */
#include "ui/WidgetHelpers.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace tavin {

QPushButton* NamedButton(QWidget* parent, const char* name, const char* caption, const char* hint) {
    auto* button = Named(new QPushButton(caption, parent), name);
    // Without this, a button in a dialog could become the default on focus and take Enter.
    button->setAutoDefault(false);
    if (hint) {
        button->setToolTip(hint);
    }
    return button;
}

QDialogButtonBox* OkCancelButtons(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("BtnOK");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("BtnCancel");
    // The box only forwards its signals; the dialog's own accept and reject set its result.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

} // namespace tavin
