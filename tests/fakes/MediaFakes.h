#pragma once
// Fakes of the display port, the render device and the image loader: they record what the
// display device asks of them, fail the steps a test names, and count the objects alive.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/DisplayPort.h"
#include "platform/ImageLoader.h"
#include "platform/RenderDevice.h"
#include "platform/Services.h"

namespace fakes {

// Every call is logged by name ("SetDisplayMode 1024x768x16", "CreateSurface 0x2218", ...);
// a step whose name is in failing fails (for SetDisplayMode: a depth in refusedDepths).
class FakeDisplayPort final : public platform::DisplayPort {
public:
    bool CreateDirectDraw() override;
    bool UpgradeDirectDraw() override;
    bool SetCooperativeLevel(std::uint32_t flags) override;
    bool SetDisplayMode(int width, int height, int bitsPerPixel) override;
    platform::SurfaceHandle CreateSurface(std::uint32_t caps, int width, int height, int backBuffers) override;
    bool ReadPixelFormat(platform::SurfaceHandle surface) override;
    platform::SurfaceHandle GetAttachedSurface(platform::SurfaceHandle surface, std::uint32_t caps) override;
    bool SetColourKey(platform::SurfaceHandle surface, std::uint16_t low, std::uint16_t high) override;
    bool Fill(platform::SurfaceHandle surface, std::uint16_t colour, const platform::Rect* area) override;
    platform::ClipperHandle CreateClipper() override;
    bool SetClipList(platform::ClipperHandle clipper, const platform::ClipRegion& region) override;
    bool SetClipperWindow(platform::ClipperHandle clipper) override;
    bool SetClipper(platform::SurfaceHandle surface, platform::ClipperHandle clipper) override;
    bool IsLost(platform::SurfaceHandle surface) override;
    bool Restore(platform::SurfaceHandle surface) override;
    void ReleaseSurface(platform::SurfaceHandle surface) override;
    void ReleaseClipper(platform::ClipperHandle clipper) override;
    void ReleaseDirectDraw() override;

    std::vector<std::string> calls;
    std::set<std::string> failing;
    std::set<int> refusedDepths;
    std::set<platform::SurfaceHandle> lostSurfaces;
    std::set<std::uint32_t> live;  // surfaces and clippers
    bool directDraw = false;
    platform::ClipRegion lastClipRegion;

private:
    bool Step(const std::string& name, const std::string& logged);
    std::uint32_t Make();
    std::uint32_t next_ = 1;
};

// One recorded call of a frame.
struct RenderCall {
    enum Kind { Clear, BeginScene, EndScene, Present, BeginSprites, EndSprites, Quad, Text, Line } kind = Clear;
    std::uint32_t colour = 0;
    platform::TextureHandle texture = 0;
    platform::Rect source;
    platform::Affine2D transform;
    platform::FontSlot font = platform::FontSlot::Normal;
    std::string text;
    int x = 0;
    int y = 0;
    platform::Rect clip;
};

// Records set-up steps in log (failing those named in failing), the calls of the current frame
// in calls (emptied by each Clear, the first call of a frame), and the objects and textures
// alive. Text is measured at 10 pixels a character with lines of 20 (normal) or 16 (small).
class RecordingRenderDevice final : public platform::RenderDevice {
public:
    bool CreateDirect3D() override;
    bool GetAdapterDisplayMode(platform::DisplayModeInfo& mode) override;
    bool SupportsTextureFormat(std::uint32_t displayFormat, std::uint32_t textureFormat) override;
    bool CreateDevice(const platform::PresentParameters& parameters, std::uint32_t behaviourFlags) override;
    bool GetViewport(platform::Viewport& viewport) override;
    bool SetViewport(const platform::Viewport& viewport) override;
    bool CreateLine() override;
    bool CreateSpriteBatch() override;
    int ScreenDpiY() override { return dpi; }
    bool CreateFont(platform::FontSlot slot, const platform::FontDescription& description) override;
    void Release(platform::RenderObject object) override;

    platform::TextureHandle CreateTexture(int width, int height, const std::uint32_t* argb) override;
    void DestroyTexture(platform::TextureHandle texture) override;

    bool IsLost() override { return lost; }
    bool Clear(std::uint32_t argb) override;
    bool BeginScene() override;
    bool EndScene() override;
    bool Present() override;
    bool BeginSprites() override;
    bool EndSprites() override;
    std::int32_t DrawQuad(platform::TextureHandle texture, const platform::Rect& source,
                          const platform::Affine2D& transform, std::uint32_t argb) override;
    int TextWidth(platform::FontSlot slot, const std::string& text) override;
    int LineHeight(platform::FontSlot slot) override;
    bool DrawTextLine(platform::FontSlot slot, const std::string& text, int x, int y, const platform::Rect& clip,
                      std::uint32_t argb) override;
    bool DrawLine(float x0, float y0, float x1, float y1, float width, bool antialias, std::uint32_t argb) override;

    // The quads of the current frame, in order.
    std::vector<RenderCall> Quads() const;
    std::vector<RenderCall> Texts() const;

    std::vector<std::string> log;
    std::set<std::string> failing;
    std::multiset<platform::RenderObject> live;
    std::map<platform::TextureHandle, std::pair<int, int>> textures;  // size of each live texture
    std::vector<RenderCall> calls;
    std::deque<std::int32_t> quadResults;  // results for the next quads; kOk when empty
    platform::DisplayModeInfo mode{1024, 768, platform::render::kFormatX8R8G8B8};
    platform::PresentParameters lastParameters;
    platform::Viewport lastViewport;
    std::map<platform::FontSlot, platform::FontDescription> fonts;
    int dpi = 96;
    bool lost = false;
    bool failText = false;
    int presents = 0;
    // Runs inside each present: a test's display that holds presents back (vsync) moves its
    // clock here. None: presents return at once, as where nothing waits for the display.
    std::function<void()> onPresent;

private:
    bool Step(const std::string& name);
    platform::TextureHandle nextTexture_ = 1;
};

// Pictures by path from memory; paths it does not hold go to the fallback loader, if any.
class MemoryImageLoader final : public platform::ImageLoader {
public:
    bool Load(const std::string& path, platform::Image& out) override;

    // A width x height picture filled with argb.
    static platform::Image Solid(int width, int height, std::uint32_t argb);

    std::map<std::string, platform::Image> images;
    platform::ImageLoader* fallback = nullptr;
    int loads = 0;
};

}  // namespace fakes

namespace fakes {

// The three media fakes wired into a set of services.
struct MediaServices {
    MediaServices() {
        services.display = &display;
        services.render = &render;
        services.images = &images;
    }
    MediaServices(const MediaServices&) = delete;
    MediaServices& operator=(const MediaServices&) = delete;

    FakeDisplayPort display;
    RecordingRenderDevice render;
    MemoryImageLoader images;
    platform::Services services;
};

}  // namespace fakes
