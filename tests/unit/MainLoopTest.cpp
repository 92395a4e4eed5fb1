#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameEngine.h"
#include "engine/MainLoop.h"
#include "tests/fakes/EngineHarness.h"
#include "tests/fakes/Fakes.h"

using platform::WindowMessage;

namespace {

// Records what the loop asks of the engine; stops running inside the frame it is told to.
class RecordingTarget final : public MainLoopTarget {
public:
    bool IsRunning() const override { return running; }
    void Frame() override {
        ++frames;
        calls.push_back("frame");
        if (frames == quitInFrame) running = false;
    }
    void Shutdown() override { calls.push_back("shutdown"); }
    void OnWindowActivation(bool active) override { calls.push_back(active ? "activate" : "deactivate"); }
    bool OnWindowClose() override {
        calls.push_back("close");
        return closesHeld-- <= 0;
    }

    bool running = true;
    int closesHeld = 0;  // the first this many closes are held to ask first
    int frames = 0;
    int quitInFrame = -1;
    std::vector<std::string> calls;
};

}  // namespace

TEST(MainLoop, QuitMessageEndsTheLoopBeforeAnotherFrame) {
    fakes::ScriptedWindow window;
    fakes::ManualClock clock;
    window.messages = {WindowMessage::None, WindowMessage::Other, WindowMessage::Quit, WindowMessage::None};
    RecordingTarget target;
    EXPECT_EQ(RunMainLoop(window, clock, target), 0);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"frame", "frame", "shutdown"}));
}

// A close the target holds (the game asks first) is one more pass with its frame; one it lets
// through ends the loop as the quit message does, before another frame.
TEST(MainLoop, ACloseTheTargetHoldsGoesOnAndOneItLetsThroughEndsTheLoop) {
    fakes::ScriptedWindow window;
    fakes::ManualClock clock;
    window.messages = {WindowMessage::None, WindowMessage::Close, WindowMessage::None, WindowMessage::Close,
                       WindowMessage::None};
    RecordingTarget target;
    target.closesHeld = 1;
    EXPECT_EQ(RunMainLoop(window, clock, target), 0);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"frame", "close", "frame", "frame", "close", "shutdown"}));
}

TEST(MainLoop, QuitInsideAFrameRunsOneMorePassThenShutsDownOnce) {
    fakes::ScriptedWindow window;
    fakes::ManualClock clock;
    RecordingTarget target;
    target.quitInFrame = 3;
    EXPECT_EQ(RunMainLoop(window, clock, target), 0);
    EXPECT_EQ(target.frames, 4);
    EXPECT_EQ(window.reads, 4);  // one message at most per pass, the extra pass included
    EXPECT_EQ(target.calls.back(), "shutdown");
    EXPECT_EQ(std::count(target.calls.begin(), target.calls.end(), "shutdown"), 1);
}

TEST(MainLoop, ActivationMessagesReachTheEngineBeforeThatPassesFrame) {
    fakes::ScriptedWindow window;
    fakes::ManualClock clock;
    window.messages = {WindowMessage::Deactivated, WindowMessage::Activated, WindowMessage::Quit};
    RecordingTarget target;
    RunMainLoop(window, clock, target);
    EXPECT_EQ(target.calls,
              (std::vector<std::string>{"deactivate", "frame", "activate", "frame", "shutdown"}));
}

namespace {

// A window on a display of refreshHz that is closed once the clock reaches closeAtMs.
class ClosingWindow final : public platform::Window {
public:
    ClosingWindow(fakes::ManualClock& clock, std::int64_t closeAtMs, int refreshHz)
        : clock_(clock), closeAtMs_(closeAtMs), refreshHz_(refreshHz) {}
    platform::WindowMessage NextMessage() override {
        return clock_.now >= closeAtMs_ ? platform::WindowMessage::Quit : platform::WindowMessage::None;
    }
    int RefreshRateHz() override { return refreshHz_; }

private:
    fakes::ManualClock& clock_;
    std::int64_t closeAtMs_;
    int refreshHz_;
};

// A loop that is not paced runs this many frames in no time; the targets stop there, so such a
// fault fails the tests instead of hanging them.
constexpr int kSpinningFrames = 10000;

// Moves the clock to the next refresh of a display of hz, as a present that waits for it does.
void WaitForRefresh(fakes::ManualClock& clock, int hz) {
    const double interval = 1000.0 / hz;
    const double next = (std::floor(static_cast<double>(clock.now) / interval) + 1.0) * interval;
    clock.now = static_cast<std::int64_t>(std::ceil(next));
}

// A frame of workMs, then a present that returns at once or waits for a display of vsyncHz.
class PresentingTarget final : public MainLoopTarget {
public:
    PresentingTarget(fakes::ManualClock& clock, int workMs, int vsyncHz)
        : clock_(clock), workMs_(workMs), vsyncHz_(vsyncHz) {}
    bool IsRunning() const override { return frames < kSpinningFrames; }
    void Frame() override {
        clock_.Advance(workMs_);
        if (vsyncHz_ > 0) WaitForRefresh(clock_, vsyncHz_);
        ++frames;
    }
    void Shutdown() override {}
    void OnWindowActivation(bool) override {}

