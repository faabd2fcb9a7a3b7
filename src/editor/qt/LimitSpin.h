#pragma once
// Spin fields with limits of their own. The program may show any value in
// them, also one outside the limits that a transmitter or a file holds: it is
// shown as it is and marked, and nothing clamps or wraps it, so that storing
// the field gives back exactly what was shown. Only the user's steps wrap: up
// at the maximum gives the minimum, down at the minimum the maximum. A typed
// value must lie within the limits (or be the value shown from the program).

#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QString>

#include <optional>

namespace tavin {

template <typename Base, typename T> class LimitSpinBox : public Base {
public:
    explicit LimitSpinBox(QWidget* parent = nullptr);

    // The field's limits; a value already shown keeps showing, marked when
    // it now lies outside them.
    void SetLimits(T minimum, T maximum);
    void SetLimitMinimum(T minimum) { SetLimits(minimum, max_); }
    void SetLimitMaximum(T maximum) { SetLimits(min_, maximum); }
    T LimitMinimum() const { return min_; }
    T LimitMaximum() const { return max_; }

    // Shows a value from the program, whatever the limits.
    void Show(T value);
    // Shows nothing (the field's transmission is off).
    void ShowBlank();
    bool Blank() const { return blank_; }
    // The value lies outside the limits.
    bool OutOfLimits() const;
    // The hint without the out-of-limits note.
    void SetHint(const QString& hint);

    void stepBy(int steps) override;

protected:
    QValidator::State validate(QString& text, int& pos) const override;

private:
    void Fit();
    void Mark();
    void UserChanged();

    T min_{};
    T max_{};
    // A value outside the limits that the program showed.
    std::optional<T> held_;
    bool blank_ = false;
    bool fitting_ = false;
    QString hint_;
};

using LimitSpin = LimitSpinBox<QSpinBox, int>;
using LimitRealSpin = LimitSpinBox<QDoubleSpinBox, double>;

extern template class LimitSpinBox<QSpinBox, int>;
extern template class LimitSpinBox<QDoubleSpinBox, double>;

} // namespace tavin
