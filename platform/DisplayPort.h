#pragma once
// The display-mode half of the display device: the full-screen mode, the primary surface with
// its back buffer, and their clippers. Nothing is ever drawn on these surfaces; they exist to
// hold the mode. Each operation is one step of the set-up, so the display device can word each
// failure on its own. The SDL port keeps the desktop mode and accepts 16 and 24 bits per pixel
// (the canvas is composed in 32 bits); tests use a fake that refuses on demand.
#include <cstdint>
#include <vector>

namespace platform {

using SurfaceHandle = std::uint32_t;  // 0 = none
using ClipperHandle = std::uint32_t;  // 0 = none

struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// A clip list: the rectangles and the bounds that enclose them all.
struct ClipRegion {
    std::vector<Rect> rects;
    Rect bounds;
};

// Cooperative levels and surface capabilities, with the values the display device was written for.
namespace display {
constexpr std::uint32_t kNormal = 0x8;
constexpr std::uint32_t kFullScreen = 0x853;  // full screen, exclusive, reboot allowed, mode X, FPU set-up
constexpr std::uint32_t kCapsBackBuffer = 0x4;
constexpr std::uint32_t kCapsComplex = 0x8;
constexpr std::uint32_t kCapsFlip = 0x10;
constexpr std::uint32_t kCapsOffscreenPlain = 0x40;
constexpr std::uint32_t kCapsPrimarySurface = 0x200;
constexpr std::uint32_t kCaps3DDevice = 0x2000;
}  // namespace display

class DisplayPort {
public:
    virtual ~DisplayPort() = default;

    // The display object of the default driver; false when there is none.
    virtual bool CreateDirectDraw() = 0;
    // Moves to the current interface of the display object and lets the first one go.
    virtual bool UpgradeDirectDraw() = 0;
    virtual bool SetCooperativeLevel(std::uint32_t flags) = 0;
    // Refresh rate default, no flags; false when the display refuses the mode.
    virtual bool SetDisplayMode(int width, int height, int bitsPerPixel) = 0;
    // A surface with the given capabilities; width and height 0 and backBuffers 0 where they do
    // not apply. 0 on failure.
    virtual SurfaceHandle CreateSurface(std::uint32_t caps, int width, int height, int backBuffers) = 0;
    virtual bool ReadPixelFormat(SurfaceHandle surface) = 0;
    // The surface attached to another with the given capabilities (the flip chain's back buffer).
    virtual SurfaceHandle GetAttachedSurface(SurfaceHandle surface, std::uint32_t caps) = 0;
    // Source colour key for blits from the surface.
    virtual bool SetColourKey(SurfaceHandle surface, std::uint16_t low, std::uint16_t high) = 0;
    // Colour fill of the area, or of the whole surface when area is null; waits until done.
    virtual bool Fill(SurfaceHandle surface, std::uint16_t colour, const Rect* area) = 0;
    virtual ClipperHandle CreateClipper() = 0;
    virtual bool SetClipList(ClipperHandle clipper, const ClipRegion& region) = 0;
    // Binds the clipper to the game window.
    virtual bool SetClipperWindow(ClipperHandle clipper) = 0;
    virtual bool SetClipper(SurfaceHandle surface, ClipperHandle clipper) = 0;
    // True when the surface lost its memory (the mode was taken by another program).
    virtual bool IsLost(SurfaceHandle surface) = 0;
    virtual bool Restore(SurfaceHandle surface) = 0;
    virtual void ReleaseSurface(SurfaceHandle surface) = 0;
    virtual void ReleaseClipper(ClipperHandle clipper) = 0;
    virtual void ReleaseDirectDraw() = 0;
};

}  // namespace platform
