#pragma once
// The operating mode the mode buttons choose: what the user is doing with
// the window and the transmitter.

namespace tavin {

enum class OperatingMode {
    Idle,               // no mode button down
    CreateTemplate,     // "Create/Open A Setup Template"
    ConfigFromTemplate, // "Configure TAVIN From A Template"
    ConfigControl,      // "Configure / Control / Deploy TAVIN"
    Monitor,            // "Monitor / Inspect TAVIN"
};

} // namespace tavin
