#pragma once
// The one rule for a GOES platform id, shared by the local check, every send
// and the command-line tool, so that none of them accepts what another
// refuses.

#include <string_view>

namespace tavin {

// Firmware from this version on keeps its own GOES id when a send gives none.
inline constexpr int kKeepsOwnIdVersion = 115;

// A GOES platform id is read as hexadecimal; an id that does not read, and
// every odd one, is refused.
bool GoesIdAccepted(std::string_view id);

// Whether a send of this GOES id would be refused: the id goes out unless it
// is empty on firmware that keeps its own, and then it must be accepted. An
// ARGOS send carries no GOES id.
bool GoesIdRefused(std::string_view id, bool argosMode, int versionCode);

} // namespace tavin
