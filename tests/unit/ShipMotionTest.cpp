// Ship motion and collisions: turning with and without inertia, thrust, gravity and its grace,
// drag, wall touches and crashes, the sub-step halving and the fall-back to the safe pose, the
// blocked-ship rule, the cloak's pass and end check, the wraps, ship and power-up contacts,
// knock-back, force fields, exhaust and smoke.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/EventDispatcher.h"
#include "gameplay/PhysicsEngine.h"
#include "gameplay/PowerUp.h"
#include "gameplay/Ship.h"
#include "interfaces/BonusType.h"
#include "interfaces/Character.h"
#include "interfaces/SoundId.h"
#include "platform/ImageLoader.h"
#include "tests/fakes/PhysicsScene.h"

namespace {

constexpr float kTol = 1e-3f;

// A scene of its own for one case of a table, with a map sprite for the walls, on a clock that
// goes on from the case before: game time never runs back.
// A ship let go a pixel above a floor whose top is at y 400, from the left edge to floorEnd, a key
// touched so that gravity pulls from the start; the frames then run.
Ship* LaidOnAFloor(fakes::PhysicsScene& scene, int character, int frames, int floorEnd = 1024) {
    scene.world.Fill(0, 400, floorEnd, 768);
    Ship* ship = scene.host.AddShip(character, 300.0f, 369.0f);
    ship->SetRotateLeft(true);
    ship->SetRotateLeft(false);
    scene.Frames(frames, 16);
    return ship;
}

struct CaseScene {
    explicit CaseScene(std::int64_t& clock) : scene(clock += 100000) { scene.world.map = &wall; }
    Sprite wall;
    fakes::PhysicsScene scene;
};

class ShipMotionTest : public ::testing::Test {
protected:
    void SetUp() override { scene.world.map = &map; }

    // Sets the constants and starts a new match with them.
    void Constants(float damping, bool inertia = false) {
        scene.host.defines.DAMPING_CONSTANT = damping;
        scene.host.defines.SET_ROTATION_INERTIA = inertia;
        scene.physics.Reset();
    }
    // A ship floating in zero gravity.
    Ship* Floating(int character, float x, float y) {
        Ship* ship = scene.host.AddShip(character, x, y);
        ship->StartZeroGravity(600.0f);
        return ship;
    }
    // The y of every mask test of the ship, in order.
    std::vector<float> TestedYs(const Ship* ship) const {
        std::vector<float> ys;
        for (const auto& test : scene.world.maskTests)
            if (test.id == ship->GetId()) ys.push_back(test.position.y);
        return ys;
    }

    Sprite map;
    fakes::PhysicsScene scene{20000};
};

}  // namespace

TEST_F(ShipMotionTest, WithoutInertiaAShipTurnsAtTheRotationAccelerationAndBothKeysCancel) {
    Ship* left = Floating(8, 100.0f, 100.0f);
    Ship* right = Floating(8, 300.0f, 100.0f);
    Ship* both = Floating(8, 500.0f, 100.0f);
    left->SetRotateLeft(true);
    right->SetRotateRight(true);
    both->SetRotateLeft(true);
    both->SetRotateRight(true);
    scene.Frame(100);
    EXPECT_NEAR(left->GetRotation(), 27.0f, kTol);
    EXPECT_NEAR(right->GetRotation(), 333.0f, kTol);
    EXPECT_EQ(both->GetRotation(), 0.0f);
    EXPECT_EQ(left->GetSpin(), 0.0f);
    EXPECT_EQ(right->GetSpin(), 0.0f);
}

TEST_F(ShipMotionTest, WithInertiaSpinDecaysIsDampedAgainWhileThrustingAndRightWins) {
    Constants(1.0f, true);
    Ship* coasting = Floating(8, 100.0f, 100.0f);
    Ship* thrusting = Floating(8, 300.0f, 100.0f);
    Ship* both = Floating(8, 500.0f, 100.0f);
    coasting->SetSpin(100.0f);
    thrusting->SetSpin(100.0f);
    thrusting->SetThrust(true);
    both->SetRotateLeft(true);
    both->SetRotateRight(true);
    scene.Frame(100);
    // w = spin + (torque RA - spin D) / I dt = 100 - 100 / 2 * 0.1
    EXPECT_NEAR(coasting->GetSpin(), 95.0f, kTol);
    EXPECT_NEAR(coasting->GetRotation(), 9.5f, kTol);
    EXPECT_NEAR(thrusting->GetSpin(), 95.0f - 95.0f * 0.1f, kTol);
    EXPECT_NEAR(thrusting->GetRotation(), 9.5f, kTol);
    // Torque -(53 / 2) RA / I dt = -351, held to the largest spin.
    EXPECT_NEAR(both->GetSpin(), -300.0f, kTol);
    EXPECT_NEAR(both->GetRotation(), 330.0f, kTol);
}

TEST_F(ShipMotionTest, ThrustPushesAlongTheNoseAndTheBoostDoublesIt) {
    const struct {
        int heading;
        float ax, ay;
    } cases[] = {{0, 0.0f, -450.0f}, {90, -450.0f, 0.0f}, {180, 0.0f, 450.0f}, {270, 450.0f, 0.0f}};
    Constants(0.0f);
    for (const auto& c : cases) {
        Ship* ship = Floating(8, 400.0f, 300.0f);
        ship->SetHeading(c.heading);
        ship->SetThrust(true);
        scene.Frame(100);
        EXPECT_NEAR(ship->GetVelocity().x, c.ax * 0.1f, kTol) << c.heading;
        EXPECT_NEAR(ship->GetVelocity().y, c.ay * 0.1f, kTol) << c.heading;
        ship->SetRemoved(true);
    }
    Ship* strike = Floating(STRIKE, 400.0f, 300.0f);
    strike->StartBoost(5.0f);
    strike->SetThrust(true);
    scene.Frame(100);
    EXPECT_NEAR(strike->GetVelocity().y, -90.0f, kTol);
}

TEST_F(ShipMotionTest, AShipWithoutInputFloatsForFiveSecondsAfterTheMatchStarts) {
    Ship* idle = scene.host.AddShip(8, 100.0f, 100.0f);
    Ship* flown = scene.host.AddShip(8, 300.0f, 100.0f);
    flown->SetThrust(true);
    flown->SetThrust(false);
    scene.Frame(100);
    // Gravity is subtracted and the file gives it negative: (0 - (-150) 10 - 0) / 10 = 150 down.
    EXPECT_NEAR(flown->GetVelocity().y, 15.0f, kTol);
    EXPECT_NEAR(flown->GetPosition().y, 101.5f, kTol);
    scene.Frames(48, 100);  // up to 4.9 s after the start
    EXPECT_EQ(idle->GetPosition().y, 100.0f);
    EXPECT_EQ(idle->GetVelocity().y, 0.0f);
    scene.Frame(100);  // the step that ends at 5.0 s falls
    EXPECT_GT(idle->GetVelocity().y, 0.0f);
}

TEST_F(ShipMotionTest, DragDampsHardOnlyWhileTheShipDoesNotThrust) {
    Ship* plain = Floating(8, 100.0f, 100.0f);
    Ship* dragged = Floating(8, 100.0f, 300.0f);
    Ship* thrusting = Floating(8, 100.0f, 500.0f);
    dragged->StartDrag(5.0f);
    thrusting->StartDrag(5.0f);
    thrusting->SetHeading(270);  // nose right
    thrusting->SetThrust(true);
    for (Ship* ship : {plain, dragged, thrusting}) ship->SetVelocity(100.0f, 0.0f);
    scene.Frame(16);
    EXPECT_NEAR(plain->GetVelocity().x, 100.0f - 100.0f / 10.0f * 0.016f, kTol);
    EXPECT_NEAR(dragged->GetVelocity().x, 100.0f - 200.0f * 100.0f / 10.0f * 0.016f, kTol);
    EXPECT_NEAR(thrusting->GetVelocity().x, 100.0f + (4500.0f - 100.0f) / 10.0f * 0.016f, kTol);
}

