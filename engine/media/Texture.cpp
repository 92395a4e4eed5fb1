#include "engine/media/Texture.h"

#include <algorithm>
#include <utility>

Texture::Texture(platform::RenderDevice& device, platform::TextureHandle handle, int width, int height,
                 std::function<platform::Image()> remake)
    : device_(device), handle_(handle), width_(width), height_(height), remake_(std::move(remake)) {}

Texture::~Texture() { device_.DestroyTexture(handle_); }

PixelView Texture::Lock() const {
    if (remake_) {
        platform::Image made = remake_();
        remake_ = nullptr;
        if (made.width == width_ && made.height == height_ &&
            made.argb.size() == static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {
            pixels_ = std::move(made);
        }
    }
    if (pixels_.argb.empty()) return PixelView{};
    return PixelView::Whole(pixels_.argb.data(), pixels_.width, pixels_.height);
}

PixelView Texture::Lock(const EdgeRect& region) const { return Lock().Region(region); }

std::uint64_t Texture::Fingerprint(const platform::Image& image) {
    // FNV-1a over the size and the pixel words.
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](std::uint64_t word) {
        hash ^= word;
        hash *= 1099511628211ull;
    };
    mix(static_cast<std::uint64_t>(image.width));
    mix(static_cast<std::uint64_t>(image.height));
    for (std::uint32_t argb : image.argb) mix(argb);
    return hash;
}

platform::Image Texture::MakeCanvas(const platform::Image& file, int width, int height, std::uint32_t colourKey) {
    platform::Image canvas;
    if (width == 0 || height == 0) {
        width = file.width;
        height = file.height;
    }
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return canvas;
    if (file.argb.size() != static_cast<std::size_t>(file.width) * static_cast<std::size_t>(file.height))
        return canvas;
    canvas.width = width;
    canvas.height = height;
    canvas.argb.assign(static_cast<std::size_t>(width) * height, 0u);
    const int copyWidth = std::min(width, file.width);
    const int copyHeight = std::min(height, file.height);
    for (int y = 0; y < copyHeight; ++y) {
        const std::uint32_t* from = file.argb.data() + static_cast<std::size_t>(y) * file.width;
        std::uint32_t* to = canvas.argb.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < copyWidth; ++x) to[x] = (colourKey != 0 && from[x] == colourKey) ? 0u : from[x];
    }
    return canvas;
}
