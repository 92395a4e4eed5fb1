#pragma once
// Where the pixel tests read the pictures of sprites: the texture cache's copies in the game,
// small pictures made in memory in the tests.
#include <cstdint>

#include "common/MathUtils.h"
#include "core/PixelView.h"

class TexturePixels {
public:
    virtual ~TexturePixels() = default;

    // The rectangle of the texture's picture, for reading; an invalid view when the id has no
    // picture.
    virtual PixelView Pixels(std::int32_t textureId, const EdgeRect& rect) const = 0;
};
