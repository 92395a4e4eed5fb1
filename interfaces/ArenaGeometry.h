#pragma once
// The measures of the arena and of a ship that the rules, the engine's effects and the map
// editor must agree on: where a ship turns about, how far apart ships start, and the screen a
// match is played on. The arena checker (tools/check_arenas.py) reads its numbers from here.
#include "common/MathUtils.h"

// The screen a match is played on, in pixels, and its middle.
constexpr std::int32_t kArenaWidth = 1024;
constexpr std::int32_t kArenaHeight = 768;
constexpr Vec2i kArenaCentre{kArenaWidth / 2, kArenaHeight / 2};

// A ship whose top edge passes this row comes back at the top of the screen, and one that leaves
// the top comes back here: an arena's floor must catch a falling ship before it.
constexpr std::int32_t kShipWrapHeight = 716;

// The point of a ship's 53 x 31 frame it turns about: a ship's centre is its position plus this.
constexpr Vec2i kShipPivot{26, 15};

// A spawn point counts as taken while a ship's centre is nearer than this, in x and in y, to the
// centre a ship made there would have (the point plus the pivot); the editor keeps spawn points as
// far apart, so that ships never start as one.
constexpr std::int32_t kShipSpawnSpacing = 60;