namespace {
// Sets the velocity of any ship that bounces, as a game mode does.
class Bouncer final : public EventListener {
public:
    explicit Bouncer(fakes::SpriteHost& host) : host_(host) { EventDispatcher::Instance().AddListener(this); }
    ~Bouncer() override { EventDispatcher::Instance().RemoveListener(this); }
    void OnEvent(const GameEvent& event) override {
        if (event.kind != WALL_BOUNCE) return;
        for (Ship* ship : host_.ships)
            if (ship->GetId() == event.Record<WallHit>()->shipId) ship->SetVelocity(50.0f, 0.0f);
    }

private:
    fakes::SpriteHost& host_;
};
}  // namespace

TEST_F(ShipMotionTest, ATouchIsOneBounceAFrameAndACrashAtMostEveryEightTenthsOfASecond) {
    Ship* ship = Floating(8, 100.0f, 100.0f);
    scene.world.Fill(100, 100, 101, 101);  // under the outline's top-left point only
    scene.Frame(16);
    ASSERT_EQ(scene.log.Count(WALL_BOUNCE), 1);
    const WallHit bounce = scene.log.Of(WALL_BOUNCE)[0].wall;
    EXPECT_EQ(bounce.shipId, ship->GetId());
    EXPECT_EQ(bounce.mapId, map.GetId());
    EXPECT_EQ(bounce.firstContact, 1);
    ASSERT_EQ(scene.log.Count(SHIP_CRASH), 1);
    EXPECT_EQ(scene.log.Of(SHIP_CRASH)[0].wall.firstContact, 0);  // the mark as the bounce left it
    EXPECT_EQ(ship->GetContactPoint().x, 0);
    EXPECT_EQ(ship->GetContactPoint().y, 0);
    EXPECT_EQ(ship->CopyContactGrid().cells[12][12], 1);
    EXPECT_EQ(ship->CopyContactGrid().cells[13][12], -1);

    scene.Frames(50, 16);  // 800 ms after the crash: not more than 0.8 s
    EXPECT_EQ(scene.log.Count(WALL_BOUNCE), 51);
    EXPECT_EQ(scene.log.Count(SHIP_CRASH), 1);
    for (const auto& e : scene.log.Of(WALL_BOUNCE)) EXPECT_EQ(e.wall.firstContact, 1);
    scene.Frame(16);
    EXPECT_EQ(scene.log.Count(SHIP_CRASH), 2);
}

// The bounce a game mode gives is the velocity the step is redone with; an unpowered ship is
// thrown off no faster than its elasticity gives back of its arrival (0.6), a thrusting one as
// the mode throws it.
TEST_F(ShipMotionTest, AVelocityChangedOnABounceIsTheOneTheStepIsRedoneWithUpToTheElasticShare) {
    const struct {
        float arrival;  // px/s down onto the pixel under the outline's top-left point
        bool thrust;
        float leaving;  // px/s to the right, after the mode's 50
    } cases[] = {{100.0f, false, 50.0f}, {50.0f, false, 30.0f}, {50.0f, true, 50.0f}};  // thrust: up
    Constants(0.0f);
    Bouncer bouncer(scene.host);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.arrival) + (c.thrust ? ", thrusting" : ""));
        scene.world.Clear();
        scene.world.Fill(100, 100, 101, 101);
        Ship* ship = Floating(8, 100.0f, 100.0f - c.arrival * 0.016f + 0.3f);
        ship->SetVelocity(0.0f, c.arrival);
        ship->ResetSafePose();
        const Vec2 placed = ship->GetPosition();
        ship->SetThrust(c.thrust);
        scene.log.Clear();
        scene.Frame(16);
        ASSERT_EQ(scene.log.Count(WALL_BOUNCE), 1);
        EXPECT_NEAR(ship->GetVelocity().x, c.leaving, kTol);
        EXPECT_NEAR(ship->GetPosition().x, placed.x + c.leaving * 0.016f, kTol);
        // A touching sub-step is not free: the safe pose stays where the ship was placed.
        EXPECT_EQ(ship->GetSafePosition().y, placed.y);
        ship->SetRemoved(true);
    }
}

TEST_F(ShipMotionTest, UnderTheBouncyShieldATouchPlaysTheBounceSoundAndNeverCrashes) {
    Ship* blarf = Floating(BLARF, 100.0f, 100.0f);
    blarf->StartBouncy(10.0f);
    scene.world.Fill(100, 100, 101, 101);
    scene.Frames(40, 16);
    EXPECT_EQ(scene.log.Count(SHIP_CRASH), 0);
    const auto sounds = scene.log.Of(PLAY_SOUND);
    // At 16 ms, then each time more than 0.2 s have passed: 224, 432 and 640 ms.
    ASSERT_EQ(sounds.size(), 4u);
    EXPECT_EQ(sounds[0].sound.soundId, SOUND_SPEC_BLARF);
    EXPECT_EQ(sounds[0].sound.play, 1);
    EXPECT_EQ(sounds[0].sound.loop, 0);
    EXPECT_EQ(sounds[0].sound.seconds, -1.0f);
}

TEST_F(ShipMotionTest, AnOverlapHalvesTheStepUntilOneFitsAndFallsBackWhenNoneDoes) {
    Constants(0.0f);
    Ship* ship = Floating(8, 300.0f, 340.0f);
    ship->SetVelocity(0.0f, 200.0f);
    scene.world.Fill(0, 400, 1024, 768);  // a floor; the ship's bottom row is 30 below its top
    scene.Frame(100);
    EXPECT_NEAR(ship->GetSafePosition().y, 360.0f, kTol);
    scene.Frame(100);
    const std::vector<float> ys = TestedYs(ship);
    // 100 ms (overlap), 50 (overlap), 25 (free: the rest, 75, next), 75 (overlap), 37, 18 (free).
    const float expected[] = {360.0f, 380.0f, 370.0f, 365.0f, 380.0f, 372.4f, 368.6f};
    ASSERT_GE(ys.size(), 7u);
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(ys[static_cast<std::size_t>(i)], expected[i], kTol) << i;
    // The steps fall below 1 ms short of the floor: back to the last free pose, rebounding.
    ASSERT_EQ(scene.log.Count(WALL_CONTACT), 1);
    EXPECT_EQ(scene.log.Of(WALL_CONTACT)[0].wall.firstContact, 1);
    EXPECT_EQ(scene.log.Count(WALL_BOUNCE), 0);
    EXPECT_NEAR(ship->GetPosition().y, 360.0f, kTol);
    EXPECT_NEAR(ship->GetVelocity().y, -0.6f * 200.0f, kTol);
    EXPECT_EQ(ship->GetBlockedCount(), 0) << "nobody steers it: the hit does not count toward being stuck";
    ASSERT_EQ(scene.log.Count(SHIP_CRASH), 1);
    EXPECT_EQ(scene.log.Of(SHIP_CRASH)[0].wall.firstContact, 0);
}

// The shield's elasticity adds to the ship's, but a rebound never gives back more than all of the
// speed: a shielded ship may bounce on, never higher.
TEST_F(ShipMotionTest, TheBouncyShieldAddsToTheReboundOfTheFallBackUpToAllOfTheSpeed) {
    Constants(0.0f);
    Ship* blarf = Floating(BLARF, 300.0f, 340.0f);
    blarf->StartBouncy(10.0f);
    blarf->SetVelocity(0.0f, 200.0f);
    scene.world.Fill(0, 400, 1024, 768);
    scene.Frames(2, 100);
    EXPECT_NEAR(blarf->GetVelocity().y, -200.0f, kTol) << "0.5 + 0.6 of it, held to all of it";
}

