/*
 * Draws the game through an SDL renderer on one window, where textures and cached text lines are
 * SDL textures of that renderer, so releasing the device drops them all. Creation goes
 * CreateDirect3D (SDL_ttf setup), then CreateDevice, then line, sprite batch and fonts, and the
 * later steps check the earlier ones' state. Fonts are found through fontconfig and opened with
 * SDL_ttf. Each distinct string drawn is rendered once to a white texture, tinted at each draw,
 * and evicted after it goes unused for a number of presented frames. A render-device reset event
 * or a minimised window makes the device report itself lost.
 */
#include "platform/sdl/SdlRenderDevice.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cmath>

namespace platform::sdl {

namespace {

// Example: a line last drawn in frame 10 survives until the present that makes frame 131, when 10
// + 120 < 131.
constexpr std::uint64_t kLineKeepFrames = 120;  // a text not drawn for this long is let go

// Splits 0xAARRGGBB into SDL's channels, keeping the low byte of each shift: 0x80FF2010 gives r
// 0xFF, g 0x20, b 0x10, a 0x80.
SDL_Color ToColour(std::uint32_t argb) {
    return SDL_Color{static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8), static_cast<Uint8>(argb),
                     static_cast<Uint8>(argb >> 24)};
}

// Small uses font and cache index 1, any other slot 0; Release computes the same mapping from its
// RenderObject.
int SlotIndex(FontSlot slot) { return slot == FontSlot::Small ? 1 : 0; }

// Whether an OpenGL renderer's drawing is done by Mesa's CPU rasterisers.
bool DrawsOnCpu(SDL_Renderer* renderer) {
    // Only renderers named opengl are checked; any failure to query the name or the GL string
    // counts as not drawing on the CPU.
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || SDL_strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    // glGetString is fetched through SDL at run time, so no OpenGL header or import is needed
    // here.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return false;
    const char* text = reinterpret_cast<const char*>(name);
    // Matches the GL renderer string against names that Mesa's software rasterisers report.
    return SDL_strstr(text, "llvmpipe") || SDL_strstr(text, "softpipe") || SDL_strstr(text, "Software Rasterizer");
}

}  // namespace

// Only stores its arguments; nothing is made until CreateDirect3D and CreateDevice are called.
SdlRenderDevice::SdlRenderDevice(SDL_Window* window, int canvasWidth, int canvasHeight, bool vsync)
    : window_(window), canvasWidth_(canvasWidth), canvasHeight_(canvasHeight), vsync_(vsync) {}

SdlRenderDevice::~SdlRenderDevice() {
    // This order closes fonts and line textures before the renderer goes and before TTF_Quit; each
    // Release does nothing for objects never made.
    for (RenderObject object : {RenderObject::Line, RenderObject::NormalFont, RenderObject::SmallFont,
                                RenderObject::SpriteBatch, RenderObject::Device, RenderObject::Direct3D})
        Release(object);
}

void SdlRenderDevice::HandleSdlEvent(const SDL_Event& event) {
    // After a reset SDL's textures may be gone; lost_ stays set until CreateDevice makes a new
    // renderer.
    if (event.type == SDL_RENDER_DEVICE_RESET) lost_ = true;
}

bool SdlRenderDevice::CreateDirect3D() {
    // A second call does not initialise SDL_ttf again, so one Release of Direct3D balances it.
    if (direct3d_) return true;
    // Fails without a window or while SDL's video subsystem is not initialised.
    if (!window_ || SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    if (TTF_Init() != 0) return false;
    direct3d_ = true;
    return true;
}

bool SdlRenderDevice::GetAdapterDisplayMode(DisplayModeInfo& mode) {
    SDL_DisplayMode desktop;
    // A negative display index, SDL's error result, falls back to the first display.
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &desktop) != 0) return false;
    mode.width = desktop.w;
    mode.height = desktop.h;
    // The format is fixed; the desktop's real pixel format is not reported.
    mode.format = render::kFormatX8R8G8B8;
    return true;
}

