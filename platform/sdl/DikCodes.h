#pragma once
// SDL's key scancodes as the DirectInput key codes the game's bindings and menus use.
#include <cstdint>

namespace platform::sdl {

// The key code (1..255) of an SDL scancode; 0 for a key the game has no code for.
std::uint8_t DikFromScancode(int scancode);

}  // namespace platform::sdl
