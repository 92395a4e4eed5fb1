// Ship: its flags, stamps, heading and safe pose, and the eight status effects with their timing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "gameplay/Ship.h"
#include "tests/fakes/PhysicsScene.h"

namespace {

class ShipTest : public ::testing::Test {
protected:
    // The scene's clock starts at 10000 ms. That is why a thrust time taken at once reads 10000,
    // and a smoke stamp taken after Tick(1250) reads 11250.
    fakes::PhysicsScene scene{10000};
};

}  // namespace

TEST_F(ShipTest, ANewShipIsTheRobotShipWithEverythingOff) {
    Ship ship;
    EXPECT_EQ(ship.GetCharacter(), 8);
    EXPECT_EQ(ship.GetLayer(), LAYER_SHIP);
    EXPECT_TRUE(ship.ShowsEffects());
    EXPECT_FALSE(ship.IsLowHealth());
    EXPECT_FALSE(ship.IsLowFuel());
    EXPECT_FALSE(ship.HasInput());
    EXPECT_FALSE(ship.IsInvulnerable());
    EXPECT_TRUE(ship.IsAlive());
    // Every status kind from 0 to STATUS_COUNT - 1 starts inactive.
    for (int k = 0; k < STATUS_COUNT; ++k) EXPECT_FALSE(ship.GetEffect(static_cast<StatusEffectKind>(k)).active);
    EXPECT_EQ(ship.GetBoostFactor(), 0.0f);
    EXPECT_EQ(ship.GetFieldStrength(), 0.0f);
    EXPECT_TRUE(ship.GetSmokePoints().empty());
    // The safe pose is defined from the start: a first step into a wall has somewhere to go back to.
    EXPECT_EQ(ship.GetSafePosition().x, 0.0f);
    EXPECT_EQ(ship.GetSafeVelocity().y, 0.0f);
}

TEST_F(ShipTest, ControlFlagsMarkInputOnlyWhenSwitchedOn) {
    Ship ship;
    // Switching a control off when it was never on leaves HasInput false and the thrust time at 0.
    ship.SetThrust(false);
    ship.SetRotateLeft(false);
    ship.SetRotateRight(false);
    EXPECT_FALSE(ship.HasInput());
    EXPECT_EQ(ship.GetThrustTime(), 0);

    ship.SetThrust(true);
    EXPECT_TRUE(ship.HasInput());
    // Switching thrust on stamps the clock's 10000 ms and marks input. Switching it off zeroes the
    // time, but HasInput stays set once set.
    EXPECT_EQ(ship.GetThrustTime(), 10000);
    scene.Tick(500);
    ship.SetThrust(false);
    EXPECT_EQ(ship.GetThrustTime(), 0);
    EXPECT_TRUE(ship.HasInput());  // stays

    Ship turner;
    turner.SetRotateRight(true);
    EXPECT_TRUE(turner.HasInput());
    Ship special;
    // SpecialMove returns false for a fresh ship, yet the attempt still counts as input.
    EXPECT_FALSE(special.SpecialMove());
    EXPECT_TRUE(special.HasInput());
}

TEST_F(ShipTest, ItIsStampedWhenSetAndWhenCleared) {
    Ship ship;
    // Both setting and clearing It take a stamp. 2500 ms after setting reads 2.5 s, and clearing
    // restarts the count, so 1000 ms later reads 1.0 s, not 3.5.
    ship.SetIt(true);
    scene.Tick(2500);
    EXPECT_FLOAT_EQ(ship.SecondsSinceIt(), 2.5f);
    ship.SetIt(false);
    EXPECT_FALSE(ship.IsIt());
    scene.Tick(1000);
    EXPECT_FLOAT_EQ(ship.SecondsSinceIt(), 1.0f);
}

