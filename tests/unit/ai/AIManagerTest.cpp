// The computer players' manager on fakes: the match start and its records, the think period, the
// states run by name, the path requests and the events it listens to.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "gameplay/Ship.h"
#include "gameplay/ai/AIState.h"
#include "gameplay/ai/PlayerAIManager.h"
#include "interfaces/Character.h"
#include "interfaces/EventRecords.h"
#include "tests/fakes/AIFakes.h"

namespace {

// A state that counts its runs.
class CountingState final : public AIState {
public:
    // The log pointer is borrowed, so the vector must outlive every Execute call. The name handed
    // to AIState is what RunState matches against.
    CountingState(const std::string& name, std::vector<std::string>* log) : AIState(nullptr, name), log_(log) {}
    // Appends name:player, so a run of state B for player 0 logs B:0. The order of entries is the
    // order of the runs.
    void Execute(std::int32_t player) override { log_->push_back(GetName() + ":" + std::to_string(player)); }

private:
    std::vector<std::string>* log_;
};

// A scene whose script is a fake that the test can see.
struct Scripted : fakes::AIScene {
    // Keeps a raw pointer to the fake before ownership moves into the manager. Tests read its
    // calls and loads through that pointer while the manager holds the script.
    Scripted() {
        auto owned = std::make_unique<fakes::ScriptedAI>();
        script = owned.get();
        ai->SetScript(std::move(owned));
    }
    fakes::ScriptedAI* script;
};

// Writes points in list order. A two-point path from (100,300) to (300,200) reads
// (300,200)(100,300), goal first and start last.
std::string Points(const std::vector<Vec2i>& points) {
    std::string text;
    for (const Vec2i p : points) text += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    return text;
}

}  // namespace

// One computer ship and one human record give two records. Player 1's record is checked for the
// starting values, and specialTime is checked against the scene's game time of 30000.
TEST(AIManager, AMatchStartMakesARecordPerPlayerAndRunsTheScriptsSetUp) {
    Scripted s;
    s.AddComputerShip(KITTY, 100, 100);
    s.host.AddPlayerRecord(false, 1);  // a human: a record too
    s.ai->StartAI();
    ASSERT_EQ(s.ai->GetShipInfos().size(), 2u);
    const ShipAIInfo& info = s.ai->GetShipInfos().at(1);
    EXPECT_EQ(info.desiredX, -1);
    EXPECT_EQ(info.desiredY, -1);
    EXPECT_EQ(info.bonusFocus, -1);
    EXPECT_EQ(info.playerFocus, -1);
    EXPECT_EQ(info.aggression, 5);
    EXPECT_EQ(info.stateName, "");
    EXPECT_EQ(info.specialTime, 30000) << "stamped with the game time";
    EXPECT_FLOAT_EQ(s.ai->GetPathFinder().GetWeight(), 0.02f);
    // The script sees one InitStateMachine, then SetupShipState for each record in player order,
    // and the file is loaded only once.
    EXPECT_EQ(s.script->calls, (std::vector<std::string>{"InitStateMachine()", "SetupShipState(0)", "SetupShipState(1)"}));
    EXPECT_EQ(s.script->loads, 1);
}

TEST(AIManager, StartingTwiceLeavesOneSetOfStates) {
    Scripted s;
    s.AddComputerShip(KITTY, 100, 100);
    // As the script does: every start makes its states.
    s.script->onCall = [&s](const std::string& function, int) {
        if (function != "InitStateMachine") return;
        s.ai->AddState(s.ai->GetStateRegistry().Create("GATHER_IDLE"));
        s.ai->AddState(s.ai->GetStateRegistry().Create("STUNNED"));
    };
    s.ai->StartAI();
    s.ai->StartAI();
    EXPECT_EQ(s.ai->GetStates().size(), 2u);
    // ClearStates empties both the state list and the per-player records.
    s.ai->ClearStates();
    EXPECT_TRUE(s.ai->GetStates().empty());
    EXPECT_TRUE(s.ai->GetShipInfos().empty());
}

