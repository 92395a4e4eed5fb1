#pragma once
#include "platform/MessageSink.h"

struct SDL_Window;

namespace platform::sdl {

// A modal error box; where no box can be shown (no display), the text goes to standard error.
class SdlMessageSink final : public MessageSink {
public:
    explicit SdlMessageSink(SDL_Window* owner) : owner_(owner) {}
    void Show(const std::string& caption, const std::string& text) override;

private:
    SDL_Window* owner_;
};

}  // namespace platform::sdl
