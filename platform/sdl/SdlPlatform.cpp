/*
 * Builds every SDL service on one window: the window is made first and handed to the rest, and
 * GetServices returns pointers into this object, valid only while it lives.
 */
#include "platform/sdl/SdlPlatform.h"

#include "platform/Clock.h"

namespace platform::sdl {

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const std::string& title, int width, int height,
                                                 std::string& error) {
    std::unique_ptr<SdlWindow> window = SdlWindow::Create(title, width, height, error);
    // A failed window gives null, with the window's own reason left in error.
    if (!window) return nullptr;
    return std::unique_ptr<SdlPlatform>(new SdlPlatform(std::move(window), width, height));
}

SdlPlatform::SdlPlatform(std::unique_ptr<SdlWindow> window, int width, int height)
    : window_(std::move(window)),
      messages_(window_->Handle()),
      render_(window_->Handle(), width, height),
      input_(*window_) {
    // Registers the renderer for window events, so render-device resets mark it lost.
    window_->AddEventHandler(&render_);
}

Services SdlPlatform::GetServices() {
    Services services;
    services.window = window_.get();
    services.clock = &SystemClock();
    services.messages = &messages_;
    services.display = &display_;
    services.render = &render_;
    services.images = &images_;
    services.input = &input_;
    services.soundDevice = &sound_;
    services.oggDecoder = &decoder_;
    services.urls = &urls_;
    return services;
}

}  // namespace platform::sdl
