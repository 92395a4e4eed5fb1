#pragma once
// AVOID_TOPOINT: a path to a node away from the focused player's ship, once the last path is done.
#include <cstdint>

#include "gameplay/ai/AIState.h"

class AvoidToPointState final : public AIState {
public:
    explicit AvoidToPointState(PlayerAIManager* manager) : AIState(manager, "AVOID_TOPOINT") {}
    void Execute(std::int32_t player) override;
};
