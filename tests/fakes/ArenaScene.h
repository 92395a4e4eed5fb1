#pragma once
// A shipped arena on the real renderer, for the physics: the engine booted on SDL's dummy video
// driver in a copy of the run folder, the arena's foreground and obstacles loaded through the
// texture cache and stamped into the collision mask as the map loader does, a sprite host whose
// ships and power-ups take their pictures and outlines from the renderer, and a physics engine
// whose pixel questions the renderer answers.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/MathUtils.h"
#include "gameplay/PhysicsEngine.h"
#include "gameplay/PhysicsWorld.h"
#include "tests/fakes/PhysicsFakes.h"
#include "tests/fakes/SdlEngine.h"

namespace fakes {

// The physics' questions answered by a renderer, with a map sprite and a match start of its own.
class RendererWorld final : public PhysicsWorld {
public:
    RendererWorld(Renderer& renderer, Sprite* map, std::int32_t matchStart)
        : renderer_(renderer), map_(map), matchStart_(matchStart) {}
    MaskHit TestMaskCollision(Sprite& sprite, Sprite* map) override { return renderer_.TestMaskCollision(sprite, map); }
    bool SpritesOverlap(Sprite& a, Sprite& b) override { return renderer_.SpritesOverlap(a, b); }
    Sprite* GetMap() override { return map_; }
    std::int32_t GetMatchStartTime() override { return matchStart_; }

private:
    Renderer& renderer_;
    Sprite* map_;
    std::int32_t matchStart_;
};

class ArenaScene {
public:
    // Reads "./maps/<arena>.xml" of the run folder; the game clock starts at startMs, which is
    // also the match start. The host has the shipped physics constants and power-up definitions.
    explicit ArenaScene(const std::string& arena, std::int64_t startMs = 30000);
    ~ArenaScene();
    ArenaScene(const ArenaScene&) = delete;
    ArenaScene& operator=(const ArenaScene&) = delete;

    // False when SDL could not be set up or the arena did not load.
    bool Ready() const { return ready_; }
    // Advances the clock and runs one physics step.
    void Frame(int ms);
    // A ship spawn point of the arena as a position.
    Vec2 Spawn(std::size_t index) const;

    SdlEngine rig;
    SpriteHost host;
    Sprite* map = nullptr;
    std::vector<Sprite*> obstacles;
    std::vector<Vec2i> spawns;   // ship spawn points, top-left corners, in file order
    std::unique_ptr<RendererWorld> world;
    std::unique_ptr<PhysicsEngine> physics;

private:
    bool ready_ = false;
};

}  // namespace fakes
