#pragma once
// The factory of one state class: every state is made with the manager it works for.
#include <memory>

#include "gameplay/ai/AIStateFactory.h"

class PlayerAIManager;

template <class State>
class AIStateFactoryFor final : public AIStateFactory {
public:
    explicit AIStateFactoryFor(PlayerAIManager* manager) : manager_(manager) {}
    std::unique_ptr<AIState> Create() override { return std::make_unique<State>(manager_); }

private:
    PlayerAIManager* manager_;
};
