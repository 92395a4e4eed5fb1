// PhysicsEngine: the tables, Reset, the step and its cap, and the flying objects: fade-in,
// lifetimes, the placement marker, edges (wraps and destruction), wall events and bomb trails.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "core/EventDispatcher.h"
#include "gameplay/PhysicsEngine.h"
#include "gameplay/PowerUp.h"
#include "gameplay/Ship.h"
#include "interfaces/BonusType.h"
#include "interfaces/Character.h"
#include "tests/fakes/Fakes.h"
#include "tests/fakes/PhysicsScene.h"

namespace {

class PhysicsEngineTest : public ::testing::Test {
protected:
    // A power-up ready to fly at once: no fade-in.
    PowerUp* Flying(int type, float x, float y, float vx, float vy) {
        PowerUp* p = scene.host.AddPowerUp(type, x, y);
        p->SetFadeInTime(0.0f);
        p->SetVelocity(vx, vy);
        return p;
    }

    fakes::PhysicsScene scene{20000};
};

}  // namespace

TEST_F(PhysicsEngineTest, TablesHoldEveryWholeDegreeFromTheStart) {
    PhysicsEngine fresh(nullptr, nullptr);
    EXPECT_FLOAT_EQ(fresh.CosDeg(0), 1.0f);
    EXPECT_FLOAT_EQ(fresh.SinDeg(90), 1.0f);
    EXPECT_NEAR(fresh.CosDeg(90), 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(fresh.CosDeg(180), -1.0f);
    EXPECT_FLOAT_EQ(fresh.SinDeg(270), -1.0f);
    // Every entry is the single-precision cosine and sine of the degree in radians, to the bit:
    // the pixel tests and the plug-ins read the same numbers.
    for (int d = 0; d < 360; ++d) {
        ASSERT_EQ(fresh.CosDeg(d), std::cos(static_cast<float>(d) * 0.017453292f)) << d;
        ASSERT_EQ(fresh.SinDeg(d), std::sin(static_cast<float>(d) * 0.017453292f)) << d;
    }
    // Any whole number of degrees reads the entry of its direction; no index leaves the table.
    EXPECT_FLOAT_EQ(fresh.SinDeg(-90), -1.0f);
    EXPECT_FLOAT_EQ(fresh.CosDeg(720), 1.0f);
    fresh.Step();  // no host: nothing to do, nothing breaks
    fresh.Reset();
}

TEST_F(PhysicsEngineTest, ResetCopiesTheConstantsSoAChangeCountsFromTheNextMatch) {
    EXPECT_EQ(scene.physics.GetDefines().THRUST_CONSTANT, 4500.0f);
    EXPECT_EQ(scene.physics.GetLast(), 20000);
    scene.host.defines.THRUST_CONSTANT = 10.0f;
    scene.Frame(16);
    EXPECT_EQ(scene.physics.GetDefines().THRUST_CONSTANT, 4500.0f);
    scene.physics.Reset();
    EXPECT_EQ(scene.physics.GetDefines().THRUST_CONSTANT, 10.0f);
    EXPECT_EQ(scene.physics.GetLast(), 20016);
}

TEST_F(PhysicsEngineTest, ALongFrameMovesFlyingObjectsByTheCapButShipsByTheWholeFrame) {
    scene.host.defines.DAMPING_CONSTANT = 0.0f;
    scene.physics.Reset();
    PowerUp* ball = Flying(DEATHBALL_MED_BONUS, 100.0f, 100.0f, 100.0f, 0.0f);
    Ship* ship = scene.host.AddShip(8, 300.0f, 100.0f);
    ship->StartZeroGravity(60.0f);
    ship->SetVelocity(100.0f, 0.0f);
    scene.Frame(200);
    EXPECT_FLOAT_EQ(scene.physics.GetDt(), 0.05f);
    EXPECT_FLOAT_EQ(ball->GetPosition().x, 105.0f);
    EXPECT_NEAR(ship->GetPosition().x, 320.0f, 1e-3f);
    scene.Frame(16);
    EXPECT_FLOAT_EQ(scene.physics.GetDt(), 0.016f);
}

TEST_F(PhysicsEngineTest, AFreshPowerUpRestsWhileItFadesInThenMoves) {
    PowerUp* p = scene.host.AddPowerUp(HEALTH_BONUS, 100.0f, 100.0f);
    p->SetVelocity(100.0f, 0.0f);
    EXPECT_TRUE(p->IsFadingIn());
    EXPECT_EQ(p->GetColour() >> 24, 0u);
    scene.Frame(750);
    EXPECT_EQ(p->GetColour() >> 24, 127u);  // (int)(0.75 / 1.5 * 255)
    EXPECT_EQ(p->GetColour() & 0x00FFFFFFu, 0x00FFFFFFu);
    EXPECT_EQ(p->GetPosition().x, 100.0f);
    scene.Frame(375);
    EXPECT_EQ(p->GetColour() >> 24, 191u);
    EXPECT_EQ(p->GetPosition().x, 100.0f);
    scene.Frame(375);  // 1.5 s: the fade is over and the object moves in the same step
    EXPECT_FALSE(p->IsFadingIn());
    EXPECT_EQ(p->GetColour() >> 24, 255u);
    EXPECT_FLOAT_EQ(p->GetPosition().x, 105.0f);
}

TEST_F(PhysicsEngineTest, AnObjectWithNoFadeInMovesInTheFirstStep) {
    PowerUp* p = scene.host.AddPowerUp(HEALTH_BONUS, 100.0f, 100.0f);
    p->SetFadeInTime(0.0f);
    p->SetVelocity(0.0f, 100.0f);
    scene.Frame(10);
    EXPECT_FALSE(p->IsFadingIn());
    EXPECT_EQ(p->GetColour() >> 24, 255u);
    EXPECT_FLOAT_EQ(p->GetPosition().y, 101.0f);
}

TEST_F(PhysicsEngineTest, DeathballsWrapAtTheEdgesAndOtherObjectsAreDestroyedOnce) {
    // Leaving the bottom it reappears above the top edge: y - 768 - height.
    PowerUp* down = Flying(DEATHBALL_MED_BONUS, 100.0f, 767.0f, 0.0f, 100.0f);
    // Leaving the top it reappears 768 lower (not 768 plus its height).
    PowerUp* up = Flying(DEATHBALL_MED_BONUS, 200.0f, -39.5f, 0.0f, -100.0f);
    PowerUp* right = Flying(DEATHBALL_MED_BONUS, 1023.5f, 300.0f, 100.0f, 0.0f);
    PowerUp* left = Flying(DEATHBALL_MED_BONUS, -39.5f, 300.0f, -100.0f, 0.0f);
    PowerUp* bomb = Flying(BOMB_BONUS, 500.0f, 767.5f, 0.0f, 100.0f);
    scene.Frame(16);
    EXPECT_NEAR(down->GetPosition().y, 768.6f - 768.0f - 40.0f, 1e-3f);
    EXPECT_NEAR(up->GetPosition().y, -41.1f + 768.0f, 1e-3f);
    EXPECT_NEAR(right->GetPosition().x, 1025.1f - 1024.0f - 40.0f, 1e-3f);
    EXPECT_NEAR(left->GetPosition().x, -41.1f + 1024.0f + 40.0f, 1e-3f);
    EXPECT_FALSE(down->IsRemoved());
    ASSERT_EQ(scene.host.destroyed.size(), 1u);
    EXPECT_EQ(scene.host.destroyed[0], bomb->GetId());
    EXPECT_TRUE(bomb->IsRemoved());
    scene.Frames(3, 16);
    EXPECT_EQ(scene.host.destroyed.size(), 1u);  // a removed object is not stepped again
}

TEST_F(PhysicsEngineTest, ACaltropWithThePlacementMarkerGetsOneWallTestAndThenRests) {
    PowerUp* caltrop = Flying(CALTROP_BONUS, 300.0f, 300.0f, 0.01f, 0.01f);
    scene.world.Fill(305, 305, 306, 306);  // under one of its outline points
    scene.Frame(16);
    EXPECT_EQ(caltrop->GetVelocity().x, 0.0f);
    EXPECT_EQ(caltrop->GetVelocity().y, 0.0f);
    EXPECT_EQ(caltrop->GetPosition().x, 300.0f);
    ASSERT_EQ(scene.log.Count(OBJECT_HIT_WALL), 1);
    EXPECT_EQ(scene.log.Of(OBJECT_HIT_WALL)[0].value, caltrop->GetId());
    scene.Frames(10, 16);
    EXPECT_EQ(scene.world.maskTests.size(), 1u);
    EXPECT_EQ(caltrop->GetPosition().y, 300.0f);
}

TEST_F(PhysicsEngineTest, AnObjectOnAWallIsReportedAndKeepsItsVelocity) {
    PowerUp* ball = Flying(DEATHBALL_MED_BONUS, 300.0f, 300.0f, 50.0f, 0.0f);
    scene.world.Fill(300, 300, 400, 400);
    scene.Frame(20);
    ASSERT_EQ(scene.log.Count(OBJECT_HIT_WALL), 1);
    EXPECT_EQ(scene.log.Of(OBJECT_HIT_WALL)[0].value, ball->GetId());
    EXPECT_EQ(ball->GetVelocity().x, 50.0f);
}

TEST_F(PhysicsEngineTest, ABombLeavesATrailAtMostEveryHundredthOfASecondAndOnlyWhileItMoves) {
    PowerUp* bomb = Flying(BOMB_BONUS, 300.0f, 300.0f, 10.0f, 0.0f);
    scene.Frames(6, 6);  // trails at 6 ms (first), 18 and 30: more than 10 ms apart each
    EXPECT_EQ(scene.log.Count(BOMB_TRAIL), 3);
    EXPECT_EQ(scene.log.Of(BOMB_TRAIL)[0].value, bomb->GetId());
    EXPECT_EQ(bomb->GetTrailTime(), 20030);
    bomb->SetVelocity(0.0f, 0.0f);
    scene.Frames(5, 20);
    EXPECT_EQ(scene.log.Count(BOMB_TRAIL), 3);
}

TEST_F(PhysicsEngineTest, AnObjectWhoseLifetimeRanOutIsDestroyedEvenWhileFading) {
    PowerUp* slow = scene.host.AddPowerUp(HEALTH_BONUS, 100.0f, 100.0f);
    slow->SetFadeInTime(10.0f);
    slow->SetLifetime(1.0f);
    PowerUp* caltrop = Flying(CALTROP_BONUS, 400.0f, 100.0f, 0.01f, 0.01f);
    caltrop->SetLifetime(30.0f);
    scene.Frame(999);
    EXPECT_TRUE(scene.host.destroyed.empty());
    scene.Frame(1);
    ASSERT_EQ(scene.host.destroyed.size(), 1u);
    EXPECT_EQ(scene.host.destroyed[0], slow->GetId());
    scene.Frame(28999);
    EXPECT_EQ(scene.host.destroyed.size(), 1u);
    scene.Frame(1);  // 30 s after its lifetime was set
    ASSERT_EQ(scene.host.destroyed.size(), 2u);
    EXPECT_EQ(scene.host.destroyed[1], caltrop->GetId());
    EXPECT_EQ(scene.log.Count(OBJECT_REMOVED), 2);
}

TEST_F(PhysicsEngineTest, HiddenRemovedAndMislabelledObjectsAreLeftAlone) {
    PowerUp* hidden = Flying(HEALTH_BONUS, 100.0f, 100.0f, 100.0f, 0.0f);
    hidden->SetVisible(false);
    PowerUp* removed = Flying(HEALTH_BONUS, 200.0f, 100.0f, 100.0f, 0.0f);
    removed->SetRemoved(true);
    // Plain sprites on the ship and power-up layers (a plug-in can make them) are not ships or
    // power-ups to the physics.
    Sprite* fakeShip = new Sprite();
    fakeShip->SetLayer(LAYER_SHIP);
    Sprite* fakePowerUp = new Sprite();
    fakePowerUp->SetLayer(LAYER_POWERUP);
    scene.host.objects.push_back(fakeShip);
    scene.host.objects.push_back(fakePowerUp);
    scene.host.objects.push_back(nullptr);
    Ship* gone = scene.host.AddShip(8, 500.0f, 100.0f);
    gone->SetVelocity(100.0f, 0.0f);
    gone->SetRemoved(true);
    scene.Frame(20);
    EXPECT_EQ(hidden->GetPosition().x, 100.0f);
    EXPECT_EQ(removed->GetPosition().x, 200.0f);
    EXPECT_EQ(gone->GetPosition().x, 500.0f);
}

namespace {
// Throws one bomb, with no fade-in, the first time an object hits a wall.
class BombOnWall final : public EventListener {
public:
    explicit BombOnWall(fakes::SpriteHost& host) : host_(host) {}
    void OnEvent(const GameEvent& event) override {
        if (event.kind != OBJECT_HIT_WALL || thrown) return;
        thrown = host_.SpawnPowerUp(BOMB_BONUS, 600, 600, 1.0f, 1.0f, -1);
        thrown->SetFadeInTime(0.0f);
        thrown->SetVelocity(0.0f, -100.0f);
    }
    PowerUp* thrown = nullptr;

private:
    fakes::SpriteHost& host_;
};
}  // namespace

TEST_F(PhysicsEngineTest, ObjectsAddedDuringTheStepAreMovedInTheSameStep) {
    Flying(CALTROP_BONUS, 300.0f, 300.0f, 0.01f, 0.01f);
    scene.world.Fill(300, 300, 330, 330);
    BombOnWall listener(scene.host);
    EventDispatcher::Instance().AddListener(&listener);
    // Fill the list so that appending moves it in memory.
    for (int i = 0; i < 40; ++i) Flying(HEALTH_BONUS, 10.0f * static_cast<float>(i), 10.0f, 0.0f, 0.0f);
    scene.host.objects.shrink_to_fit();
    scene.Frame(20);
    EventDispatcher::Instance().RemoveListener(&listener);
    ASSERT_NE(listener.thrown, nullptr);
    EXPECT_FLOAT_EQ(listener.thrown->GetPosition().y, 598.0f);
    EXPECT_EQ(scene.log.Count(BOMB_TRAIL), 1);
}

TEST_F(PhysicsEngineTest, ShipsHaveTheirEffectsExpiredAndOnlyShipsInPlayAreMoved) {
    Ship* frozen = scene.host.AddShip(8, 100.0f, 100.0f);
    Ship* guarded = scene.host.AddShip(8, 200.0f, 100.0f);
    Ship* hidden = scene.host.AddShip(8, 300.0f, 100.0f);
    frozen->StartFrozen(1.0f);
    frozen->SetThrust(true);  // input since spawn: gravity acts once it moves
    frozen->SetThrust(false);
    guarded->SetProtected(true);
    hidden->Hide();
    hidden->StartBoost(1.0f);
    for (Ship* ship : {guarded, hidden}) {
        ship->SetThrust(true);
        ship->SetVelocity(0.0f, 50.0f);
    }
    scene.Frame(500);
    EXPECT_EQ(frozen->GetPosition().y, 100.0f);
    EXPECT_EQ(guarded->GetPosition().y, 100.0f);
    EXPECT_EQ(hidden->GetPosition().y, 100.0f);
    EXPECT_TRUE(scene.log.entries.empty());  // no exhaust either
    scene.Frame(1500);
    EXPECT_FALSE(frozen->IsFrozen());
    EXPECT_FALSE(hidden->IsBoosted());  // expired although out of play
    EXPECT_GT(frozen->GetPosition().y, 100.0f);  // thawed before it is moved in the same step
    EXPECT_EQ(guarded->GetPosition().y, 100.0f);
}

TEST_F(PhysicsEngineTest, MissingConstantsLeaveShipsStillAndFiniteAndAreLogged) {
    fakes::TempRunFolder folder(false);
    scene.host.defines = PhysicDefines{};
    scene.host.defines.SET_ROTATION_INERTIA = true;
    scene.physics.Reset();
    Ship* ship = scene.host.AddShip(STRIKE, 300.0f, 300.0f);
    ship->SetThrust(true);
    ship->SetRotateLeft(true);
    ship->SetSpin(40.0f);
    ship->SpecialMove();
    scene.Frames(20, 16);
    EXPECT_TRUE(std::isfinite(ship->GetPosition().x) && std::isfinite(ship->GetPosition().y));
    EXPECT_TRUE(std::isfinite(ship->GetRotation()));
    EXPECT_TRUE(std::isfinite(ship->GetSpin()));
    EXPECT_GE(ship->GetHeading(), 0);
    EXPECT_LT(ship->GetHeading(), 360);
    const std::string log = folder.Read("logs/GameLog.txt");
    EXPECT_NE(log.find("SHIP_MASS"), std::string::npos);
    EXPECT_NE(log.find("MOVEMENT_OF_INERTIA"), std::string::npos);
}

TEST_F(PhysicsEngineTest, AStallOfSecondsMovesAShipOnlyByTheClocksLongestFrame) {
    scene.host.defines.DAMPING_CONSTANT = 0.0f;
    scene.physics.Reset();
    Ship* ship = scene.host.AddShip(8, 100.0f, 300.0f);
    ship->StartZeroGravity(60.0f);
    ship->SetVelocity(200.0f, 0.0f);
    scene.world.Fill(400, 0, 420, 768);  // a wall the whole stall would carry it through
    const std::int32_t before = scene.Now();
    scene.clock.Advance(5000);  // one frame five seconds after the last
    GameClock::Instance().Update();
    scene.physics.Step();
    EXPECT_NEAR(ship->GetPosition().x, 150.0f, 1e-3f);
    EXPECT_EQ(scene.physics.GetLast(), before + GameClock::kMaxFrameAdvanceMs);
}
