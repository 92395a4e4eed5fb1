// The nine states, each run once for a computer player with a ship, and the registry that makes
// them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "gameplay/PowerUp.h"
#include "gameplay/Ship.h"
#include "gameplay/ai/AIStateRegistry.h"
#include "gameplay/ai/AIStateFactoryFor.h"
#include "gameplay/ai/GatherIdleState.h"
#include "gameplay/ai/PlayerAIManager.h"
#include "interfaces/BonusType.h"
#include "interfaces/Character.h"
#include "tests/fakes/AIFakes.h"

namespace {

// Player 0 flies a ship at (100, 100) (centre (126, 115)); player 1 a ship wherever the test puts
// it. Every state is made, as the script makes them.
struct States : fakes::AIScene {
    // Player 1's ship starts with its corner at (600,100). The records are made by StartAI before
    // the nine states are created from the registry and added.
    States() {
        AddComputerShip(KITTY, 100, 100);
        AddComputerShip(PETE, 600, 100);
        ai->StartAI();
        for (const char* name : {"FIRSTAID", "STUNNED", "GATHER_IDLE", "GATHER_TOPUP", "GATHER_TOPOINT",
                                 "CHASE_CLOSEIN", "CHASE_TOPOINT", "AVOID_EVADE", "AVOID_TOPOINT"}) {
            ai->AddState(ai->GetStateRegistry().Create(name));
        }
    }
    // at throws for a player without a record, so a wrong player index fails the test instead of
    // reading a default.
    ShipAIInfo& Info(int player = 0) { return ai->GetShipInfos().at(player); }
    // If SetStateName refuses the name, the state already set runs instead.
    void Run(const char* state, int player = 0) {
        ai->SetStateName(player, state);
        ai->RunState(player);
    }
    // Turns a wanted centre into a corner using the same 26,15 offsets. A centre of (276,115) puts
    // the corner at (250,100).
    void PlaceOther(int centreX, int centreY) {
        ShipOf(1).SetPosition(static_cast<float>(centreX - 26), static_cast<float>(centreY - 15));
    }
};

}  // namespace

// Register refuses a second factory for a taken name, and Create returns null for an unknown name.
TEST(AIStates, TheRegistryMakesEachNamedStateOnceRegistered) {
    AIStateRegistry registry;
    EXPECT_TRUE(registry.Register("GATHER_IDLE", std::make_unique<AIStateFactoryFor<GatherIdleState>>(nullptr)));
    EXPECT_FALSE(registry.Register("GATHER_IDLE", std::make_unique<AIStateFactoryFor<GatherIdleState>>(nullptr)))
        << "a second factory of a name is refused";
    EXPECT_EQ(registry.Size(), 1u);
    EXPECT_EQ(registry.Create("NOTASTATE"), nullptr);
    EXPECT_EQ(registry.Create("GATHER_IDLE")->GetName(), "GATHER_IDLE");

    fakes::AIScene s;
    // A fresh scene's manager already holds the nine names.
    EXPECT_EQ(s.ai->GetStateRegistry().Size(), 9u) << "the manager registers the nine";
}

TEST(AIStates, StunnedIdleAndTheStatesThatDoNothing) {
    States s;
    s.Info().waypoints = {{1, 1}};
    s.Info().desiredX = 5;
    s.Info().collisionCount = 3;
    s.Run("FIRSTAID");
    s.Run("AVOID_EVADE");
    // FIRSTAID and AVOID_EVADE leave the waypoints and the desired point as they were.
    EXPECT_EQ(s.Info().waypoints.size(), 1u);
    EXPECT_EQ(s.Info().desiredX, 5);

    // STUNNED clears the waypoints and the collision count, and sets the desired point to -1,-1.
    s.Run("STUNNED");
    EXPECT_TRUE(s.Info().waypoints.empty());
    EXPECT_EQ(s.Info().desiredX, -1);
    EXPECT_EQ(s.Info().desiredY, -1);
    EXPECT_EQ(s.Info().collisionCount, 0);

    s.Info().collisionCount = 3;
    // GATHER_IDLE aims at the ship's corner and also zeroes the collision count.
    s.Run("GATHER_IDLE");
    EXPECT_EQ(s.Info().desiredX, 100) << "the ship's top-left corner, not its centre";
    EXPECT_EQ(s.Info().desiredY, 100);
    EXPECT_EQ(s.Info().collisionCount, 0);
}

