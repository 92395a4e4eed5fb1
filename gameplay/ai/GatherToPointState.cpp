/*
 * Plans a path from the ship's centre to the desired point only when no waypoints are left; a
 * desired coordinate of -1 means no point, and nothing is planned.
 */
#include "gameplay/ai/GatherToPointState.h"

#include "gameplay/Ship.h"
#include "gameplay/ai/PlayerAIManager.h"

void GatherToPointState::Execute(std::int32_t player) {
    ShipAIInfo* info = nullptr;
    Ship* ship = nullptr;
    if (!Find(player, info, ship)) return;
    if (!info->waypoints.empty() || info->desiredX == -1 || info->desiredY == -1) return;
    const Vec2i from = PlayerAIManager::CentreOf(*ship);
    manager_->FindPath(player, from.x, from.y, info->desiredX, info->desiredY);
}
