#pragma once
// A physics scene on a manual clock: the sprite host, a pixel world (the game's pixel tests on a
// mask the test paints), the physics engine and a log of the events, with the shipped constants
// and a fixed random seed. Every ship and power-up the host makes gets an opaque picture of its
// texture's size in the world, and every ship the outline the game builds from it. Frame(ms)
// advances the clock and runs one physics step, as a running match's frame does.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/GameClock.h"
#include "gameplay/PhysicsEngine.h"
#include "gameplay/PowerUp.h"
#include "gameplay/Ship.h"
#include "platform/Clock.h"
#include "tests/fakes/Fakes.h"
#include "tests/fakes/PhysicsFakes.h"
#include "tests/fakes/PixelWorld.h"

namespace fakes {

class PhysicsScene {
public:
    explicit PhysicsScene(std::int64_t startMs = 0) {
        std::srand(1234);
        GameClock::Instance().SetSource(clock);
        clock.now = startMs;
        GameClock::Instance().Update();
        host.defines = ShippedPhysicDefines();
        host.loadTexture = [this](const std::string&, int width, int height, std::uint32_t) {
            return world.AddSolidPicture(width, height);
        };
        host.buildOutline = [this](Sprite& sprite) { world.BuildOutline(sprite); };
        world.matchStart = static_cast<std::int32_t>(startMs);
        physics.Reset();
    }
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    // Moves the clock without a physics step, as frames that only sample it.
    void Tick(std::int64_t ms) { PassTime(clock, ms); }
    void Frame(std::int64_t ms) {
        Tick(ms);
        physics.Step();
    }
    void Frames(int count, std::int64_t ms) {
        for (int i = 0; i < count; ++i) Frame(ms);
    }
    std::int32_t Now() const { return static_cast<std::int32_t>(GameClock::Instance().GetGameTime()); }

    ManualClock clock;
    SpriteHost host;
    PixelWorld world;
    PhysicsEngine physics{&host, &world};
    EventLog log;
};

}  // namespace fakes
