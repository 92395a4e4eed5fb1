/*
 * Hands a URL to SDL_OpenURL; true only when SDL reports success.
 */
#include "platform/sdl/SdlUrlOpener.h"

#include <SDL.h>

namespace platform::sdl {

bool SdlUrlOpener::Open(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

}  // namespace platform::sdl
