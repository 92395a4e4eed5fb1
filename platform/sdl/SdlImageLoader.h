#pragma once
// Picture files through SDL2_image, converted to 32-bit ARGB. PNG files are read with their
// size from the header and decoded later, on whichever thread asks.
#include "platform/ImageLoader.h"

namespace platform::sdl {

class SdlImageLoader final : public ImageLoader {
public:
    // Sets SDL2_image's PNG decoder up once, here on the main thread, before any worker decodes.
    SdlImageLoader();
    bool Load(const std::string& path, Image& out) override;
    bool Read(const std::string& path, EncodedImage& out) override;
    bool Decode(EncodedImage& in, Image& out) override;
};

// Writes ARGB pixels as a PNG file (test pictures and screenshots); false on failure.
bool SavePng(const std::string& path, const Image& image);

}  // namespace platform::sdl