TEST(AIManager, TheScriptThinksOnlyOnceMoreThanAQuarterSecondHasPassed) {
    Scripted s;
    s.AddComputerShip(KITTY, 100, 100);
    s.host.AddPlayerRecord(false, 0);
    s.ai->StartAI();
    // Drops the calls made by the start, so only the thinks below are counted.
    s.script->calls.clear();
    s.Tick(250);
    s.ai->UpdateAI();
    // 250 ms elapsed is not due; 251 ms is. After that think, another 250 ms is not enough,
    // because the wait is measured from the think itself.
    EXPECT_EQ(s.script->Count("UpdateShipState(0)"), 0) << "250 ms is not more than a quarter second";
    s.Tick(1);
    s.ai->UpdateAI();
    EXPECT_EQ(s.script->Count("UpdateShipState(0)"), 1);
    EXPECT_EQ(s.script->Count("UpdateShipState(1)"), 0) << "only computer players";
    s.Tick(250);
    s.ai->UpdateAI();
    EXPECT_EQ(s.script->Count("UpdateShipState(0)"), 1) << "the clock started again at the think";

    // Paused time does not count.
    GameClock::Instance().Pause();
    // 250 ms have passed since the last think, so adding the paused 5000 ms would make a think
    // due. The count stays at 1, which shows paused time is not counted.
    s.Tick(5000);
    GameClock::Instance().Resume();
    s.ai->UpdateAI();
    EXPECT_EQ(s.script->Count("UpdateShipState(0)"), 1);
}

TEST(AIManager, WithoutComputerPlayersADueThinkStillRestartsTheClock) {
    Scripted s;
    s.host.AddPlayerRecord(false, 0);
    s.ai->StartAI();
    s.Tick(300);
    // The think is due after 300 ms, and the clock restarts even though no UpdateShipState call is
    // made.
    s.ai->UpdateAI();  // due, no computer player: nothing called, clock restarted
    // Turns the only record into a computer player and gives it a ship without a new StartAI. At
    // 200 ms after the restart no think happens; at 260 ms one does.
    s.host.GetPlayerRecords()[0].computer = true;
    s.host.AddShip(KITTY, 100, 100);
    s.Tick(200);
    s.ai->UpdateAI();
    EXPECT_EQ(s.script->Count("UpdateShipState(0)"), 0) << "200 ms since the last think";
    s.Tick(60);
    s.ai->UpdateAI();
    EXPECT_EQ(s.script->Count("UpdateShipState(0)"), 1);
}

TEST(AIManager, StatesRunByNameTheFirstOfTwoWinsAndNoneRunsForAnUnknownName) {
    fakes::AIScene s;
    s.AddComputerShip(KITTY, 100, 100);
    s.ai->StartAI();
    std::vector<std::string> runs;
    // Two of the three states share the name A. RunState runs only the first match, so A:0 is
    // logged once, not twice.
    s.ai->AddState(std::make_unique<CountingState>("A", &runs));
    s.ai->AddState(std::make_unique<CountingState>("B", &runs));
    s.ai->AddState(std::make_unique<CountingState>("A", &runs));
    // No state name was set at the start, so the empty name runs nothing.
    s.ai->RunState(0);
    EXPECT_TRUE(runs.empty()) << "an empty name runs nothing";

    // The return codes are 0 when the name is set, 1 for a registered name with no state object,
    // and 2 for a player without a record. A player without a record then reads back as NOSTATE.
    EXPECT_EQ(s.ai->SetStateName(0, "B"), 0);
    EXPECT_EQ(s.ai->GetStateName(0), "B");
    EXPECT_EQ(s.ai->SetStateName(0, "GATHER_IDLE"), 1) << "registered, but no state object was made";
    EXPECT_EQ(s.ai->GetStateName(0), "B") << "the name stays";
    EXPECT_EQ(s.ai->SetStateName(7, "A"), 2);
    EXPECT_EQ(s.ai->GetStateName(7), "NOSTATE");
    s.ai->RunState(0);
    s.ai->SetStateName(0, "A");
    s.ai->RunState(0);
    EXPECT_EQ(runs, (std::vector<std::string>{"B:0", "A:0"}));
}

TEST(AIManager, AShipWithoutAStateIsStillSteeredToItsDesiredPoint) {
    fakes::AIScene s;
    s.AddComputerShip(KITTY, 500, 500);
    s.ai->StartAI();
    // With no state name, the desired point alone drives steering. A point 315 px straight above
    // the centre makes the ship thrust, and -1,-1 stops the thrust.
    ShipAIInfo& info = s.ai->GetShipInfos().at(0);
    info.desiredX = 526;
    info.desiredY = 200;  // straight up
    // lastPoint is set to the ship's centre, its corner (500,500) plus the 26,15 offsets.
    info.lastPointX = 526;
    info.lastPointY = 515;
    s.Frame(16);
    EXPECT_TRUE(s.ShipOf(0).IsThrusting());
    info.desiredX = info.desiredY = -1;
    s.Frame(16);
    EXPECT_FALSE(s.ShipOf(0).IsThrusting());
}

