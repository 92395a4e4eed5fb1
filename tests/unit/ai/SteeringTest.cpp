// Waypoints and steering: the turn and speed rules as tables, the controls in the edge cases, and
// whole flights on the real physics: to a point in open air, and along a path round a wall.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "gameplay/Ship.h"
#include "gameplay/ai/PlayerAIManager.h"
#include "interfaces/Character.h"
#include "tests/fakes/AIFakes.h"

namespace {

// Flies the scene in 16 ms frames until the ship's centre is within reach of the point or the
// time runs out; answers the seconds taken, or -1. The ship must stay on the arena throughout.
float FlyUntilNear(fakes::AIScene& s, int player, Vec2i point, float reach, float seconds) {
    for (int frame = 0; frame * 0.016f < seconds; ++frame) {
        s.Frame(16);
        const Vec2i c = s.Centre(player);
        EXPECT_TRUE(c.x >= 0 && c.x < 1024 && c.y >= 0 && c.y < 768) << "left the arena at " << c.x << "," << c.y;
        if (DistanceSqi(c, point) < reach * reach) return static_cast<float>(frame) * 0.016f;
    }
    return -1.0f;
}

}  // namespace

TEST(Steering, TurnDirectionTakesTheShortWayAndLeftOnAHalfTurn) {
    struct Case {
        int from, to, turn;
    };
    for (const Case c : {Case{0, 0, 0}, Case{360, 0, 0}, Case{10, 350, 1}, Case{350, 10, -1}, Case{0, 180, -1},
                         Case{0, 181, 1}, Case{355, 5, -1}, Case{-90, 270, 0}, Case{90, -90, -1}}) {
        EXPECT_EQ(PlayerAIManager::TurnDirection(c.from, c.to), c.turn) << c.from << " -> " << c.to;
    }
}

TEST(Steering, CorneringSpeedSlowsForTurnsAndSplitsAlongTheLeg) {
    struct Case {
        const char* what;
        Vec2i p0, p1, p2;
        float vx, vy;
    };
    const Case cases[] = {
        {"straight on across", {0, 0}, {100, 0}, {200, 0}, 150.0f, 0.0f},
        {"straight on down", {0, 0}, {0, 100}, {0, 200}, 0.0f, 150.0f},
        {"a right angle: the least speed", {0, 0}, {100, 0}, {100, 100}, 20.0f, 0.0f},
        {"45 degrees: half of full speed", {0, 0}, {100, 0}, {200, 100}, 75.0f, 0.0f},
        {"the last point: the leg against angle 0", {0, 0}, {0, 100}, {0, 100}, 0.0f, 20.0f},
        {"the last point straight across", {0, 0}, {100, 0}, {100, 0}, 150.0f, 0.0f},
        {"on the point already: no direction", {50, 50}, {50, 50}, {80, 50}, 20.0f, 20.0f},
    };
    for (const Case& c : cases) {
        const auto [vx, vy] = PlayerAIManager::CorneringSpeed(150.0f, 20.0f, c.p0, c.p1, c.p2);
        EXPECT_NEAR(vx, c.vx, 1e-3f) << c.what;
        EXPECT_NEAR(vy, c.vy, 1e-3f) << c.what;
    }
    const auto diagonal = PlayerAIManager::CorneringSpeed(150.0f, 20.0f, {0, 0}, {100, 100}, {200, 200});
    EXPECT_NEAR(diagonal.first, 150.0f / std::sqrt(2.0f), 1e-3f);
}

TEST(Steering, AWaypointIsReachedWithinButNotAt35Pixels) {
    fakes::AIScene s;
    s.AddComputerShip(KITTY, 100, 100);  // centre (126, 115)
    s.ai->StartAI();
    ShipAIInfo& info = s.ai->GetShipInfos().at(0);
    info.waypoints = {{500, 500}, {126 + 21, 115 + 28}};  // exactly 35 px away
    s.ai->FollowWaypoints(0);
    EXPECT_EQ(info.waypoints.size(), 2u);
    EXPECT_EQ(info.desiredX, 147);
    info.waypoints = {{500, 500}, {126 + 24, 115 + 25}};  // 34.66 px
    s.ai->FollowWaypoints(0);
    ASSERT_EQ(info.waypoints.size(), 1u);
    EXPECT_EQ(info.lastPointX, 150);
    EXPECT_EQ(info.lastPointY, 140);
    EXPECT_EQ(info.desiredX, 500);
    // A straight path [goal, start] from where the ship stands: the start goes at once.
    info.waypoints = {{700, 115}, {126, 115}};
    s.ai->FollowWaypoints(0);
    EXPECT_EQ(info.desiredX, 700);
    info.waypoints = {{126, 115}};
    s.ai->FollowWaypoints(0);
    EXPECT_EQ(info.desiredX, -1) << "the last point reached: nowhere to go";
    info.desiredX = 300;
    info.desiredY = 300;
    s.ai->FollowWaypoints(0);
    EXPECT_EQ(info.desiredX, 300) << "no waypoints: a desired point set otherwise stays";
}