// A minute against the walls each. A slow ship that gravity brings down onto anything within 45
// degrees of level rests where it lands, wherever inside a pixel it stands there, heard once as it
// touches down; from anything steeper it slides down to the floor below and rests there; in a
// notch or over a ledge's corner, where it can neither slide nor fall, it rests. Against a ceiling
// or a side wall, or without gravity, a ship rebounds as from any wall. A ship steered into the
// walls is ended by the blocked-ship rule, one that nobody steers never. A blow into a ship at
// rest is heard as any ship's meeting with its floor.
TEST_F(ShipMotionTest, AFloorHoldsASlowShipWhereItLandsASteeperSlopeSlidesItDownAndAllElseRebounds) {
    enum Shape {
        kBox,    // the wall's rectangle
        kSlope,  // a wall falling to the right at the angle from (400, 300) to the floor at 600
        kLedge,  // a deck from x 200 to 420 with its top at 400, its top right corner bevelled at 45
                 // degrees over 12 pixels; a floor at 700
        kNotch,  // a V of walls at the angle, its point at (512, 600), narrower than a ship above 554
    };
    const struct Case {
        const char* name;
        Shape shape;
        int wall[4];  // x0, y0, x1, y1 of the box
        float angle;  // degrees from level of the slope or the notch's walls
        Vec2 start;
        float gap;      // when above 0: let down from the start to this far above the walls
        int positions;  // let go at this many places, 1.3 pixels across and 0.09 lower apart
        int heading;
        bool thrust;
        bool gravity;
        Vec2 velocity;
        Vec2 blow;  // given to the ship once it has rested for a second
        int fewestContacts, mostContacts;  // WALL_CONTACT and WALL_BOUNCE over the minute
        int crashes;                       // SHIP_CRASH after the blow; -1: not counted
        bool killed;
        bool rests;  // resting at the end of the minute
        // Where the ship ends, along the axis it met the wall on; both 0: where it was let go.
        float least, most;
        bool alongX;
    } cases[] = {
        // Its bottom row 1 px above the floor: it lands below the resting speed.
        {"dropped onto a floor", kBox, {0, 400, 1024, 768}, 0.0f, {300.0f, 369.0f}, 0.0f, 1, 0, false, true, {}, {}, 1, 1, -1, false, true, 369.0f, 370.0f, false},
        {"thrusting up into a ceiling", kBox, {0, 0, 1024, 100}, 0.0f, {300.0f, 110.0f}, 0.0f, 1, 0, true, true, {}, {}, 2, 100000, -1, true, false, 100.0f, 140.0f, false},
        {"thrusting into a side wall, no gravity", kBox, {600, 0, 1024, 768}, 0.0f, {530.0f, 300.0f}, 0.0f, 1, 270, true, false, {}, {}, 2, 100000, -1, true, false, 500.0f, 560.0f, true},
        {"drifting into a ceiling at 10 px/s, no gravity", kBox, {0, 0, 1024, 100}, 0.0f, {300.0f, 100.5f}, 0.0f, 1, 0, false, false, {0.0f, -10.0f}, {}, 1, 1, -1, false, false, 130.0f, 200.0f, false},
        {"thrusting down into a floor", kBox, {0, 400, 1024, 768}, 0.0f, {300.0f, 360.0f}, 0.0f, 1, 180, true, true, {}, {}, 2, 100000, -1, true, false, 340.0f, 370.0f, false},
        {"thrusting along a floor", kBox, {0, 400, 1024, 768}, 0.0f, {600.0f, 369.0f}, 0.0f, 1, 90, true, true, {}, {}, 2, 100000, -1, true, false, 360.0f, 370.0f, false},
        // Its lower left corner let down to within a pixel of the slope: it lands on it slowly.
        {"let down onto a slope of 10 degrees", kSlope, {}, 10.0f, {560.0f, 250.0f}, 0.05f, 10, 0, false, true, {}, {}, 1, 1, -1, false, true, 0.0f, 0.0f, false},
        {"let down onto a slope of 20 degrees", kSlope, {}, 20.0f, {520.0f, 250.0f}, 0.05f, 10, 0, false, true, {}, {}, 1, 1, -1, false, true, 0.0f, 0.0f, false},
        {"let down onto a slope of 30 degrees", kSlope, {}, 30.0f, {500.0f, 250.0f}, 0.05f, 10, 0, false, true, {}, {}, 1, 1, -1, false, true, 0.0f, 0.0f, false},
        {"let down onto a slope of 40 degrees", kSlope, {}, 40.0f, {480.0f, 250.0f}, 0.05f, 10, 0, false, true, {}, {}, 1, 1, -1, false, true, 0.0f, 0.0f, false},
        {"let down onto a slope of 50 degrees", kSlope, {}, 50.0f, {470.0f, 250.0f}, 0.05f, 10, 0, false, true, {}, {}, 1, 1, -1, false, true, 567.0f, 570.0f, false},
        {"let down onto a slope of 63 degrees", kSlope, {}, 63.0f, {460.0f, 250.0f}, 0.05f, 10, 0, false, true, {}, {}, 1, 1, -1, false, true, 567.0f, 570.0f, false},
        {"let down onto a slope of 85 degrees", kSlope, {}, 85.0f, {411.0f, 250.0f}, 0.05f, 10, 0, false, true, {}, {}, 1, 1, -1, false, true, 567.0f, 570.0f, false},
        // Dropped from 40 px, it lands too fast to lie down, and hops lower until it rests on it.
        {"dropped onto a slope of 40 degrees", kSlope, {}, 40.0f, {480.0f, 250.0f}, 40.0f, 1, 0, false, true, {}, {}, 2, 50, -1, false, true, 336.0f, 340.0f, false},
        {"let down over a ledge's bevelled corner", kLedge, {}, 0.0f, {380.0f, 300.0f}, 0.05f, 10, 0, false, true, {}, {}, 1, 1, -1, false, true, 369.0f, 370.0f, false},
        // Wherever it comes down on a side, it slides to the middle (x 485.5) and rests there.
        {"let down into a notch of 60 degree walls", kNotch, {}, 60.0f, {480.0f, 400.0f}, 0.05f, 10, 0, false, true, {}, {}, 1, 1, -1, false, true, 482.5f, 488.5f, true},
        {"struck down into its floor at 1000 px/s", kBox, {0, 400, 1024, 768}, 0.0f, {300.0f, 369.0f}, 0.0f, 1, 0, false, true, {}, {0.0f, 1000.0f}, 1, 1, 1, false, true, 369.0f, 370.0f, false},
        {"struck down and across into its floor", kBox, {0, 400, 1024, 768}, 0.0f, {300.0f, 369.0f}, 0.0f, 1, 0, false, true, {}, {700.0f, 700.0f}, 1, 1, 1, false, true, 369.0f, 370.0f, false},
    };
    std::int64_t start = 20000;
    for (const Case& c : cases) {
        for (int k = 0; k < c.positions; ++k) {
            SCOPED_TRACE(std::string(c.name) + ", place " + std::to_string(k));
            CaseScene stage(start);
            fakes::PhysicsScene& minute = stage.scene;
            const float run = c.angle > 0.0f ? 1.0f / std::tan(c.angle * 3.14159265f / 180.0f) : 0.0f;  // across, a pixel down
            switch (c.shape) {
                case kBox: minute.world.Fill(c.wall[0], c.wall[1], c.wall[2], c.wall[3]); break;
                case kSlope:
                    for (int y = 300; y < 600; ++y) minute.world.Fill(0, y, 400 + static_cast<int>(static_cast<float>(y - 300) * run), y + 1);
                    minute.world.Fill(0, 600, 1024, 768);
                    break;
                case kLedge:
                    for (int y = 400; y < 430; ++y) minute.world.Fill(200, y, 420 - std::max(0, 412 - y), y + 1);
                    minute.world.Fill(0, 700, 1024, 768);
                    break;
                case kNotch:
                    for (int y = 300; y < 600; ++y) {
                        const int half = static_cast<int>(static_cast<float>(600 - y) * run);
                        minute.world.Fill(0, y, 512 - half, y + 1);
                        minute.world.Fill(512 + half, y, 1024, y + 1);
                    }
                    minute.world.Fill(0, 600, 1024, 768);
                    break;
            }
            Ship* ship = minute.host.AddShip(8, c.start.x + 1.3f * static_cast<float>(k), c.start.y);
            if (c.gap > 0.0f) {
                const float gap = c.gap + 0.09f * static_cast<float>(k);
                const Vec2 at = ship->GetPosition();
                ship->SetPosition(at.x, at.y + minute.world.DropRoom(*ship, 500.0f) - gap);
            }
            const Vec2 letGo = ship->GetPosition();
            if (!c.gravity) ship->StartZeroGravity(600.0f);
            ship->SetHeading(c.heading);
            ship->SetVelocity(c.velocity);
            ship->ResetSafePose();
            ship->SetRotateLeft(true);  // a touch of a key: gravity pulls from the start
            ship->SetRotateLeft(false);
            ship->SetThrust(c.thrust);
            if (c.blow.x != 0.0f || c.blow.y != 0.0f) {
                minute.Frames(125, 16);
                ASSERT_TRUE(ship->IsResting());
                minute.log.Clear();
                ship->SetVelocity(c.blow);
            }
            minute.Frames(3750, 16);
            const int contacts = minute.log.Count(WALL_CONTACT) + minute.log.Count(WALL_BOUNCE);
            EXPECT_GE(contacts, c.fewestContacts);
            EXPECT_LE(contacts, c.mostContacts);
            if (c.crashes >= 0) {
                EXPECT_EQ(minute.log.Count(SHIP_CRASH), c.crashes);
            }
            EXPECT_EQ(!minute.host.healthSet.empty(), c.killed);
            EXPECT_EQ(ship->IsResting(), c.rests);
            const Vec2 end = ship->GetPosition();
            if (c.least == 0.0f && c.most == 0.0f) {
                EXPECT_NEAR(end.x, letGo.x, 0.01f) << "it stays where it landed";
                EXPECT_GE(end.y, letGo.y);
                EXPECT_LE(end.y, letGo.y + 1.0f);
            } else {
                const float at = c.alongX ? end.x : end.y;
                EXPECT_GE(at, c.least);
                EXPECT_LE(at, c.most);
            }
        }
    }
}

