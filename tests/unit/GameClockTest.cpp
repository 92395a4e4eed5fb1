/*
 * Tests the GameClock singleton, driven by the harness's fake clock. Readings change only at
 * Update. Pause freezes game time while raw time runs on, and Resume continues without a jump. One
 * Update moves game time by at most 250 ms, and the excess is treated as paused. PauseListener
 * records the GAME_PAUSED and GAME_RESUMED events that the engine's Pause and Resume broadcast, so
 * the tests can check the state changes and the notifications together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "core/GameClock.h"
#include "tests/fakes/EngineHarness.h"

namespace {

class PauseListener final : public EventListener {
public:
    // It registers on construction and unregisters in the destructor, so the singleton dispatcher
    // keeps no pointer to a destroyed listener.
    PauseListener() { EventDispatcher::Instance().AddListener(this); }
    ~PauseListener() override { EventDispatcher::Instance().RemoveListener(this); }
    void OnEvent(const GameEvent& event) override {
        if (event.kind == GAME_PAUSED || event.kind == GAME_RESUMED) kinds.push_back(event.kind);
    }
    std::vector<int> kinds;
};

}  // namespace

TEST(GameClockTest, ReadingsChangeOnlyAtUpdate) {
    fakes::EngineHarness f{{.frontEnd = false}};
    GameClock& clock = GameClock::Instance();
    f.clock.now = 200;
    // Update samples the fake clock at 200. The later Advance stays invisible until the next
    // Update.
    clock.Update();
    f.clock.Advance(300);
    EXPECT_EQ(clock.GetNow(), 200);
    EXPECT_EQ(clock.GetGameTime(), 200);
}

TEST(GameClockTest, PauseFreezesGameTimeButNotRawTime) {
    fakes::EngineHarness f{{.frontEnd = false}};
    f.Step(1000);
    const auto game0 = f.engine.GetGameTime();
    const auto raw0 = f.engine.GetClockNow();
    f.engine.Pause();
    f.Step(1000);
    EXPECT_EQ(f.engine.GetGameTime(), game0) << "game time stands still while paused";
    f.Step(1000);
    f.engine.Resume();
    EXPECT_GE(f.engine.GetGameTime(), game0) << "and never goes back at the resume";
    f.Step(16);
    // After the resume, only the 16 ms step counts toward game time.
    EXPECT_EQ(f.engine.GetGameTime(), game0 + 16);
    // Raw time takes all three steps: 1000 + 1000 + 16.
    EXPECT_EQ(f.engine.GetClockNow(), raw0 + 2016);
}

TEST(GameClockTest, SecondPauseRestartsTheStretch) {
    fakes::EngineHarness f{{.frontEnd = false}};
    f.Step(0);
    const auto game0 = f.engine.GetGameTime();
    f.engine.Pause();
    f.Step(1000);
    // A second Pause while already paused restarts the stretch. The first 1000 ms therefore counts
    // as played, which is where game0 + 1000 comes from.
    f.engine.Pause();
    f.Step(1000);
    f.engine.Resume();
    f.Step(0);
    EXPECT_EQ(f.engine.GetGameTime(), game0 + 1000);
}

TEST(GameClockTest, PauseAndResumeMoveTheStateAndTellTheListeners) {
    fakes::EngineHarness f{{.frontEnd = false}};
    PauseListener listener;
    // Resume without a pause: state and clock untouched, the event still goes out.
    f.engine.Resume();
    EXPECT_EQ(f.engine.GetGameState(), STATE_IDLE);
    EXPECT_FALSE(GameClock::Instance().IsPaused());

    f.engine.SetGameState(STATE_RUNNING);
    f.engine.Pause();
    f.engine.Pause();  // the saved state stays RUNNING
    EXPECT_EQ(f.engine.GetGameState(), STATE_PAUSED);
    f.engine.Resume();
    EXPECT_EQ(f.engine.GetGameState(), STATE_RUNNING);

    f.engine.SetGameState(STATE_IDLE);
    f.engine.Pause();
    f.engine.Resume();
    EXPECT_EQ(f.engine.GetGameState(), STATE_IDLE);
    // The list is one RESUMED from the unpaired Resume, two PAUSED from the double pause, then a
    // RESUMED, and finally a PAUSED and RESUMED pair while idle.
    EXPECT_EQ(listener.kinds, (std::vector<int>{GAME_RESUMED, GAME_PAUSED, GAME_PAUSED, GAME_RESUMED,
                                                GAME_PAUSED, GAME_RESUMED}));
}

// Game time moves by at most a quarter of a second from one Update to the next, whatever lies
// between them; the rest counts as paused, so the clock runs on normally afterwards.
TEST(GameClockTest, AFrameMovesGameTimeByAtMostAQuarterSecond) {
    struct Action {
        char what;  // u Update, p Pause, r Resume, each after the clock moved on by ms
        std::int64_t ms;
    };
    struct Case {
        const char* what;
        std::vector<Action> actions;  // ending in an Update
        std::int64_t gameAdvance;
    };
    // For example, 200 ms before the pause plus 200 ms after the resume makes 400 ms played,
    // capped to 250. With 100 + 100 the total is 200 ms, which is under the cap and stays whole.
    const Case cases[] = {
        {"one frame a minute after the last", {{'u', 60000}}, 250},
        {"a frame of exactly the longest step", {{'u', 250}}, 250},
        {"a frame just over it", {{'u', 251}}, 250},
        {"a stall before a pause in the frame", {{'p', 3000}, {'r', 2000}, {'u', 16}}, 250},
        {"a stall after the resume", {{'p', 10}, {'r', 1000}, {'u', 60000}}, 250},
        {"runs on both sides of a pause share the frame", {{'p', 200}, {'r', 1000}, {'u', 200}}, 250},
        {"short runs on both sides stay whole", {{'p', 100}, {'r', 1000}, {'u', 100}}, 200},
        {"frames during a long pause", {{'p', 0}, {'u', 5000}, {'u', 5000}, {'r', 0}, {'u', 100}}, 100},
        // The first stretch counts as played, as the second Pause says: more than a frame's worth.
        {"a restarted pause", {{'p', 0}, {'u', 1000}, {'p', 0}, {'u', 1000}, {'r', 0}, {'u', 0}}, 1000},
    };
    for (const Case& c : cases) {
        fakes::EngineHarness f{{.copyRunFolder = false, .frontEnd = false}};
        GameClock& clock = GameClock::Instance();
        // A first step gives the clock an earlier Update, so the case's frame is measured from a
        // known point.
        f.Step(100);
        const std::int64_t game0 = clock.GetGameTime();
        const std::int64_t raw0 = clock.GetNow();
        std::int64_t elapsed = 0;
        for (const Action& a : c.actions) {
            f.clock.Advance(a.ms);
            elapsed += a.ms;
            if (a.what == 'u') clock.Update();
            if (a.what == 'p') clock.Pause();
            if (a.what == 'r') clock.Resume();
        }
        EXPECT_EQ(clock.GetGameTime() - game0, c.gameAdvance) << c.what;
        EXPECT_EQ(clock.GetNow() - raw0, elapsed) << c.what << ": the raw clock takes it all";
        // The 16 ms step adds exactly 16, so the capped excess did not pile up into a later jump.
        f.Step(16);
        EXPECT_EQ(clock.GetGameTime() - game0, c.gameAdvance + 16) << c.what << ": and runs on from there";
    }
}