TEST_F(ShipTest, StampsCountFromTheGameTimeOfTheCall) {
    Ship ship;
    ship.StampHit();
    ship.StampRespawn();
    ship.StampSpecial();
    scene.Tick(1250);
    EXPECT_FLOAT_EQ(ship.SecondsSinceHit(), 1.25f);
    EXPECT_FLOAT_EQ(ship.SecondsSinceSpecial(), 1.25f);
    EXPECT_EQ(ship.MsSinceRespawn(), 1250);
    // The smoke stamp is read back as the absolute clock time, 10000 + 1250 = 11250, while the
    // other stamps are read back as time since.
    ship.StampSmoke();
    EXPECT_EQ(ship.GetSmokeTime(), 11250);
}

TEST_F(ShipTest, HeadingIsTheRotationCutToWholeDegrees) {
    Ship ship;
    const struct {
        float rotation;
        int heading;
    } cases[] = {{330.7f, 330}, {-0.5f, 0}, {0.0f, 0}, {359.0f, 359}, {359.5f, 0}, {725.0f, 5}, {-90.0f, 270}};
    for (const auto& c : cases) {
        ship.SetRotation(c.rotation);
        EXPECT_EQ(ship.GetHeading(), c.heading) << c.rotation;
    }
    // Infinity and NaN both give heading 0 rather than an out-of-range value.
    ship.SetRotation(std::numeric_limits<float>::infinity());
    EXPECT_EQ(ship.GetHeading(), 0);
    ship.SetRotation(std::nanf(""));
    EXPECT_EQ(ship.GetHeading(), 0);
    // SetHeading wraps as well: -30 + 360 = 330.
    ship.SetHeading(-30);
    EXPECT_EQ(ship.GetHeading(), 330);
}

TEST_F(ShipTest, HideTakesTheShipOutOfPlayAndShowPutsItBack) {
    Ship ship;
    ship.SetDrawImage(true);
    // Hide clears both the alive and the draw-image flags, and Show sets both again.
    ship.Hide();
    EXPECT_FALSE(ship.IsAlive());
    EXPECT_FALSE(ship.IsDrawImage());
    ship.Show();
    EXPECT_TRUE(ship.IsAlive());
    EXPECT_TRUE(ship.IsDrawImage());
}

TEST_F(ShipTest, ResetSafePoseTakesThePoseOfNow) {
    Ship ship;
    ship.SetPosition(100.0f, 200.0f);
    ship.SetVelocity(3.0f, 4.0f);
    ship.SetRotation(45.0f);
    ship.SetSpin(12.0f);
    // ResetSafePose copies the position, velocity, rotation and spin as they are at the call.
    ship.ResetSafePose();
    EXPECT_EQ(ship.GetSafePosition().x, 100.0f);
    EXPECT_EQ(ship.GetSafePosition().y, 200.0f);
    EXPECT_EQ(ship.GetSafeVelocity().x, 3.0f);
    EXPECT_EQ(ship.GetSafeRotation(), 45.0f);
    EXPECT_EQ(ship.GetSafeSpin(), 12.0f);
}

TEST_F(ShipTest, ContactGridIsCopiedWhole) {
    Ship ship;
    ContactGrid grid;
    grid.cells[0][0] = 1;
    // Cells at both corners and one inside are set, so the copy is checked across the whole grid.
    grid.cells[24][24] = -1;
    grid.cells[12][3] = 1;
    ship.SetContactGrid(grid);
    // Changing the caller's grid after SetContactGrid must not reach the ship's copy.
    grid.cells[0][0] = -1;  // the ship holds its own copy
    const ContactGrid copy = ship.CopyContactGrid();
    EXPECT_EQ(copy.cells[0][0], 1);
    EXPECT_EQ(copy.cells[24][24], -1);
    EXPECT_EQ(copy.cells[12][3], 1);
}

// --- status effects ---

