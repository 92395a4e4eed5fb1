#include "gameplay/ai/ChaseToPointState.h"

#include "gameplay/Ship.h"
#include "gameplay/ai/PlayerAIManager.h"
#include "interfaces/HostInterface.h"

namespace {
constexpr float kReplanDistanceSq = 40000.0f;  // 200 px
}

void ChaseToPointState::Execute(std::int32_t player) {
    ShipAIInfo* info = nullptr;
    Ship* ship = nullptr;
    if (!Find(player, info, ship)) return;
    const Ship* target = manager_->GetHost().GetShip(info->playerFocus);
    if (!target) return;
    const Vec2i to = PlayerAIManager::CentreOf(*target);
    // The path's goal is its first point: once the target has moved well away from it, plan anew.
    if (!info->waypoints.empty() && DistanceSqi(info->waypoints.front(), to) > kReplanDistanceSq) {
        info->waypoints.clear();
    }
    if (!info->waypoints.empty()) return;
    const Vec2i from = PlayerAIManager::CentreOf(*ship);
    manager_->FindPath(player, from.x, from.y, to.x, to.y);
}
