#pragma once
// The character selection's buttons and the pictures each one shows: which character a pick
// button stands for, and the name plate, special-move picture and portraits of that character.
// The buttons stand in the screen's own order, not in the characters' index order.
#include <cstdint>
#include <string>

// The character of a pick button (BUTTON_PICK_SAMUI to BUTTON_PICK_PROF); any other action
// gives KITTY.
std::int32_t CharacterForButton(std::int32_t action);
// "./data/GUI/menus/CharSelect/Names/<name>.png" and ".../Special/S_<name>.png" of a pick
// button; empty for any other action.
std::string CharacterNameImage(std::int32_t action);
std::string CharacterSpecialImage(std::int32_t action);
// The portrait of a pick button for the choosing player: players 1 and 3 stand on the left and
// take ".../Left/<name>_L.png", every other player ".../Right/<name>_R.png"; empty for any
// other action.
std::string CharacterPortraitImage(std::int32_t action, std::int32_t player);
