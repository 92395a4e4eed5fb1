#include "platform/sdl/SdlImageLoader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace platform::sdl {

bool SdlImageLoader::Load(const std::string& path, Image& out) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return false;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return false;
    Image image;
    image.width = argb->w;
    image.height = argb->h;
    image.argb.resize(static_cast<std::size_t>(argb->w) * argb->h);
    if (SDL_LockSurface(argb) == 0) {
        for (int y = 0; y < argb->h; ++y) {
            std::memcpy(image.argb.data() + static_cast<std::size_t>(y) * argb->w,
                        static_cast<const std::uint8_t*>(argb->pixels) + static_cast<std::size_t>(y) * argb->pitch,
                        static_cast<std::size_t>(argb->w) * 4);
        }
        SDL_UnlockSurface(argb);
    } else {
        SDL_FreeSurface(argb);
        return false;
    }
    SDL_FreeSurface(argb);
    out = std::move(image);
    return true;
}

bool SavePng(const std::string& path, const Image& image) {
    if (image.width <= 0 || image.height <= 0) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(image.argb.data()), image.width, image.height, 32, image.width * 4,
        SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace platform::sdl
