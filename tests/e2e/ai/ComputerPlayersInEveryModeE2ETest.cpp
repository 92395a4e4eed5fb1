// The shipped script in the modes besides tag, on the real engine, headless, on the manual clock:
// the same seeded match played once by computer players and once by idle ships (no script, so
// nothing steers them), Glimmerhaul's minute of coins and Skarnvale's deathballs; and the
// tutorial's lessons played by the computer player alone. Each run also shows that the script
// never failed and left the Lua stack empty after every frame.
//
// The figures of each run are written to standard output, one line a run.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "engine/GameModeEntry.h"
#include "frontend/GuiManager.h"
#include "gameplay/ai/LuaScript.h"
#include "gameplay/ai/PlayerAIManager.h"
#include "interfaces/EventRecords.h"
#include "interfaces/GameMode.h"
#include "interfaces/GameState.h"
#include "interfaces/PlayerAttr.h"
#include "tests/fakes/EngineHarness.h"

namespace {

const std::string kSkarnvale = GameModeKey("40Skarnvale.gmd");
const std::string kGlimmerhaul = GameModeKey("30Glimmerhaul.gmd");
constexpr int kFrameMs = 20;

// Power-ups touched and ships lost, as the match told the rest of the game.
class Touches final : public EventListener {
public:
    Touches() { EventDispatcher::Instance().AddListener(this); }
    ~Touches() override { EventDispatcher::Instance().RemoveListener(this); }
    void OnEvent(const GameEvent& event) override {
        if (event.kind == SHIP_HITS_OBJECT) ++pickups;
        if (event.kind == PLAYER_DIED) ++wrecks;
    }
    int pickups = 0;
    int wrecks = 0;
};

// One match of a mode, seeded, its game tip skipped; with the shipped script, or with none. The
// tutorial (players 0: it adds its own) starts at the given level, as won levels lead there.
class ModeRun {
public:
    ModeRun(const std::string& modeKey, int players, unsigned seed, bool computer, int tutorialLevel = 0) {
        GameEngine& engine = f.engine;
        f.Seed(seed);
        ai = engine.GetAIManager();
        if (!computer) ai->SetScript(nullptr);
        engine.SetCurrentMode(modeKey);
        if (players > 0) engine.SetPlayerCount(players);
        for (int level = 0; level < tutorialLevel; ++level) engine.GetCurrentMode()->NextLevel();
        f.Step(16);
        testing::internal::CaptureStdout();
        engine.StartMatch();
        f.SkipGameTip();
        output += testing::internal::GetCapturedStdout();
        script = dynamic_cast<LuaScript*>(ai->GetScript());
    }
    bool Running() { return f.engine.GetGameState() == STATE_RUNNING; }
    // Frames while the match runs, for at most ms, with each() after every frame; answers the
    // frames played.
    int Play(int ms, const std::function<void(int frame)>& each = {}) {
        int frame = 0;
        testing::internal::CaptureStdout();
        for (; frame < ms / kFrameMs && Running(); ++frame) {
            f.Step(kFrameMs);
            if (script && script->StackTop() != 0) stackLeft = true;
            if (each) each(frame);
        }
        output += testing::internal::GetCapturedStdout();
        return frame;
    }
    float Attr(int attr, int player) { return f.engine.GetPlayerAttr(attr, player); }
    // Nothing in the run points to a script that failed or left values behind.
    void ExpectTheScriptRanClean() {
        EXPECT_EQ(output.find("error running function"), std::string::npos) << output.substr(0, 400);
        EXPECT_FALSE(stackLeft) << "values left on the Lua stack";
        const std::string log = f.folder.Read("logs/GameLog.txt");
        EXPECT_EQ(log.find("AI script"), std::string::npos) << log;
    }

    Touches touches;  // before the harness: it hears the touches while the power-ups are there
    fakes::EngineHarness f;
    PlayerAIManager* ai = nullptr;
    LuaScript* script = nullptr;
    bool stackLeft = false;
    std::string output;  // the game's standard output, where the script's failures go
};

struct CoinFigures {
    int coins = 0;
    int points = 0;
    int wrecks = 0;
    int together = 0;  // frames both ships flew to one point (within a coin's width)
    int chasing = 0;   // frames both ships flew somewhere
};

CoinFigures PlayGlimmerhaul(unsigned seed, bool computer) {
    ModeRun run(kGlimmerhaul, 2, seed, computer);
    EXPECT_TRUE(run.Running());
    CoinFigures figures;
    run.Play(62 * 1000, [&](int) {  // the minute, and the end delay
        const ShipAIInfo& a = run.ai->GetShipInfos().at(0);
        const ShipAIInfo& b = run.ai->GetShipInfos().at(1);
        if (a.desiredX < 0 || b.desiredX < 0) return;
        ++figures.chasing;
        if (DistanceSqi({a.desiredX, a.desiredY}, {b.desiredX, b.desiredY}) < 32.0f * 32.0f) ++figures.together;
    });
    figures.coins = run.touches.pickups;
    figures.points = static_cast<int>(run.Attr(ATTR_LIVES, 0) + run.Attr(ATTR_LIVES, 1));
    figures.wrecks = run.touches.wrecks;
    if (computer) run.ExpectTheScriptRanClean();
    return figures;
}

// Seconds each ship lasted in Skarnvale, played until the match is decided or for at most
// limitMs of game time (a ship still flying then counts the whole time).
std::vector<float> PlaySkarnvale(unsigned seed, bool computer, int limitMs) {
    constexpr int kPlayers = 2;
    ModeRun run(kSkarnvale, kPlayers, seed, computer);
    EXPECT_TRUE(run.Running());
    std::vector<float> lasted(kPlayers, -1.0f);
    const int frames = run.Play(limitMs, [&](int frame) {
        for (int p = 0; p < kPlayers; ++p) {
            if (lasted[p] < 0.0f && run.Attr(ATTR_HEALTH, p) <= 0.0f) lasted[p] = (frame + 1) * kFrameMs / 1000.0f;
        }
    });
    for (float& seconds : lasted) {
        if (seconds < 0.0f) seconds = frames * kFrameMs / 1000.0f;
    }
    if (computer) run.ExpectTheScriptRanClean();
    return lasted;
}

float Mean(const std::vector<float>& values) {
    float sum = 0.0f;
    for (float v : values) sum += v;
    return values.empty() ? 0.0f : sum / static_cast<float>(values.size());
}

}  // namespace