TEST_F(ShipTest, ACloakOfThreeSecondsEndsAtTheFirstUpdateAtOrAfterFourSeconds) {
    Ship ship;
    ship.SetColour(0xFF112233u);
    ship.StartCloak(3.0f);
    EXPECT_TRUE(ship.IsCloaked());
    EXPECT_TRUE(ship.IsInvulnerable());
    EXPECT_TRUE(ship.HasCloakEndCheck());
    // Cloaking halves the alpha from 0xFF to 0x7F and leaves the colour bytes alone. Ending the
    // cloak puts the alpha back to 0xFF.
    EXPECT_EQ(ship.GetColour(), 0x7F112233u);

    // 3999 ms after a three-second start the cloak still holds. One more ms, reaching 4000, ends
    // it at the next UpdateEffects.
    scene.Tick(3999);
    ship.UpdateEffects();
    EXPECT_TRUE(ship.IsCloaked());
    EXPECT_EQ(ship.GetColour(), 0x7F112233u);

    scene.Tick(1);
    ship.UpdateEffects();
    EXPECT_FALSE(ship.IsCloaked());
    EXPECT_FALSE(ship.IsInvulnerable());
    EXPECT_EQ(ship.GetColour(), 0xFF112233u);
    // UpdateEffects ends the cloak but does not clear the end-check flag.
    EXPECT_TRUE(ship.HasCloakEndCheck());  // left for the physics' check
}

TEST_F(ShipTest, EachEffectEndsAfterItsWholeSecondsAndNotBefore) {
    // (duration, last ms still on, first ms off) for every effect.
    const struct {
        float seconds;
        int lastOn;
        int firstOff;
    } timings[] = {{0.5f, 999, 1000}, {3.0f, 3999, 4000}, {5.0f, 5999, 6000}};
    for (const auto& timing : timings) {
        for (int k = 0; k < STATUS_COUNT; ++k) {
            const auto kind = static_cast<StatusEffectKind>(k);
            // A fresh ship for each kind keeps one start from affecting another. Scene time keeps
            // running across iterations, so start is read again each time.
            Ship ship;
            const std::int64_t start = scene.clock.now;
            switch (kind) {
                case STATUS_FROZEN: ship.StartFrozen(timing.seconds); break;
                case STATUS_BOUNCY: ship.StartBouncy(timing.seconds); break;
                case STATUS_KNOCKBACK: ship.StartKnockback(timing.seconds); break;
                case STATUS_FIELD: ship.StartField(timing.seconds); break;
                case STATUS_DRAG: ship.StartDrag(timing.seconds); break;
                case STATUS_ZERO_GRAVITY: ship.StartZeroGravity(timing.seconds); break;
                case STATUS_BOOST: ship.StartBoost(timing.seconds); break;
                case STATUS_CLOAK: ship.StartCloak(timing.seconds); break;
                default: break;
            }
            // The effect's start is the clock's time at the Start call, compared as a 32-bit
            // value.
            EXPECT_EQ(ship.GetEffect(kind).start, static_cast<std::int32_t>(start));
            scene.Tick(timing.lastOn);
            ship.UpdateEffects();
            EXPECT_TRUE(ship.GetEffect(kind).active) << k << " at " << timing.lastOn;
            scene.Tick(timing.firstOff - timing.lastOn);
            ship.UpdateEffects();
            EXPECT_FALSE(ship.GetEffect(kind).active) << k << " at " << timing.firstOff;
        }
    }
}

TEST_F(ShipTest, StartsAndStopsCarryTheirExtras) {
    Ship ship;
    ship.StartBouncy(3.0f);
    // Bouncy brings an elasticity of 0.5 and invulnerability, knockback brings a speed of 1000,
    // and boost brings invulnerability. Each Stop resets its own extra.
    EXPECT_EQ(ship.GetBouncyElasticity(), 0.5f);
    EXPECT_TRUE(ship.IsInvulnerable());
    ship.StopBouncy();
    EXPECT_EQ(ship.GetBouncyElasticity(), 0.0f);
    EXPECT_FALSE(ship.IsInvulnerable());

    ship.StartKnockback(3.0f);
    EXPECT_EQ(ship.GetKnockbackSpeed(), 1000.0f);
    ship.StopKnockback();
    EXPECT_EQ(ship.GetKnockbackSpeed(), 0.0f);

    ship.StartBoost(5.0f);
    EXPECT_TRUE(ship.IsInvulnerable());
    ship.StopBoost();
    EXPECT_FALSE(ship.IsInvulnerable());
}

