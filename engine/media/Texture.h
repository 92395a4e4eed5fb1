#pragma once
// One picture on the render device, and the CPU copy of its pixels that the pixel tests read
// (made from its file when they first read it). The device's texture is destroyed with the
// object.
#include <cstdint>
#include <functional>

#include "common/MathUtils.h"
#include "core/PixelView.h"
#include "platform/ImageLoader.h"
#include "platform/RenderDevice.h"

class Texture {
public:
    // The largest side a texture may have; larger requests fail like any other load.
    static constexpr int kMaxSide = 8192;

    // A texture whose CPU copy is made again by remake the first time it is read, and kept from
    // then on. Most pictures (menus, the display, backdrops, the announcer) are never pixel-tested;
    // the device holds their pixels already, and a second copy of each would double the memory
    // that pictures take where the device keeps its textures in system memory. An empty image
    // from remake (it could not make the same picture again) reads as no pixels.
    Texture(platform::RenderDevice& device, platform::TextureHandle handle, int width, int height,
            std::function<platform::Image()> remake);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    platform::TextureHandle Handle() const { return handle_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Reading the whole image; the first read makes the copy.
    PixelView Lock() const;
    // Reading one rectangle of it (a frame); reads outside the image are refused.
    PixelView Lock(const EdgeRect& region) const;
    // Whether a read has made the CPU copy.
    bool HasPixelCopy() const { return !pixels_.argb.empty(); }

    // The texture's pixels made from a decoded file: width x height (both taken from the file
    // when either is 0), the file copied into the top-left corner and cropped, transparent
    // black elsewhere, and every pixel exactly equal to the colour key (alpha included) made
    // transparent black; a key of 0 keys nothing. width or height 0 in the result: no texture.
    static platform::Image MakeCanvas(const platform::Image& file, int width, int height, std::uint32_t colourKey);
    // A digest of an image's size and pixels, to know a picture made again from its file for the
    // one the device was given.
    static std::uint64_t Fingerprint(const platform::Image& image);

private:
    platform::RenderDevice& device_;
    platform::TextureHandle handle_;
    int width_;
    int height_;
    mutable platform::Image pixels_;
    mutable std::function<platform::Image()> remake_;
};
