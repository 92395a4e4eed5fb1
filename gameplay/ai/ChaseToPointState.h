#pragma once
// CHASE_TOPOINT: a path to the focused player's ship, planned again once it has moved 200 px.
#include <cstdint>

#include "gameplay/ai/AIState.h"

class ChaseToPointState final : public AIState {
public:
    explicit ChaseToPointState(PlayerAIManager* manager) : AIState(manager, "CHASE_TOPOINT") {}
    void Execute(std::int32_t player) override;
};
