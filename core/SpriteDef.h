#pragma once
// Everything a new sprite is made from, by name: its image and how the image is cut into frames,
// its pose, its colour key, its layer and whether it shows. Fill in what differs from the
// defaults and hand it to the engine, which loads the image through its texture cache:
//
//     Sprite* cursor = engine.CreateObject(SpriteDef{
//         .image = "./data/GUI/cursor.png", .textureWidth = 5, .textureHeight = 5, .frameWidth = 5,
//         .fps = 5, .colourKey = 0xFF000000, .layer = LAYER_CURSOR});
//
// A field left alone gives what a new Sprite has (no image, no frames, no animation, at (0, 0),
// white colour key, effect layer, shown), except the scale, which is 1 each way so that the
// sprite is drawn at its own size. Designated initialisers must follow the order below.
#include <cstdint>
#include <optional>
#include <string>

#include "common/MathUtils.h"
#include "interfaces/SpriteLayer.h"

struct SpriteDef {
    // Image file of the sprite, which also becomes its name; "" or a file that does not load
    // gives a sprite without an image that is otherwise as asked.
    std::string image;
    // Size of the whole image in pixels: the grid of frames.
    std::int32_t textureWidth = 0;
    std::int32_t textureHeight = 0;
    // Width of one frame; below 1 the sprite has no frames and does not animate. A sprite that
    // shows its whole image gives the texture width.
    std::int32_t frameWidth = 0;
    // Height of one frame, for a sheet of several rows; unset, one row as high as the image.
    std::optional<std::int32_t> frameHeight;
    // Animation frames per second; 0 does not animate. The first frame is a random one of the
    // first row, so that identical sprites do not animate in step.
    std::int32_t fps = 0;
    // Top-left corner of the drawn frame, in whole pixels.
    Vec2i position;
    // Rotation centre relative to the top-left corner.
    Vec2i pivot;
    Vec2 scale{1.0f, 1.0f};
    // The image's transparent colour (ARGB).
    std::uint32_t colourKey = 0xFFFFFFFF;
    SpriteLayer layer = LAYER_EFFECT;
    bool visible = true;
};
