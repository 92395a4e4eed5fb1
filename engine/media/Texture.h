#pragma once
// One picture on the render device, and the CPU copy of its pixels that the pixel tests read
// (made from its file when they first read it). The device's texture is destroyed with the
// object.
#include <cstdint>
#include <functional>
#include <memory>

#include "common/MathUtils.h"
#include "core/PixelView.h"
#include "platform/ImageLoader.h"
#include "platform/RenderDevice.h"

class PictureJob;

class Texture {
public:
    // The largest side a texture may have; larger requests fail like any other load.
    static constexpr int kMaxSide = 8192;

    // Makes the picture again from its file for the pixel tests' copy; an empty image when it
    // cannot make the one whose fingerprint (see Fingerprint) the device was given.
    using Remake = std::function<platform::Image(std::uint64_t fingerprint)>;

    // A texture of width x height whose pixels are still being decoded (job): they go to the
    // device the first time the texture is drawn or read. A CPU copy is made again by remake
    // the first time it is read, and kept from then on: most pictures (menus, the display,
    // backdrops, the announcer) are never pixel-tested, the device holds their pixels already,
    // and a second copy of each would double the memory that pictures take where the device
    // keeps its textures in system memory.
    Texture(platform::RenderDevice& device, int width, int height, std::shared_ptr<PictureJob> job, Remake remake);
    // The same for pixels decoded already, which go to the device at once; Failed() when the
    // device refuses them.
    Texture(platform::RenderDevice& device, const platform::Image& canvas, Remake remake);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // The device's texture, uploaded now when its pixels were still being decoded; 0 when they
    // could not be (see Failed).
    platform::TextureHandle Handle() const;
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Whether the pixels are on the device (false while they wait for decoding).
    bool Uploaded() const { return !job_; }
    // Whether the picture turned out undecodable or the device refused it: it draws nothing.
    bool Failed() const { return !job_ && handle_ == 0; }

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
    void Upload(const platform::Image& canvas) const;

    platform::RenderDevice& device_;
    mutable platform::TextureHandle handle_ = 0;
    int width_;
    int height_;
    mutable std::shared_ptr<PictureJob> job_;
    mutable std::uint64_t fingerprint_ = 0;
    mutable platform::Image pixels_;
    mutable Remake remake_;
};
