#pragma once
// GATHER_TOPOINT: a path to the desired point, once the last path is done.
#include <cstdint>

#include "gameplay/ai/AIState.h"

class GatherToPointState final : public AIState {
public:
    explicit GatherToPointState(PlayerAIManager* manager) : AIState(manager, "GATHER_TOPOINT") {}
    void Execute(std::int32_t player) override;
};
