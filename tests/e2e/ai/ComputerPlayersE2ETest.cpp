// The computer players on the real engine, headless, in a copy of the run folder: the AI-node
// graphs of the shipped arenas built, saved and read back, and shipped with every map the game
// plays; a computer ship sent across each arena round its walls; and a tag match of two computer
// players under the shipped script.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "frontend/GuiManager.h"
#include "gameplay/Map.h"
#include "gameplay/Ship.h"
#include "gameplay/ai/LuaScript.h"
#include "gameplay/ai/PlayerAIManager.h"
#include "interfaces/EventRecords.h"
#include "interfaces/GameMode.h"
#include "interfaces/HostSelectors.h"
#include "interfaces/SoundId.h"
#include "tests/fakes/EngineHarness.h"

namespace {

const char* const kArenas[] = {"hangar", "cavern", "station", "icefield"};

std::string Describe(const std::vector<AINode>& nodes) {
    std::string text;
    for (const AINode& n : nodes) {
        text += std::to_string(n.id) + "(" + std::to_string(n.x) + "," + std::to_string(n.y) + ")";
        for (const AIChild& l : n.links) text += ">" + std::to_string(l.id);
    }
    return text;
}

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// No graph file left over from a game played in the run folder the fixture copied.
void RemoveGraphFiles() {
    for (const auto& entry : std::filesystem::directory_iterator("./maps")) {
        if (entry.path().extension() == ".ain") std::filesystem::remove(entry.path());
    }
}

// Two players, the quick match's mode, the arena; the match started and its start screen run
// through (asked for as the key that closes the game tip asks for it) until the match goes on.
void StartTagMatch(fakes::EngineHarness& f, const std::string& arena) {
    GameEngine& engine = f.engine;
    engine.SetCurrentMode(kQuickMatchModeKey);
    engine.SetPlayerCount(2);
    engine.SetMapFile("./maps/" + arena + ".png");
    f.Step(16);
    engine.StartMatch();
    engine.GetGuiManager()->EndGameTip();
    for (int frame = 0; frame < 500 && engine.GetGameState() == STATE_PAUSED; ++frame) f.Step(20);
    ASSERT_EQ(engine.GetGameState(), STATE_RUNNING) << "the start screen let the match go";
}

// What a match told the rest of the game.
class MatchCounts final : public EventListener {
public:
    MatchCounts() { EventDispatcher::Instance().AddListener(this); }
    ~MatchCounts() override { EventDispatcher::Instance().RemoveListener(this); }
    void OnEvent(const GameEvent& event) override {
        if (event.kind == PLAY_SOUND && event.Record<SoundRequest>()->play &&
            event.Record<SoundRequest>()->soundId == SOUND_TAG) {
            ++tags;
        }
        if (event.kind == P1_SPECIAL_ON || event.kind == P2_SPECIAL_ON) ++specials;
        if (event.kind == SHIP_HITS_OBJECT) ++pickups;
    }
    int tags = 0;
    int specials = 0;
    int pickups = 0;
};

}  // namespace

TEST(ComputerPlayersE2E, TheGraphsOfTheShippedArenasAreBuiltSavedAndReadBack) {
    fakes::EngineHarness f;
    RemoveGraphFiles();
    PlayerAIManager* ai = f.engine.GetAIManager();
    ASSERT_NE(ai, nullptr);
    for (const char* arena : kArenas) {
        const std::string file = std::string("maps/") + arena + ".ain";
        f.engine.LoadMap(std::string("./maps/") + arena + ".png");
        ai->StartAI();
        const std::string built = Describe(ai->GetNodes());
        EXPECT_GT(ai->GetNodes().size(), 30u) << arena;
        EXPECT_FALSE(f.folder.Read(file).empty()) << arena << ": saved";

        ai->StartAI();  // the next match on the arena reads its file
        EXPECT_EQ(Describe(ai->GetNodes()), built) << arena;
        EXPECT_EQ(ai->GetNextNodeId(), static_cast<int>(ai->GetNodes().size())) << arena;
        f.engine.UnloadMap();
        f.engine.PurgeRemovedObjects();
    }
    // One line per arena, at its first match only.
    const std::string log = f.folder.Read("logs/GameLog.txt");
    EXPECT_EQ(Count(log, "\n"), 4) << log;
    for (const char* arena : kArenas) EXPECT_EQ(Count(log, std::string(arena) + ".ain"), 1) << log;
}

namespace {

// Every map the game plays on, as the game names it: the arenas of the map list, and each game
// mode's own, the tutorial's lesson by lesson (NextLevel answers false once a mode is back at its
// first level, or has no other).
std::set<std::string> MapsPlayed(GameEngine& engine) {
    std::set<std::string> maps(engine.GetMapList().begin(), engine.GetMapList().end());
    for (auto& [key, entry] : engine.GetModeMap()) {
        GameMode* mode = entry.GetMode();
        for (int level = 0; mode && level < 10; ++level) {
            if (!mode->GetMapFile().empty()) maps.insert(mode->GetMapFile());
            if (!mode->NextLevel()) break;
        }
    }
    return maps;
}

}  // namespace

// The content build makes each map's graph with the game's own builder: a match reads it as it
// is shipped, without a word in the game log, and it is the graph the match would have built.
TEST(ComputerPlayersE2E, EveryMapTheGamePlaysShipsWithTheGraphItsMatchWouldBuild) {
    fakes::EngineHarness f;
    PlayerAIManager* ai = f.engine.GetAIManager();
    ASSERT_NE(ai, nullptr);
    const std::set<std::string> maps = MapsPlayed(f.engine);
    EXPECT_GE(maps.size(), 10u) << "four arenas, the tutorial's four maps and the two puzzle modes'";
    for (const std::string& map : maps) {
        f.engine.LoadMap(map);
        ai->StartAI();
        const std::string shipped = Describe(ai->GetNodes());
        ai->BuildGraph();
        EXPECT_EQ(shipped, Describe(ai->GetNodes())) << map;
        EXPECT_GT(ai->GetNodes().size(), 10u) << map;
        f.engine.UnloadMap();
        f.engine.PurgeRemovedObjects();
    }
    EXPECT_EQ(f.folder.Read("logs/GameLog.txt"), "");
}

