#pragma once
// The measures of the arena and of a ship that the rules, the engine's effects and the map
// editor must agree on: where a ship turns about, how far apart ships start, and the screen a
// match is played on. The arena checker (tools/check_arenas.py) reads its numbers from here.
#include "common/MathUtils.h"

// The screen a match is played on, in pixels, and its middle.
constexpr std::int32_t kArenaWidth = 1024;
constexpr std::int32_t kArenaHeight = 768;
constexpr Vec2i kArenaCentre{kArenaWidth / 2, kArenaHeight / 2};

// The point of a ship's 53 x 31 frame it turns about: a ship's centre is its position plus this.
constexpr Vec2i kShipPivot{26, 15};

// A spawn point counts as taken while a ship's centre is nearer to it than this in x and in y;
// the editor keeps spawn points as far apart, so that ships never start as one.
constexpr std::int32_t kShipSpawnSpacing = 60;
