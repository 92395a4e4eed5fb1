#pragma once
// The drawing half of the display device: the device and its viewport, textured rectangles with
// a 2D transform and a modulation colour, text lines in two fonts, lines, and presenting. The
// layout of text, the transform arithmetic and every failure message live in the display device
// (engine/media/DXDevice); this interface only does what the graphics library does. The SDL
// implementation draws on an SDL_Renderer; tests record the calls.
#include <cstdint>
#include <string>

#include "platform/DisplayPort.h"

namespace platform {

using TextureHandle = std::uint32_t;  // 0 = none

// Results of a draw, with the values the renderer was written for.
namespace render {
constexpr std::int32_t kOk = 0;
constexpr std::int32_t kDeviceLost = static_cast<std::int32_t>(0x88760868u);
constexpr std::int32_t kInvalidCall = static_cast<std::int32_t>(0x8876086Cu);
constexpr std::int32_t kFailed = static_cast<std::int32_t>(0x80004005u);

constexpr std::uint32_t kFormatA8R8G8B8 = 21;
constexpr std::uint32_t kFormatX8R8G8B8 = 22;
constexpr std::uint32_t kHardwareVertexProcessing = 0x40;
constexpr std::uint32_t kSoftwareVertexProcessing = 0x20;
constexpr int kSwapDiscard = 1;
}  // namespace render

// The objects a display device creates once each and releases one by one.
enum class RenderObject { Direct3D, Device, SpriteBatch, Line, NormalFont, SmallFont };
enum class FontSlot { Normal, Small };

struct DisplayModeInfo {
    int width = 0;
    int height = 0;
    std::uint32_t format = 0;
};

struct PresentParameters {
    int backBufferWidth = 0;
    int backBufferHeight = 0;
    std::uint32_t backBufferFormat = 0;
    int backBufferCount = 0;
    int swapEffect = 0;
    bool windowed = false;
};

struct Viewport {
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    float minZ = 0.0f;
    float maxZ = 0.0f;
};

struct FontDescription {
    int height = 0;  // negative: the character (em) height in pixels
    int width = 0;
    int weight = 0;
    int mipLevels = 0;
    bool italic = false;
    int charset = 0;
    int outputPrecision = 0;
    int quality = 0;
    int pitchAndFamily = 0;
    std::string face;
};

// A point (u, v) of the source rectangle, measured from its top-left corner, lands on the
// screen at (u m11 + v m21 + dx, u m12 + v m22 + dy).
struct Affine2D {
    float m11 = 1.0f;
    float m12 = 0.0f;
    float m21 = 0.0f;
    float m22 = 1.0f;
    float dx = 0.0f;
    float dy = 0.0f;
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    // --- set-up; each false is a failed step ---
    virtual bool CreateDirect3D() = 0;
    virtual bool GetAdapterDisplayMode(DisplayModeInfo& mode) = 0;
    // Whether textures of textureFormat can be made while the display runs in displayFormat.
    virtual bool SupportsTextureFormat(std::uint32_t displayFormat, std::uint32_t textureFormat) = 0;
    // The device; behaviourFlags choose hardware or software vertex processing.
    virtual bool CreateDevice(const PresentParameters& parameters, std::uint32_t behaviourFlags) = 0;
    virtual bool GetViewport(Viewport& viewport) = 0;
    virtual bool SetViewport(const Viewport& viewport) = 0;
    virtual bool CreateLine() = 0;
    virtual bool CreateSpriteBatch() = 0;
    // Logical pixels per inch of the screen, vertically.
    virtual int ScreenDpiY() = 0;
    virtual bool CreateFont(FontSlot slot, const FontDescription& description) = 0;
    // Lets one object go; releasing what does not exist does nothing. Releasing the device
    // releases its textures too.
    virtual void Release(RenderObject object) = 0;

    // --- textures: 32-bit ARGB pixels, rows packed ---
    virtual TextureHandle CreateTexture(int width, int height, const std::uint32_t* argb) = 0;
    // Unknown handles (also those of a released device) are ignored.
    virtual void DestroyTexture(TextureHandle texture) = 0;

    // --- frame ---
    // True while the device cannot draw (the window lost the screen); draws are skipped then.
    virtual bool IsLost() = 0;
    virtual bool Clear(std::uint32_t argb) = 0;
    virtual bool BeginScene() = 0;
    virtual bool EndScene() = 0;
    virtual bool Present() = 0;
    // Alpha blending: source times source alpha plus destination times one minus source alpha.
    virtual bool BeginSprites() = 0;
    virtual bool EndSprites() = 0;
    // The source rectangle of the texture (within its bounds) through the transform, each
    // channel multiplied by the colour's. One of the render:: results.
    virtual std::int32_t DrawQuad(TextureHandle texture, const Rect& source, const Affine2D& transform,
                                  std::uint32_t argb) = 0;

    // --- text ---
    virtual int TextWidth(FontSlot slot, const std::string& text) = 0;
    virtual int LineHeight(FontSlot slot) = 0;
    // One line with its top-left corner at (x, y), only inside clip; false when it cannot be drawn.
    virtual bool DrawTextLine(FontSlot slot, const std::string& text, int x, int y, const Rect& clip,
                              std::uint32_t argb) = 0;

    // --- lines (developer views) ---
    virtual bool DrawLine(float x0, float y0, float x1, float y1, float width, bool antialias,
                          std::uint32_t argb) = 0;
};

}  // namespace platform
