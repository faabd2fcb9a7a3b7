#pragma once
// The limits of a number field on the setting pages. What the user enters
// stays within them; a value read from the unit or a file may lie outside and
// is kept as it came until the user changes it.

namespace tavin {

template <typename T> struct FieldLimits {
    T Min{};
    T Max{};

    constexpr bool Contains(T value) const { return value >= Min && value <= Max; }
    bool operator==(const FieldLimits&) const = default;
};

using IntLimits = FieldLimits<int>;
using RealLimits = FieldLimits<double>;

} // namespace tavin
