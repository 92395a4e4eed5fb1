#pragma once
// A shipped arena on the real engine, for the physics: the engine booted on SDL's dummy video
// driver in a copy of the run folder with the arena loaded (its collision mask built by the
// renderer), a sprite host whose ships and power-ups take their pictures and outlines from the
// renderer, and a physics engine whose pixel questions, map and match start the engine answers.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/MathUtils.h"
#include "engine/EnginePhysicsWorld.h"
#include "gameplay/PhysicsEngine.h"
#include "tests/fakes/PhysicsFakes.h"
#include "tests/fakes/EngineHarness.h"

namespace fakes {

class ArenaScene {
public:
    // Loads "./maps/<arena>.png" of the run folder through the engine; the game clock stands at
    // startMs after the engine's start (its match start). The host has the shipped physics
    // constants and power-up definitions.
    explicit ArenaScene(const std::string& arena, std::int64_t startMs = 30000);
    ArenaScene(const ArenaScene&) = delete;
    ArenaScene& operator=(const ArenaScene&) = delete;

    // False when SDL could not be set up or the arena did not load.
    bool Ready() const { return ready_; }
    // Advances the clock and runs one physics step.
    void Frame(int ms);
    // A ship spawn point of the arena as a position.
    Vec2 Spawn(std::size_t index) const;

    EngineHarness rig{{.screen = Piece::Sdl, .input = Piece::None, .sound = Piece::None, .frontEnd = false}};
    SpriteHost host;
    Sprite* map = nullptr;       // the engine's
    std::vector<Vec2i> spawns;   // ship spawn points, top-left corners, in file order
    std::unique_ptr<EnginePhysicsWorld> world;
    std::unique_ptr<PhysicsEngine> physics;

private:
    bool ready_ = false;
};

}  // namespace fakes
