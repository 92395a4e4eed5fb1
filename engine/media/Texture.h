#pragma once
// One picture on the render device, with the CPU copy of its pixels that the pixel tests read.
// The device's texture is destroyed with the object.
#include <cstdint>

#include "common/MathUtils.h"
#include "core/PixelView.h"
#include "platform/ImageLoader.h"
#include "platform/RenderDevice.h"

class Texture {
public:
    // The largest side a texture may have; larger requests fail like any other load.
    static constexpr int kMaxSide = 8192;

    Texture(platform::RenderDevice& device, platform::TextureHandle handle, platform::Image pixels);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    platform::TextureHandle Handle() const { return handle_; }
    int Width() const { return pixels_.width; }
    int Height() const { return pixels_.height; }

    // Reading the whole image.
    PixelView Lock() const;
    // Reading one rectangle of it (a frame); reads outside the image are refused.
    PixelView Lock(const EdgeRect& region) const;

    // The texture's pixels made from a decoded file: width x height (both taken from the file
    // when either is 0), the file copied into the top-left corner and cropped, transparent
    // black elsewhere, and every pixel exactly equal to the colour key (alpha included) made
    // transparent black; a key of 0 keys nothing. width or height 0 in the result: no texture.
    static platform::Image MakeCanvas(const platform::Image& file, int width, int height, std::uint32_t colourKey);

private:
    platform::RenderDevice& device_;
    platform::TextureHandle handle_;
    platform::Image pixels_;
};
