/*
 * Shows an error message box over the owner window, printing caption and text to standard error
 * when SDL fails.
 */
#include "platform/sdl/SdlMessageSink.h"

#include <SDL.h>

#include <cstdio>

namespace platform::sdl {

void SdlMessageSink::Show(const std::string& caption, const std::string& text) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), owner_) != 0)
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

}  // namespace platform::sdl
