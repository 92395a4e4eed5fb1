#pragma once
// A power-up spawn point of the map; a plain record passed by value.
#include <cstdint>

struct PowerUpSpawn {
    std::int32_t bonusType = 0;   // the BonusType that appears here
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t id = 0;          // given by the map when the point is added (its index then)
    std::uint8_t occupied = 0;    // 1 while a power-up spawned here is still in play
};