bool SdlRenderDevice::SupportsTextureFormat(std::uint32_t, std::uint32_t textureFormat) {
    // Only 32-bit ARGB textures are offered, the one layout CreateTexture uploads; the adapter
    // format argument is ignored.
    return textureFormat == render::kFormatA8R8G8B8;
}

bool SdlRenderDevice::CreateDevice(const PresentParameters&, std::uint32_t behaviourFlags) {
    // A second call keeps the existing renderer and does not clear lost_.
    if (renderer_) return true;
    const bool hardware = (behaviourFlags & render::kHardwareVertexProcessing) != 0;
    // A window made without OpenGL (no device could draw it) has the software device only; so has
    // one whose OpenGL turned out to be drawn by the CPU, which is not asked again (a restore
    // makes the device anew).
    if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_OPENGL) == 0) softwareOnly_ = true;
    // Once software-only is known, a hardware request fails at once without trying SDL.
    if (hardware && softwareOnly_) return false;
    Uint32 flags = hardware ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE;
    if (vsync_) flags |= SDL_RENDERER_PRESENTVSYNC;
    // SDL would show a software renderer's frames through a texture of another renderer, which
    // would load OpenGL after all, and on a CPU rasteriser costs more than drawing them: the
    // window's own framebuffer instead.
    if (!hardware && softwareOnly_) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // -1 lets SDL pick the first driver that meets the flags.
    renderer_ = SDL_CreateRenderer(window_, -1, flags);
    if (!renderer_) return false;
    if (hardware && DrawsOnCpu(renderer_)) {
        // "Hardware" that is a CPU rasteriser (a virtual X server, a machine without a graphics
        // card) draws each frame several times slower than SDL's own software renderer and holds
        // far more memory: the software device is the better one there.
        softwareOnly_ = true;
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        // Returns false with softwareOnly_ set, so a following software request takes the
        // framebuffer path above.
        return false;
    }
    // The game always draws on its own canvas; other screens get it scaled and letterboxed.
    SDL_RenderSetLogicalSize(renderer_, canvasWidth_, canvasHeight_);
    // A freshly made renderer clears any earlier reset.
    lost_ = false;
    return true;
}

bool SdlRenderDevice::GetViewport(Viewport& viewport) {
    if (!renderer_) return false;
    SDL_Rect rect;
    SDL_RenderGetViewport(renderer_, &rect);
    // Reports the viewport as SDL gives it, with a fixed 0 to 1 depth range since SDL has no
    // depth.
    viewport.x = static_cast<std::uint32_t>(rect.x);
    viewport.y = static_cast<std::uint32_t>(rect.y);
    viewport.width = static_cast<std::uint32_t>(rect.w);
    viewport.height = static_cast<std::uint32_t>(rect.h);
    viewport.minZ = 0.0f;
    viewport.maxZ = 1.0f;
    return true;
}

bool SdlRenderDevice::SetViewport(const Viewport& viewport) {
    // The logical size already keeps the whole canvas as the viewport; depth has no meaning.
    return renderer_ != nullptr && viewport.width > 0 && viewport.height > 0;
}

bool SdlRenderDevice::CreateLine() {
    // SDL has no line object: the flag only records that a renderer existed, and DrawLine checks
    // it.
    line_ = renderer_ != nullptr;
    return line_;
}

bool SdlRenderDevice::CreateSpriteBatch() {
    // Only a flag, true when a renderer exists; DrawQuad does not check it.
    spriteBatch_ = renderer_ != nullptr;
    return spriteBatch_;
}

