#pragma once
// A shipped arena's walls on the real renderer: the map's foreground and its obstacles loaded
// through the texture cache and stamped into the collision mask, as the map loader does, and its
// ship spawn points, read from "./maps/<name>.xml" of the run folder.
#include <string>
#include <vector>

#include "common/MathUtils.h"

class Renderer;
class Sprite;

namespace fakes {

struct ArenaMask {
    bool loaded = false;          // the foreground loaded and the mask was built
    Sprite* map = nullptr;        // the map sprite (owned by the caller's list)
    std::vector<Sprite*> obstacles;
    std::vector<Vec2i> spawns;    // ship spawn points, top-left corners, in file order
};

// Reads the arena and builds the renderer's mask from it. The sprites made are appended to
// sprites; the caller deletes them.
ArenaMask LoadArenaMask(Renderer& renderer, const std::string& name, std::vector<Sprite*>& sprites);

}  // namespace fakes
