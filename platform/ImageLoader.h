#pragma once
// Decoding image files into 32-bit ARGB pixels. SDL2_image in the game; tests hand out
// pictures from memory.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;  // width * height, rows packed, top row first
};

class ImageLoader {
public:
    virtual ~ImageLoader() = default;
    // False (and out untouched or empty) when the file is missing or not a readable picture.
    virtual bool Load(const std::string& path, Image& out) = 0;
};

}  // namespace platform