TEST(AIStates, ChaseCloseInGoesStraightForAShipStrictlyWithin150Pixels) {
    States s;
    s.Info().playerFocus = 1;
    // At 150 px the list is cleared. At 149 px it becomes one waypoint at the target's centre, x =
    // 126 + 149 = 275.
    for (const int gap : {150, 149}) {
        s.PlaceOther(126 + gap, 115);
        s.Info().waypoints = {{9, 9}, {8, 8}};
        s.Run("CHASE_CLOSEIN");
        if (gap == 150) {
            EXPECT_TRUE(s.Info().waypoints.empty()) << "exactly 150 px away";
        } else {
            ASSERT_EQ(s.Info().waypoints.size(), 1u);
            EXPECT_EQ(s.Info().waypoints[0].x, 126 + gap);
        }
    }
}

TEST(AIStates, ChaseToPointPlansAgainOnlyOnceTheTargetMovedMoreThan200Pixels) {
    States s;
    s.Info().playerFocus = 1;
    s.PlaceOther(600, 400);
    // The first run plans to the target's centre at (600,400).
    s.Run("CHASE_TOPOINT");
    ASSERT_EQ(s.Info().waypoints.size(), 2u) << "in sight: goal and start";
    EXPECT_EQ(s.Info().waypoints.front().x, 600);

    // The path's goal is compared with the target's new centre: 200 px keeps the path, 201 px
    // replans.
    s.PlaceOther(800, 400);  // 200 px from the path's goal: the path stays
    s.Run("CHASE_TOPOINT");
    EXPECT_EQ(s.Info().waypoints.front().x, 600);
    s.PlaceOther(801, 400);
    s.Run("CHASE_TOPOINT");
    EXPECT_EQ(s.Info().waypoints.front().x, 801);

    // Player 5 has no ship, so a list emptied beforehand stays empty.
    s.Info().playerFocus = 5;
    s.Info().waypoints.clear();
    s.Run("CHASE_TOPOINT");
    EXPECT_TRUE(s.Info().waypoints.empty()) << "no ship to chase";
}

TEST(AIStates, GatherTopUpGoesForAVisiblePowerUpFromTheShipsCorner) {
    States s;
    s.host.definitions[HEALTH_BONUS].image = "";
    s.host.definitions[HEALTH_BONUS].width = 32;
    s.host.definitions[HEALTH_BONUS].height = 32;
    s.host.definitions[HEALTH_BONUS].framewidth = 32;
    // The 32 px frame puts the centre 16 px in from the corner, at (416,316). The state skips a
    // hidden power-up and any layer other than LAYER_POWERUP.
    PowerUp* bonus = s.host.AddPowerUp(HEALTH_BONUS, 400, 300);  // centre (416, 316)
    ASSERT_NE(bonus, nullptr);
    s.Info().bonusFocus = bonus->GetId();

    bonus->SetVisible(false);
    s.Run("GATHER_TOPUP");
    EXPECT_TRUE(s.Info().waypoints.empty()) << "not visible";
    bonus->SetVisible(true);
    bonus->SetLayer(LAYER_EFFECT);
    s.Run("GATHER_TOPUP");
    EXPECT_TRUE(s.Info().waypoints.empty()) << "not a power-up's layer";
    bonus->SetLayer(LAYER_POWERUP);
    s.Run("GATHER_TOPUP");
    ASSERT_EQ(s.Info().waypoints.size(), 2u);
    EXPECT_EQ(s.Info().waypoints[0].x, 416);
    EXPECT_EQ(s.Info().waypoints[0].y, 316);
    EXPECT_EQ(s.Info().waypoints[1].x, 100) << "from the ship's top-left corner";
}

