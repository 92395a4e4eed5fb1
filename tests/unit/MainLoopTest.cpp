#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/MainLoop.h"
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

    bool running = true;
    int frames = 0;
    int quitInFrame = -1;
    std::vector<std::string> calls;
};

}  // namespace

TEST(MainLoop, QuitMessageEndsTheLoopBeforeAnotherFrame) {
    fakes::ScriptedWindow window;
    window.messages = {WindowMessage::None, WindowMessage::Other, WindowMessage::Quit, WindowMessage::None};
    RecordingTarget target;
    EXPECT_EQ(RunMainLoop(window, target), 0);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"frame", "frame", "shutdown"}));
}

TEST(MainLoop, QuitInsideAFrameRunsOneMorePassThenShutsDownOnce) {
    fakes::ScriptedWindow window;
    RecordingTarget target;
    target.quitInFrame = 3;
    EXPECT_EQ(RunMainLoop(window, target), 0);
    EXPECT_EQ(target.frames, 4);
    EXPECT_EQ(window.reads, 4);  // one message at most per pass, the extra pass included
    EXPECT_EQ(target.calls.back(), "shutdown");
    EXPECT_EQ(std::count(target.calls.begin(), target.calls.end(), "shutdown"), 1);
}

TEST(MainLoop, ActivationMessagesReachTheEngineBeforeThatPassesFrame) {
    fakes::ScriptedWindow window;
    window.messages = {WindowMessage::Deactivated, WindowMessage::Activated, WindowMessage::Quit};
    RecordingTarget target;
    RunMainLoop(window, target);
    EXPECT_EQ(target.calls,
              (std::vector<std::string>{"deactivate", "frame", "activate", "frame", "shutdown"}));
}