TEST_F(ShipTest, TheBouncyShieldAndTheBoostShareOneInvulnerableFlag) {
    Ship ship;
    ship.StartBouncy(3.0f);
    ship.StartBoost(5.0f);
    // Stopping the boost clears the shared flag even while the bouncy shield still runs, leaving
    // the ship bouncy but not invulnerable.
    ship.StopBoost();
    EXPECT_TRUE(ship.IsBouncy());
    EXPECT_FALSE(ship.IsInvulnerable());
}

TEST_F(ShipTest, StoppingAnEffectThatWasOffStillDoesItsExtras) {
    Ship ship;
    ship.SetColour(0x40FFFFFFu);
    // Stopping a cloak that never started still restores the alpha: 0x40FFFFFF becomes 0xFFFFFFFF.
    ship.StopCloak();
    EXPECT_EQ(ship.GetColour(), 0xFFFFFFFFu);

    // Field and drag have no extras: stopping them when never started changes nothing.
    Ship plain;
    plain.SetColour(0x80102030u);
    plain.StopField();
    plain.StopDrag();
    EXPECT_EQ(plain.GetColour(), 0x80102030u);
    EXPECT_FALSE(plain.IsFieldOn());
    EXPECT_FALSE(plain.IsDragOn());
    EXPECT_FALSE(plain.IsInvulnerable());
}

TEST_F(ShipTest, FreezingStopsTheShipAndItsTurningAtOnce) {
    Ship ship;
    ship.SetVelocity(120.0f, -40.0f);
    ship.SetSpin(90.0f);
    // StartFrozen zeroes velocity and spin at once, without waiting for an update.
    ship.StartFrozen(2.0f);
    EXPECT_TRUE(ship.IsFrozen());
    EXPECT_EQ(ship.GetVelocity().x, 0.0f);
    EXPECT_EQ(ship.GetVelocity().y, 0.0f);
    EXPECT_EQ(ship.GetSpin(), 0.0f);
}

TEST_F(ShipTest, RestartingARunningEffectRestartsItsTimer) {
    Ship ship;
    ship.StartDrag(1.0f);
    scene.Tick(1500);
    // The second start, 1500 ms in, resets the timer. By the rule above, a one-second drag ends
    // 2000 ms after its start, so it is still on 1500 ms after the second start and off at 2000.
    ship.StartDrag(1.0f);
    scene.Tick(1500);  // 3000 ms after the first start, 1500 after the second
    ship.UpdateEffects();
    EXPECT_TRUE(ship.IsDragOn());
    scene.Tick(500);
    ship.UpdateEffects();
    EXPECT_FALSE(ship.IsDragOn());
}

TEST_F(ShipTest, APauseDoesNotUseUpAnEffect) {
    Ship ship;
    ship.StartZeroGravity(1.0f);
    scene.Tick(1500);
    // The 10000 ms spent paused are not counted. The 1500 ms before the pause plus the 500 ms
    // after it make the 2000 ms at which a one-second effect ends.
    GameClock::Instance().Pause();
    scene.Tick(10000);
    GameClock::Instance().Resume();
    scene.Tick(0);
    ship.UpdateEffects();
    EXPECT_TRUE(ship.IsZeroGravity());
    scene.Tick(500);
    ship.UpdateEffects();
    EXPECT_FALSE(ship.IsZeroGravity());
}
