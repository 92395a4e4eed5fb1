/*
 * Keeps state factories by name in an ordered map; a null factory is refused before the map is
 * touched, and each Create asks the named factory for a fresh state.
 */
#include "gameplay/ai/AIStateRegistry.h"

#include <utility>

bool AIStateRegistry::Register(const std::string& name, std::unique_ptr<AIStateFactory> factory) {
    if (!factory) return false;
    return factories_.emplace(name, std::move(factory)).second;
}

std::unique_ptr<AIState> AIStateRegistry::Create(const std::string& name) {
    const auto found = factories_.find(name);
    if (found == factories_.end()) return nullptr;
    return found->second->Create();
}
