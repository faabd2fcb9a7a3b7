/*
 * Spin boxes that take their own limits apart from Qt's range, so that a value shown from the
 * program may lie outside them. Show, ShowBlank and SetLimits record the state in held_ and
 * blank_. Fit then widens Qt's range to hold that state, and Mark colours the field and notes the
 * limits in its tooltip. stepBy and validate apply the limits only to the user's steps and typing.
 * The fitting_ flag stops the program's own value changes from being taken as user edits in
 * UserChanged.
 */
#include "editor/qt/LimitSpin.h"

#include <QLineEdit>

#include <algorithm>
#include <cmath>

namespace tavin {

namespace {

// A space: the blank state shows nothing at the value below the minimum.
const QString kBlankText = QStringLiteral(" ");

// Integer limits print as they are, for example 5 as "5".
QString LimitText(int v) {
    return QString::number(v);
}

// Real limits print with one decimal in the out-of-limits note, for example 2.25 as "2.3" in fixed
// notation.
QString LimitText(double v) {
    return QString::number(v, 'f', 1);
}

// An integer field always steps by 1.
int Step(const QSpinBox*) {
    return 1;
}

// A real field steps by its singleStep, which is 0.1 when it is built through RealSpin.
double Step(const QDoubleSpinBox* spin) {
    return spin->singleStep();
}

// A real shows as many decimals as it has (at least one), so that a value
// read with two decimals is not shown rounded.
void FitDecimals(QSpinBox*, int) {}

// Tries 1 to 3 decimals and stops at the first that makes the value whole within 1e-6. For
// example, 2.25 fails at 1 (22.5) and stops at 2 (225). A value still not whole at 3 gets 4. The
// decimals are only set when they differ from the current ones.
void FitDecimals(QDoubleSpinBox* spin, double value) {
    int decimals = 1;
    while (decimals < 4) {
        const double scaled = value * std::pow(10.0, decimals);
        if (std::fabs(scaled - std::round(scaled)) < 1e-6) {
            break;
        }
        ++decimals;
    }
    if (decimals != spin->decimals()) {
        spin->setDecimals(decimals);
    }
}

// The note a field outside its limits carries in its hint.
QString OutOfLimitsNote(const QString& minimum, const QString& maximum) {
    return QStringLiteral("Outside the limits %1 to %2: kept as read until you change it")
        .arg(minimum, maximum);
}

} // namespace

// Explicit instantiations at the end of the file, matching the extern declarations, make these
// definitions compile only here.
template <typename Base, typename T>
LimitSpinBox<Base, T>::LimitSpinBox(QWidget* parent) : Base(parent) {
    // Wrapping is done by stepBy alone: Qt's own would also wrap values the
    // program sets.
    Base::setWrapping(false);
    // Keyboard tracking emits valueChanged on each keystroke, so the mark and tooltip follow the
    // text as it is typed.
    Base::setKeyboardTracking(true);
    // qOverload picks the valueChanged signal that carries T, so each of the two instantiations
    // connects to its own signal.
    QObject::connect(this, qOverload<T>(&Base::valueChanged), this, [this] { UserChanged(); });
}

template <typename Base, typename T> void LimitSpinBox<Base, T>::SetHint(const QString& hint) {
    hint_ = hint;
    // Mark rebuilds the tooltip from the new hint, adding the limits note again if the value is
    // out of limits.
    Mark();
}

template <typename Base, typename T> void LimitSpinBox<Base, T>::SetLimits(T minimum, T maximum) {
    min_ = minimum;
    max_ = maximum;
    // A shown value is classed against the new limits before Fit. If it now lies outside them it
    // becomes held, so the range keeps it and validate still accepts its text. A blank field keeps
    // no held value.
    if (!blank_) {
        const T v = Base::value();
        if (v < min_ || v > max_) {
            held_ = v;
        } else {
            held_.reset();
        }
    }
    Fit();
    Mark();
}

template <typename Base, typename T> void LimitSpinBox<Base, T>::Show(T value) {
    blank_ = false;
    // Clearing the special value text ends the blank state, so the value at Qt's minimum shows as
    // a number again.
    Base::setSpecialValueText(QString());
    // Decimals are fitted before setValue, because a QDoubleSpinBox rounds the value it is given
    // to its decimals.
    FitDecimals(this, value);
    if (value < min_ || value > max_) {
        held_ = value;
    } else {
        held_.reset();
    }
    // The range must contain the value before setValue, which clamps to it. fitting_ keeps this
    // programmatic set from clearing held_ in UserChanged.
    Fit();
    fitting_ = true;
    Base::setValue(value);
    fitting_ = false;
    Mark();
}

// The blank state is shown by setting the value to Qt's minimum, which Fit puts one step below
// min_. At that value the special value text, a space, is shown instead of a number.
template <typename Base, typename T> void LimitSpinBox<Base, T>::ShowBlank() {
    blank_ = true;
    held_.reset();
    Fit();
    Base::setSpecialValueText(kBlankText);
    fitting_ = true;
    Base::setValue(Base::minimum());
    fitting_ = false;
    Mark();
}

template <typename Base, typename T> bool LimitSpinBox<Base, T>::OutOfLimits() const {
    const T v = Base::value();
    // A blank field is never out of limits, whatever value it holds underneath.
    return !blank_ && (v < min_ || v > max_);
}

// Wraps only at the ends. With limits 0 to 10, stepping up from 10 gives 0 and down from 0 gives
// 10. Stepping up from a held 12 gives 10. Stepping 3 up from 9 clamps to 10 and does not wrap.
// From blank, up goes to min_ and down to max_. Any step drops the held value, so Fit narrows the
// range back to the limits before setValue.
template <typename Base, typename T> void LimitSpinBox<Base, T>::stepBy(int steps) {
    if (steps == 0) {
        return;
    }
    const T step = Step(this);
    T next;
    if (blank_) {
        next = steps > 0 ? min_ : max_;
        blank_ = false;
        Base::setSpecialValueText(QString());
    } else {
        const T v = Base::value();
        next = v + step * steps;
        if (steps > 0 && v >= max_) {
            next = v == max_ ? min_ : max_;
        } else if (steps < 0 && v <= min_) {
            next = v == min_ ? max_ : min_;
        }
        next = std::clamp(next, min_, max_);
    }
    held_.reset();
    Fit();
    Base::setValue(next);
    Base::selectAll();
    Mark();
}

template <typename Base, typename T>
QValidator::State LimitSpinBox<Base, T>::validate(QString& text, int& pos) const {
    // Qt's own check runs first. Its non-acceptable states and the blank text pass through
    // unchanged.
    const QValidator::State state = Base::validate(text, pos);
    if (state != QValidator::Acceptable || (blank_ && text == kBlankText)) {
        return state;
    }
    const T v = Base::valueFromText(text);
    // Text outside the limits stays Intermediate, so it cannot be committed, unless it equals the
    // held value. With limits 0 to 10 and held 12, typing "12" is accepted but "13" is not.
    if ((v < min_ || v > max_) && !(held_ && v == *held_)) {
        return QValidator::Intermediate;
    }
    return state;
}

// Qt's range is the limits, widened to take in a held value and, when blank, one step below the
// minimum for the blank display. setRange may clamp the value and emit valueChanged, hence the
// fitting_ guard around it.
template <typename Base, typename T> void LimitSpinBox<Base, T>::Fit() {
    T lo = min_;
    T hi = max_;
    if (held_) {
        lo = std::min(lo, *held_);
        hi = std::max(hi, *held_);
    }
    if (blank_) {
        lo = lo - Step(this);
    }
    fitting_ = true;
    Base::setRange(lo, hi);
    fitting_ = false;
}

template <typename Base, typename T> void LimitSpinBox<Base, T>::Mark() {
    const bool out = OutOfLimits();
    // The style sheet is only set when the stored outOfLimits property differs from the current
    // state, or when the tooltip's emptiness no longer matches the hint's, so repeated calls leave
    // it alone.
    if (Base::property("outOfLimits").toBool() != out ||
        Base::toolTip().isEmpty() != hint_.isEmpty()) {
        Base::setProperty("outOfLimits", out);
        Base::setStyleSheet(out ? QStringLiteral("color: rgb(200, 0, 0);") : QString());
    }
    QString tip = hint_;
    if (out) {
        const QString note = OutOfLimitsNote(LimitText(min_), LimitText(max_));
        // The note follows the hint on a new line, or stands alone when there is no hint.
        tip = tip.isEmpty() ? note : tip + QLatin1Char('\n') + note;
    }
    if (Base::toolTip() != tip) {
        Base::setToolTip(tip);
    }
}

template <typename Base, typename T> void LimitSpinBox<Base, T>::UserChanged() {
    // Changes made by Show, ShowBlank or Fit are ignored here.
    if (fitting_) {
        return;
    }
    // A value the user entered replaces the one shown from the program.
    if (held_ && Base::value() != *held_) {
        // Once the value differs from the held one, it is dropped and the range shrinks back to
        // the limits. The held value can then no longer be typed back in.
        held_.reset();
        Fit();
    }
    Mark();
}

template class LimitSpinBox<QSpinBox, int>;
template class LimitSpinBox<QDoubleSpinBox, double>;

} // namespace tavin