// A resting ship is looked at where it rests when the walls change, never let fall; it turns
// there, standing on its turned hull, and the contact is heard once, however long it sits or
// turns there.
TEST_F(ShipMotionTest, AShipRestingOnItsFloorTurnsThereAndIsHeardOnlyAsItTouchesDown) {
    Ship* ship = LaidOnAFloor(scene, 8, 20);
    ASSERT_TRUE(ship->IsResting());
    ASSERT_EQ(scene.log.Count(WALL_CONTACT), 1);
    EXPECT_EQ(scene.log.Of(WALL_CONTACT)[0].wall.firstContact, 1);
    EXPECT_EQ(ship->GetVelocity().y, 0.0f);
    scene.world.maskTests.clear();
    scene.Frame(16);
    EXPECT_TRUE(TestedYs(ship).empty()) << "where it was laid, on walls as they were, nothing is looked at again";
    scene.world.Fill(900, 100, 901, 101);  // the walls change, far from it
    scene.Frame(16);
    ASSERT_FALSE(TestedYs(ship).empty());
    for (const float y : TestedYs(ship)) EXPECT_EQ(y, ship->GetPosition().y) << "looked at where it rests, not let fall";
    EXPECT_TRUE(ship->IsResting());

    ship->SetRotateLeft(true);
    scene.Frames(21, 16);  // 90.7 degrees: standing on its side, its 53 pixels upright
    EXPECT_NEAR(ship->GetRotation(), 90.72f, 0.01f);
    EXPECT_TRUE(ship->IsResting());
    EXPECT_NEAR(ship->GetPosition().y + 15.0f + 26.0f, 400.0f, 1.5f) << "its lowest point on the floor";
    ship->SetRotateLeft(false);
    scene.Frames(100, 16);
    EXPECT_EQ(scene.log.Count(WALL_CONTACT) + scene.log.Count(WALL_BOUNCE), 1);
    EXPECT_TRUE(scene.host.healthSet.empty());

    // Thrust lifts it off; it lands again, and that touch-down is heard.
    ship->SetThrust(true);
    ship->SetHeading(0);
    scene.Frames(10, 16);
    EXPECT_FALSE(ship->IsResting());
    ship->SetThrust(false);
    scene.Frames(200, 16);
    EXPECT_TRUE(ship->IsResting());
    EXPECT_GE(scene.log.Count(WALL_CONTACT), 2);
}

// What moves a flying ship moves a ship lying on a floor. A field beside it on the floor draws
// it along, less what the floor's grip holds (the field's 400 less gravity's 150 in the first
// half second: 31 px, where a ship held by nothing goes 50), and once the field has ended it
// rests wherever it stands; a field that pulls it off the floor, a blow, a velocity given to it,
// the cloak and zero gravity each move it as they move a flying ship.
TEST_F(ShipMotionTest, AShipLyingOnAFloorAnswersEveryForceThatMovesAFlyingShip) {
    enum Actor {
        kField,      // a ship of the character, its field on and held still where it is put
        kKnockBack,  // a BLARF floating beside it and lower, its knock-back on: the ship lies on a
                     // deck whose edge lies under its hull, the BLARF clear of the deck
        kVelocity,   // the game mode throws it up at 200 px/s
        kCloak,      // it is a PROF, and cloaks
    };
    const struct Case {
        const char* name;
        Actor actor;
        int character;
        Vec2 offset;  // of the acting ship from the lying one
        bool zeroGravity;
        int floorEnd;  // the floor runs from the left edge to here
        float leastX, mostX, leastY, mostY;  // how far it has moved half a second later
        bool restsAgain;                     // at rest 3 s after the field has ended, and stays
    } cases[] = {
        {"KITTY's field beside it on the floor", kField, KITTY, {120.0f, 0.0f}, false, 1024, 25.0f, 36.0f, -0.1f, 0.1f, true},
        {"GASTRO's field beside it on the floor", kField, GASTRO, {120.0f, 0.0f}, false, 1024, -36.0f, -25.0f, -0.1f, 0.1f, true},
        {"KITTY's field above it", kField, KITTY, {0.0f, -120.0f}, false, 1024, -0.1f, 0.1f, -40.0f, -20.0f, false},
        {"GASTRO's field beside and below it", kField, GASTRO, {100.0f, 100.0f}, false, 1024, -40.0f, -10.0f, -40.0f, -5.0f, false},
        {"KITTY's field beside it, in zero gravity", kField, KITTY, {120.0f, 0.0f}, true, 1024, 45.0f, 55.0f, -0.1f, 0.1f, false},
        {"BLARF's knock-back from beside it", kKnockBack, BLARF, {40.0f, 9.0f}, false, 338, -1000.0f, -100.0f, -120.0f, -20.0f, false},
        {"thrown up by the game mode", kVelocity, 8, {}, false, 1024, -0.1f, 0.1f, -90.0f, -70.0f, false},
        {"cloaked", kCloak, PROF, {}, false, 1024, -0.1f, 0.1f, 10.0f, 30.0f, false},
    };
    std::int64_t start = 20000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CaseScene stage(start);
        fakes::PhysicsScene& scene = stage.scene;
        Ship* ship = LaidOnAFloor(scene, c.actor == kCloak ? PROF : 8, 60, c.floorEnd);
        ASSERT_TRUE(ship->IsResting());
        const Vec2 lay = ship->GetPosition();
        Ship* actor = nullptr;
        if (c.actor == kField || c.actor == kKnockBack) {
            actor = scene.host.AddShip(c.character, lay.x + c.offset.x, lay.y + c.offset.y);
            actor->StartZeroGravity(600.0f);
            ASSERT_TRUE(actor->SpecialMove());
            if (c.actor == kField) actor->StartFrozen(600.0f);  // held where it is put, its field on
        }
        if (c.zeroGravity) ship->StartZeroGravity(600.0f);
        if (c.actor == kVelocity) ship->SetVelocity(0.0f, -200.0f);
        if (c.actor == kCloak) {
            ASSERT_TRUE(ship->SpecialMove());
        }
        scene.Frames(31, 16);
        const Vec2 moved = SubVec2(ship->GetPosition(), lay);
        EXPECT_GE(moved.x, c.leastX);
        EXPECT_LE(moved.x, c.mostX);
        EXPECT_GE(moved.y, c.leastY);
        EXPECT_LE(moved.y, c.mostY);
        if (!c.restsAgain) continue;
        for (int frame = 0; frame < 500 && actor->IsFieldOn(); ++frame) scene.Frame(16);
        ASSERT_FALSE(actor->IsFieldOn());
        scene.Frames(190, 16);
        EXPECT_TRUE(ship->IsResting());
        const Vec2 rest = ship->GetPosition();
        EXPECT_EQ(rest.y, lay.y) << "on the floor it lay on";
        scene.Frames(60, 16);
        EXPECT_EQ(ship->GetPosition().x, rest.x);
        EXPECT_EQ(ship->GetPosition().y, rest.y);
        EXPECT_TRUE(scene.host.healthSet.empty());
    }
}

