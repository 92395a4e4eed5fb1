#pragma once
// STUNNED: the ship stops flying anywhere: no path, no desired point, bounces forgotten.
#include <cstdint>

#include "gameplay/ai/AIState.h"

class StunnedState final : public AIState {
public:
    explicit StunnedState(PlayerAIManager* manager) : AIState(manager, "STUNNED") {}
    void Execute(std::int32_t player) override;
};
