#pragma once
// The engine on a real window of the X server the tests run under (xvfb-run): SDL's screen on
// the X video driver on real time, without sound or the front end.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/fakes/EngineHarness.h"

namespace x11 {

// What a shell command prints, without its last line end (xdotool's window ids).
inline std::string Shell(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
        pclose(pipe);
    }
    while (!output.empty() && (output.back() == '\n' || output.back() == ' ')) output.pop_back();
    return output;
}

// Points SDL at the X driver, whatever the test environment says, and gives the harness's
// options for the window, with SDL's input devices or none.
inline fakes::EngineOptions OnTheXServer(fakes::Piece input) {
    unsetenv("SDL_VIDEODRIVER");
    return {.screen = fakes::Piece::Sdl,
            .input = input,
            .sound = fakes::Piece::None,
            .realTime = true,
            .frontEnd = false};
}

}  // namespace x11