    int frames = 0;

private:
    fakes::ManualClock& clock_;
    int workMs_;
    int vsyncHz_;
};

// The harness's engine as the loop's target, shut down through the harness.
class HarnessTarget final : public MainLoopTarget {
public:
    explicit HarnessTarget(fakes::EngineHarness& game) : game_(game) {}
    bool IsRunning() const override { return game_.engine.IsRunning() && frames_ < kSpinningFrames; }
    void Frame() override {
        game_.engine.Frame();
        ++frames_;
    }
    void Shutdown() override { game_.Shutdown(); }
    void OnWindowActivation(bool active) override { game_.engine.OnWindowActivation(active); }

private:
    fakes::EngineHarness& game_;
    int frames_ = 0;
};

}  // namespace

// Frames in one simulated second: a present that returns at once is held to the display's
// refresh (60 Hz where the display does not say), a slow frame is never held back further, and a
// present that waits for the display is never slept after. The window is closed at 1 s: pacing
// never holds the quit back by more than one refresh and one frame.
TEST(MainLoop, PassesArePacedToTheDisplayWhenPresentingDoesNotWait) {
    struct Case {
        const char* what;
        int refreshHz;  // what the window reports; 0: unknown
        int workMs;
        int vsyncHz;    // 0: the present returns at once
        int minFrames;
        int maxFrames;
        bool sleeps;
    };
    const Case cases[] = {
        {"no vsync, refresh unknown", 0, 0, 0, 59, 61, true},
        {"no vsync, an implausible 1 Hz reported", 1, 0, 0, 59, 61, true},
        {"no vsync, 144 Hz display", 144, 0, 0, 143, 145, true},
        {"no vsync, 5 ms frames", 60, 5, 0, 59, 61, true},
        {"no vsync, frames slower than the display", 60, 25, 0, 40, 40, false},
        {"vsync at 60 Hz", 60, 3, 60, 59, 61, false},
        {"vsync at 60 Hz, frames near a whole refresh", 60, 15, 60, 59, 61, false},
        {"vsync at 144 Hz", 144, 2, 144, 143, 145, false},
        {"vsync at 60 Hz, display rate unknown", 0, 3, 60, 59, 61, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fakes::ManualClock clock;
        ClosingWindow window(clock, 1000, c.refreshHz);
        PresentingTarget target(clock, c.workMs, c.vsyncHz);
        EXPECT_EQ(RunMainLoop(window, clock, target), 0);
        EXPECT_GE(target.frames, c.minFrames);
        EXPECT_LE(target.frames, c.maxFrames);
        EXPECT_EQ(clock.sleeps > 0, c.sleeps);
        EXPECT_LE(clock.now, 1000 + 17 + c.workMs);
    }
}

// The whole engine on the fake screen, whose presents return at once: one simulated second of
// the real loop presents about 60 frames, and on a display that holds presents back the loop
// never sleeps on top of it. Closing the window ends the loop within a refresh.
TEST(MainLoop, TheEngineOnAScreenThatDoesNotWaitPresentsAtTheDisplaysRate) {
    for (const bool vsync : {false, true}) {
        SCOPED_TRACE(vsync ? "vsync" : "no vsync");
        fakes::EngineHarness game;
        ASSERT_TRUE(game.Ready());
        if (vsync) game.media.render.onPresent = [&game] { WaitForRefresh(game.clock, 60); };
        const int presentsBefore = game.media.render.presents;
        const int sleepsBefore = game.clock.sleeps;
        const std::int64_t closeAt = game.clock.now + 1000;
        ClosingWindow window(game.clock, closeAt, 0);
        HarnessTarget target(game);
        EXPECT_EQ(RunMainLoop(window, game.clock, target), 0);
        EXPECT_LE(game.clock.now, closeAt + 17);
        const int presents = game.media.render.presents - presentsBefore;
        EXPECT_GE(presents, 59);
        EXPECT_LE(presents, 61);
        if (vsync) {
            EXPECT_EQ(game.clock.sleeps, sleepsBefore);
        }
    }
}
