// One PhysicsEngine::Step of a four-player match in a shipped arena (Hangar Nine, its walls in the
// real renderer's collision mask, the ships' outlines from their pictures): four ships of
// different characters flying among 30 or 300 flying objects, and the same four resting on the
// floor under their spawn points among 30 (a ship at rest should cost about what a flying one
// does). The baseline moves the same bodies by their velocities alone, without effects, forces,
// walls or contacts, so the ratio shows what the physics adds. Runs on SDL's dummy video driver
// unless the environment says otherwise:
//   ./bench/quorvel_physics_bench
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "gameplay/PhysicsEngine.h"
#include "gameplay/PowerUp.h"
#include "gameplay/Ship.h"
#include "interfaces/BonusType.h"
#include "interfaces/Character.h"
#include "tests/fakes/ArenaScene.h"

namespace {

constexpr int kFrameMs = 16;
// The ships are put back at their start every ten seconds of play, so that a long run measures
// flight as a match has it, not ships piled up in a corner.
constexpr int kFramesPerRound = 600;

// Headless unless the environment asks for a real display.
bool PrepareDrivers() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}

struct Match {
    // Flying ships thrust and turn as players hold the keys; the others have no input and fall.
    explicit Match(int objects, bool flying = true) : flying(flying) {
        std::srand(1234);
        const int characters[4] = {KITTY, PETE, BLARF, SAMUI};
        for (int i = 0; i < 4; ++i) ships.push_back(scene.host.AddShip(characters[i], 0.0f, 0.0f));
        Place();
        for (int i = 0; i < objects; ++i) {
            // Deathballs wrap at the edges, so the count stays; every fifth rests like a caltrop.
            const int type = i % 5 == 0 ? CALTROP_BONUS : DEATHBALL_MED_BONUS;
            PowerUp* p = scene.host.AddPowerUp(type, static_cast<float>(40 + (i * 97) % 900),
                                               static_cast<float>(40 + (i * 53) % 600));
            p->SetFadeInTime(0.0f);
            if (type == CALTROP_BONUS) {
                p->SetVelocity(0.0f, 0.0f);
            } else {
                p->SetVelocity(static_cast<float>((i * 37) % 200 - 100), static_cast<float>((i * 61) % 200 - 100));
            }
        }
        for (int i = 0; i < 2; ++i) Frame();  // fade-ins over
    }

    void Place() {
        for (int i = 0; i < 4; ++i) {
            Ship* ship = ships[static_cast<std::size_t>(i)];
            const Vec2 spawn = scene.Spawn(static_cast<std::size_t>(i));
            ship->SetPosition(spawn.x, spawn.y);
            ship->SetVelocity(0.0f, 0.0f);
            ship->SetRotation(flying ? static_cast<float>(90 * i) : 0.0f);
            ship->ResetSafePose();
            if (!flying) continue;
            ship->SetThrust(true);
            ship->SetRotateLeft(i % 2 == 0);
            ship->SetRotateRight(i % 2 == 1);
        }
        frame = 0;
    }

    // One frame of physics; then what was removed is freed, as at the end of the engine's frame,
    // so that a long run does not drag along every object the specials threw.
    void Frame() {
        scene.Frame(kFrameMs);
        scene.host.PurgeRemoved();
    }

    // One frame: controls as players hold them (thrust pulses, a special now and then).
    void Controls() {
        ++frame;
        for (std::size_t i = 0; i < ships.size(); ++i) {
            Ship* ship = ships[i];
            ship->SetThrust((frame / 20 + static_cast<int>(i)) % 3 != 0);
            if (frame % 300 == static_cast<int>(i) * 60) ship->SpecialMove();
        }
    }

    bool flying;
    bool drivers = PrepareDrivers();
    fakes::ArenaScene scene{"hangar"};
    std::vector<Ship*> ships;
    int frame = 0;
};

void BM_PhysicsStep(benchmark::State& state) {
    Match match(static_cast<int>(state.range(0)));
    if (!match.scene.Ready()) {
        state.SkipWithError("the arena did not load (no SDL video driver, or no run folder)");
        return;
    }
    // The objects the specials throw pile up over a long run; keep the list as it started.
    const std::size_t listSize = match.scene.host.objects.size();
    for (auto _ : state) {
        if (match.frame >= kFramesPerRound) {
            state.PauseTiming();
            match.Place();
            for (std::size_t i = listSize; i < match.scene.host.objects.size(); ++i)
                match.scene.host.objects[i]->SetRemoved(true);
            state.ResumeTiming();
        }
        // Setting the controls and sampling the clock cost next to nothing beside the step.
        match.Controls();
        match.Frame();
    }
}
BENCHMARK(BM_PhysicsStep)->Arg(30)->Arg(300)->Unit(benchmark::kMicrosecond);

// Four ships without input, settled on the floor under their spawn points, among 30 objects.
void BM_PhysicsRest(benchmark::State& state) {
    Match match(30, false);
    if (!match.scene.Ready()) {
        state.SkipWithError("the arena did not load (no SDL video driver, or no run folder)");
        return;
    }
    // They drop onto the floor, bounce and settle: at most ten seconds.
    auto settled = [&] {
        for (Ship* ship : match.ships)
            if (!ship->IsResting()) return false;
        return true;
    };
    for (int frame = 0; frame < 10000 / kFrameMs && !settled(); ++frame) match.Frame();
    if (!settled()) {
        state.SkipWithError("the ships did not come to rest");
        return;
    }
    for (auto _ : state) match.Frame();
}
BENCHMARK(BM_PhysicsRest)->Unit(benchmark::kMicrosecond);

// Baseline: the same bodies moved by velocity alone.
void BM_VelocityOnly(benchmark::State& state) {
    Match match(static_cast<int>(state.range(0)));
    const float dt = static_cast<float>(kFrameMs) / 1000.0f;
    for (auto _ : state) {
        for (Sprite* sprite : match.scene.host.objects) {
            const Vec2 v = sprite->GetVelocity();
            const Vec2 p = sprite->GetPosition();
            sprite->SetPosition(p.x + v.x * dt, p.y + v.y * dt);
        }
        benchmark::DoNotOptimize(match.scene.host.objects.data());
    }
}
BENCHMARK(BM_VelocityOnly)->Arg(30)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