TEST(AIManager, PathRequests) {
    // The folder holds the game log, where refused off-arena requests are written.
    fakes::TempRunFolder folder(false);  // for the log of the off-arena requests
    fakes::AIScene s;
    s.AddComputerShip(KITTY, 100, 100);
    s.Fill(400, 100, 420, 700);  // a wall with room above it
    s.ai->StartAI();
    s.ai->BuildNodes();
    s.ai->LinkNodes(s.ai->GetLinkDistance());
    ShipAIInfo& info = s.ai->GetShipInfos().at(0);

    // In sight: the goal, then the start.
    EXPECT_EQ(s.ai->FindPath(0, 100, 300, 300, 200), 0);
    // With a clear line between the two points, the path is just the goal then the start, and
    // lastPoint takes the start.
    EXPECT_EQ(Points(info.waypoints), "(300,200)(100,300)");
    EXPECT_EQ(info.lastPointX, 100);
    EXPECT_EQ(info.lastPointY, 300);

    // Round the wall: goal first, then the graph's nodes back to the start's.
    EXPECT_EQ(s.ai->FindPath(0, 300, 400, 600, 400), 0);
    // Round the wall the list is longer than two points. The goal comes first, and every later
    // consecutive pair is checked clear with a zero-width sight line.
    ASSERT_GE(info.waypoints.size(), 3u);
    EXPECT_EQ(Points({info.waypoints.front()}), "(600,400)");
    for (std::size_t i = 1; i + 1 < info.waypoints.size(); ++i) {
        EXPECT_TRUE(s.ai->LineClear(info.waypoints[i].x, info.waypoints[i].y, info.waypoints[i + 1].x,
                                    info.waypoints[i + 1].y, 0.0f, 0.0f))
            << "each leg of the path is clear";
    }

    // A blocked or off-arena end: -1, the list as it was, the last point set all the same.
    const std::string before = Points(info.waypoints);
    // (410,300) lies inside the wall and the other two goals are off the arena. Each returns -1
    // and keeps the old list, yet lastPointX still takes the new start x of 50.
    for (const Vec2i goal : {Vec2i{410, 300}, Vec2i{-5, 300}, Vec2i{300, 900}}) {
        EXPECT_EQ(s.ai->FindPath(0, 50, 60, goal.x, goal.y), -1) << goal.x << "," << goal.y;
        EXPECT_EQ(Points(info.waypoints), before);
        EXPECT_EQ(info.lastPointX, 50);
    }
    EXPECT_EQ(s.ai->FindPath(0, 410, 300, 300, 300), -1) << "a start inside the wall";
    // Player 9 has no record, so the call still returns 0 but fills nothing.
    EXPECT_EQ(s.ai->FindPath(9, 100, 300, 300, 200), 0) << "no record: nothing to fill";
}

TEST(AIManager, PathRequestsWithoutAUsefulGraph) {
    fakes::AIScene s;
    s.AddComputerShip(KITTY, 100, 100);
    s.Fill(400, 0, 420, 768);  // a wall from top to bottom
    s.ai->StartAI();
    ShipAIInfo& info = s.ai->GetShipInfos().at(0);
    info.waypoints = {{1, 1}};
    // Before BuildNodes there are no nodes, so the preset list is cleared even though FindPath
    // reports 0.
    EXPECT_EQ(s.ai->FindPath(0, 300, 400, 600, 400), 0);
    EXPECT_TRUE(info.waypoints.empty()) << "no graph: no node in sight, no path";

    s.ai->BuildNodes();
    s.ai->LinkNodes(s.ai->GetLinkDistance());
    EXPECT_EQ(s.ai->FindPath(0, 300, 400, 600, 400), 0);
    // After BuildNodes the full-height wall still splits the nodes, and the list becomes the goal
    // alone.
    EXPECT_EQ(Points(info.waypoints), "(600,400)") << "the graph has no way through: straight at the goal";
}