// A field beside a ship lying on the walls drives it along them the way it draws or pushes it:
// up what the pull climbs against gravity and the grip (one-pixel steps, a rise of 15 degrees;
// KITTY's 400 climbs about 24); on anything steeper it stops, out of the walls, as soon as its
// speed is spent;
// past the field's centre and back, as a flying ship is drawn; over a deck's edge, square or
// bevelled, where it falls, or lies at the edge; never faster than a ship flies when two fields
// drive it together; the same at frames of 5, 16 and 50 ms. It never hangs against the walls (off
// an edge it flies, and meets the walls as a flying ship does) and lies still again once the
// field has ended.
TEST_F(ShipMotionTest, AFieldDrivesALyingShipUpWhatItsPullCanClimbAndNeverHangsOnTheWalls) {
    enum Ground {
        kLevel,       // a floor at 400 across the screen
        kSteps,       // level up to x 360, then a pixel up every 6 pixels (9.5 degrees), 20 in all
        kRise15,      // level up to x 360, then rising at 15 degrees for 40 pixels
        kRise40,      // level up to x 360, then rising at 40 degrees for 40 pixels
        kSquareEdge,  // a deck to x 420, a floor at 450 beyond it
        kBevelEdge,   // the deck's top right corner bevelled at 45 degrees over 12 pixels
        kLongDeck,    // the same, the deck reaching to x 500
    };
    const struct Case {
        const char* name;
        Ground ground;
        int frameMs;
        int character;     // the field's ship, held still where it is put
        Vec2 offset;       // from where the ship lies, unless absolute
        bool absolute;     // the offset is where the field's ship stands
        int second;        // a second field's ship (GASTRO behind), or -1
        int fieldMs;       // how long the field is on
        float leastX, mostX;  // how far it has moved along x when the field ends
        bool drawnBack;    // it passed the field's ship and came back past it
        int mostContacts;  // wall reports from the field's start to 3 s after its end
    } cases[] = {
        {"one-pixel steps toward KITTY", kSteps, 16, KITTY, {120.0f, 0.0f}, false, -1, 1500, 40.0f, 200.0f, false, 0},
        {"one-pixel steps toward KITTY, 5 ms frames", kSteps, 5, KITTY, {120.0f, 0.0f}, false, -1, 1500, 40.0f, 200.0f, false, 0},
        {"one-pixel steps toward KITTY, 50 ms frames", kSteps, 50, KITTY, {120.0f, 0.0f}, false, -1, 1500, 40.0f, 200.0f, false, 0},
        {"a rise of 15 degrees toward KITTY", kRise15, 16, KITTY, {120.0f, 0.0f}, false, -1, 1500, 40.0f, 200.0f, false, 0},
        {"a rise of 15 degrees, 5 ms frames", kRise15, 5, KITTY, {120.0f, 0.0f}, false, -1, 1500, 40.0f, 200.0f, false, 0},
        {"a rise of 15 degrees, 50 ms frames", kRise15, 50, KITTY, {120.0f, 0.0f}, false, -1, 1500, 40.0f, 200.0f, false, 0},
        {"GASTRO pushing it up a rise of 15 degrees", kRise15, 16, GASTRO, {-100.0f, 0.0f}, false, -1, 1500, 40.0f, 200.0f, false, 0},
        // It reaches the foot at 59 px/s, and the pull takes 160 px/s² off its speed up the rise.
        {"a rise of 40 degrees toward KITTY", kRise40, 16, KITTY, {120.0f, 0.0f}, false, -1, 1500, 5.0f, 20.0f, false, 0},
        {"KITTY close beside it on a level floor", kLevel, 16, KITTY, {60.0f, 0.0f}, false, -1, 3000, 0.0f, 120.0f, true, 0},
        // Past KITTY at 260 px/s, it comes to a stop a pixel or more down the deck's bevelled end.
        {"KITTY before a bevelled deck's end", kLongDeck, 16, KITTY, {135.0f, 0.0f}, false, -1, 3000, 0.0f, 200.0f, true, 0},
        {"KITTY nearer a bevelled deck's end", kLongDeck, 16, KITTY, {145.0f, 0.0f}, false, -1, 3000, 0.0f, 200.0f, true, 0},
        // Over the edge it flies, drawn about KITTY, and meets the floor below as a flying ship does.
        {"KITTY beyond a square deck edge", kSquareEdge, 16, KITTY, {480.0f, 420.0f}, true, -1, 3000, 60.0f, 400.0f, false, 12},
        {"KITTY beyond a bevelled deck edge", kBevelEdge, 16, KITTY, {480.0f, 420.0f}, true, -1, 3000, 60.0f, 400.0f, false, 12},
        {"KITTY ahead and GASTRO behind", kLevel, 16, KITTY, {160.0f, 0.0f}, false, GASTRO, 1500, 100.0f, 600.0f, false, 0},
    };
    std::int64_t start = 20000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CaseScene stage(start);
        fakes::PhysicsScene& scene = stage.scene;
        auto floorTop = [&](int x) {
            const int past = std::max(0, x - 360);
            switch (c.ground) {
                case kLevel: return 400;
                case kSteps: return 400 - std::min(20, (past + 5) / 6);
                case kRise15: return 400 - static_cast<int>(std::min(40.0f, static_cast<float>(past) * 0.268f));
                case kRise40: return 400 - static_cast<int>(std::min(40.0f, static_cast<float>(past) * 0.839f));
                case kSquareEdge: return x < 420 ? 400 : 450;
                case kBevelEdge: return x < 408 ? 400 : (x < 420 ? 400 + (x - 407) : 450);
                case kLongDeck: return x < 488 ? 400 : (x < 500 ? 400 + (x - 487) : 450);
            }
            return 400;
        };
        for (int x = 0; x < 1024; ++x) scene.world.Fill(x, floorTop(x), x + 1, 768);
        Ship* ship = scene.host.AddShip(8, 300.0f, 369.0f);
        ship->SetRotateLeft(true);
        ship->SetRotateLeft(false);
        scene.Frames(60, 16);
        ASSERT_TRUE(ship->IsResting());
        const Vec2 lay = ship->GetPosition();
        const Vec2 at = c.absolute ? c.offset : AddVec2(lay, c.offset);
        std::vector<Ship*> fields{scene.host.AddShip(c.character, at.x, at.y)};
        if (c.second >= 0) fields.push_back(scene.host.AddShip(c.second, lay.x - 60.0f, lay.y));
        for (Ship* field : fields) {
            field->StartZeroGravity(600.0f);
            ASSERT_TRUE(field->SpecialMove());
            field->StartFrozen(600.0f);  // held where it is put, its field on
        }
        scene.log.Clear();
        int crossings = 0;
        int framesInWalls = 0;  // lying, yet touching the walls
        float fastest = 0.0f;
        for (int t = 0; t < c.fieldMs + 3000; t += c.frameMs) {
            if (t >= c.fieldMs) {
                for (Ship* field : fields) field->StopField();
            }
            const float side = ship->GetPosition().x - fields[0]->GetPosition().x;
            scene.Frame(c.frameMs);
            if ((ship->GetPosition().x - fields[0]->GetPosition().x) * side < 0.0f) ++crossings;
            fastest = std::max(fastest, Length(ship->GetVelocity()));
            if (ship->IsLying() && scene.world.collision.TouchesMask(*ship)) ++framesInWalls;
            if (t < c.fieldMs && t + c.frameMs >= c.fieldMs) {
                const float moved = ship->GetPosition().x - lay.x;
                EXPECT_GE(std::fabs(moved), c.leastX);
                EXPECT_LE(std::fabs(moved), c.mostX);
            }
        }
        EXPECT_TRUE(ship->IsResting()) << "still again 3 s after the field";
        EXPECT_EQ(framesInWalls, 0);
        EXPECT_LE(scene.log.Count(WALL_CONTACT) + scene.log.Count(WALL_BOUNCE), c.mostContacts);
        EXPECT_LE(fastest, scene.host.defines.TERMINALVELOCITY + 0.01f);
        if (c.drawnBack) {
            EXPECT_GE(crossings, 2) << "drawn past the field's ship and back";
        }
        EXPECT_TRUE(scene.host.healthSet.empty());
    }
}

