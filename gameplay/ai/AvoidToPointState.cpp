/*
 * Sends a computer player away from its pursuer, the ship of its player focus: once its waypoints
 * are used up, it picks a graph node and asks the manager for a path there. Up to six random nodes
 * are tried for one more than 100 px away whose direction lies over 60 degrees from the pursuer's;
 * if none passes, any random node serves. The path finder's turn penalty is switched on only
 * around this one search.
 */
#include "gameplay/ai/AvoidToPointState.h"

#include <cstdlib>
#include <vector>

#include "gameplay/Ship.h"
#include "gameplay/ai/PlayerAIManager.h"
#include "interfaces/HostInterface.h"

namespace {
constexpr float kMinNodeDistanceSq = 10000.0f;  // 100 px
constexpr std::int32_t kAwayAngle = 60;          // degrees either side of the pursuer's direction
constexpr int kTries = 6;
constexpr float kTurnPenaltyParam = 100.0f;

std::int32_t WholeAngle(Vec2i from, Vec2i to) {
    return static_cast<std::int32_t>(
        VectorAngleDeg(static_cast<float>(to.x - from.x), static_cast<float>(to.y - from.y)));
}
}  // namespace

void AvoidToPointState::Execute(std::int32_t player) {
    ShipAIInfo* info = nullptr;
    Ship* ship = nullptr;
    if (!Find(player, info, ship)) return;
    const Ship* pursuer = manager_->GetHost().GetShip(info->playerFocus);
    if (!pursuer || !info->waypoints.empty()) return;
    const std::vector<AINode>& nodes = manager_->GetNodes();
    // An empty graph offers nowhere to go.
    if (nodes.empty()) return;

    const Vec2i centre = PlayerAIManager::CentreOf(*ship);
    const std::int32_t away = WholeAngle(centre, PlayerAIManager::CentreOf(*pursuer));
    const auto randomNode = [&nodes]() -> const AINode& {
        return nodes[static_cast<std::size_t>(std::rand()) % nodes.size()];
    };
    const AINode* chosen = nullptr;
    for (int i = 0; i < kTries && !chosen; ++i) {
        const AINode& candidate = randomNode();
        const Vec2i at{candidate.x, candidate.y};
        const std::int32_t a = WholeAngle(centre, at);
        const bool farEnough = static_cast<std::int32_t>(DistanceSqi(at, centre)) > kMinNodeDistanceSq;
        // Both wrapped differences must exceed 60: with the pursuer at 10 degrees, a node at 300
        // gives 290 and 70 and is taken, while one at 40 gives 30 and is refused.
        const bool offToTheSide = (a - away + 360) % 360 > kAwayAngle && (away - a + 360) % 360 > kAwayAngle;
        if (farEnough && offToTheSide) chosen = &candidate;
    }
    if (!chosen) chosen = &randomNode();
    const Vec2i goal{chosen->x, chosen->y};

    manager_->Trace("HERE");
    PathFinder& finder = manager_->GetPathFinder();
    finder.SetOption(PathFinder::OPTION_TURN_PENALTY, kTurnPenaltyParam, true);
    manager_->FindPath(player, centre.x, centre.y, goal.x, goal.y);
    finder.SetOption(PathFinder::OPTION_TURN_PENALTY, kTurnPenaltyParam, false);
}
