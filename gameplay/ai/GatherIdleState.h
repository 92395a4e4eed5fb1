#pragma once
// GATHER_IDLE: holds position (the ship's top-left corner, so it drifts by its pivot).
#include <cstdint>

#include "gameplay/ai/AIState.h"

class GatherIdleState final : public AIState {
public:
    explicit GatherIdleState(PlayerAIManager* manager) : AIState(manager, "GATHER_IDLE") {}
    void Execute(std::int32_t player) override;
};