TEST(AIStates, GatherToPointAsksForAPathOnlyWhenThePathIsDone) {
    States s;
    s.Fill(300, 50, 310, 60);  // an obstacle pixel block to aim at
    s.Info().desiredX = 305;
    s.Info().desiredY = 55;
    s.Run("GATHER_TOPOINT");
    // A goal inside the filled block fails and leaves no waypoints.
    EXPECT_TRUE(s.Info().waypoints.empty()) << "a goal in an obstacle fails";
    // Zeroing lastPointX shows that the next run makes a fresh request, which writes the centre x
    // of 126 back.
    s.Info().lastPointX = 0;
    s.Run("GATHER_TOPOINT");
    EXPECT_EQ(s.Info().lastPointX, 126) << "and is asked for again in the next frame";
    s.Info().desiredX = 500;
    s.Info().desiredY = 400;
    // A free goal gives a two-point path. A new desired point is ignored while that path still has
    // points.
    s.Run("GATHER_TOPOINT");
    ASSERT_EQ(s.Info().waypoints.size(), 2u);
    s.Info().desiredX = 700;
    s.Run("GATHER_TOPOINT");
    EXPECT_EQ(s.Info().waypoints[0].x, 500) << "a path is still being followed";
}

TEST(AIStates, AvoidToPointFliesToANodeAwayFromTheChaser) {
    States s;
    s.Info().playerFocus = 1;
    s.PlaceOther(626, 115);  // straight to the right of player 0
    s.Run("AVOID_TOPOINT");
    EXPECT_TRUE(s.Info().waypoints.empty()) << "an empty graph offers nowhere to go";

    s.ai->BuildNodes();
    s.ai->LinkNodes(s.ai->GetLinkDistance());
    std::string traced;
    s.ai->SetTraceSink([&traced](const std::string& line) { traced += line; });
    // Of the twelve nodes three lie over 100 px away and more than 60 degrees off the chaser's
    // direction (right, 270); six random tries find one of them most of the time, and only
    // when all six miss is a node taken untested.
    int aside = 0;
    for (int round = 0; round < 40; ++round) {
        // Seeding rand with the round number makes the 40 rounds repeat the same draws.
        std::srand(static_cast<unsigned>(round));
        s.Info().waypoints.clear();
        s.Run("AVOID_TOPOINT");
        ASSERT_FALSE(s.Info().waypoints.empty()) << "round " << round;
        const Vec2i goal = s.Info().waypoints.front();
        const int angle =
            static_cast<int>(VectorAngleDeg(static_cast<float>(goal.x - 126), static_cast<float>(goal.y - 115)));
        // A goal counts as aside when its angle is more than 60 degrees from 270 in both
        // directions. A goal at 180 degrees is 90 away one way and 270 the other, so it is aside.
        aside += (angle - 270 + 360) % 360 > 60 && (270 - angle + 360) % 360 > 60;
    }
    // 28 of 40 is 70 percent, which is above what untested nodes would give. The trace must
    // contain HERE, and the turn penalty must be off again after the request.
    EXPECT_GE(aside, 28) << "about 82 in 100 rounds; a node drawn untested would be aside 25 in 100";
    EXPECT_NE(traced.find("HERE"), std::string::npos);
    EXPECT_FALSE(s.ai->GetPathFinder().IsTurnPenaltyOn()) << "the penalty is for the one request";

    // With one waypoint still queued, the state plans nothing.
    s.Info().waypoints = {{900, 600}};
    s.Run("AVOID_TOPOINT");
    EXPECT_EQ(s.Info().waypoints.size(), 1u) << "never while a path is being followed";
}
