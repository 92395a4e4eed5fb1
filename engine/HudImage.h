#pragma once
// The records of an in-game display layout file ("./data/hud/basehud.xml" and the modes' own):
// one HudImage per `hud_image` element, in file order, which is also player order within each
// kind of element. Read and written by XMLDataLoader::LoadHud / SaveHud, built into sprites by
// the front end's GameHud.
#include <cstdint>
#include <string>

// What an element of the layout is, from its `type` text (compared exactly, case and all).
enum class HudElementType {
    PROFILE,              // the n-th entry shows player n's portrait while there is a player n
    HEALTH_BAR,           // the per-player bars, cut from their right end to the value;
    HEALTH_BAR_REVERSE,   // a _REVERSE bar is the same picture turned half a turn
    FUEL_BAR,
    FUEL_BAR_REVERSE,
    SPECIAL_BAR,          // 17 pixels a special
    SPECIAL_BAR_REVERSE,
    HEART_BAR,            // 14 pixels a life
    HEART_BAR_REVERSE,
    TIMER,                // the player's seconds as m:ss in the time font
    SCORE_COUNTER,        // the player's lives (or score) word in the time font
    SPECIAL_BAR_OVERLAY,  // static pictures, one per player
    PLAYER_NUM,
    LABEL_1,
    STATIC,               // any other text: a picture that is always shown
};

// The element type a `type` text names; any text outside the list is STATIC.
inline HudElementType HudElementTypeFromText(const std::string& type) {
    struct Name {
        const char* text;
        HudElementType value;
    };
    static const Name kNames[] = {
        {"PROFILE", HudElementType::PROFILE},
        {"HEALTH_BAR", HudElementType::HEALTH_BAR},
        {"HEALTH_BAR_REVERSE", HudElementType::HEALTH_BAR_REVERSE},
        {"FUEL_BAR", HudElementType::FUEL_BAR},
        {"FUEL_BAR_REVERSE", HudElementType::FUEL_BAR_REVERSE},
        {"SPECIAL_BAR", HudElementType::SPECIAL_BAR},
        {"SPECIAL_BAR_REVERSE", HudElementType::SPECIAL_BAR_REVERSE},
        {"HEART_BAR", HudElementType::HEART_BAR},
        {"HEART_BAR_REVERSE", HudElementType::HEART_BAR_REVERSE},
        {"TIMER", HudElementType::TIMER},
        {"SCORE_COUNTER", HudElementType::SCORE_COUNTER},
        {"SPECIAL_BAR_OVERLAY", HudElementType::SPECIAL_BAR_OVERLAY},
        {"PLAYER_NUM", HudElementType::PLAYER_NUM},
        {"LABEL_1", HudElementType::LABEL_1},
    };
    for (const Name& name : kNames) {
        if (type == name.text) return name.value;
    }
    return HudElementType::STATIC;
}

struct HudImage {
    std::string image;            // picture file; a PROFILE entry's stands in beyond the players
    std::int32_t coordX = 0;      // top-left corner, pixels
    std::int32_t coordY = 0;
    std::int32_t width = 0;       // the picture's size; a bar's full length is its width
    std::int32_t height = 0;
    std::int32_t framewidth = 0;  // one frame; give it (0 draws nothing): a bar's is its width
    std::int32_t fps = 0;
    std::uint32_t alpha = 0;      // colour key as decimal ARGB; 0: none, the PNG's alpha rules
    std::string type;             // HudElementType as text
    std::int32_t spriteId = -1;   // the sprite GameHud built for the entry; -1 before it did
};
