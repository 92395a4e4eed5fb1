#pragma once
// Every SDL implementation of the platform stand-in, made together on one window: what the game
// runs on, and what the real-window tests run on.
#include <memory>
#include <string>

#include "platform/Services.h"
#include "platform/sdl/SdlDisplayPort.h"
#include "platform/sdl/SdlImageLoader.h"
#include "platform/sdl/SdlInputPort.h"
#include "platform/sdl/SdlMessageSink.h"
#include "platform/sdl/SdlRenderDevice.h"
#include "platform/sdl/SdlSoundDevice.h"
#include "platform/sdl/SdlUrlOpener.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/VorbisDecoder.h"

namespace platform::sdl {

class SdlPlatform {
public:
    // Opens the window and makes the rest on it; null (with the reason in error) when the window
    // cannot be made. The sound device opens only when the sound manager asks for it.
    static std::unique_ptr<SdlPlatform> Create(const std::string& title, int width, int height, std::string& error);

    // All pieces filled in; a caller may swap any of them (a test its recording sink).
    Services GetServices();
    SdlWindow& GetWindow() { return *window_; }

private:
    SdlPlatform(std::unique_ptr<SdlWindow> window, int width, int height);

    // Declared first, so it goes last: everything else is made on it.
    std::unique_ptr<SdlWindow> window_;
    SdlMessageSink messages_;
    SdlDisplayPort display_;
    SdlRenderDevice render_;
    SdlImageLoader images_;
    SdlInputPort input_;
    SdlSoundDevice sound_;
    VorbisDecoder decoder_;
    SdlUrlOpener urls_;
};

}  // namespace platform::sdl