TEST(ComputerPlayersInEveryModeE2E, TwoComputerPlayersCollectFarMoreGlimmerhaulCoinsThanIdleShips) {
    for (unsigned seed : {3u, 17u}) {
        const CoinFigures computer = PlayGlimmerhaul(seed, true);
        const CoinFigures idle = PlayGlimmerhaul(seed, false);
        std::printf("glimmerhaul seed %u: computer %d coins, %d points, %d wrecks, after one point %d of %d frames; "
                    "idle %d coins, %d points, %d wrecks\n",
                    seed, computer.coins, computer.points, computer.wrecks, computer.together, computer.chasing,
                    idle.coins, idle.points, idle.wrecks);
        EXPECT_GE(computer.coins, 2 * idle.coins) << "seed " << seed;
        EXPECT_GE(computer.points, 2 * idle.points) << "seed " << seed;
        // The barrier bands wreck a ship that touches a wall inside them: idle ships fall onto the
        // floor again and again, computer ships keep out but for a rare slip.
        EXPECT_GE(idle.wrecks, 20) << "seed " << seed;
        EXPECT_LE(computer.wrecks, idle.wrecks / 10) << "seed " << seed;
        // A coin one ship is after is left to it: the two fly to one point only in passing.
        EXPECT_GT(computer.chasing, 2000) << "seed " << seed;
        EXPECT_LT(computer.together, computer.chasing / 20) << "seed " << seed;
    }
}

// Idle ships drop onto the floor and lie where they land, hit only by the balls that come down on
// them; the computer ships come down softly and crawl out of the way of the balls they see
// coming. Two ships a seed last very different times from seed to seed, so the claim is on ten
// seeds. Measured over seeds 1 to 30: together the computer ships last 1.26 times as long as the
// idle ones and outlast them on 27 seeds; any ten of those seeds give at least 1.06 and 7, and 99
// in 100 choices of ten give 1.12 or more. The claim: over seeds 1 to 10 (1.22, and 9), at least
// 1.1 times as long, and ahead on at least seven.
TEST(ComputerPlayersInEveryModeE2E, ComputerShipsOutlastIdleShipsUnderSkarnvalesDeathballs) {
    constexpr int kLimitMs = 150 * 1000;
    float computerTotal = 0.0f;
    float idleTotal = 0.0f;
    int outlasted = 0;
    constexpr unsigned kSeeds = 10;
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        const std::vector<float> computer = PlaySkarnvale(seed, true, kLimitMs);
        const std::vector<float> idle = PlaySkarnvale(seed, false, kLimitMs);
        std::printf("skarnvale seed %u: computer ships lasted %.1f and %.1f s; idle ships %.1f and %.1f s\n", seed,
                    computer[0], computer[1], idle[0], idle[1]);
        if (Mean(computer) > Mean(idle)) ++outlasted;
        computerTotal += Mean(computer);
        idleTotal += Mean(idle);
    }
    EXPECT_GT(computerTotal, 1.1f * idleTotal);
    EXPECT_GE(outlasted, 7);
}

TEST(ComputerPlayersInEveryModeE2E, TheComputerPlayerPlaysTheTutorialsLessons) {
    struct Lesson {
        int stars;    // taken within the time at least
        int seconds;
        bool won;     // the lesson ends with its end screen
    };
    // Hovering (whose bands the pilot cannot see: it holds a safe place), the hall of stars (one
    // after another), the tunnels and the tall room (one star wins each), the tag.
    const Lesson lessons[] = {{0, 20, false}, {1, 60, false}, {1, 60, true}, {1, 60, true}, {0, 60, true}};
    for (int level = 0; level < 5; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const Lesson& lesson = lessons[level];
        ModeRun run(kTutorialModeKey, 0, 29, true, level);
        ASSERT_TRUE(run.Running());
        const int lives = static_cast<int>(run.Attr(ATTR_LIVES, 0));
        const int frames = run.Play(lesson.seconds * 1000);
        const int stars = run.touches.pickups;
        std::printf("tutorial level %d: %d power-ups taken in %.1f s (lives %d -> %d), %d wrecks, %s\n", level, stars,
                    frames * kFrameMs / 1000.0f, lives, static_cast<int>(run.Attr(ATTR_LIVES, 0)),
                    run.touches.wrecks, run.Running() ? "going on" : "won");
        EXPECT_EQ(!run.Running(), lesson.won);
        EXPECT_EQ(run.touches.wrecks, 0) << "the ship was lost against a wall";
        if (lesson.stars > 0) {
            EXPECT_GE(stars, lesson.stars);
            EXPECT_EQ(static_cast<int>(run.Attr(ATTR_LIVES, 0)), lives - stars) << "every touch was a star";
        }
        run.ExpectTheScriptRanClean();
    }
}
