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

// A picture file as read from the disk, its size known from its header and its pixels possibly
// not decoded yet (decoding is what start-up waits for; reading the file is not).
struct EncodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bytes;  // the file, while its pixels are still to be decoded
    bool decoded = false;             // pixels already holds the picture
    Image pixels;
};

class ImageLoader {
public:
    virtual ~ImageLoader() = default;
    // False (and out untouched or empty) when the file is missing or not a readable picture.
    virtual bool Load(const std::string& path, Image& out) = 0;

    // Reads the file and its picture's size; false when the file is missing or not a picture.
    // A loader that cannot tell a picture without decoding it decodes it here.
    virtual bool Read(const std::string& path, EncodedImage& out) {
        Image image;
        if (!Load(path, image)) return false;
        out.width = image.width;
        out.height = image.height;
        out.bytes.clear();
        out.pixels = std::move(image);
        out.decoded = true;
        return true;
    }
    // The pixels of what Read gave, moved out of it; false when they cannot be decoded. Runs on
    // any thread, for several pictures at once: it may touch nothing but its argument.
    virtual bool Decode(EncodedImage& in, Image& out) {
        if (!in.decoded) return false;
        out = std::move(in.pixels);
        in.decoded = false;
        return true;
    }
};

}  // namespace platform
