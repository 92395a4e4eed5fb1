/*
 * Each frame in STUNNED, empties the player's path, desired point and wall-bounce count.
 */
#include "gameplay/ai/StunnedState.h"

#include "gameplay/ai/PlayerAIManager.h"

void StunnedState::Execute(std::int32_t player) {
    ShipAIInfo* info = nullptr;
    Ship* ship = nullptr;
    // Nothing changes when Find fails for this player.
    if (!Find(player, info, ship)) return;
    info->waypoints.clear();
    info->desiredX = info->desiredY = -1;
    info->collisionCount = 0;
}
