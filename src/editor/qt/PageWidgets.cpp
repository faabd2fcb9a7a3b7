/*
 * Factory functions that name and set up the pages' limit spin fields and caption labels. They
 * also hold a greyed-caption flag on a group box as a dynamic property beside a matching title
 * style.
 */
#include "editor/qt/PageWidgets.h"

#include "ui/WidgetHelpers.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>

namespace tavin {

// Limits are set before the hint, so Mark builds the tooltip once the hint is known.
LimitSpin* IntSpin(const char* name, int minimum, int maximum, const char* hint) {
    auto* spin = Named(new LimitSpin, name);
    spin->SetLimits(minimum, maximum);
    if (hint) {
        spin->SetHint(hint);
    }
    return spin;
}

// Without SetLimits the limits stay at their value-initialised 0 to 0 until a caller sets them.
LimitSpin* IntSpin(const char* name, const char* hint) {
    auto* spin = Named(new LimitSpin, name);
    if (hint) {
        spin->SetHint(hint);
    }
    return spin;
}

LimitRealSpin* RealSpin(const char* name, const char* hint) {
    auto* spin = Named(new LimitRealSpin, name);
    // One decimal and a 0.1 step are the starting point. Show may raise the decimals later to fit
    // a value it shows.
    spin->setDecimals(1);
    spin->setSingleStep(0.1);
    if (hint) {
        spin->SetHint(hint);
    }
    return spin;
}

LimitRealSpin* RealSpin(const char* name, double minimum, double maximum, const char* hint) {
    auto* spin = Named(new LimitRealSpin, name);
    spin->setDecimals(1);
    spin->setSingleStep(0.1);
    spin->SetLimits(minimum, maximum);
    if (hint) {
        spin->SetHint(hint);
    }
    return spin;
}

// The buddy lets the label's mnemonic move focus to that field.
QLabel* Caption(const char* text, QWidget* buddy) {
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

// The style sheet selects the title by object name, so the group needs a name. Clearing the greyed
// state replaces the group's whole style sheet with an empty one.
void SetCaptionGreyed(QGroupBox* group, bool greyed) {
    group->setProperty("captionGreyed", greyed);
    group->setStyleSheet(
        greyed ? QStringLiteral("QGroupBox#%1::title { color: gray; }").arg(group->objectName())
               : QString());
}

// The property reads as false on a group that was never set.
bool CaptionGreyed(const QGroupBox* group) {
    return group->property("captionGreyed").toBool();
}

} // namespace tavin