// The walls run on across the screen's side edges as a ship does, for its flight and for its
// footing alike: a ship let down over a floor that runs across the edge lies where it lands,
// however much of it lies beyond the edge. Where the two edges' walls differ (a floor at 400 on
// the right, a block up to 380 at the left), a ship dropped with most of its keel over the block
// rests on it; one that comes down on the block's very corner slides off it onto the floor; each
// with a touch or a few bounces on the way.
TEST_F(ShipMotionTest, TheWallsRunOnAcrossTheSideEdgesForFlightAndFootingAlike) {
    const struct Case {
        const char* name;
        bool sameEdges;  // a floor at 400 on both sides of the edge
        float x, y;      // let go there; let down to just over the walls when sameEdges
        float restY;     // where its top rests: its keel a sliver above 400 or 380
        bool keepsX;
        int mostContacts;
    } cases[] = {
        {"over one floor, mostly beyond the left edge", true, -45.0f, 300.0f, 369.98f, true, 1},
        {"over one floor, partly beyond the left edge", true, -40.0f, 300.0f, 369.98f, true, 1},
        {"over one floor, partly beyond the right edge", true, 1020.0f, 300.0f, 369.98f, true, 1},
        {"dropped onto the block's corner across the edge", false, 980.0f, 330.0f, 369.98f, false, 10},
        {"dropped onto the block across the edge, at 990", false, 990.0f, 330.0f, 349.98f, true, 4},
        {"dropped onto the block across the edge, at 1000", false, 1000.0f, 330.0f, 349.98f, true, 4},
    };
    std::int64_t start = 20000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CaseScene stage(start);
        fakes::PhysicsScene& scene = stage.scene;
        if (c.sameEdges) {
            scene.world.Fill(0, 400, 100, 768);
            scene.world.Fill(924, 400, 1024, 768);
        } else {
            scene.world.Fill(900, 400, 1024, 768);
            scene.world.Fill(0, 380, 30, 768);
        }
        Ship* ship = scene.host.AddShip(8, c.x, c.y);
        if (c.sameEdges) ship->SetPosition(c.x, c.y + scene.world.DropRoom(*ship, 500.0f) - 0.3f);
        const Vec2 letGo = ship->GetPosition();
        ship->ResetSafePose();
        ship->SetRotateLeft(true);
        ship->SetRotateLeft(false);
        scene.Frames(300, 16);
        EXPECT_TRUE(ship->IsResting());
        if (c.keepsX) {
            EXPECT_EQ(ship->GetPosition().x, letGo.x);
        }
        EXPECT_NEAR(ship->GetPosition().y, c.restY, 0.01f);
        EXPECT_LE(scene.log.Count(WALL_CONTACT) + scene.log.Count(WALL_BOUNCE), c.mostContacts);
        EXPECT_TRUE(scene.host.healthSet.empty());
    }
}

// What bore a resting ship is read again after any change of the walls, even one made while the
// ship was not moved: frozen while its floor goes, it falls at its first call after.
TEST_F(ShipMotionTest, AShipRestingOnAFloorThatWentWhileItWasFrozenFallsAtItsNextCall) {
    Ship* ship = LaidOnAFloor(scene, 8, 60);
    ASSERT_TRUE(ship->IsResting());
    const float lay = ship->GetPosition().y;
    ship->StartFrozen(0.5f);
    scene.world.Clear();
    scene.Frames(90, 16);
    ASSERT_FALSE(ship->IsFrozen());
    EXPECT_FALSE(ship->IsResting());
    EXPECT_GT(ship->GetPosition().y, lay + 5.0f);
}

// Only calls that steer a ship into the walls, or find it wedged in them, count toward ending it.
// A ship that nobody steers, held against a wall by a field for ten seconds, lives on when a turn
// key is then held for a second; one thrust into the wall, or wedged in it, is ended.
TEST_F(ShipMotionTest, TheBlockedShipRuleCountsOnlyCallsThatSteerAShipIntoTheWallsOrFindItWedged) {
    enum Start { kHeldByAField, kThrusting, kWedged };
    const struct Case {
        const char* name;
        Start start;
        bool killed;
    } cases[] = {
        {"held against a wall by a field, then turned", kHeldByAField, false},
        {"thrust into a wall", kThrusting, true},
        {"wedged in a wall", kWedged, true},
    };
    std::int64_t start = 20000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CaseScene stage(start);
        fakes::PhysicsScene& scene = stage.scene;
        scene.world.Fill(600, 0, 1024, 768);
        Ship* ship = scene.host.AddShip(8, c.start == kWedged ? 560.0f : 530.0f, 300.0f);
        ship->StartZeroGravity(600.0f);
        ship->SetHeading(270);  // nose right, into the wall
        if (c.start == kHeldByAField) {
            Ship* kitty = scene.host.AddShip(KITTY, 700.0f, 300.0f);
            kitty->StartField(20.0f);
            kitty->StartFrozen(600.0f);
        }
        ship->SetThrust(c.start == kThrusting);
        scene.Frames(625, 16);
        ship->SetRotateLeft(true);
        scene.Frames(62, 16);
        EXPECT_EQ(!scene.host.healthSet.empty(), c.killed);
    }
}

