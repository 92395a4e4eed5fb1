#pragma once
// GATHER_TOPUP: a path to the power-up the player is after, once the last path is done.
#include <cstdint>

#include "gameplay/ai/AIState.h"

class GatherTopUpState final : public AIState {
public:
    explicit GatherTopUpState(PlayerAIManager* manager) : AIState(manager, "GATHER_TOPUP") {}
    void Execute(std::int32_t player) override;
};
