/*
 * Checks Sprite on its own: how ids are numbered, a new sprite's defaults, how rotation wraps,
 * outline points, text, integer positions, and frame animation. The animation tests use the
 * SpriteAnimation fixture, which makes a ManualClock the GameClock's source and seeds rand, so
 * random starting frames repeat from run to run. Time moves only through Tick, which advances the
 * manual clock and then samples it. Sprites step by the sampled game or raw time when
 * AdvanceAnimation or FrameRect is called.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <set>

#include "core/GameClock.h"
#include "core/Sprite.h"
#include "tests/fakes/Fakes.h"

namespace {

// A sprite animated on a manual clock; the game clock is put back afterwards.
class SpriteAnimation : public ::testing::Test {
protected:
    // Tick(0) samples the new source once, so the game clock starts from the manual clock's time
    // before any sprite is made.
    void SetUp() override {
        GameClock::Instance().SetSource(clock);
        Tick(0);
        std::srand(7);
    }
    // Moves the clock and samples it, as a frame does.
    void Tick(std::int64_t ms) {
        clock.Advance(ms);
        GameClock::Instance().Update();
    }

    fakes::ManualClock clock;
};

// Compares all four edges. EdgeRect braces list top, bottom, left, right, as {32, 64, 0, 32} for a
// frame in the second row shows.
bool SameRect(const EdgeRect& a, const EdgeRect& b) {
    return a.top == b.top && a.bottom == b.bottom && a.left == b.left && a.right == b.right;
}

}  // namespace

TEST(Sprite, NewSpritesTakeConsecutiveIdsThatAreNeverReused) {
    Sprite* first = new Sprite();
    const std::int32_t firstId = first->GetId();
    delete first;
    for (int i = 0; i < 50; ++i) delete new Sprite();
    Sprite second;
    Sprite third;
    // One sprite plus 50 made and deleted in between: ids go on counting through deletions, so the
    // next id is firstId + 51.
    EXPECT_EQ(second.GetId(), firstId + 51);
    EXPECT_EQ(third.GetId(), second.GetId() + 1);
}

TEST(Sprite, DefaultsOfANewSprite) {
    Sprite sprite;
    EXPECT_EQ(sprite.GetTexture(), -1);
    EXPECT_EQ(sprite.GetLayer(), LAYER_EFFECT);
    EXPECT_EQ(sprite.GetColourKey(), 0xFFFFFFFFu);
    EXPECT_EQ(sprite.GetColour(), 0xFFFFFFFFu);
    EXPECT_EQ(sprite.GetFont(), 22);
    EXPECT_EQ(sprite.GetBehaviour(), BEHAVE_WAIT);
    EXPECT_TRUE(sprite.IsVisible());
    EXPECT_TRUE(sprite.UsesRawClock());
    EXPECT_FALSE(sprite.IsRemoved());
    EXPECT_FALSE(sprite.IsDrawImage());
    EXPECT_FALSE(sprite.IsDrawText());
    // A new sprite has scale 0 until Init or a setter gives it one.
    EXPECT_EQ(sprite.GetScale().x, 0.0f);
}

TEST(Sprite, RotationIsBroughtIntoRangeByWholeTurns) {
    struct Case {
        float in;
        float out;
    };
    // Results fall in [-0.5, 359.5). -30 + 360 = 330, 725 - 720 = 5, 359.5 - 360 = -0.5 while 359
    // stays, and 36005 - 100 × 360 = 5.
    const Case cases[] = {{-30.0f, 330.0f}, {725.0f, 5.0f}, {359.5f, -0.5f}, {359.0f, 359.0f},
                          {0.0f, 0.0f},     {-720.0f, 0.0f}, {36005.0f, 5.0f}};
    for (const Case& c : cases) {
        Sprite sprite;
        sprite.SetRotation(c.in);
        EXPECT_NEAR(sprite.GetRotation(), c.out, 0.01f) << c.in;
    }
    Sprite sprite;
    // Infinity and NaN both give 0.
    sprite.SetRotation(std::numeric_limits<float>::infinity());
    EXPECT_EQ(sprite.GetRotation(), 0.0f);
    sprite.SetRotation(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(sprite.GetRotation(), 0.0f);
}

TEST(Sprite, OutlineKeepsOnePointOfEachPlace) {
    Sprite sprite;
    sprite.AddOutlinePoint(3, 4);
    // The repeated (3, 4) is dropped, while (4, 3) is another place and is kept as the second
    // point.
    sprite.AddOutlinePoint(3, 4);
    sprite.AddOutlinePoint(4, 3);
    ASSERT_EQ(sprite.GetOutline().size(), 2u);
    EXPECT_EQ(sprite.GetOutline()[1].x, 4);
}

TEST(Sprite, SetTextSwitchesTextDrawingOn) {
    Sprite sprite;
    sprite.SetText("GO", EdgeRect{1, 2, 3, 4}, 0xFF00FF00);
    EXPECT_TRUE(sprite.IsDrawText());
    EXPECT_EQ(sprite.GetText(), "GO");
    EXPECT_EQ(sprite.GetTextRect().right, 4);
    EXPECT_EQ(sprite.GetTextColour(), 0xFF00FF00u);
}

TEST(Sprite, PositionIntCutsTowardZero) {
    Sprite sprite;
    // Cutting toward zero gives 10.9 → 10 and -0.5 → 0, not -1.
    sprite.SetPosition(10.9f, -0.5f);
    EXPECT_EQ(sprite.GetPositionInt().x, 10);
    EXPECT_EQ(sprite.GetPositionInt().y, 0);
    sprite.SetPositionInt(-3, 7);
    EXPECT_EQ(sprite.GetPosition().x, -3.0f);
}

TEST_F(SpriteAnimation, InitStoresThePoseAndStartsOnAFrameOfTheFirstRow) {
    std::set<int> starts;
    for (int i = 0; i < 200; ++i) {
        Sprite sprite;
        // Texture 4, 128 × 64, with 32-wide frames at 10 fps: 128 / 32 = 4 frames. With no frame
        // height given, it is the texture's 64, one row.
        sprite.Init("strip.png", 4, 128, 64, 32, 10, 5, 6, 16, 16, 1.5f, 2.0f, 0xFF000000);
        sprite.SetColour(0x80FFFFFF);
        // A second Init puts back the colour changed in between.
        sprite.Init("strip.png", 4, 128, 64, 32, 10, 5, 6, 16, 16, 1.5f, 2.0f, 0xFF000000);
        EXPECT_EQ(sprite.GetColour(), 0xFFFFFFFFu);
        EXPECT_TRUE(sprite.IsDrawImage());
        EXPECT_EQ(sprite.GetFrameHeight(), 64);
        EXPECT_EQ(sprite.GetFrameCount(), 4);
        EXPECT_EQ(sprite.GetPosition().y, 6.0f);
        EXPECT_EQ(sprite.GetPivot().x, 16);
        EXPECT_EQ(sprite.GetScale().y, 2.0f);
        starts.insert(sprite.GetFrame());
    }
    // Across 200 sprites, the random starting frame took each of the four frames of the row and no
    // other.
    EXPECT_EQ(starts, (std::set<int>{0, 1, 2, 3}));

    Sprite noTexture;
    // Texture -1 means no image is drawn.
    noTexture.Init("", -1, 10, 10, 10, 0, 0, 0, 0, 0, 1.0f, 1.0f, 0);
    EXPECT_FALSE(noTexture.IsDrawImage());
}

TEST_F(SpriteAnimation, WholeImageFrameIsNeverStepped) {
    Sprite sprite;
    // The frame width equals the texture width of 40, so the rect stays the whole image even after
    // 500 ms.
    sprite.Init("a.png", 1, 40, 30, 40, 10, 0, 0, 0, 0, 1.0f, 1.0f, 0);
    Tick(500);
    EXPECT_TRUE(SameRect(sprite.FrameRect(), EdgeRect{0, 30, 0, 40}));
    EXPECT_EQ(sprite.GetFrame(), 0);
}

TEST_F(SpriteAnimation, FrameWidthOfTheTextureStepsDownTheRows) {
    Sprite sprite;
    sprite.Init("column.png", 1, 32, 96, 32, 10, 0, 0, 0, 0, 1.0f, 1.0f, 0);
    // A 32-wide, 96-tall texture with 32-tall frames holds 3 frames in one column, stepped from
    // row to row.
    sprite.SetFrameHeight(32);
    EXPECT_EQ(sprite.GetFrameCount(), 3);
    EXPECT_EQ(sprite.GetFrame(), 0);
    EXPECT_TRUE(SameRect(sprite.FrameRect(), EdgeRect{0, 32, 0, 32}));
    // 101 ms is more than the 100 ms a frame lasts at 10 fps.
    Tick(101);
    sprite.FrameRect();  // steps to frame 1, shown at the next draw
    EXPECT_TRUE(SameRect(sprite.FrameRect(), EdgeRect{32, 64, 0, 32}));
}

TEST_F(SpriteAnimation, NoFrameWidthMeansNoAnimation) {
    Sprite sprite;
    // A frame width of 0 sets fps and frame count to 0. The rect is 0 wide and the full 20 tall.
    sprite.Init("still.png", 1, 64, 20, 0, 10, 0, 0, 0, 0, 1.0f, 1.0f, 0);
    EXPECT_EQ(sprite.GetFps(), 0);
    EXPECT_EQ(sprite.GetFrameCount(), 0);
    Tick(1000);
    EXPECT_TRUE(SameRect(sprite.FrameRect(), EdgeRect{0, 20, 0, 0}));
    EXPECT_EQ(sprite.GetFrame(), 0);
}

TEST_F(SpriteAnimation, FrameWiderThanItsTextureGivesTheFirstFrameAndStandsStill) {
    Sprite sprite;
    // A 64-wide frame on a 20-wide texture gives no frames and fps 0. FrameRect still answers the
    // first frame at its 64 width.
    sprite.Init("narrow.png", 1, 20, 20, 64, 12, 0, 0, 0, 0, 1.0f, 1.0f, 0);
    EXPECT_EQ(sprite.GetFrameCount(), 0);
    EXPECT_EQ(sprite.GetFps(), 0);
    for (int i = 0; i < 5; ++i) {
        Tick(200);
        EXPECT_TRUE(SameRect(sprite.FrameRect(), EdgeRect{0, 20, 0, 64}));
    }
    EXPECT_EQ(sprite.GetFrame(), 0);

    // Widening the frame after set-up stops the animation the same way.
    Sprite later;
    later.Init("strip.png", 1, 128, 32, 32, 10, 0, 0, 0, 0, 1.0f, 1.0f, 0);
    // 256 is wider than the 128-wide texture, so fps drops to 0 as at Init.
    later.SetFrameWidth(256);
    EXPECT_EQ(later.GetFps(), 0);
    Tick(200);
    // Called once 200 ms have passed with fps at 0; no result is checked.
    later.FrameRect();
}

TEST_F(SpriteAnimation, FrameStepsOnlyWhenMoreThanItsTimeHasPassed) {
    Sprite sprite;
    // 320 / 32 = 10 frames at 10 fps, 100 ms each. SetFrame(0) replaces the random starting frame.
    sprite.Init("strip.png", 1, 320, 32, 32, 10, 0, 0, 0, 0, 1.0f, 1.0f, 0);
    sprite.SetFrame(0);
    Tick(100);
    sprite.AdvanceAnimation();
    EXPECT_EQ(sprite.GetFrame(), 0);  // exactly 100 ms is not enough
    Tick(1);
    sprite.AdvanceAnimation();
    EXPECT_EQ(sprite.GetFrame(), 1);
    Tick(1000);  // a late call steps one frame, never more
    sprite.AdvanceAnimation();
    EXPECT_EQ(sprite.GetFrame(), 2);
}

TEST_F(SpriteAnimation, GameTimeSpriteStandsStillWhilePausedAndRawOneRunsOn) {
    Sprite raw;
    raw.Init("strip.png", 1, 320, 32, 32, 10, 0, 0, 0, 0, 1.0f, 1.0f, 0);
    Sprite game;
    game.Init("strip.png", 1, 320, 32, 32, 10, 0, 0, 0, 0, 1.0f, 1.0f, 0);
    // This sprite runs on game time, which stops while the clock is paused.
    game.SetUseRawClock(false);
    raw.SetFrame(0);
    game.SetFrame(0);
    // While paused, only raw time moves, so only the raw sprite steps after 500 ms.
    GameClock::Instance().Pause();
    Tick(500);
    raw.AdvanceAnimation();
    game.AdvanceAnimation();
    EXPECT_EQ(raw.GetFrame(), 1);
    EXPECT_EQ(game.GetFrame(), 0);
    GameClock::Instance().Resume();
    // Only the 101 ms after Resume count for the game-time sprite.
    Tick(101);
    game.AdvanceAnimation();
    EXPECT_EQ(game.GetFrame(), 1);
}

TEST_F(SpriteAnimation, SwitchingClocksRestartsTheFrameTimer) {
    Tick(5000);
    GameClock::Instance().Pause();
    // After 5 s running and a minute paused, raw time is 60000 ms ahead of game time.
    Tick(60000);  // a minute of pause: raw and game time are now far apart
    Sprite sprite;
    sprite.Init("strip.png", 1, 320, 32, 32, 10, 0, 0, 0, 0, 1.0f, 1.0f, 0);
    sprite.SetFrame(0);
    // Switching to game time restarts the frame timer, so steps are measured from the switch: 50
    // ms makes no step and 101 ms in all does.
    sprite.SetUseRawClock(false);
    GameClock::Instance().Resume();
    Tick(50);
    sprite.AdvanceAnimation();
    EXPECT_EQ(sprite.GetFrame(), 0);
    Tick(51);
    sprite.AdvanceAnimation();
    EXPECT_EQ(sprite.GetFrame(), 1);
}

TEST_F(SpriteAnimation, FixedLoopPauseRestsTwoWholeSecondsAfterThePass) {
    Sprite sprite;
    // 64 / 32 = 2 frames, so stepping on from frame 1 wraps.
    sprite.Init("blink.png", 1, 64, 32, 32, 10, 0, 0, 0, 0, 1.0f, 1.0f, 0);
    // Base of 2 s with no spread: every rest is the same.
    sprite.SetLoopPause(2.0f, 0.0f);
    sprite.SetFrame(1);
    Tick(101);
    sprite.AdvanceAnimation();  // 1 -> 2 reaches the end of the grid: back to 0 and rest
    EXPECT_EQ(sprite.GetFrame(), 0);
    EXPECT_FLOAT_EQ(sprite.GetCurrentLoopPause(), 2.0f);
    Tick(1999);
    sprite.AdvanceAnimation();
    EXPECT_EQ(sprite.GetFrame(), 0);
    // The rest ends at exactly 2000 ms, while a frame step needs more than its 100 ms.
    Tick(1);
    sprite.AdvanceAnimation();
    EXPECT_EQ(sprite.GetFrame(), 1);
    // Once the rest is over, the current pause reads 0.
    EXPECT_EQ(sprite.GetCurrentLoopPause(), 0.0f);
}

TEST_F(SpriteAnimation, SpreadLoopPausesFallInTenthsAroundTheBaseAndRestTwoOrThreeSeconds) {
    std::set<int> tenths;
    std::set<int> rests;
    for (int i = 0; i < 300; ++i) {
        Sprite sprite;
        sprite.Init("blink.png", 1, 64, 32, 32, 10, 0, 0, 0, 0, 1.0f, 1.0f, 0);
        // Base 2 s, spread 1 s.
        sprite.SetLoopPause(2.0f, 1.0f);
        sprite.SetFrame(1);
        Tick(101);
        sprite.AdvanceAnimation();
        ASSERT_EQ(sprite.GetFrame(), 0);
        const float pause = sprite.GetCurrentLoopPause();
        // Rounding to the nearest tenth absorbs float error, so a pause of 1.5 counts as 15.
        tenths.insert(static_cast<int>(pause * 10.0f + 0.5f));
        int waited = 0;
        // Waits in 1 ms ticks, capped at 5000 so that a rest that never ends cannot loop forever.
        while (sprite.GetFrame() == 0 && waited < 5000) {
            Tick(1);
            ++waited;
            sprite.AdvanceAnimation();
        }
        rests.insert(waited);
    }
    std::set<int> expected;
    // Tenths 15 to 24 are pauses of 1.5 s to 2.4 s, ten values in all. The measured rests take
    // only the two whole-second values 2000 and 3000 ms.
    for (int t = 15; t <= 24; ++t) expected.insert(t);
    EXPECT_EQ(tenths, expected);
    EXPECT_EQ(rests, (std::set<int>{2000, 3000}));
}

TEST_F(SpriteAnimation, SpreadBelowATenthActsAsNoSpread) {
    Sprite sprite;
    sprite.Init("blink.png", 1, 64, 32, 32, 10, 0, 0, 0, 0, 1.0f, 1.0f, 0);
    // A spread of 0.05 is under a tenth, so the pause is exactly the 1.0 base.
    sprite.SetLoopPause(1.0f, 0.05f);
    sprite.NextLoopPause();
    EXPECT_FLOAT_EQ(sprite.GetCurrentLoopPause(), 1.0f);
    Sprite fresh;
    // A base of 0 gives a pause of 0 whatever the spread.
    fresh.SetLoopPause(0.0f, 3.0f);
    fresh.NextLoopPause();
    EXPECT_EQ(fresh.GetCurrentLoopPause(), 0.0f);
}
