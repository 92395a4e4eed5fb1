#pragma once
// One player's statistics. The engine keeps the records in player order; they are read and
// changed through PlayerStats and the host's player operations. The defaults are those of a
// player who has just joined.
#include <cstdint>
#include <string>

struct PlayerRecord {
    float health = 0.0f;             // 0 to 100
    float fuel = 0.0f;               // 0 to 100
    std::int32_t specials = 0;       // special moves left, 0 to 3
    std::int32_t shipIndex = 0;      // the player's ship in the engine's ship list (ATTR_SHIP)
    std::int32_t character = 0;      // a Character (ATTR_CHARACTER)
    std::string name = "player";
    std::int32_t lives = 0;          // ATTR_LIVES; each mode decides what it counts
    std::int32_t time = 0;           // per-player seconds counter (ATTR_TIME)
    bool active = true;              // the player takes part in the match
    bool computer = false;           // the script steers this player
};
