#pragma once
// The state names the script may ask for, each with the factory that makes its state.
#include <map>
#include <memory>
#include <string>

#include "gameplay/ai/AIState.h"
#include "gameplay/ai/AIStateFactory.h"

class AIStateRegistry {
public:
    // Keeps the factory under the name; a name already there keeps its factory, the new one is
    // dropped and the answer is false.
    bool Register(const std::string& name, std::unique_ptr<AIStateFactory> factory);
    // A new state of the name, null for a name nobody registered.
    std::unique_ptr<AIState> Create(const std::string& name);
    std::size_t Size() const { return factories_.size(); }

private:
    std::map<std::string, std::unique_ptr<AIStateFactory>> factories_;
};
