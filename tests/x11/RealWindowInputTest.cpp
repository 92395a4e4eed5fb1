// The real window on an X server (run under xvfb-run): keys pressed with xdotool reach the
// engine as the bound player's controls, through the window's event pump, the SDL input port
// and the input manager's poll in each frame.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "engine/EngineError.h"
#include "engine/GameEngine.h"
#include "engine/media/InputManager.h"
#include "platform/Services.h"
#include "platform/sdl/SdlPlatform.h"
#include "tests/fakes/Fakes.h"
#include "tests/fakes/InputRecorder.h"

namespace {

using Lines = fakes::InputRecorder::Lines;

const char* const kTitle = "Quorvel";

std::string Shell(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
        pclose(pipe);
    }
    while (!output.empty() && (output.back() == '\n' || output.back() == ' ')) output.pop_back();
    return output;
}

class RealWindow {
public:
    RealWindow() : folder(true) {
        unsetenv("SDL_VIDEODRIVER");  // the X driver, whatever the test environment says
        std::string error;
        sdl = platform::sdl::SdlPlatform::Create(kTitle, 1024, 768, error);
        if (!sdl) return;
        window = &sdl->GetWindow();
        services = sdl->GetServices();
        services.messages = &sink;
        services.soundDevice = nullptr;  // the test hears events, not sound
        engine.Init(services, 1024, 768, 16, 0);
    }
    ~RealWindow() {
        if (window) engine.Shutdown();
        SetMessageSink(nullptr);
    }

    // Runs passes of the main loop (one window message, one frame) for up to ms, or until the
    // recorder has heard want.
    void RunFor(int ms, const std::string& want = "") {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            switch (window->NextMessage()) {
                case platform::WindowMessage::Activated: engine.OnWindowActivation(true); break;
                case platform::WindowMessage::Deactivated: engine.OnWindowActivation(false); break;
                default: break;
            }
            engine.Frame();
            if (!want.empty()) {
                for (const std::string& line : recorder.lines) {
                    if (line == want) return;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    fakes::TempRunFolder folder;
    fakes::RecordingSink sink;
    std::unique_ptr<platform::sdl::SdlPlatform> sdl;  // outlives the engine
    platform::sdl::SdlWindow* window = nullptr;
    platform::Services services;
    GameEngine engine;
    fakes::InputRecorder recorder;
};

}  // namespace

TEST(RealWindowInputTest, KeysPressedWithXdotoolReachTheEngineAsTheBoundPlayersControls) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    RealWindow game;
    ASSERT_TRUE(game.window) << "no window";
    // The shipped bindings: player 1 thrusts on Up, player 2 on W.
    ASSERT_EQ(game.engine.GetInputManager()->GetBindings().size(), 16u);

    // A loaded machine can take a while to map the window.
    std::string id;
    for (int tries = 0; tries < 100 && id.empty(); ++tries) {
        game.RunFor(100);
        id = Shell(std::string("xdotool search --name '^") + kTitle + "$' | head -n1");
    }
    ASSERT_FALSE(id.empty()) << "the window is not on the X server";
    Shell("xdotool windowfocus --sync " + id);
    game.RunFor(300);
    game.recorder.Take();

    Shell("xdotool keydown Up");
    game.RunFor(10000, "P1_THRUST_ON");
    Shell("xdotool keydown w");
    game.RunFor(10000, "P2_THRUST_ON");
    Shell("xdotool keyup Up");
    game.RunFor(10000, "P1_THRUST_OFF");
    Shell("xdotool keyup w");
    game.RunFor(10000, "P2_THRUST_OFF");
    EXPECT_EQ(game.recorder.Take(), (Lines{"P1_THRUST_ON", "key 200 pressed", "P2_THRUST_ON", "key 17 pressed",
                                           "P1_THRUST_OFF", "key 200 released", "P2_THRUST_OFF",
                                           "key 17 released"}));
    EXPECT_TRUE(game.sink.shown.empty());
}