TEST(AIManager, WallBouncesCountForComputerPlayersOnly) {
    fakes::AIScene s;
    s.AddComputerShip(KITTY, 100, 100);
    s.host.AddShip(PETE, 300, 100);
    s.host.AddPlayerRecord(false, 1);
    s.ai->StartAI();
    // Sends bounces for the ships of players 0, 1 and 0. Only the computer player's record counts
    // them, reaching 2, while the human's stays 0.
    for (int ship : {0, 1, 0}) {
        const WallHit hit{s.ShipOf(ship).GetId(), 0, 1};
        EventDispatcher::Instance().Broadcast(GameEvent(WALL_BOUNCE, &hit));
    }
    EXPECT_EQ(s.ai->GetShipInfos().at(0).collisionCount, 2);
    EXPECT_EQ(s.ai->GetShipInfos().at(1).collisionCount, 0);
}

TEST(AIManager, ADeathResetsAComputerPlayersRecordButNotItsTimers) {
    fakes::AIScene s;
    s.AddComputerShip(KITTY, 100, 100);
    s.host.AddShip(PETE, 300, 100);
    s.host.AddPlayerRecord(false, 1);
    s.ai->StartAI();
    for (auto& [player, info] : s.ai->GetShipInfos()) {
        info.stateName = "CHASE_TOPOINT";
        info.desiredX = info.desiredY = 7;
        info.waypoints = {{1, 2}};
        info.aggression = 9;
        info.collisionCount = 4;
        info.stunned = 1;
        info.stunTime = 1234;
        info.specialTime = 5678;
    }
    // PLAYER_DIED carries the player index as an integer payload.
    EventDispatcher::Instance().Broadcast(GameEvent(PLAYER_DIED, std::intptr_t{1}));
    EXPECT_EQ(s.ai->GetShipInfos().at(1).stateName, "CHASE_TOPOINT") << "a human's record is left alone";
    EventDispatcher::Instance().Broadcast(GameEvent(PLAYER_DIED, std::intptr_t{0}));
    const ShipAIInfo& info = s.ai->GetShipInfos().at(0);
    // A computer player's death resets the state name to GATHER_IDLE and clears the desired point,
    // waypoints, aggression and collisions. The stun flag, stun time and special time keep the
    // values set above.
    EXPECT_EQ(info.stateName, "GATHER_IDLE");
    EXPECT_EQ(info.desiredX, -1);
    EXPECT_TRUE(info.waypoints.empty());
    EXPECT_EQ(info.aggression, 5);
    EXPECT_EQ(info.collisionCount, 0);
    EXPECT_EQ(info.stunned, 1);
    EXPECT_EQ(info.stunTime, 1234);
    EXPECT_EQ(info.specialTime, 5678);
}

TEST(AIManager, AMoveOrderSendsThePlayersShipToThePoint) {
    fakes::AIScene s;
    s.AddComputerShip(KITTY, 100, 100);  // centre (126, 115)
    s.ai->StartAI();
    ShipAIInfo& info = s.ai->GetShipInfos().at(0);
    // Orders naming player 1 or -1 leave player 0's list untouched.
    for (const MoveToRequest bad : {MoveToRequest{300, 300, 1}, MoveToRequest{300, 300, -1}}) {
        EventDispatcher::Instance().Broadcast(GameEvent(AI_MOVE_TO, &bad));
        EXPECT_TRUE(info.waypoints.empty()) << "player " << bad.player;
    }
    const MoveToRequest order{300, 300, 0};
    EventDispatcher::Instance().Broadcast(GameEvent(AI_MOVE_TO, &order));
    // A valid order gives the goal and then the ship's centre, (126,115), as the two waypoints.
    EXPECT_EQ(Points(info.waypoints), "(300,300)(126,115)");
    // The folder is made after the valid order, so the log read below holds only the refusals.
    fakes::TempRunFolder folder(false);
    for (const MoveToRequest offArena : {MoveToRequest{2000, 300, 0}, MoveToRequest{-4, 300, 0}}) {
        EventDispatcher::Instance().Broadcast(GameEvent(AI_MOVE_TO, &offArena));
        EXPECT_EQ(Points(info.waypoints), "(300,300)(126,115)") << "off the arena: the order is refused";
    }
    // Two refused orders leave a single log line.
    EXPECT_EQ(folder.Read("logs/GameLog.txt"), "AI path request refused: a point off the arena\n") << "once";
}
