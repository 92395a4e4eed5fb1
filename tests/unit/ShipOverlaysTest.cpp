// The effect overlays the renderer draws at the ships with the engine's shared effect sprites.
#include <gtest/gtest.h>

#include <vector>

#include "core/GameClock.h"
#include "core/Sprite.h"
#include "engine/media/Renderer.h"
#include "gameplay/Ship.h"
#include "interfaces/PlayerAttr.h"
#include "interfaces/ShipFlag.h"
#include "tests/fakes/EngineHarness.h"

namespace {

using fakes::RenderCall;

// Each test starts with two players, 0 and 1, each flying its own ship, and with the engine's
// effect sprites created before any frame is drawn.
class ShipOverlaysTest : public ::testing::Test {
protected:
    ShipOverlaysTest() {
        // The effect sprites must exist before the first RenderFrame; the last test releases them
        // to show that the overlays are then left out.
        f.engine.CreateEffectSprites();
        for (int p = 0; p < 2; ++p) {
            host.AddPlayer(p, false);
            // Player p's ATTR_SHIP holds its ship's index as a float. The ships sit at x 200 and
            // 600 (200 + 400 * p), both at y 300, and the expected transforms below are checked
            // against these positions.
            host.SetPlayerAttr(ATTR_SHIP, p, static_cast<float>(MakeShip(200 + 400 * p, 300)));
        }
    }
    // Every ship made here gets the same arguments apart from its position.
    int MakeShip(int x, int y) { return host.CreateShip(3, 53, 31, 53, 0, x, y, 26, 15, 1.0f, 1.0f, 0xFF000001); }
    Ship* ShipOf(int s) { return host.GetShip(s); }
    Renderer& renderer() { return *f.engine.GetRenderer(); }
    platform::TextureHandle HandleOf(const Sprite* sprite) {
        // Quads are matched to a sprite by the platform handle of its texture, looked up through
        // the renderer's texture table.
        return renderer().GetTexture(sprite->GetTexture())->texture->Handle();
    }
    // The frame's quads drawn with the sprite's texture, in order.
    std::vector<RenderCall> QuadsOf(const Sprite* sprite) {
        // Keeps the recorded quads of the last frame in draw order, so element 0 is the first
        // drawn with that texture.
        std::vector<RenderCall> quads;
        for (const RenderCall& quad : f.media.render.Quads()) {
            if (quad.texture == HandleOf(sprite)) quads.push_back(quad);
        }
        return quads;
    }
    // Where in the frame's quads the first one with the sprite's texture was drawn.
    std::ptrdiff_t IndexOf(const Sprite* sprite) {
        // Returns -1 when no quad of the frame used the sprite's texture. The ordering checks
        // compare these indices to tell under from over.
        const std::vector<RenderCall> quads = f.media.render.Quads();
        for (std::size_t i = 0; i < quads.size(); ++i) {
            if (quads[i].texture == HandleOf(sprite)) return static_cast<std::ptrdiff_t>(i);
        }
        return -1;
    }

