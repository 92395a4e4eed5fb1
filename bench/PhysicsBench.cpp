// One PhysicsEngine::Step of a four-player match in a shipped arena (Hangar Nine, its walls in the
// real renderer's collision mask, the ships' outlines from their pictures): four ships of
// different characters flying among 30 or 300 flying objects, and the same four resting on the
// floor under their spawn points among 30 (a ship at rest should cost about what a flying one
// does). The baseline moves the same bodies by their velocities alone, without effects, forces,
// walls or contacts, so the ratio shows what the physics adds. Every benchmark runs a fixed
// number of frames, so that runs of different builds measure the same flight. Runs on SDL's dummy
// video driver unless the environment says otherwise:
//   ./bench/quorvel_physics_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

#include "core/CollisionMask.h"
#include "engine/media/Renderer.h"
#include "gameplay/PhysicsEngine.h"
#include "gameplay/PowerUp.h"
#include "gameplay/Ship.h"
#include "interfaces/ArenaGeometry.h"
#include "interfaces/BonusType.h"
#include "interfaces/Character.h"
#include "tests/fakes/ArenaScene.h"

namespace {

constexpr int kFrameMs = 16;
// The ships are put back at their start every ten seconds of play, so that a long run measures
// flight as a match has it, not ships piled up in a corner.
constexpr int kFramesPerRound = 600;
// Frames each benchmark runs: ten rounds.
constexpr int kFrames = 10 * kFramesPerRound;

// Headless unless the environment asks for a real display.
bool PrepareDrivers() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}

// Where the flying ships start: the places of the arena farthest from its walls (looked for on a
// grid, each 200 pixels from the others in x or y), as top-left corners of a ship's frame. Ships
// that start by a wall or near the floor are soon wedged against it, and a bench of ships wedged
// measures the fall-back, not flight.
std::vector<Vec2> OpenPlaces(const CollisionMask& mask, std::size_t count) {
    struct Place {
        int x, y, clearance;
    };
    std::vector<Place> places;
    for (int y = 40; y < kShipWrapHeight; y += 8) {
        for (int x = 40; x < kArenaWidth - 40; x += 8) {
            int clearance = 200;
            for (int r = 8; r <= 160 && clearance == 200; r += 4) {
                for (int k = 0; k < 32; ++k) {
                    const float a = static_cast<float>(k) * 6.2831853f / 32.0f;
                    if (mask.IsObstacle(x + static_cast<int>(static_cast<float>(r) * std::cos(a)),
                                        y + static_cast<int>(static_cast<float>(r) * std::sin(a)))) {
                        clearance = r;
                        break;
                    }
                }
            }
            places.push_back({x, y, clearance});
        }
    }
    std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) { return a.clearance > b.clearance; });
    std::vector<Vec2> open;
    for (const Place& p : places) {
        if (open.size() == count) break;
        bool apart = true;
        for (const Vec2& o : open) {
            const float dx = std::fabs(o.x + static_cast<float>(kShipPivot.x) - static_cast<float>(p.x));
            const float dy = std::fabs(o.y + static_cast<float>(kShipPivot.y) - static_cast<float>(p.y));
            apart = apart && (dx >= 200.0f || dy >= 200.0f);
        }
        if (apart) open.push_back({static_cast<float>(p.x - kShipPivot.x), static_cast<float>(p.y - kShipPivot.y)});
    }
    return open;
}

struct Match {
    // Flying ships are flown as players fly them; the others have no input and fall.
    explicit Match(int objects, bool flying = true) : flying(flying) {
        std::srand(1234);
        if (!scene.Ready()) return;
        starts = OpenPlaces(scene.rig.GetRenderer().GetMask(), 4);
        const int characters[4] = {KITTY, PETE, BLARF, SAMUI};
        for (int i = 0; i < 4; ++i) ships.push_back(scene.host.AddShip(characters[i], 0.0f, 0.0f));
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
        cast.insert(scene.host.objects.begin(), scene.host.objects.end());
        Place();
        for (int i = 0; i < 2; ++i) Frame();  // fade-ins over
    }

    // Back at the start: the flying ships in the open, upright, the others at the spawn points;
    // whatever the specials threw is gone.
    void Place() {
        for (int i = 0; i < 4; ++i) {
            Ship* ship = ships[static_cast<std::size_t>(i)];
            const Vec2 start = flying && i < static_cast<int>(starts.size()) ? starts[static_cast<std::size_t>(i)]
                                                                               : scene.Spawn(static_cast<std::size_t>(i));
            ship->SetPosition(start.x, start.y);
            ship->SetVelocity(0.0f, 0.0f);
            ship->SetRotation(0.0f);
            ship->ResetSafePose();
        }
        for (Sprite* object : scene.host.objects)
            if (!cast.count(object)) object->SetRemoved(true);
        frame = 0;
    }

    // One frame of physics; then what was removed is freed, as at the end of the engine's frame,
    // so that a long run does not drag along every object the specials threw.
    void Frame() {
        scene.Frame(kFrameMs);
        scene.host.PurgeRemoved();
    }

    // One frame's keys, held as a player holds them to keep a ship in the air over a place that
    // wanders around its start: turned up to 35 degrees toward it, thrusting while below it and
    // not climbing fast, or falling fast; a special now and then (Kitty's field drags Pete about).
    void Controls() {
        ++frame;
        for (std::size_t i = 0; i < ships.size(); ++i) {
            Ship* ship = ships[i];
            const Vec2 start = starts[i];
            const float phase = static_cast<float>(frame) * 0.0208f + static_cast<float>(i) * 1.7f;
            const Vec2 target{start.x + 80.0f * std::sin(phase), start.y + 40.0f * std::sin(2.0f * phase)};
            const Vec2 p = ship->GetPosition();
            const Vec2 v = ship->GetVelocity();
            const float tilt = std::clamp((target.x - p.x) * 0.4f - v.x * 0.3f, -35.0f, 35.0f);  // to the right
            float heading = ship->GetRotation();
            if (heading > 180.0f) heading -= 360.0f;
            ship->SetRotateLeft(heading < -tilt - 4.0f);
            ship->SetRotateRight(heading > -tilt + 4.0f);
            ship->SetThrust((p.y > target.y && v.y > -60.0f) || v.y > 80.0f);
            if (frame % 300 == static_cast<int>(i) * 60) ship->SpecialMove();
        }
    }

    bool flying;
    bool drivers = PrepareDrivers();
    fakes::ArenaScene scene{"hangar"};
    std::vector<Ship*> ships;
    std::vector<Vec2> starts;
    std::set<Sprite*> cast;  // the ships and objects a round starts with
    int frame = 0;
};

void BM_PhysicsStep(benchmark::State& state) {
    Match match(static_cast<int>(state.range(0)));
    if (!match.scene.Ready() || match.starts.size() < 4) {
        state.SkipWithError("the arena did not load (no SDL video driver, or no run folder)");
        return;
    }
    for (auto _ : state) {
        if (match.frame >= kFramesPerRound) {
            state.PauseTiming();
            match.Place();
            state.ResumeTiming();
        }
        // Setting the controls and sampling the clock cost next to nothing beside the step.
        match.Controls();
        match.Frame();
    }
}
BENCHMARK(BM_PhysicsStep)->Arg(30)->Arg(300)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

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
BENCHMARK(BM_PhysicsRest)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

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
BENCHMARK(BM_VelocityOnly)->Arg(30)->Arg(300)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
