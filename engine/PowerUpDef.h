#pragma once
#include <cstdint>
#include <string>

// The image of one kind of power-up, as the power-up file describes it; every power-up of that
// bonus type is made from it.
struct PowerUpDef {
    std::string image;             // path handed to the texture cache
    std::int32_t width = 0;        // whole image, pixels
    std::int32_t height = 0;
    std::int32_t framewidth = 0;   // one animation frame; 0: the power-up does not animate
    std::int32_t fps = 0;
    std::uint32_t alpha = 0;       // ARGB colour key; 0: none
};
