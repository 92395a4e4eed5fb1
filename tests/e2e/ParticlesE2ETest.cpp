// Particles in a running tag match, drawn by SDL's renderer: a thrusting ship leaves exhaust, a
// ship that dies leaves an explosion, and the particle counter shows how many particles live.
// The picture is written to build/tests/particles_match.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/Sprite.h"
#include "engine/GameModeEntry.h"
#include "engine/media/Renderer.h"
#include "gameplay/ParticleSystem.h"
#include "gameplay/PlayerStats.h"
#include "gameplay/Ship.h"
#include "interfaces/HostSelectors.h"
#include "interfaces/PlayerAttr.h"
#include "interfaces/ShipFlag.h"
#include "platform/sdl/SdlImageLoader.h"
#include "tests/fakes/EngineHarness.h"

namespace {

// Pixels that differ between two pictures inside a box and outside every box given.
struct Difference {
    int inside = 0;
    int outside = 0;
};

struct Box {
    int left, top, right, bottom;
    bool Holds(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

Difference Compare(const platform::Image& a, const platform::Image& b, const Box& box,
                   std::initializer_list<Box> others = {}) {
    Difference d;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) +
                                  static_cast<std::size_t>(x);
            if (a.argb[i] == b.argb[i]) continue;
            if (box.Holds(x, y)) {
                ++d.inside;
                continue;
            }
            bool elsewhere = false;
            for (const Box& other : others) elsewhere = elsewhere || other.Holds(x, y);
            if (!elsewhere) ++d.outside;
        }
    }
    return d;
}

// Thrust while below the height and not already climbing fast: the ship hovers there. The key
// is pressed and let go as a player would, not held down anew each frame.
void Hover(HostInterface& host, int ship, float height) {
    const Ship& s = *host.GetShip(ship);
    const bool thrust = s.GetPosition().y > height && s.GetVelocity().y > -60.0f;
    if (thrust != host.GetShipFlag(SHIP_THRUST, ship)) host.SetShipFlag(SHIP_THRUST, ship, thrust);
}

}  // namespace

TEST(ParticlesE2E, ExhaustAndAnExplosionInARunningMatchAndTheCounterShowsThem) {
    fakes::EngineHarness game({.screen = fakes::Piece::Sdl, .sound = fakes::Piece::None});
    ASSERT_TRUE(game.Ready()) << "SDL could not be set up";
    GameEngine& engine = game.engine;
    HostInterface& host = engine;
    engine.SetCurrentMode(kQuickMatchModeKey);
    engine.SetPlayerCount(2);
#ifdef QUORVEL_COMPUTER_PLAYERS
    // That build marks every player a computer player; here the test flies both ships.
    for (int p = 0; p < 2; ++p) engine.GetPlayerStats()->SetComputer(p, false);
#endif
    host.SetPlayerAttr(ATTR_CHARACTER, 0, 2.0f);  // GASTRO, who blows up in green
    host.SetPlayerAttr(ATTR_CHARACTER, 1, 5.0f);  // STRIKE
    host.SetMapFile("./maps/hangar.png");
    std::srand(15);
    engine.StartMatch();
    game.SkipGameTip();
    ParticleSystem& particles = *engine.GetParticleSystem();

    // The ships stand still while their spawn protection lasts; then both hover in open air above
    // the side platforms.
    for (int frame = 0; frame < 600 && (host.GetShip(0)->IsProtected() || host.GetShip(1)->IsProtected()); ++frame)
        game.Step(16);
    ASSERT_FALSE(host.GetShip(0)->IsProtected() || host.GetShip(1)->IsProtected());
    for (int s = 0; s < 2; ++s) {
        host.SetShipVector(SHIP_VECTOR_POSITION, s, s == 0 ? 224.0f : 748.0f, 200.0f);
        host.SetShipVector(SHIP_VECTOR_VELOCITY, s, 0.0f, 0.0f);
        host.SetShipFloat(SHIP_FLOAT_HEADING, s, 0.0f);
    }
    engine.ToggleParticleCountText();
    Sprite* counter = engine.GetObjects().back();
    ASSERT_EQ(counter->GetText(), "0");
    for (int frame = 0; frame < 47; ++frame) {  // 752 ms
        Hover(host, 0, 170.0f);
        Hover(host, 1, 170.0f);
        game.Step(16);
    }
    // The first player's ship blows up and leaves the arena; the second climbs on full thrust.
    const Vec2i centre{host.GetShip(0)->GetPositionInt().x + 26, host.GetShip(0)->GetPositionInt().y + 15};
    host.SetShipFlag(SHIP_THRUST, 0, false);
    const int before = particles.GetLiveCount();
    host.ExplodePlayer(0);
    host.HideShip(0);
    EXPECT_GE(particles.GetLiveCount(), before + 4 + 12 + 6 + 1) << "debris, fire, flames, smoke, the blast";
    if (!host.GetShipFlag(SHIP_THRUST, 1)) host.SetShipFlag(SHIP_THRUST, 1, true);
    for (int frame = 0; frame < 16; ++frame) game.Step(16);  // the blast swells; the counter's second is over
    int exhaust = 0;
    for (const Particle& p : particles.GetParticles()) exhaust += p.type == PARTICLE_THRUST;
    EXPECT_GT(exhaust, 10) << "the thrusting ship leaves exhaust";
    EXPECT_EQ(counter->GetText(), std::to_string(particles.GetLiveCount()) + "\n");
    EXPECT_GT(particles.GetLiveCount(), 30);

    const platform::Image shown = game.Picture();
    ASSERT_EQ(shown.width, 1024);
    const std::string shot = std::string(QUORVEL_RUN_DIR) + "/../tests/particles_match.png";
    EXPECT_TRUE(platform::sdl::SavePng(shot, shown)) << shot;

    // Without the particles the picture changes below the hovering ship and round the blast,
    // and nowhere else.
    const Vec2i hovering = host.GetShip(1)->GetPositionInt();
    const Box trail{hovering.x - 40, hovering.y + 10, hovering.x + 95, hovering.y + 200};
    const Box blast{centre.x - 110, centre.y - 110, centre.x + 110, centre.y + 110};
    particles.Clear();
    const platform::Image bare = game.Picture();
    const Difference atTrail = Compare(shown, bare, trail, {blast});
    const Difference atBlast = Compare(shown, bare, blast, {trail});
    EXPECT_GT(atTrail.inside, 150) << "exhaust below the hovering ship";
    EXPECT_GT(atBlast.inside, 2000) << "the explosion";
    EXPECT_EQ(atTrail.outside, 0) << "particles only where the effects are";

    // The counter's text is drawn in its box at the top left.
    counter->SetText("", counter->GetTextRect(), counter->GetTextColour());
    const Difference atCounter = Compare(bare, game.Picture(), Box{0, 100, 100, 150});
    EXPECT_GT(atCounter.inside, 20) << "the count is drawn";
    EXPECT_EQ(atCounter.outside, 0);
    host.EndMatch();
}
