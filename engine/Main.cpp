// The program's entry: opens the window, starts the engine and runs the main loop.
#include <memory>
#include <string>

#include "common/GameLog.h"
#include "engine/GameEngine.h"
#include "engine/MainLoop.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Services.h"
#include "platform/sdl/SdlDisplayPort.h"
#include "platform/sdl/SdlImageLoader.h"
#include "platform/sdl/SdlInputPort.h"
#include "platform/sdl/SdlMessageSink.h"
#include "platform/sdl/SdlRenderDevice.h"
#include "platform/sdl/SdlSoundDevice.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/VorbisDecoder.h"

namespace {
const char* const kWindowTitle = "Quorvel";
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kBitsPerPixel = 16;
}  // namespace

int main() {
    // Made before the window, since a failure to open it is written to the log.
    platform::EnsureFolder("./logs");
    std::string error;
    std::unique_ptr<platform::sdl::SdlWindow> window =
        platform::sdl::SdlWindow::Create(kWindowTitle, kWidth, kHeight, error);
    if (!window) {
        WriteGameLog("Unable to create the game window: " + error);
        // The only failing exit code; every other end returns what RunMainLoop returns.
        return 1;
    }
    platform::sdl::SdlMessageSink messages(window->Handle());
    platform::sdl::SdlDisplayPort display;
    platform::sdl::SdlRenderDevice render(window->Handle(), kWidth, kHeight);
    // The render device receives the window's events as well.
    window->AddEventHandler(&render);
    platform::sdl::SdlImageLoader images;
    platform::sdl::SdlInputPort input(*window);
    platform::sdl::SdlSoundDevice sound;  // opened by the sound manager, closed at shutdown
    platform::sdl::VorbisDecoder decoder;

    // Every device is a local of main, so each outlives RunMainLoop, inside which the engine's
    // Shutdown runs.
    platform::Services services;
    services.window = window.get();
    services.clock = &platform::SystemClock();
    services.messages = &messages;
    services.display = &display;
    services.render = &render;
    services.images = &images;
    services.input = &input;
    services.soundDevice = &sound;
    services.oggDecoder = &decoder;

    // GetEngine hands back a reference rather than an engine made here.
    GameEngine& engine = GetEngine();
    engine.Init(services, kWidth, kHeight, kBitsPerPixel, 0);
    return RunMainLoop(*window, engine);
}