    fakes::EngineHarness f{{.frontEnd = false}};
    HostInterface& host = f.engine;
};

TEST_F(ShipOverlaysTest, UnderTheShipsTheItStripAndTheThrustFlame) {
    // Ship 0 is It and thrusting, and ship 1 thrusts but is protected, so exactly one strip and
    // one flame are expected, both for ship 0.
    ShipOf(0)->SetColour(0xFF20C040);
    host.SetShipFlag(SHIP_IT, 0, true);
    host.SetShipFlag(SHIP_THRUST, 0, true);
    host.SetShipFlag(SHIP_THRUST, 1, true);
    host.SetShipFlag(SHIP_PROTECTED, 1, true);  // a protected ship shows no flame
    renderer().RenderFrame();

    const std::vector<RenderCall> strip = QuadsOf(f.engine.GetTaggedStripSprite());
    ASSERT_EQ(strip.size(), 1u);
    EXPECT_FLOAT_EQ(strip[0].transform.dx, 156.0f);
    EXPECT_FLOAT_EQ(strip[0].transform.dy, 242.0f);
    EXPECT_EQ(strip[0].colour, 0xFF20C040u) << "in the ship's colour";

    const std::vector<RenderCall> flame = QuadsOf(f.engine.GetThrustSprite());
    ASSERT_EQ(flame.size(), 1u);
    // 0xFF20C094 keeps the alpha, red and green of 0xFF20C040 and replaces only the blue byte 0x40
    // with 0x94.
    EXPECT_EQ(flame[0].colour, 0xFF20C094u) << "the ship's colour with a blue of 148";
    // Heading 0: the point P = (26 - 16 + 200, 15 + 1 + 300) unturned.
    EXPECT_FLOAT_EQ(flame[0].transform.dx, 210.0f);
    EXPECT_FLOAT_EQ(flame[0].transform.dy, 316.0f);
    EXPECT_LT(IndexOf(f.engine.GetTaggedStripSprite()), IndexOf(ShipOf(0))) << "drawn under the ships";

    // The renderer shows and tints the shared strip sprite only for the draw. After the frame it
    // must be hidden and white again, so the sprite carries no ship's state past the frame.
    EXPECT_FALSE(f.engine.GetTaggedStripSprite()->IsVisible()) << "hidden again after use";
    EXPECT_EQ(f.engine.GetTaggedStripSprite()->GetColour(), 0xFFFFFFFFu) << "its own colour put back";
}

TEST_F(ShipOverlaysTest, OverTheShipsTheMarksOfTheirState) {
    Ship* ship = ShipOf(0);
    // The four states set here must give exactly one quad of each of the five sprites in the loop,
    // all drawn after ship 0.
    ship->SetLowHealth(true);
    ship->SetLowFuel(true);
    ship->StartFrozen(5.0f);
    ship->StartBouncy(5.0f);
    renderer().RenderFrame();
    for (Sprite* effect : {f.engine.GetFlashSprite(), f.engine.GetLowFuelSprite(), f.engine.GetFrozenSprite(),
                           f.engine.GetBouncyShieldSprite(), f.engine.GetGreenShipSprite()}) {
        ASSERT_EQ(QuadsOf(effect).size(), 1u) << effect->GetName();
        EXPECT_GT(IndexOf(effect), IndexOf(ship)) << effect->GetName() << " over the ship";
    }
    EXPECT_FLOAT_EQ(QuadsOf(f.engine.GetBouncyShieldSprite())[0].transform.dx, 178.0f);

    // With effects hidden the bouncy shield strip goes, but the flash is still drawn, so only some
    // overlays depend on ShowsEffects.
    ship->SetShowEffects(false);
    renderer().RenderFrame();
    EXPECT_TRUE(QuadsOf(f.engine.GetBouncyShieldSprite()).empty()) << "the shield strip needs the effects shown";
    EXPECT_EQ(QuadsOf(f.engine.GetFlashSprite()).size(), 1u);

    // Hiding the ship removes every overlay checked here, even though the ship still carries its
    // states.
    host.HideShip(0);
    renderer().RenderFrame();
    EXPECT_TRUE(QuadsOf(f.engine.GetFlashSprite()).empty()) << "a ship out of play shows nothing";
    EXPECT_TRUE(QuadsOf(f.engine.GetFrozenSprite()).empty());
}

TEST_F(ShipOverlaysTest, TheSpecialStripRunsForFourTenthsOfASecond) {
    f.Play(5000);
    // The special is stamped on ship 1, which sits at x 600, so the strip's dx is measured from
    // 600.
    ShipOf(1)->StampSpecial();
    fakes::PassTime(f.clock, 330);
    renderer().RenderFrame();
    const std::vector<RenderCall> strip = QuadsOf(f.engine.GetSpecialOnSprite());
    ASSERT_EQ(strip.size(), 1u);
    // Frame 6 of a sheet of 4 x 2 frames of 283 pixels.
    EXPECT_EQ(strip[0].source.left, 566);
    EXPECT_EQ(strip[0].source.top, 283);
    EXPECT_FLOAT_EQ(strip[0].transform.dx, 600.0f - 115.0f);

    // 330 + 170 = 500 ms since the stamp, past the 400 ms run, so the strip must be gone.
    // GameClock::Update is called so that the game clock takes in the advanced time.
    f.clock.Advance(170);
    GameClock::Instance().Update();
    renderer().RenderFrame();
    EXPECT_TRUE(QuadsOf(f.engine.GetSpecialOnSprite()).empty());
}

TEST_F(ShipOverlaysTest, AProtectedShipShowsItsPlayersNumber) {
    // The stray ship has no player, so it takes the number cell after the last player's.
    const int stray = MakeShip(800, 100);  // a ship no player flies
    for (int s : {0, 1, stray}) host.SetShipFlag(SHIP_PROTECTED, s, true);
    renderer().RenderFrame();
    const std::vector<RenderCall> numbers = QuadsOf(f.engine.GetPlayerNumbersSprite());
    ASSERT_EQ(numbers.size(), 3u);
    // Number cells are 40 pixels apart: players 0 and 1 take left 0 and 40, and the stray ship
    // takes 2 * 40 = 80, from the player count of 2.
    EXPECT_EQ(numbers[0].source.left, 0);
    EXPECT_EQ(numbers[1].source.left, 40);
    EXPECT_EQ(numbers[2].source.left, 80) << "the player count for a ship nobody flies";
    EXPECT_FLOAT_EQ(numbers[1].transform.dx, 607.0f);
    EXPECT_FLOAT_EQ(numbers[1].transform.dy, 265.0f);
}

TEST_F(ShipOverlaysTest, WithoutEffectSpritesNothingIsDrawnForThem) {
    f.engine.ReleaseEffectSprites();
    host.SetShipFlag(SHIP_IT, 0, true);
    ShipOf(0)->SetLowHealth(true);
    renderer().RenderFrame();
    // The count allows for the cursor because whether it is shown does not depend on the effect
    // sprites.
    EXPECT_EQ(f.media.render.Quads().size(), 2u + (f.engine.GetCursorSprite()->IsVisible() ? 1u : 0u))
        << "the two ships, and the cursor where it is shown";
}

}  // namespace
