#pragma once
#include <cstdint>

// One directed link of the AI-node graph: the node it leads to and what flying there costs.
struct AIChild {
    std::int32_t id = 0;   // the target node's id, which is also its index in the node list
    float cost = 0.0f;     // the straight distance between the two nodes, pixels
};
