#pragma once
// CHASE_CLOSEIN: straight at the focused player's ship once it is within 150 px.
#include <cstdint>

#include "gameplay/ai/AIState.h"

class ChaseCloseInState final : public AIState {
public:
    explicit ChaseCloseInState(PlayerAIManager* manager) : AIState(manager, "CHASE_CLOSEIN") {}
    void Execute(std::int32_t player) override;
};
