#pragma once
// Drawing on an SDL_Renderer: a 1024 x 768 logical canvas letterboxed on any screen, presented
// with vsync; textured quads through SDL_RenderGeometry (the sprite transform turns the scaling
// axes, which SDL_RenderCopyEx cannot express); fonts found through fontconfig and drawn with
// SDL2_ttf, each line rendered once and kept while it is drawn.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/RenderDevice.h"
#include "platform/sdl/SdlWindow.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
typedef struct _TTF_Font TTF_Font;

namespace platform::sdl {

class SdlRenderDevice final : public RenderDevice, public SdlEventHandler {
public:
    // Draws in window on a canvas of canvasWidth x canvasHeight. vsync off is for measuring only.
    SdlRenderDevice(SDL_Window* window, int canvasWidth, int canvasHeight, bool vsync = true);
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    // A reset of the graphics device loses it until the device is made again.
    void HandleSdlEvent(const SDL_Event& event) override;

    bool CreateDirect3D() override;
    bool GetAdapterDisplayMode(DisplayModeInfo& mode) override;
    bool SupportsTextureFormat(std::uint32_t displayFormat, std::uint32_t textureFormat) override;
    bool CreateDevice(const PresentParameters& parameters, std::uint32_t behaviourFlags) override;
    bool GetViewport(Viewport& viewport) override;
    bool SetViewport(const Viewport& viewport) override;
    bool CreateLine() override;
    bool CreateSpriteBatch() override;
    int ScreenDpiY() override { return 96; }
    bool CreateFont(FontSlot slot, const FontDescription& description) override;
    void Release(RenderObject object) override;

    TextureHandle CreateTexture(int width, int height, const std::uint32_t* argb) override;
    void DestroyTexture(TextureHandle texture) override;

    bool IsLost() override;
    bool Clear(std::uint32_t argb) override;
    bool BeginScene() override { return renderer_ != nullptr; }
    bool EndScene() override { return renderer_ != nullptr; }
    bool Present() override;
    bool BeginSprites() override { return renderer_ != nullptr; }
    bool EndSprites() override { return renderer_ != nullptr; }
    std::int32_t DrawQuad(TextureHandle texture, const Rect& source, const Affine2D& transform,
                          std::uint32_t argb) override;

    int TextWidth(FontSlot slot, const std::string& text) override;
    int LineHeight(FontSlot slot) override;
    bool DrawTextLine(FontSlot slot, const std::string& text, int x, int y, const Rect& clip,
                      std::uint32_t argb) override;
    bool DrawLine(float x0, float y0, float x1, float y1, float width, bool antialias, std::uint32_t argb) override;

    // The canvas as drawn so far, ARGB rows packed (tests and screenshots); false without a device.
    bool ReadCanvas(std::vector<std::uint32_t>& argb, int& width, int& height);
    SDL_Renderer* Handle() const { return renderer_; }

    // The font file fontconfig chooses for a face and weight ("" when none).
    static std::string FindFontFile(const std::string& face, int weight, bool italic);

private:
    struct TextureInfo {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };
    struct CachedLine {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };

    void DropTextures();
    void DropLines(int slot);
    void EvictUnusedLines();

    SDL_Window* window_;
    int canvasWidth_;
    int canvasHeight_;
    bool vsync_;
    bool softwareOnly_ = false;  // OpenGL here is missing or drawn by the CPU
    SDL_Renderer* renderer_ = nullptr;
    bool direct3d_ = false;
    bool lost_ = false;
    bool line_ = false;
    bool spriteBatch_ = false;
    TTF_Font* fonts_[2] = {nullptr, nullptr};
    std::unordered_map<TextureHandle, TextureInfo> textures_;
    TextureHandle nextTexture_ = 1;
    std::unordered_map<std::string, CachedLine> lines_[2];
    std::uint64_t frame_ = 0;
};

}  // namespace platform::sdl
