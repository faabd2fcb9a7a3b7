/*
 * Decides whether a GOES platform id passes: one to 16 hexadecimal digits in either case, whose
 * value must be even, so only the last digit decides. The id is checked only when a send would
 * carry it.
 */
#include "protocol/PlatformId.h"

#include <cstdint>

namespace tavin {

bool GoesIdAccepted(std::string_view id) {
    if (id.empty() || id.size() > 16) {
        return false;
    }
    std::uint64_t value = 0;
    for (char c : id) {
        int digit = 0;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else {
            return false;
        }
        value = value * 16 + static_cast<std::uint64_t>(digit);
    }
    return value % 2 == 0;
}

bool GoesIdRefused(std::string_view id, bool argosMode, int versionCode) {
    if (argosMode) {
        return false;
    }
    // ARGOS never refuses. Otherwise an empty id on firmware below 115 still goes out and is
    // refused, because empty text does not read; on 115 or later an empty id passes.
    return (versionCode < kKeepsOwnIdVersion || !id.empty()) && !GoesIdAccepted(id);
}

} // namespace tavin
