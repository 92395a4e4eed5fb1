/*
 * Each run sets the desired point to the ship's position and clears its collision count, so
 * steering aims where the ship already is.
 */
#include "gameplay/ai/GatherIdleState.h"

#include "gameplay/Ship.h"
#include "gameplay/ai/PlayerAIManager.h"

void GatherIdleState::Execute(std::int32_t player) {
    ShipAIInfo* info = nullptr;
    Ship* ship = nullptr;
    if (!Find(player, info, ship)) return;
    const Vec2i position = ship->GetPositionInt();
    info->desiredX = position.x;
    info->desiredY = position.y;
    info->collisionCount = 0;
}
