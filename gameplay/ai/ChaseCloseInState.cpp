#include "gameplay/ai/ChaseCloseInState.h"

#include "gameplay/Ship.h"
#include "gameplay/ai/PlayerAIManager.h"
#include "interfaces/HostInterface.h"

namespace {
constexpr float kCloseInDistanceSq = 22500.0f;  // 150 px
}

void ChaseCloseInState::Execute(std::int32_t player) {
    ShipAIInfo* info = nullptr;
    Ship* ship = nullptr;
    if (!Find(player, info, ship)) return;
    info->waypoints.clear();
    const Ship* target = manager_->GetHost().GetShip(info->playerFocus);
    if (!target) return;
    const Vec2i from = PlayerAIManager::CentreOf(*ship);
    const Vec2i to = PlayerAIManager::CentreOf(*target);
    // Steering takes the one waypoint as its desired point in this same frame.
    if (DistanceSqi(from, to) < kCloseInDistanceSq) info->waypoints.push_back(to);
}
