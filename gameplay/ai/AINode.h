#pragma once
// One node of the AI-node graph: a point in the free space of the arena on which computer players
// plan their paths, with its outgoing links. The search fields are the path finder's working
// storage; it resets them at the start of every search.
#include <cstdint>
#include <vector>

#include "gameplay/ai/AIChild.h"

struct AINode {
    std::int32_t x = 0;  // arena pixels; the centre of a free tile when built
    std::int32_t y = 0;
    std::int32_t id = 0;  // equals the node's index once linked or loaded
    std::vector<AIChild> links;  // in the order found

    float g = 0.0f;  // cost from the start
    float h = 0.0f;  // heuristic to the goal
    float f = 0.0f;  // g + h
    std::int32_t parent = -1;  // index of the node it was reached from; -1 for the start
    std::uint8_t closed = 0;   // 1 once expanded
};