// A keel below a flat hull meets the floor on a few points before the hull sinks in: a touch,
// which the game mode answers by throwing the ship off the wall. Lowered slowly, the ship settles
// all the same, heard once; fast, it is thrown off, and hops on before it settles.
TEST_F(ShipMotionTest, AKeelThatTouchesTheFloorFirstSettlesWhenSlowAndIsThrownOffWhenFast) {
    class Kicker final : public EventListener {
    public:
        Kicker() { EventDispatcher::Instance().AddListener(this); }
        ~Kicker() override { EventDispatcher::Instance().RemoveListener(this); }
        void OnEvent(const GameEvent& event) override {
            if (event.kind == WALL_BOUNCE && ship) ship->SetVelocity(0.0f, -64.0f);  // the walls' push
        }
        Ship* ship = nullptr;
    } kicker;
    // Solid but for the bottom row, which holds only a keel of five pixels in the middle.
    scene.host.loadTexture = [this](const std::string&, int width, int height, std::uint32_t) {
        platform::Image keeled;
        keeled.width = width;
        keeled.height = height;
        keeled.argb.assign(static_cast<std::size_t>(width * height), fakes::PixelWorld::kOpaque);
        for (int x = 0; x < width; ++x)
            if (x < 24 || x > 28) keeled.argb[static_cast<std::size_t>(30 * width + x)] = 0;
        return scene.world.AddPicture(keeled);
    };
    scene.world.Fill(0, 400, 1024, 768);
    for (const float speed : {10.0f, 120.0f}) {
        SCOPED_TRACE(speed);
        scene.log.Clear();
        Ship* ship = scene.host.AddShip(8, 300.0f + speed, 369.9f);  // the keel a tenth of a pixel up
        kicker.ship = ship;
        ship->SetRotateLeft(true);
        ship->SetRotateLeft(false);
        ship->SetVelocity(0.0f, speed);
        ship->ResetSafePose();
        scene.Frame(16);
        ASSERT_EQ(scene.log.Count(WALL_BOUNCE), 1);
        scene.Frames(60, 16);
        if (speed < 20.0f) {
            EXPECT_TRUE(ship->IsResting());
            EXPECT_EQ(scene.log.Count(WALL_BOUNCE) + scene.log.Count(WALL_CONTACT), 1);
            EXPECT_NEAR(ship->GetPosition().y, 369.9f, 0.1f);
        } else {
            EXPECT_FALSE(ship->IsResting());
            EXPECT_GE(scene.log.Count(WALL_BOUNCE), 2) << "thrown off the floor, again and again";
        }
        ship->SetRemoved(true);
    }
}

TEST_F(ShipMotionTest, AShipPlacedInAWallFallsBackToWhereItWasPlaced) {
    Ship* ship = Floating(8, 300.0f, 390.0f);
    scene.world.Fill(0, 400, 1024, 768);
    scene.Frame(16);
    EXPECT_EQ(scene.log.Count(WALL_CONTACT), 1);
    EXPECT_EQ(ship->GetPosition().x, 300.0f);
    EXPECT_EQ(ship->GetPosition().y, 390.0f);
    EXPECT_EQ(ship->GetVelocity().y, 0.0f);
    EXPECT_EQ(ship->GetRotation(), 0.0f);
    // Moved by the host to another place, it falls back there.
    ship->SetPosition(600.0f, 395.0f);
    ship->ResetSafePose();
    scene.Frame(16);
    EXPECT_EQ(ship->GetPosition().x, 600.0f);
    EXPECT_EQ(ship->GetPosition().y, 395.0f);
}

TEST_F(ShipMotionTest, AShipBlockedForMoreThanOneHundredAndFiftyCallsLosesItsHealth) {
    scene.host.AddShip(8, 600.0f, 100.0f);  // player 0
    Ship* ship = Floating(8, 100.0f, 100.0f);  // player 1
    scene.world.Fill(100, 100, 101, 101);
    scene.Frames(150, 16);
    EXPECT_EQ(ship->GetBlockedCount(), 150);
    EXPECT_TRUE(scene.host.healthSet.empty());
    scene.Frame(16);
    ASSERT_EQ(scene.host.healthSet.size(), 1u);
    EXPECT_EQ(scene.host.healthSet[0].first, 1);
    EXPECT_EQ(scene.host.healthSet[0].second, 0.0f);
}

TEST_F(ShipMotionTest, TheBlockedCountIsClearedOnlyByAFreeCallLongAfterTheLastCrash) {
    Ship* ship = Floating(8, 100.0f, 100.0f);
    scene.world.Fill(100, 100, 101, 101);
    scene.Frames(10, 16);
    EXPECT_EQ(ship->GetBlockedCount(), 10);
    scene.world.Clear();
    scene.Frames(40, 16);  // free calls, but at most 0.8 s after the crash of the first frame
    EXPECT_EQ(ship->GetBlockedCount(), 10);
    scene.Frames(5, 16);
    EXPECT_EQ(ship->GetBlockedCount(), 0);
}

TEST_F(ShipMotionTest, ACloakedShipPassesThroughWallsAndIsLostIfTheCloakEndsInside) {
    Ship* prof = Floating(PROF, 300.0f, 300.0f);
    Ship* outside = Floating(PROF, 1024.0f, 300.0f);  // right of the screen box
    Ship* free = Floating(PROF, 600.0f, 100.0f);
    scene.world.Fill(250, 250, 400, 400);
    for (Ship* ship : {prof, outside, free}) ASSERT_TRUE(ship->SpecialMove());
    scene.Frames(39, 100);  // 3.9 s: still cloaked
    EXPECT_TRUE(TestedYs(prof).empty());
    EXPECT_EQ(scene.log.Count(WALL_BOUNCE) + scene.log.Count(WALL_CONTACT), 0);
    EXPECT_TRUE(scene.host.healthSet.empty());
    scene.Frame(100);
    EXPECT_FALSE(prof->IsCloaked());
    ASSERT_EQ(scene.host.healthSet.size(), 2u);
    EXPECT_EQ(scene.host.healthSet[0].first, 0);
    EXPECT_EQ(scene.host.healthSet[1].first, 1);
    for (Ship* ship : {prof, outside, free}) EXPECT_FALSE(ship->HasCloakEndCheck());
}

TEST_F(ShipMotionTest, ShipsWrapAtTheScreenEdgesAt1024And716) {
    Constants(0.0f);
    Ship* right = Floating(8, 1023.0f, 300.0f);
    Ship* left = Floating(8, -52.5f, 300.0f);
    Ship* down = Floating(8, 300.0f, 716.0f);
    Ship* up = Floating(8, 500.0f, -31.5f);
    right->SetVelocity(100.0f, 0.0f);
    left->SetVelocity(-100.0f, 0.0f);
    down->SetVelocity(0.0f, 100.0f);
    up->SetVelocity(0.0f, -100.0f);
    scene.Frame(16);
    EXPECT_EQ(right->GetPosition().x, -53.0f);   // its right edge at the left
    EXPECT_EQ(left->GetPosition().x, 1024.0f);
    EXPECT_EQ(down->GetPosition().y, -32.0f);    // its bottom edge at the top
    EXPECT_EQ(up->GetPosition().y, 716.0f);
}

TEST_F(ShipMotionTest, TouchingShipsCollideOncePerSubStepOfEachMovingShip) {
    Ship* a = Floating(8, 300.0f, 300.0f);
    Ship* b = Floating(8, 320.0f, 300.0f);
    Ship* far = Floating(8, 700.0f, 300.0f);
    scene.Frame(16);
    const auto collisions = scene.log.Of(SHIPS_COLLIDE);
    ASSERT_EQ(collisions.size(), 2u);
    EXPECT_EQ(collisions[0].pair.firstId, b->GetId());   // the touched ship
    EXPECT_EQ(collisions[0].pair.secondId, a->GetId());  // the moving ship
    EXPECT_EQ(collisions[1].pair.firstId, a->GetId());
    EXPECT_EQ(collisions[1].pair.secondId, b->GetId());
    (void)far;
    // A ship out of play touches nothing.
    b->Hide();
    scene.log.Clear();
    scene.Frame(16);
    EXPECT_EQ(scene.log.Count(SHIPS_COLLIDE), 0);
}

TEST_F(ShipMotionTest, AKnockBackShipThrowsTheShipItTouchesAwayAt1000) {
    Ship* blarf = Floating(BLARF, 300.0f, 300.0f);
    Ship* other = Floating(8, 320.0f, 300.0f);
    other->SetVelocity(-50.0f, 10.0f);
    ASSERT_TRUE(blarf->SpecialMove());
    EXPECT_TRUE(blarf->IsInvulnerable());
    scene.physics.CollideShip(blarf);
    EXPECT_NEAR(other->GetVelocity().x, 1000.0f, kTol);
    EXPECT_NEAR(other->GetVelocity().y, 0.0f, kTol);
    EXPECT_EQ(blarf->GetVelocity().x, 0.0f);
    // Without the effect the contact is only reported.
    other->SetVelocity(0.0f, 0.0f);
    scene.physics.CollideShip(other);
    EXPECT_EQ(blarf->GetVelocity().x, 0.0f);
    EXPECT_EQ(scene.log.Count(SHIPS_COLLIDE), 2);
    // Only ships are thrown.
    Sprite plain;
    scene.physics.KnockBack(&plain, blarf);
    scene.physics.KnockBack(other, &plain);
    EXPECT_EQ(other->GetVelocity().x, 0.0f);
}

