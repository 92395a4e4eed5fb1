#pragma once
// Changes to a menu box read from its file, made before it is built: a button that could do
// nothing here is left out, or blanked where its place must stay. Either way the arrows pass
// over it: a link of another button to it leads on to where its own link in that direction
// leads, as far as it takes, and a link that would come back to the button itself, or end among
// the gone, is none.
#include <cstddef>
#include <cstdint>

#include "engine/MenuScreen.h"

// A button item (a plain button or the version button).
bool IsButtonItem(const BoxItem& item);

// Every button of the action goes from the box.
void LeaveOutButtons(MenuBox& box, std::int32_t action);

// The item stays where it is but shows nothing and does nothing (no pictures, no text, no action).
void BlankButton(MenuBox& box, std::size_t item);