TEST(ComputerPlayersE2E, AComputerShipCrossesEachArenaRoundItsWalls) {
    struct Crossing {
        const char* arena;
        Vec2i from;
        Vec2i to;
    };
    // Each pair has a wall on the straight line between: a deck, a pillar, the hub, a floe.
    const Crossing crossings[] = {
        {"hangar", {512, 570}, {512, 380}},
        {"cavern", {170, 210}, {860, 210}},
        {"station", {360, 350}, {690, 350}},
        {"icefield", {100, 420}, {900, 420}},
    };
    for (const Crossing& c : crossings) {
        fakes::EngineHarness f;
        f.Seed(11);  // the same crossing every run
        GameEngine& engine = f.engine;
        PlayerAIManager* ai = engine.GetAIManager();
        ASSERT_NE(ai, nullptr);
        ai->SetScript(nullptr);  // no script: only the move order flies the ship
        StartTagMatch(f, c.arena);
        ASSERT_FALSE(ai->LineClear(c.from.x, c.from.y, c.to.x, c.to.y, 0.0f, 0.0f)) << c.arena << ": no straight way";
        engine.SetShipVector(SHIP_VECTOR_POSITION, 0, static_cast<float>(c.from.x - 26), static_cast<float>(c.from.y - 15));
        engine.SetShipVector(SHIP_VECTOR_VELOCITY, 0, 0.0f, 0.0f);

        const MoveToRequest order{c.to.x, c.to.y, 0};
        EventDispatcher::Instance().Broadcast(GameEvent(AI_MOVE_TO, &order));
        ASSERT_GE(ai->GetShipInfos().at(0).waypoints.size(), 3u) << c.arena << ": a path through the graph";
        float seconds = -1.0f;
        for (int frame = 0; frame < 30 * 50 && seconds < 0.0f; ++frame) {
            f.Step(20);
            if (DistanceSqi(PlayerAIManager::CentreOf(*engine.GetShip(0)), c.to) < 35.0f * 35.0f) seconds = frame * 0.02f;
        }
        const Vec2i at = PlayerAIManager::CentreOf(*engine.GetShip(0));
        EXPECT_GE(seconds, 0.0f) << c.arena << ": still at " << at.x << "," << at.y;
        EXPECT_FALSE(engine.GetShip(1)->IsThrusting()) << c.arena << ": without a script the other ship idles";
    }
}

TEST(ComputerPlayersE2E, TwoComputerPlayersPlayAMinuteOfTagUnderTheShippedScript) {
    int tags = 0;
    {
        fakes::EngineHarness f;
        MatchCounts counts;
        f.Seed(7);  // the same matches every run
        testing::internal::CaptureStdout();
        StartTagMatch(f, "cavern");
        PlayerAIManager* ai = f.engine.GetAIManager();
        ASSERT_NE(ai, nullptr);
        auto* script = dynamic_cast<LuaScript*>(ai->GetScript());
        ASSERT_NE(script, nullptr);
        ASSERT_TRUE(script->IsLoaded());
        EXPECT_EQ(ai->GetStates().size(), 9u) << "the script made its states";

        std::vector<std::string> statesSeen;
        for (int frame = 0; frame < 60 * 50; ++frame) {
            f.Step(20);
            for (int p = 0; p < 2; ++p) {
                const std::string state = ai->GetStateName(p);
                if (std::find(statesSeen.begin(), statesSeen.end(), state) == statesSeen.end()) statesSeen.push_back(state);
            }
        }
        const std::string out = testing::internal::GetCapturedStdout();

        EXPECT_GT(counts.specials, 0) << "specials were fired";
        EXPECT_GT(counts.pickups, 0) << "power-ups were picked up";
        for (const char* state : {"CHASE_TOPOINT", "CHASE_CLOSEIN", "AVOID_TOPOINT", "GATHER_TOPUP"}) {
            EXPECT_NE(std::find(statesSeen.begin(), statesSeen.end(), state), statesSeen.end()) << state;
        }
        EXPECT_EQ(out.find("error running function"), std::string::npos) << out.substr(0, 400);
        const std::string log = f.folder.Read("logs/GameLog.txt");
        EXPECT_EQ(log.find("AI script"), std::string::npos) << log;
        EXPECT_EQ(script->StackTop(), 0);
        f.engine.EndMatch();
        EXPECT_TRUE(ai->GetStates().empty()) << "the match's states went with it";
        EXPECT_EQ(script->StackTop(), 0);
        tags = counts.tags;
    }

    // The chase catches: the tag passes several times a minute. One match's count swings with
    // any change to how ships fly (from 1 to 22 over seeds 1 to 12, 6 in a match on average), so
    // the claim is on three matches: at least three a match.
    for (const unsigned seed : {8u, 9u}) {
        fakes::EngineHarness next;
        MatchCounts more;
        next.Seed(seed);
        testing::internal::CaptureStdout();
        StartTagMatch(next, "cavern");
        for (int frame = 0; frame < 60 * 50; ++frame) next.Step(20);
        testing::internal::GetCapturedStdout();
        tags += more.tags;
    }
    EXPECT_GE(tags, 9) << "the tag passed several times a minute";
}
