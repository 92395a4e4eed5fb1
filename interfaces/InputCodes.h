#pragma once
// What an input is and what it is bound to: the device kinds, the codes of keys, mouse buttons
// and pad inputs, the sixteen player controls and their bindings. Shared by the program, the
// data files and the plug-ins, so the values are fixed. The states of a raw input event are
// with its record, in EventRecords.h.
#include <cstdint>
#include <map>

// Which device an input comes from; the bindings file stores the number.
enum InputDevice : std::int32_t {
    INPUT_DEVICE_KEYBOARD = 0,
    INPUT_DEVICE_MOUSE = 1,
    INPUT_DEVICE_GAMEPAD = 2,
};

// Button codes of a game pad. Keys use their DirectInput key code (0..255) and mouse buttons
// their number (0..7); pad codes sit far above both so a code alone tells a pad input apart.
enum PadCode : std::uint32_t {
    PAD_AXIS_X = 0xFF004201u,
    PAD_AXIS_Y = 0xFF004202u,
    PAD_AXIS_Z = 0xFF004203u,
    PAD_BUTTON_0 = 0xFF004400u,  // button n is PAD_BUTTON_0 | n
};

// The code of pad button n (0..19 are read; the code itself has room for 0..255).
constexpr std::uint32_t PadButton(int n) { return PAD_BUTTON_0 | (static_cast<std::uint32_t>(n) & 0xFFu); }

// The sixteen player controls, four per player: player = (action - 1) / 4 + 1. Pressing control
// a posts event kind 2a - 1, releasing it kind 2a.
enum ControlAction : std::int32_t {
    CONTROL_NONE = 0,  // written "NONE" in the bindings file
    P1_THRUST = 1, P1_ROTATE_LEFT, P1_ROTATE_RIGHT, P1_SPECIAL,
    P2_THRUST = 5, P2_ROTATE_LEFT, P2_ROTATE_RIGHT, P2_SPECIAL,
    P3_THRUST = 9, P3_ROTATE_LEFT, P3_ROTATE_RIGHT, P3_SPECIAL,
    P4_THRUST = 13, P4_ROTATE_LEFT, P4_ROTATE_RIGHT, P4_SPECIAL,
};

constexpr int kFirstControl = P1_THRUST;
constexpr int kLastControl = P4_SPECIAL;

// One bound control: the physical input that drives it. The fields are plain numbers, as the
// bindings file holds them: a file may name a device or control outside the lists above.
struct ControlBinding {
    std::int32_t action = CONTROL_NONE;          // ControlAction
    std::int32_t device = INPUT_DEVICE_KEYBOARD;  // InputDevice
    std::uint32_t button = 0;       // key code, mouse button or PadCode
    std::int32_t value = 0;         // -1 or +1 for a pad axis direction, else 0
    std::int32_t deviceNumber = 0;  // the pad's number; 0 for keyboard and mouse
};

// Whether the binding names no input at all (key code 0): its control is unbound.
constexpr bool IsUnbound(const ControlBinding& binding) {
    return binding.device == INPUT_DEVICE_KEYBOARD && binding.button == 0;
}

// The bindings keyed by action, one per control, iterated in ascending action order.
using ControlBindings = std::map<std::int32_t, ControlBinding>;

// One input as the poll sees it; matched field by field against the bindings.
struct InputCode {
    std::int32_t device = INPUT_DEVICE_KEYBOARD;  // InputDevice
    std::uint32_t button = 0;
    std::int32_t value = 0;
    std::int32_t deviceNumber = 0;
};
