#pragma once
// The one object through which the game talks to the display: the display mode, the drawing
// device and its viewport, the sprite batch, the line drawer and the two fonts. Set-up failures
// that leave nothing to draw on are reported through EngineError and end the program with exit
// code 10. The renderer makes one, gives it the platform with SetWindow and drives every frame
// through it: BeginFrame, BeginSprites, DrawSprite..., EndSprites, text between EndSprites and
// BeginSprites, EndFrame.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/MathUtils.h"
#include "engine/media/PictureDecoder.h"
#include "engine/media/TextLayout.h"
#include "engine/media/Texture.h"
#include "platform/DisplayPort.h"
#include "platform/RenderDevice.h"
#include "platform/Services.h"

// Text format flags of DXDevice::DrawString (those of TextLayout).
constexpr std::uint32_t kDrawTextCentre = 0x01;
constexpr std::uint32_t kDrawTextWordBreak = 0x10;
constexpr std::uint32_t kDrawTextEndInView = 0x100;

// The font selector of a sprite that picks the small font; every other value picks the normal one.
constexpr std::int32_t kSmallFontSelector = 18;

// The exit code of a display set-up failure.
constexpr int kDisplayFailureExitCode = 10;

// Where a point (u, v) of a sprite's source rectangle, measured from its top-left corner, lands:
// Rz(-angle)(Rz(1) S Rz(-1)(u, v) - centre) + centre + translation, y pointing down, with
// Rz(a)(x, y) = (x cos a - y sin a, x sin a + y cos a). The scaling axes are turned by one
// radian, which only shows when the two scales differ.
platform::Affine2D SpriteTransform(Vec2 scale, Vec2 centre, float angle, Vec2 translation);

// The name of a display or input result code, "Unknown Error" for any other.
std::string DXErrorName(std::int32_t code);

class DXDevice {
public:
    DXDevice();
    ~DXDevice();
    DXDevice(const DXDevice&) = delete;
    DXDevice& operator=(const DXDevice&) = delete;

    // Keeps the platform pieces and the mode; nothing is created yet. The engine passes 1024,
    // 768, 16 and false.
    void SetWindow(const platform::Services& window, int width, int height, int bitsPerPixel, bool windowed);
    // Display mode, device, line drawer, sprite batch, normal font, small font, in that order.
    // Ends the program (code 10) on the failures that leave no display.
    void InitGraphics();
    // Lets every graphics object go, so a later InitGraphics starts from nothing.
    void ReleaseGraphics();

    // --- per frame ---
    void BeginFrame(std::uint32_t colour);  // clear to colour, begin the scene
    void BeginSprites();
    // Draws the source rectangle of texture with the sprite transform (see SpriteTransform) and
    // the modulation colour. The lost device returns the device-lost result without a word;
    // any other failure is reported ("Sprite draw Error (top, left ) , (bottom, right)") and
    // returned. Parts of the rectangle outside the texture are not drawn.
    std::int32_t DrawSprite(const Texture* texture, const EdgeRect& source, Vec2 scale, Vec2 centre, float angle,
                            Vec2 translation, std::uint32_t colour);
    void EndSprites();
    void BeginText() {}
    void EndText() {}
    // Draws count characters of text (all of it when count is negative) in rect with the font of
    // the selector, laid out by the format flags and clipped to rect. Nothing while the device
    // is lost. Returns the height of the text drawn.
    int DrawString(const std::string& text, std::int32_t font, std::int32_t count, const EdgeRect& rect,
                   std::uint32_t flags, std::uint32_t colour);
    // The lines DrawString draws for the whole text in rect; none without the font.
    std::vector<TextLine> LayString(const std::string& text, std::int32_t font, const EdgeRect& rect,
                                    std::uint32_t flags);
    // The height the whole text takes, laid out as DrawString lays it in a rectangle of that
    // width; 0 without the font.
    int MeasureString(const std::string& text, std::int32_t font, std::int32_t width, std::uint32_t flags);
    // A line of the given width (developer views).
    void DrawLine(Vec2 from, Vec2 to, float width, bool antialias, std::uint32_t colour);
    void EndFrame();  // end the scene and present

    // --- other operations ---
    // Makes the font of slot: the face at points, 600 weight, sized for the screen's dpi.
    void MakeFont(platform::FontSlot slot, const std::string& face, int points);
    // An off-screen surface with a source colour key; ends the program when it cannot be made.
    platform::SurfaceHandle CreateOffscreenSurface(int width, int height, std::uint32_t caps, std::uint16_t colourKey);
    // A clipper limiting the surface to the rectangles; 0 when any step fails.
    platform::ClipperHandle AttachClipper(platform::SurfaceHandle surface, int count, const platform::Rect* rects);
    void FillSurface(platform::SurfaceHandle surface, std::uint16_t colour, const platform::Rect* area);
    // Restores the primary surface and the back buffer where they report themselves lost.
    void RestoreSurfaces();

    // A texture made from the picture file: see Texture::MakeCanvas for the sizes and the key.
    // Null when the file cannot be read, is no picture or the texture cannot be made. The file
    // is read here; its pixels are decoded on the decoding thread once the first frame is on
    // the screen, or when the texture is first drawn or read, whichever comes first. A file
    // that turns out undecodable then is logged and draws nothing.
    std::unique_ptr<Texture> CreateTextureFromFile(const std::string& fileName, int width, int height,
                                                   std::uint32_t colourKey);
    // The decoding thread: started by the first EndFrame, stopped before the platform goes.
    void StartDecoding();
    void StopDecoding();

    int GetBitsPerPixel() const { return bitsPerPixel_; }
    const platform::Viewport& GetViewport() const { return viewport_; }
    bool HasSpriteBatch() const { return sprite_; }

private:
    void InitDirectDraw();
    void InitDirect3D();
    [[noreturn]] void EndProgram(const std::string& text);

    platform::Viewport viewport_;
    bool device_ = false;
    bool direct3d_ = false;
    bool sprite_ = false;
    bool normalFont_ = false;
    bool smallFont_ = false;
    bool directDraw_ = false;
    // The input half (input object, mouse, keyboard, pads) joins here.
    platform::SurfaceHandle primary_ = 0;
    platform::SurfaceHandle back_ = 0;
    bool windowed_ = false;
    bool line_ = false;
    int bitsPerPixel_ = 16;
    int height_ = 768;
    int width_ = 1024;
    platform::DisplayPort* display_ = nullptr;
    platform::RenderDevice* render_ = nullptr;
    platform::ImageLoader* images_ = nullptr;
    platform::ClipperHandle backClipper_ = 0;
    platform::ClipperHandle windowClipper_ = 0;
    std::string normalFace_ = "Arial";
    std::string smallFace_ = "Arial";
    int normalPoints_ = 16;
    int smallPoints_ = 13;
    // Last: joined first, while everything its jobs use still exists.
    PictureDecoder decoder_;
};
