#pragma once
// FIRSTAID: a name the script may use; the state itself does nothing.
#include <cstdint>

#include "gameplay/ai/AIState.h"

class FirstAidState final : public AIState {
public:
    explicit FirstAidState(PlayerAIManager* manager) : AIState(manager, "FIRSTAID") {}
    void Execute(std::int32_t player) override;
};
