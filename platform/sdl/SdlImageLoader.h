#pragma once
// Picture files through SDL2_image, converted to 32-bit ARGB.
#include "platform/ImageLoader.h"

namespace platform::sdl {

class SdlImageLoader final : public ImageLoader {
public:
    bool Load(const std::string& path, Image& out) override;
};

// Writes ARGB pixels as a PNG file (test pictures and screenshots); false on failure.
bool SavePng(const std::string& path, const Image& image);

}  // namespace platform::sdl
