#pragma once
// Makes one kind of AIState for the manager it was made for.
#include <memory>

class AIState;

class AIStateFactory {
public:
    virtual ~AIStateFactory() = default;
    virtual std::unique_ptr<AIState> Create() = 0;
};
