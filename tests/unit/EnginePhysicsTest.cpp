// The engine's physics: made at start-up, stepped by the frame only while a match runs, its
// tables answered through the host.
#include <gtest/gtest.h>

#include "gameplay/PhysicsEngine.h"
#include "gameplay/Ship.h"
#include "tests/fakes/EngineHarness.h"

TEST(EnginePhysicsTest, TheFrameStepsThePhysicsOnlyWhileAMatchRuns) {
    fakes::EngineHarness f{{.frontEnd = false}};
    PhysicsEngine* physics = f.engine.GetPhysicsEngine();
    ASSERT_NE(physics, nullptr);
    EXPECT_FLOAT_EQ(f.engine.SinDeg(90), 1.0f);
    EXPECT_FLOAT_EQ(f.engine.CosDeg(180), -1.0f);
    EXPECT_FLOAT_EQ(f.engine.CosDeg(-360), 1.0f);

    physics->Reset();  // as the match start does
    Ship* ship = new Ship();
    ship->SetPosition(100.0f, 100.0f);
    ship->SetVelocity(100.0f, 0.0f);
    ship->StartZeroGravity(60.0f);
    f.engine.AddObject(ship);

    f.Step(100);  // idle: not stepped
    EXPECT_EQ(ship->GetPosition().x, 100.0f);
    f.engine.SetGameState(STATE_RUNNING);
    f.Step(100);
    EXPECT_GT(ship->GetPosition().x, 100.0f);
    EXPECT_EQ(physics->GetLast(), f.engine.GetGameTime());
    const float x = ship->GetPosition().x;
    f.engine.Pause();
    f.Step(100);
    EXPECT_EQ(ship->GetPosition().x, x);
    f.engine.Resume();
    f.Step(16);  // game time stood still while paused: no jump after it
    EXPECT_NEAR(ship->GetPosition().x, x + (100.0f - 1.0f / 10.0f * 100.0f * 0.016f) * 0.016f, 0.05f);
}
