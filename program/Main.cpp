// The program's entry: opens the window, starts the engine and runs the main loop.
#include <cstdio>
#include <memory>
#include <string>

#include "common/GameLog.h"
#include "engine/GameEngine.h"
#include "engine/MainLoop.h"
#include "frontend/GameFrontEnd.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/sdl/SdlPlatform.h"

namespace {
const char* const kWindowTitle = "Quorvel";
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kBitsPerPixel = 16;
}  // namespace

int main() {
    platform::EnsureFolder("./logs");
    std::string error;
    std::unique_ptr<platform::sdl::SdlPlatform> sdl =
        platform::sdl::SdlPlatform::Create(kWindowTitle, kWidth, kHeight, error);
    if (!sdl) {
        // Said where the player looks as well: without a window there is nothing else to see.
        const std::string message = "Unable to create the game window: " + error;
        std::fprintf(stderr, "%s\n", message.c_str());
        WriteGameLog(message);
        return 1;
    }
    GameEngine& engine = GetEngine();
    engine.SetFrontEnd(MakeGameFrontEnd());
    engine.Init(sdl->GetServices(), kWidth, kHeight, kBitsPerPixel, 0);
    return RunMainLoop(sdl->GetWindow(), platform::SystemClock(), engine);
}