std::string SdlRenderDevice::FindFontFile(const std::string& face, int weight, bool italic) {
    // A configuration of its own for each look-up, let go at once: fonts are found only when the
    // device is made, and no fontconfig state outlives the question.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return "";
    std::string file;
    // The face is parsed as a fontconfig name, so it may carry properties besides a family.
    if (FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(face.c_str()))) {
        // Weight goes from the OpenType scale (400 regular, 700 bold) to fontconfig's own scale.
        FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
        FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        // Scalable fonts only, so SDL_ttf can open the file at any pixel size asked.
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        // FcFontMatch returns the closest font, which may be of another family; the result stays
        // empty only when nothing matches or the match has no file path.
        if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
            FcChar8* path = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
                file = reinterpret_cast<const char*>(path);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return file;
}

bool SdlRenderDevice::CreateFont(FontSlot slot, const FontDescription& description) {
    const int index = SlotIndex(slot);
    // The slot's old font and its cached lines go first, so any failure below leaves the slot
    // empty.
    if (fonts_[index]) Release(slot == FontSlot::Small ? RenderObject::SmallFont : RenderObject::NormalFont);
    // Needs SDL_ttf initialised by CreateDirect3D.
    if (!direct3d_) return false;
    const std::string file = FindFontFile(description.face, description.weight, description.italic);
    if (file.empty()) return false;
    // A negative height is the em height in pixels, which is the size SDL2_ttf takes at its 72 dpi.
    const int pixels = description.height < 0 ? -description.height : description.height;
    if (pixels <= 0) return false;
    fonts_[index] = TTF_OpenFont(file.c_str(), pixels);
    return fonts_[index] != nullptr;
}

void SdlRenderDevice::DropTextures() {
    // Handles given out earlier become unknown, so DrawQuad with them returns kInvalidCall.
    for (auto& [handle, info] : textures_) SDL_DestroyTexture(info.texture);
    textures_.clear();
}

void SdlRenderDevice::DropLines(int slot) {
    for (auto& [text, line] : lines_[slot]) SDL_DestroyTexture(line.texture);
    lines_[slot].clear();
}

void SdlRenderDevice::Release(RenderObject object) {
    switch (object) {
        case RenderObject::Direct3D:
            if (direct3d_) TTF_Quit();
            direct3d_ = false;
            break;
        case RenderObject::Device:
            // Cached lines and textures belong to this renderer, so they are destroyed before it.
            DropLines(0);
            DropLines(1);
            DropTextures();
            if (renderer_) SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
            break;
        case RenderObject::SpriteBatch:
            spriteBatch_ = false;
            break;
        case RenderObject::Line:
            line_ = false;
            break;
        case RenderObject::NormalFont:
        case RenderObject::SmallFont: {
            const int index = object == RenderObject::SmallFont ? 1 : 0;
            // Lines rendered with the old font would be stale, so they go with it.
            DropLines(index);
            if (fonts_[index]) TTF_CloseFont(fonts_[index]);
            fonts_[index] = nullptr;
            break;
        }
    }
}

TextureHandle SdlRenderDevice::CreateTexture(int width, int height, const std::uint32_t* argb) {
    // 0 is the failure result for this check and for each one below.
    if (!renderer_ || width <= 0 || height <= 0 || !argb) return 0;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) return 0;
    // Rows are width*4 bytes, one 32-bit pixel each; SDL copies the pixels, so argb need not
    // outlive the call.
    if (SDL_UpdateTexture(texture, nullptr, argb, width * 4) != 0) {
        SDL_DestroyTexture(texture);
        return 0;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Nearest texels: filtering would bleed the transparent black of colour-keyed pixels into edges.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    // Handles count upward and are not reused; each maps to the texture and its size, which
    // DrawQuad needs to normalise coordinates.
    const TextureHandle handle = nextTexture_++;
    textures_[handle] = TextureInfo{texture, width, height};
    return handle;
}

void SdlRenderDevice::DestroyTexture(TextureHandle texture) {
    // Unknown or already destroyed handles are ignored.
    auto found = textures_.find(texture);
    if (found == textures_.end()) return;
    SDL_DestroyTexture(found->second.texture);
    textures_.erase(found);
}

