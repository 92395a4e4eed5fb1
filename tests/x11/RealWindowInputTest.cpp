// The real window on an X server (run under xvfb-run): keys pressed with xdotool reach the
// engine as the bound player's controls, through the window's event pump, the SDL input port
// and the input manager's poll in each frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "engine/GameEngine.h"
#include "engine/media/InputManager.h"
#include "tests/fakes/InputRecorder.h"
#include "tests/x11/RealWindow.h"

namespace {

using Lines = fakes::InputRecorder::Lines;
using x11::Shell;

const char* const kTitle = "Quorvel";

// Until the recorder has heard the line.
std::function<bool()> Heard(const fakes::InputRecorder& recorder, const std::string& want) {
    return [&recorder, want] {
        return std::find(recorder.lines.begin(), recorder.lines.end(), want) != recorder.lines.end();
    };
}

}  // namespace

TEST(RealWindowInputTest, KeysPressedWithXdotoolReachTheEngineAsTheBoundPlayersControls) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    fakes::EngineHarness game(x11::OnTheXServer(fakes::Piece::Sdl));  // the test hears events, not sound
    ASSERT_TRUE(game.Ready()) << "no window";
    fakes::InputRecorder recorder;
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
    recorder.Take();

    Shell("xdotool keydown Up");
    game.RunFor(10000, Heard(recorder, "P1_THRUST_ON"));
    Shell("xdotool keydown w");
    game.RunFor(10000, Heard(recorder, "P2_THRUST_ON"));
    Shell("xdotool keyup Up");
    game.RunFor(10000, Heard(recorder, "P1_THRUST_OFF"));
    Shell("xdotool keyup w");
    game.RunFor(10000, Heard(recorder, "P2_THRUST_OFF"));
    EXPECT_EQ(recorder.Take(), (Lines{"P1_THRUST_ON", "key 200 pressed", "P2_THRUST_ON", "key 17 pressed",
                                           "P1_THRUST_OFF", "key 200 released", "P2_THRUST_OFF",
                                           "key 17 released"}));
    EXPECT_TRUE(game.sink.shown.empty());
}
