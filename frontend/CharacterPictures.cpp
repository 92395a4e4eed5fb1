/*
 * Maps each pick button to its character and picture paths through one table indexed by the
 * action's distance from BUTTON_PICK_SAMUI. Each function looks its entry up with PickOf, then
 * builds a path under the character selection folder. For any other action it falls back to KITTY
 * or an empty string.
 */
#include "frontend/CharacterPictures.h"

#include "frontend/ButtonAction.h"
#include "interfaces/Character.h"

namespace {

constexpr const char* kCharSelect = "./data/GUI/menus/CharSelect/";

struct Pick {
    std::int32_t character;
    const char* picture;  // the word of the character's file names
};

// BUTTON_PICK_SAMUI to BUTTON_PICK_PROF in order.
constexpr Pick kPicks[] = {
    {SAMUI, "Samui"}, {RAID, "Raid"},     {KITTY, "Kitty"}, {STRIKE, "Strike"},
    {BLARF, "Blarf"}, {GASTRO, "Gastro"}, {PETE, "Pete"},   {PROF, "Esteban"},
};

// The range check keeps the index inside the table; for example, BUTTON_PICK_SAMUI + 2 reads the
// third entry, KITTY.
const Pick* PickOf(std::int32_t action) {
    if (action < BUTTON_PICK_SAMUI || action > BUTTON_PICK_PROF) return nullptr;
    return &kPicks[action - BUTTON_PICK_SAMUI];
}

}  // namespace

std::int32_t CharacterForButton(std::int32_t action) {
    const Pick* pick = PickOf(action);
    return pick ? pick->character : KITTY;
}

std::string CharacterNameImage(std::int32_t action) {
    const Pick* pick = PickOf(action);
    // PROF's files carry the table's word, so its name plate is ".../Names/Esteban.png".
    return pick ? std::string(kCharSelect) + "Names/" + pick->picture + ".png" : std::string();
}

std::string CharacterSpecialImage(std::int32_t action) {
    const Pick* pick = PickOf(action);
    return pick ? std::string(kCharSelect) + "Special/S_" + pick->picture + ".png" : std::string();
}

std::string CharacterPortraitImage(std::int32_t action, std::int32_t player) {
    const Pick* pick = PickOf(action);
    if (!pick) return {};
    // Only players 1 and 3 count as left; 2, 4 or any other number take the right-hand folder.
    const bool left = player == 1 || player == 3;
    // For example, Raid's button for player 3 gives ".../Left/Raid_L.png".
    return std::string(kCharSelect) + (left ? "Left/" : "Right/") + pick->picture + (left ? "_L.png" : "_R.png");
}