bool SdlRenderDevice::IsLost() {
    // Lost without a renderer, after a reset until a new renderer is made, and while the window is
    // minimised.
    if (!renderer_ || lost_) return true;
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0;
}

bool SdlRenderDevice::Clear(std::uint32_t argb) {
    if (!renderer_) return false;
    // Bars around the letterboxed canvas stay black; the canvas itself takes the colour as it is.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // RenderClear covers the whole output, bars included, while the null-rect fill below covers
    // only the logical canvas.
    SDL_RenderClear(renderer_);
    const SDL_Color colour = ToColour(argb);
    SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
    return SDL_RenderFillRect(renderer_, nullptr) == 0;
}

bool SdlRenderDevice::Present() {
    if (!renderer_) return false;
    SDL_RenderPresent(renderer_);
    // The frame count, advanced after each present, drives text-line eviction.
    ++frame_;
    EvictUnusedLines();
    return true;
}

void SdlRenderDevice::EvictUnusedLines() {
    for (auto& cache : lines_) {
        for (auto it = cache.begin(); it != cache.end();) {
            // Erasing returns the next iterator, so the loop advances by hand only when it keeps
            // an entry.
            if (it->second.lastUsed + kLineKeepFrames < frame_) {
                SDL_DestroyTexture(it->second.texture);
                it = cache.erase(it);
            } else {
                ++it;
            }
        }
    }
}

std::int32_t SdlRenderDevice::DrawQuad(TextureHandle texture, const Rect& source, const Affine2D& m,
                                       std::uint32_t argb) {
    // No renderer reads as a lost device, an unknown handle as an invalid call.
    if (!renderer_) return render::kDeviceLost;
    auto found = textures_.find(texture);
    if (found == textures_.end()) return render::kInvalidCall;
    const TextureInfo& info = found->second;
    const float w = static_cast<float>(source.right - source.left);
    const float h = static_cast<float>(source.bottom - source.top);
    const SDL_Color colour = ToColour(argb);
    // Corners of the source rectangle in its own pixels, clockwise from top-left, before the
    // transform.
    const float corners[4][2] = {{0.0f, 0.0f}, {w, 0.0f}, {w, h}, {0.0f, h}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        const float u = corners[i][0];
        const float v = corners[i][1];
        // Row-vector affine transform, x = u*m11 + v*m21 + dx: an identity matrix with dx 100 puts
        // a 32-wide quad from x 100 to 132.
        vertices[i].position.x = u * m.m11 + v * m.m21 + m.dx;
        vertices[i].position.y = u * m.m12 + v * m.m22 + m.dy;
        // Texture coordinates are normalised by the whole texture: source left 16 and width 32 on
        // a 64-wide texture give u from 0.25 to 0.75.
        vertices[i].tex_coord.x = (static_cast<float>(source.left) + u) / static_cast<float>(info.width);
        vertices[i].tex_coord.y = (static_cast<float>(source.top) + v) / static_cast<float>(info.height);
        // The vertex colour multiplies the texels, tinting and fading the quad.
        vertices[i].color = colour;
    }
    // Two triangles, 0-1-2 and 0-2-3, sharing the diagonal make the quad.
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    if (SDL_RenderGeometry(renderer_, info.texture, vertices, 4, kIndices, 6) != 0) return render::kFailed;
    return render::kOk;
}

int SdlRenderDevice::TextWidth(FontSlot slot, const std::string& text) {
    TTF_Font* font = fonts_[SlotIndex(slot)];
    int width = 0;
    int height = 0;
    // Gives 0 for a missing font, empty text or a measuring failure.
    if (!font || text.empty() || TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) return 0;
    return width;
}

int SdlRenderDevice::LineHeight(FontSlot slot) {
    TTF_Font* font = fonts_[SlotIndex(slot)];
    return font ? TTF_FontHeight(font) : 0;
}