TEST_F(ShipMotionTest, AShipPicksUpAPowerUpThatHasFadedInAndTheFirstContactWins) {
    Ship* ship = Floating(8, 300.0f, 300.0f);
    PowerUp* fading = scene.host.AddPowerUp(HEALTH_BONUS, 305.0f, 305.0f);
    scene.physics.CollideShip(ship);
    EXPECT_TRUE(scene.log.entries.empty());
    PowerUp* ready = scene.host.AddPowerUp(HEALTH_BONUS, 310.0f, 305.0f);
    ready->SetFadingIn(false);
    Floating(8, 320.0f, 300.0f);  // after the power-up in the list
    scene.physics.CollideShip(ship);
    ASSERT_EQ(scene.log.entries.size(), 1u);
    EXPECT_EQ(scene.log.entries[0].kind, SHIP_HITS_OBJECT);
    EXPECT_EQ(scene.log.entries[0].pair.firstId, ship->GetId());
    EXPECT_EQ(scene.log.entries[0].pair.secondId, ready->GetId());
    (void)fading;
}

TEST_F(ShipMotionTest, AShipTakesAPowerUpOnlyWhereThePowerUpsPictureIsOpaque) {
    Ship* ship = Floating(8, 300.0f, 300.0f);  // the only outline points over the power-up: y = 330
    PowerUp* p = scene.host.AddPowerUp(HEALTH_BONUS, 310.0f, 320.0f);
    p->SetFadingIn(false);
    // Opaque but for a clear band across rows 5 to 14.
    platform::Image banded;
    banded.width = 30;
    banded.height = 30;
    banded.argb.assign(30 * 30, fakes::PixelWorld::kOpaque);
    for (int i = 5 * 30; i < 15 * 30; ++i) banded.argb[static_cast<std::size_t>(i)] = 0;
    p->SetTexture(scene.world.AddPicture(banded));
    scene.physics.CollideShip(ship);  // the ship's bottom row lies on row 10: clear
    EXPECT_EQ(scene.log.Count(SHIP_HITS_OBJECT), 0);
    p->SetPosition(310.0f, 310.0f);  // on row 20: opaque
    scene.physics.CollideShip(ship);
    EXPECT_EQ(scene.log.Count(SHIP_HITS_OBJECT), 1);
}

TEST_F(ShipMotionTest, NearEnoughSumsTheSquaredRadii) {
    Sprite a;
    Sprite b;
    a.Init("", -1, 20, 20, 20, 0, 0, 0, 10, 10, 1.0f, 1.0f, 0);  // radius^2 200
    b.Init("", -1, 20, 20, 20, 0, 0, 0, 10, 10, 1.0f, 1.0f, 0);
    b.SetPosition(19.0f, 0.0f);  // distance^2 361: below 400, though above (2 * 14.1)^2 / 2
    EXPECT_TRUE(scene.physics.NearEnough(&a, &b));
    b.SetPosition(20.9f, 0.0f);  // whole positions: 400, not below
    EXPECT_FALSE(scene.physics.NearEnough(&a, &b));
}

TEST_F(ShipMotionTest, FieldsPullOrPushOtherShipsWithin200Pixels) {
    Ship* kitty = Floating(KITTY, 300.0f, 300.0f);
    Ship* near = Floating(8, 400.0f, 300.0f);
    Ship* far = Floating(8, 300.0f, 500.0f);  // exactly 200: outside
    ASSERT_TRUE(kitty->SpecialMove());
    Vec2 pull = scene.physics.ApplyFields(near);
    EXPECT_NEAR(pull.x, -400.0f, kTol);
    EXPECT_NEAR(pull.y, 0.0f, kTol);
    EXPECT_EQ(scene.physics.ApplyFields(far).y, 0.0f);
    EXPECT_EQ(scene.physics.ApplyFields(kitty).x, 0.0f);  // not its own field

    Ship* gastro = Floating(GASTRO, 500.0f, 300.0f);
    ASSERT_TRUE(gastro->SpecialMove());
    pull = scene.physics.ApplyFields(near);  // pulled left by Kitty, pushed left by Gastro
    EXPECT_NEAR(pull.x, -800.0f, kTol);

    // In a step, the field adds to the acceleration after the division by the mass.
    Constants(0.0f);
    scene.Frame(100);
    EXPECT_NEAR(near->GetVelocity().x, -80.0f, 0.5f);
}

TEST_F(ShipMotionTest, ExhaustAndSmokeAreReportedAtTheirRates) {
    Ship* ship = Floating(8, 300.0f, 300.0f);
    ship->SetThrust(true);
    ship->SetLowHealth(true);
    scene.Frame(16);
    ASSERT_EQ(scene.log.Count(SHIP_THRUSTING), 1);
    EXPECT_EQ(scene.log.Of(SHIP_THRUSTING)[0].value, reinterpret_cast<std::intptr_t>(ship));
    EXPECT_EQ(ship->GetThrustTime(), 20016);
    EXPECT_EQ(scene.log.Count(SHIP_SMOKING), 1);
    scene.Frames(2, 5);  // 10 ms since: not more than 0.01 s
    EXPECT_EQ(scene.log.Count(SHIP_THRUSTING), 1);
    scene.Frame(5);
    EXPECT_EQ(scene.log.Count(SHIP_THRUSTING), 2);
    EXPECT_EQ(scene.log.Count(SHIP_SMOKING), 1);
    scene.Frames(2, 5);  // 25 ms since the smoke
    EXPECT_EQ(scene.log.Count(SHIP_SMOKING), 2);

    // A ship whose image did not load has no smoke point, and so no smoke.
    Ship bare;
    bare.SetLowHealth(true);
    scene.log.Clear();
    scene.physics.IntegrateShip(&bare);
    EXPECT_EQ(scene.log.Count(SHIP_SMOKING), 0);
}

TEST_F(ShipMotionTest, ReportCollisionPostsTheEventOfEachCode) {
    Ship a;
    Ship b;
    scene.physics.ReportCollision(CONTACT_SHIPS, &a, &b);
    scene.physics.ReportCollision(CONTACT_SHIP_OBJECT, &a, &b);
    scene.physics.ReportCollision(CONTACT_WALL_BOUNCE, &a, &map);
    scene.physics.ReportCollision(CONTACT_WALL_STUCK, &a, &map);
    scene.physics.ReportCollision(CONTACT_SHIP_CRASH, &a, &map);
    scene.physics.ReportCollision(CONTACT_OBJECT_WALL, &a, nullptr);
    // The codes keep their numbers (0 to 5); any other posts nothing.
    scene.physics.ReportCollision(static_cast<CollisionCode>(6), &a, &b);
    scene.physics.ReportCollision(static_cast<CollisionCode>(-1), &a, &b);
    ASSERT_EQ(scene.log.entries.size(), 6u);
    const int kinds[] = {SHIPS_COLLIDE, SHIP_HITS_OBJECT, WALL_BOUNCE, WALL_CONTACT, SHIP_CRASH, OBJECT_HIT_WALL};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(scene.log.entries[static_cast<std::size_t>(i)].kind, kinds[i]);
    EXPECT_EQ(scene.log.entries[1].pair.secondId, b.GetId());
    EXPECT_EQ(scene.log.entries[4].wall.mapId, map.GetId());
    EXPECT_EQ(scene.log.entries[5].value, a.GetId());
}
