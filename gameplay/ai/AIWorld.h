#pragma once
// What the computer players need of the game beyond the host interface: the loaded map (its path
// names the graph file, its lists hold the power-ups on spawn points), the collision mask, the
// power-ups in play off the spawn points, and the reader and writer of graph files. The engine
// answers in the game; tests answer with small synthetic worlds.
#include <cstdint>
#include <string>
#include <vector>

#include "gameplay/ai/AINode.h"

class Map;
class PowerUp;

class AIWorld {
public:
    virtual ~AIWorld() = default;

    // The map of the current match (or of the editor), null when none is loaded.
    virtual Map* GetMap() = 0;
    // The 1024 x 768 collision mask, x-major (the byte of (x, y) at x * 768 + y, 1 on an
    // obstacle), or null while there is none.
    virtual const std::uint8_t* GetMask() = 0;
    // The power-ups in play that are on no spawn point of the map.
    virtual const std::vector<PowerUp*>& GetPowerUpsInPlay() = 0;

    // The graph file: whether it exists and parses; writing the nodes (false when the file could
    // not be written); appending the nodes of the file (false when it holds no graph).
    virtual bool CanLoad(const std::string& path) = 0;
    virtual bool SaveNodes(const std::vector<AINode>& nodes, const std::string& path) = 0;
    virtual bool LoadNodes(std::vector<AINode>& nodes, const std::string& path) = 0;
};
