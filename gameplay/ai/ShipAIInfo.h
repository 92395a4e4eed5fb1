#pragma once
// What the computer players' manager keeps for one player during a match: where the ship is
// going and why, the script's notes on the player, and the path being followed.
#include <cstdint>
#include <string>
#include <vector>

#include "common/MathUtils.h"

struct ShipAIInfo {
    std::int32_t lastPointX = 0;  // the last waypoint reached, or the start of the last path request;
    std::int32_t lastPointY = 0;  // steering follows the line from here to the desired point
    std::int32_t desiredX = -1;   // the point the ship flies to; (-1, -1) none
    std::int32_t desiredY = -1;
    std::int32_t bonusFocus = -1;   // object id of the power-up the player is after; -1 none
    std::int32_t playerFocus = -1;  // the player chased or avoided; -1 none
    std::int32_t aggression = 5;    // the script's own value
    std::string stateName;          // the AIState run each frame; "" runs none
    std::vector<Vec2i> waypoints;   // the path, goal first: the point to fly to next is the last
    std::int32_t collisionCount = 0;  // wall bounces since the script last reset it
    std::uint8_t stunned = 0;         // set and cleared by the script
    std::int32_t stunTime = 0;        // game ms when stunned was set
    std::int32_t specialTime = 0;     // game ms of the player's last special move from the script
};
