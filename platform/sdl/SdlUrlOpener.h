#pragma once
#include "platform/UrlOpener.h"

namespace platform::sdl {

// The system's browser through SDL_OpenURL.
class SdlUrlOpener final : public UrlOpener {
public:
    bool Open(const std::string& url) override;
};

}  // namespace platform::sdl
