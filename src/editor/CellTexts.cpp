/*
 * Checks typed cell text one character at a time, and only hands a number to ReadPlainReal once
 * its characters pass.
 */
#include "editor/CellTexts.h"

#include "protocol/ValueForms.h"

namespace tavin {

bool IsDigitsOnly(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

bool ReadScalingText(std::string_view text, double& value) {
    bool digit = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c != '+' && c != '-' && c != '.') {
            return false;
        }
    }
    // Empty text, or text of only signs and points such as "+.", fails here before ReadPlainReal
    // is called.
    return digit && ReadPlainReal(text, value);
}

} // namespace tavin