bool SdlRenderDevice::DrawTextLine(FontSlot slot, const std::string& text, int x, int y, const Rect& clip,
                                   std::uint32_t argb) {
    const int index = SlotIndex(slot);
    TTF_Font* font = fonts_[index];
    if (!renderer_ || !font) return false;
    // Empty text succeeds without drawing or caching anything.
    if (text.empty()) return true;
    // Lines are cached per slot by their exact text, so later draws at other colours or positions
    // reuse one texture.
    auto found = lines_[index].find(text);
    if (found == lines_[index].end()) {
        // Rendered white, so the colour mod below can give it any colour at draw time.
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!surface) return false;
        CachedLine line;
        line.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        line.width = surface->w;
        line.height = surface->h;
        SDL_FreeSurface(surface);
        // The surface is freed either way; a texture failure leaves nothing cached.
        if (!line.texture) return false;
        SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
        // Linear scaling, unlike sprites, smooths text when the canvas is scaled to the window.
        SDL_SetTextureScaleMode(line.texture, SDL_ScaleModeLinear);
        found = lines_[index].emplace(text, line).first;
    }
    CachedLine& line = found->second;
    // Marks the line as used this frame so EvictUnusedLines keeps it.
    line.lastUsed = frame_;
    const SDL_Color colour = ToColour(argb);
    SDL_SetTextureColorMod(line.texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(line.texture, colour.a);
    // The clip comes as edges and SDL wants origin and size: left 10 and right 110 give width 100.
    const SDL_Rect clipRect{clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top};
    const SDL_Rect target{x, y, line.width, line.height};
    SDL_RenderSetClipRect(renderer_, &clipRect);
    const bool drawn = SDL_RenderCopy(renderer_, line.texture, nullptr, &target) == 0;
    // The clip is cleared again so it cannot cut later draws.
    SDL_RenderSetClipRect(renderer_, nullptr);
    return drawn;
}

bool SdlRenderDevice::DrawLine(float x0, float y0, float x1, float y1, float width, bool, std::uint32_t argb) {
    // Requires CreateLine after the device; the bool argument is not used.
    if (!renderer_ || !line_) return false;
    const float dx = x1 - x0;
    const float dy = y1 - y0;
    const float length = std::sqrt(dx * dx + dy * dy);
    // A zero-length line succeeds with nothing drawn, which also keeps the division below from
    // dividing by zero.
    if (length <= 0.0f) return true;
    // A quad of the line's width across its length.
    const float nx = -dy / length * width * 0.5f;
    const float ny = dx / length * width * 0.5f;
    const SDL_Color colour = ToColour(argb);
    SDL_Vertex vertices[4];
    const float points[4][2] = {{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}};
    for (int i = 0; i < 4; ++i) {
        vertices[i].position.x = points[i][0];
        vertices[i].position.y = points[i][1];
        vertices[i].tex_coord.x = 0.0f;
        vertices[i].tex_coord.y = 0.0f;
        vertices[i].color = colour;
    }
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    // With no texture the vertex colour alone fills the quad.
    return SDL_RenderGeometry(renderer_, nullptr, vertices, 4, kIndices, 6) == 0;
}

bool SdlRenderDevice::ReadCanvas(std::vector<std::uint32_t>& argb, int& width, int& height) {
    if (!renderer_) return false;
    SDL_Rect viewport;
    // The viewport times the render scale gives the size in output pixels: a 640×480 viewport at
    // scale 1.5 reads 960×720.
    SDL_RenderGetViewport(renderer_, &viewport);
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    width = static_cast<int>(std::lround(viewport.w * scaleX));
    height = static_cast<int>(std::lround(viewport.h * scaleY));
    if (width <= 0 || height <= 0) return false;
    // The buffer is sized and zeroed before reading; rows are width*4 bytes of ARGB.
    argb.assign(static_cast<std::size_t>(width) * height, 0u);
    return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), width * 4) == 0;
}

}  // namespace platform::sdl
