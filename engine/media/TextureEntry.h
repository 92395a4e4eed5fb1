#pragma once
// One cached picture: the texture with the parameters it was loaded with, so that it can be
// loaded again in place, and the count of its users.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/media/Texture.h"

class DXDevice;

// Handle of a texture in the cache; -1 is no texture.
using TextureId = std::int32_t;

class TextureEntry {
public:
    TextureEntry() = default;

    // Loads the file on the device: width x height (both the file's own when either is 0; an
    // empty name forces both to 0), the colour key made transparent. Keeps the sizes asked for,
    // not the file's, and sets the count to 1, whether or not a texture could be made.
    void Load(const std::string& fileName, DXDevice& device, std::int32_t width, std::int32_t height,
              std::uint32_t colourKey);

    std::unique_ptr<Texture> texture;  // null: no texture
    std::int32_t width = 64;
    std::int32_t height = 32;
    std::string fileName;
    std::uint32_t colourKey = 0;
    std::int32_t referenceCount = 0;
    // The pixel tests have read this picture: a reload makes its CPU copy at once, not in the
    // middle of a later physics step.
    bool pixelsRead = false;
};
