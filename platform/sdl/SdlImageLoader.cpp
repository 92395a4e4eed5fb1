/*
 * Loads picture files through SDL2_image and hands them out as packed 32-bit ARGB rows. Load
 * decodes at once. Read reads the file's bytes and, for a PNG, takes only the width and height
 * from its header and keeps the bytes for Decode; any other format is decoded right away and
 * marked decoded. Decode of a PNG checks the decoded size against the header and then frees the
 * bytes. Every decode passes through TakePixels, which owns and frees the surface it is given.
 */
#include "platform/sdl/SdlImageLoader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace platform::sdl {
namespace {

// The surface's pixels as ARGB words; frees the surface.
bool TakePixels(SDL_Surface* loaded, Image& out) {
    // Null is a failed load by the caller; past this point the loaded surface is freed on every
    // path.
    if (!loaded) return false;
    // Converting first gives one pixel layout whatever the file held, so the copy below needs no
    // per-format code.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return false;
    Image image;
    image.width = argb->w;
    image.height = argb->h;
    image.argb.resize(static_cast<std::size_t>(argb->w) * argb->h);
    if (SDL_LockSurface(argb) == 0) {
        for (int y = 0; y < argb->h; ++y) {
            // Rows are copied one at a time because the surface's pitch may be wider than w * 4
            // bytes, while the image's rows are packed.
            std::memcpy(image.argb.data() + static_cast<std::size_t>(y) * argb->w,
                        static_cast<const std::uint8_t*>(argb->pixels) + static_cast<std::size_t>(y) * argb->pitch,
                        static_cast<std::size_t>(argb->w) * 4);
        }
        SDL_UnlockSurface(argb);
    } else {
        // A surface that cannot be locked fails the load, and out is left untouched.
        SDL_FreeSurface(argb);
        return false;
    }
    SDL_FreeSurface(argb);
    out = std::move(image);
    return true;
}

bool DecodeBytes(const std::vector<std::uint8_t>& bytes, Image& out) {
    // An empty buffer is refused before SDL sees it. The last argument of IMG_Load_RW hands the
    // memory stream over to be closed; the bytes themselves stay the caller's.
    if (bytes.empty()) return false;
    SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return memory && TakePixels(IMG_Load_RW(memory, 1), out);
}

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// The size in a PNG file's header: the signature, then the IHDR chunk with width and height.
bool PngSize(const std::vector<std::uint8_t>& bytes, int& width, int& height) {
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 33 bytes: the 8-byte signature, then the first chunk's 4-byte length, 4-byte type, 13 data
    // bytes and 4-byte CRC. That chunk must be IHDR with length 13; the width sits at offset 16
    // and the height at 20, both big-endian.
    if (bytes.size() < 33 || std::memcmp(bytes.data(), kSignature, 8) != 0) return false;
    if (BigEndian32(bytes.data() + 8) != 13 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return false;
    const std::uint32_t w = BigEndian32(bytes.data() + 16);
    const std::uint32_t h = BigEndian32(bytes.data() + 20);
    // Sizes past what a texture could ever take are left to the decoder to refuse.
    if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

SdlImageLoader::SdlImageLoader() { IMG_Init(IMG_INIT_PNG); }

bool SdlImageLoader::Load(const std::string& path, Image& out) { return TakePixels(IMG_Load(path.c_str()), out); }

bool SdlImageLoader::Read(const std::string& path, EncodedImage& out) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The whole file is read into memory; a read error other than reaching the end fails the call.
    if (!file.eof() && file.fail()) return false;
    EncodedImage read;
    // A file that fails the header check, PNG or not, is decoded in full here; only a good header
    // defers decoding.
    if (PngSize(bytes, read.width, read.height)) {
        read.bytes = std::move(bytes);
    } else {
        // Any other kind of picture is told from garbage only by decoding it.
        if (!DecodeBytes(bytes, read.pixels)) return false;
        read.width = read.pixels.width;
        read.height = read.pixels.height;
        read.decoded = true;
    }
    out = std::move(read);
    return true;
}

bool SdlImageLoader::Decode(EncodedImage& in, Image& out) {
    // Pictures that Read already decoded go to the base class's Decode.
    if (in.decoded) return ImageLoader::Decode(in, out);
    Image image;
    // A decode whose size differs from the header's is refused, so the size reported by Read
    // holds; on failure the bytes stay for another try.
    if (!DecodeBytes(in.bytes, image) || image.width != in.width || image.height != in.height) return false;
    // The encoded bytes are freed only after success; shrink_to_fit gives back their capacity as
    // well.
    in.bytes.clear();
    in.bytes.shrink_to_fit();
    out = std::move(image);
    return true;
}

bool SavePng(const std::string& path, const Image& image) {
    // Empty images are refused before SDL sees them.
    if (image.width <= 0 || image.height <= 0) return false;
    // The surface wraps the image's own pixels without copying, with rows of width * 4 bytes; the
    // const_cast only meets SDL's signature.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(image.argb.data()), image.width, image.height, 32, image.width * 4,
        SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    // Freeing the wrapper leaves the image's pixels alone.
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace platform::sdl