TEST(Steering, TheControlsInTheEdgeCases) {
    fakes::AIScene s;
    s.AddComputerShip(KITTY, 500, 400);  // centre (526, 415)
    s.ai->StartAI();
    ShipAIInfo& info = s.ai->GetShipInfos().at(0);
    Ship& ship = s.ShipOf(0);

    ship.SetThrust(true);
    ship.SetRotateLeft(true);
    s.ai->Steer(0);
    EXPECT_FALSE(ship.IsThrusting() || ship.IsRotatingLeft() || ship.IsRotatingRight()) << "no desired point";

    // Straight up from the ship, nose at 355: the turn is short (left), but 355 and 0 are far
    // apart in the plain difference, so no thrust yet.
    info.desiredX = 526;
    info.desiredY = 100;
    info.lastPointX = 526;
    info.lastPointY = 415;
    ship.SetRotation(355.0f);
    s.ai->Steer(0);
    EXPECT_FALSE(ship.IsThrusting());
    EXPECT_TRUE(ship.IsRotatingLeft());
    EXPECT_FALSE(ship.IsRotatingRight());
    ship.SetRotation(10.0f);
    s.ai->Steer(0);
    EXPECT_TRUE(ship.IsThrusting()) << "within 30 degrees";
    EXPECT_TRUE(ship.IsRotatingRight());

    // Numbers that are no numbers, or no mass to divide by: the ship is left without controls.
    ship.SetVelocity(std::numeric_limits<float>::quiet_NaN(), 0.0f);
    s.ai->Steer(0);
    EXPECT_FALSE(ship.IsThrusting() || ship.IsRotatingLeft() || ship.IsRotatingRight());
    ship.SetVelocity(0.0f, 0.0f);
    s.host.defines.SHIP_MASS = 0.0f;
    ship.SetThrust(true);
    s.ai->Steer(0);
    EXPECT_FALSE(ship.IsThrusting());
}

TEST(Steering, AComputerShipFliesToAPointOnTheRealPhysics) {
    fakes::AIScene s;
    const int player = s.AddComputerShip(KITTY, 74, 585);  // centre (100, 600)
    s.ai->StartAI();
    ShipAIInfo& info = s.ai->GetShipInfos().at(0);
    info.waypoints = {{500, 300}};
    info.lastPointX = 100;
    info.lastPointY = 600;
    const float seconds = FlyUntilNear(s, player, {500, 300}, 35.0f, 20.0f);
    EXPECT_GE(seconds, 0.0f) << "still at " << s.Centre(player).x << "," << s.Centre(player).y;
    EXPECT_TRUE(info.waypoints.empty()) << "the point was reached and taken off the path";
}

TEST(Steering, AComputerShipFollowsAPathRoundAWall) {
    fakes::AIScene s;
    s.Fill(500, 250, 540, 768);  // a wall from the floor up to 250 px below the ceiling
    s.Fill(0, 740, 1024, 768);   // the floor
    const int player = s.AddComputerShip(KITTY, 174, 585);  // centre (200, 600), left of the wall
    s.ai->StartAI();
    s.ai->BuildNodes();
    s.ai->LinkNodes(s.ai->GetLinkDistance());
    const Vec2i goal{820, 600};
    const Vec2i start = s.Centre(player);
    ASSERT_EQ(s.ai->FindPath(player, start.x, start.y, goal.x, goal.y), 0);
    ASSERT_GE(s.ai->GetShipInfos().at(0).waypoints.size(), 3u) << "a path over the wall";

    int wallHits = 0;
    float seconds = -1.0f;
    for (int frame = 0; frame < 40 * 60; ++frame) {
        s.Frame(16);
        const Vec2i c = s.Centre(player);
        wallHits += s.physicsWorld.IsObstacle(c.x, c.y);
        if (DistanceSqi(c, goal) < 35.0f * 35.0f) {
            seconds = static_cast<float>(frame) * 0.016f;
            break;
        }
    }
    EXPECT_GE(seconds, 0.0f) << "stopped at " << s.Centre(player).x << "," << s.Centre(player).y;
    EXPECT_EQ(wallHits, 0) << "the centre never entered the wall";
}
