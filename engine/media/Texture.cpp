/*
 * Holds one picture's device texture and, on demand, a CPU copy of its pixels. A texture built
 * from a decode job uploads nothing until Handle is first called; Lock goes through Handle, then
 * calls remake once with the fingerprint of the uploaded canvas and keeps the result only if its
 * size matches. MakeCanvas prepares the pixels that Upload expects.
 */
#include "engine/media/Texture.h"

#include <algorithm>
#include <utility>

#include "common/GameLog.h"
#include "engine/media/PictureDecoder.h"

Texture::Texture(platform::RenderDevice& device, int width, int height, std::shared_ptr<PictureJob> job,
                 Remake remake)
    : device_(device), width_(width), height_(height), job_(std::move(job)), remake_(std::move(remake)) {}

Texture::Texture(platform::RenderDevice& device, const platform::Image& canvas, Remake remake)
    : device_(device), width_(canvas.width), height_(canvas.height), remake_(std::move(remake)) {
    Upload(canvas);
}

Texture::~Texture() {
    if (handle_ != 0) device_.DestroyTexture(handle_);
}

// A canvas whose size differs from the size fixed at construction, or whose pixel count is short,
// is not uploaded: handle_ stays 0 (so Failed reports true) and fingerprint_ stays 0.
void Texture::Upload(const platform::Image& canvas) const {
    if (canvas.width == width_ && canvas.height == height_ &&
        canvas.argb.size() == static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {
        handle_ = device_.CreateTexture(width_, height_, canvas.argb.data());
        fingerprint_ = Fingerprint(canvas);
    }
}

platform::TextureHandle Texture::Handle() const {
    if (job_) {
        // The job is moved out first so that Uploaded turns true and a failed upload is not
        // retried on the next call; the local copy keeps the job alive for the log message.
        std::shared_ptr<PictureJob> job = std::move(job_);
        job_.reset();
        Upload(job->Take());
        if (handle_ == 0) WriteGameLog("Unable to load the image " + job->FileName());
    }
    return handle_;
}

PixelView Texture::Lock() const {
    if (Handle() == 0) return PixelView{};
    if (remake_) {
        platform::Image made = remake_(fingerprint_);
        // Cleared after its first call whatever it returned, so a failed remake is not retried and
        // every later Lock gives an invalid view.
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
    // The size goes in before the pixels, so a 2x3 and a 3x2 image with the same pixel words get
    // different digests.
    mix(static_cast<std::uint64_t>(image.width));
    mix(static_cast<std::uint64_t>(image.height));
    for (std::uint32_t argb : image.argb) mix(argb);
    return hash;
}

platform::Image Texture::MakeCanvas(const platform::Image& file, int width, int height, std::uint32_t colourKey) {
    platform::Image canvas;
    // Either side 0 takes both from the file: asking for 0x32 gives the file's own size.
    if (width == 0 || height == 0) {
        width = file.width;
        height = file.height;
    }
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return canvas;
    if (file.argb.size() != static_cast<std::size_t>(file.width) * static_cast<std::size_t>(file.height))
        return canvas;
    canvas.width = width;
    canvas.height = height;
    // The zero fill is the transparent black outside the copied corner. For example, a 100x50 file
    // on a 64x64 canvas copies 64x50 pixels, and rows 50 to 63 stay 0.
    canvas.argb.assign(static_cast<std::size_t>(width) * height, 0u);
    const int copyWidth = std::min(width, file.width);
    const int copyHeight = std::min(height, file.height);
    for (int y = 0; y < copyHeight; ++y) {
        // Rows are addressed with each image's own width as the stride, because the two widths may
        // differ.
        const std::uint32_t* from = file.argb.data() + static_cast<std::size_t>(y) * file.width;
        std::uint32_t* to = canvas.argb.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < copyWidth; ++x) to[x] = (colourKey != 0 && from[x] == colourKey) ? 0u : from[x];
    }
    return canvas;
}
