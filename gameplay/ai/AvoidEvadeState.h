#pragma once
// AVOID_EVADE: a name the script may use; steering flies faster in it, the state does nothing.
#include <cstdint>

#include "gameplay/ai/AIState.h"

class AvoidEvadeState final : public AIState {
public:
    explicit AvoidEvadeState(PlayerAIManager* manager) : AIState(manager, "AVOID_EVADE") {}
    void Execute(std::int32_t player) override;
};
