#pragma once
#include <cstdint>
#include <map>

// One bound control: the physical input that drives it. Keys are DirectInput key codes, mouse
// buttons 0..7, pad inputs the pad codes (axes 0xFF004201..3, buttons 0xFF004400 | n).
struct ControlBinding {
    std::int32_t action = 0;        // ControlAction 1..16; 0 is no control
    std::int32_t device = 0;        // InputDevice: keyboard 0, mouse 1, game controller 2
    std::uint32_t button = 0;
    std::int32_t value = 0;         // axis direction -1 or +1 for the pad axes, else 0
    std::int32_t deviceNumber = 0;  // pad number; 0 for keyboard and mouse
};

// At most one binding per control, iterated in ascending action order.
using ControlBindings = std::map<std::int32_t, ControlBinding>;
