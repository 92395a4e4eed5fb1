#pragma once
// One timed status effect of a ship: switched on for a number of seconds of game time by a
// special move or a game mode's rule, switched off by its timer or by a stop.
#include <cstdint>

// The eight effects, in the fixed order a ship holds and expires them.
enum StatusEffectKind : int {
    STATUS_FROZEN = 0,        // not moved, no special moves
    STATUS_BOUNCY = 1,        // rebounds harder, bounce sound in place of crashes, invulnerable
    STATUS_KNOCKBACK = 2,     // ships it touches are thrown away
    STATUS_FIELD = 3,         // pulls (or pushes) other ships within 200 pixels
    STATUS_DRAG = 4,          // heavy damping while not thrusting
    STATUS_ZERO_GRAVITY = 5,  // no gravity
    STATUS_BOOST = 6,         // stronger thrust, invulnerable
    STATUS_CLOAK = 7,         // half-transparent, passes through walls, invulnerable
    STATUS_COUNT = 8,
};

struct StatusEffect {
    bool active = false;
    std::int32_t start = 0;   // game time (ms) when it was switched on
    float duration = 0.0f;    // seconds
};
