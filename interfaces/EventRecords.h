#pragma once
// The data records that events carry. A record belongs to its poster and is valid only while
// the broadcast runs; a listener copies what it keeps.
#include <cstdint>

// The record of PLAYER_KEYBOARD_INPUT (33), PLAYER_MOUSE_INPUT (34) and PLAYER_GAMEPAD_INPUT (35).
struct InputEvent {
    std::int32_t cursorX = 0;       // the input manager's cursor when the event was posted
    std::int32_t cursorY = 0;
    std::uint32_t button = 0;       // key code, mouse button or PadCode
    std::int32_t state = 0;         // InputState
    std::int32_t deviceNumber = 0;  // pad number; 0 for keyboard and mouse
    std::int32_t value = 0;         // -1 or +1 for a pad axis, else 0
};
