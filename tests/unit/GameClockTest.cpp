#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "core/GameClock.h"
#include "tests/fakes/EngineHarness.h"

namespace {

class PauseListener final : public EventListener {
public:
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
    f.clock.now = 500;
    clock.Update();
    f.clock.Advance(300);
    EXPECT_EQ(clock.GetNow(), 500);
    EXPECT_EQ(clock.GetGameTime(), 500);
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
    EXPECT_EQ(f.engine.GetGameTime(), game0 + 16);
    EXPECT_EQ(f.engine.GetClockNow(), raw0 + 2016);
}

TEST(GameClockTest, SecondPauseRestartsTheStretch) {
    fakes::EngineHarness f{{.frontEnd = false}};
    f.Step(0);
    const auto game0 = f.engine.GetGameTime();
    f.engine.Pause();
    f.Step(1000);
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
    EXPECT_EQ(listener.kinds, (std::vector<int>{GAME_RESUMED, GAME_PAUSED, GAME_PAUSED, GAME_RESUMED,
                                                GAME_PAUSED, GAME_RESUMED}));
}
