#pragma once
// The display mode on SDL: the window already covers the desktop and the renderer letterboxes a
// 1024 x 768 canvas in it, so there is no mode to set. Surfaces and clippers are bookkeeping
// only; 16 and 24 bits per pixel are accepted, as the canvas is composed in 32 bits anyway.
#include <set>

#include "platform/DisplayPort.h"

namespace platform::sdl {

class SdlDisplayPort final : public DisplayPort {
public:
    bool CreateDirectDraw() override { return true; }
    bool UpgradeDirectDraw() override { return true; }
    bool SetCooperativeLevel(std::uint32_t) override { return true; }
    bool SetDisplayMode(int width, int height, int bitsPerPixel) override;
    SurfaceHandle CreateSurface(std::uint32_t caps, int width, int height, int backBuffers) override;
    bool ReadPixelFormat(SurfaceHandle surface) override { return Has(surface); }
    SurfaceHandle GetAttachedSurface(SurfaceHandle surface, std::uint32_t caps) override;
    bool SetColourKey(SurfaceHandle surface, std::uint16_t, std::uint16_t) override { return Has(surface); }
    bool Fill(SurfaceHandle surface, std::uint16_t, const Rect*) override { return Has(surface); }
    ClipperHandle CreateClipper() override;
    bool SetClipList(ClipperHandle clipper, const ClipRegion&) override { return Has(clipper); }
    bool SetClipperWindow(ClipperHandle clipper) override { return Has(clipper); }
    bool SetClipper(SurfaceHandle surface, ClipperHandle clipper) override { return Has(surface) && Has(clipper); }
    bool IsLost(SurfaceHandle) override { return false; }
    bool Restore(SurfaceHandle surface) override { return Has(surface); }
    void ReleaseSurface(SurfaceHandle surface) override { live_.erase(surface); }
    void ReleaseClipper(ClipperHandle clipper) override { live_.erase(clipper); }
    void ReleaseDirectDraw() override {}

private:
    bool Has(std::uint32_t handle) const { return live_.count(handle) != 0; }
    std::uint32_t Make();

    std::set<std::uint32_t> live_;
    std::uint32_t next_ = 1;
};

}  // namespace platform::sdl
