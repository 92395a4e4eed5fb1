/*
 * Wraps the platform display and render services in one drawing device. SetWindow hands in the
 * services and the screen mode. InitGraphics then builds surfaces and clippers, the render device,
 * a line drawer, a sprite batch and two fonts. ReleaseGraphics, which the destructor also runs,
 * gives them back. Flags and non-zero handles record what exists, so most draw calls return
 * without drawing when their object is missing. A frame runs BeginFrame, then sprite, text and
 * line draws, then EndFrame, which presents and starts the decoder that fills textures created
 * from files. Setup failures that leave nothing to draw on end the program.
 */
#include "engine/media/DXDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "common/GameLog.h"
#include "engine/EngineError.h"
#include "platform/ImageLoader.h"

namespace {

// Points per inch, for turning font point sizes into pixel heights in MakeFont.
constexpr int kScreenDpiBase = 72;
constexpr int kFontWeight = 600;
constexpr int kDefaultCharset = 1;
constexpr int kOutTrueTypePrecision = 4;
constexpr int kProofQuality = 2;
constexpr int kPitchAndFamily = 4;
// Depth range given to the viewport in InitDirect3D.
constexpr float kViewportMinZ = -10.0f;
constexpr float kViewportMaxZ = 25.0f;
// The windowed back buffer has this fixed size whatever width and height SetWindow was given; in
// full screen the adapter's current mode size is used instead.
constexpr int kWindowedBackBufferWidth = 1024;
constexpr int kWindowedBackBufferHeight = 768;

// a * b / c rounded to the nearest whole number, halves away from zero.
int MulDiv(int a, int b, int c) {
    // Division by zero gives -1. The product is taken in 64 bits so it cannot overflow int, the
    // magnitude is rounded by adding half the divisor, and then the sign is restored: MulDiv(10,
    // 96, 72) is (960 + 36) / 72 = 13, and MulDiv(-3, 1, 2) is -((3 + 1) / 2) = -2.
    if (c == 0) return -1;
    const long long product = static_cast<long long>(a) * b;
    const long long half = (c > 0 ? c : -c) / 2;
    const bool negative = (product < 0) != (c < 0);
    const long long magnitude = ((product < 0 ? -product : product) + half) / (c > 0 ? c : -c);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

// Copies left, top, right and bottom unchanged; inverted edges are neither swapped nor clamped.
platform::Rect ToRect(const EdgeRect& r) { return {r.left, r.top, r.right, r.bottom}; }

struct ErrorName {
    std::uint32_t code;
    const char* name;
};

// Puts a low code into the shared high half used by most table entries: Dd(5) is 0x88760005.
// Entries not built this way give their full code.
constexpr std::uint32_t Dd(std::uint32_t code) { return 0x88760000u | code; }

// Where a code has a general name as well, the display name is the one given.
constexpr ErrorName kErrorNames[] = {
    {Dd(5), "DDERR_ALREADYINITIALIZED"},
    {Dd(574), "DDERR_BLTFASTCANTCLIP"},
    {Dd(10), "DDERR_CANNOTATTACHSURFACE"},
    {Dd(20), "DDERR_CANNOTDETACHSURFACE"},
    {Dd(585), "DDERR_CANTCREATEDC"},
    {Dd(583), "DDERR_CANTDUPLICATE"},
    {Dd(435), "DDERR_CANTLOCKSURFACE"},
    {Dd(640), "DDERR_CANTPAGELOCK"},
    {Dd(660), "DDERR_CANTPAGEUNLOCK"},
    {Dd(567), "DDERR_CLIPPERISUSINGHWND"},
    {Dd(400), "DDERR_COLORKEYNOTSET"},
    {Dd(40), "DDERR_CURRENTLYNOTAVAIL"},
    {Dd(620), "DDERR_DCALREADYCREATED"},
    {Dd(562), "DDERR_DIRECTDRAWALREADYCREATED"},
    {Dd(55), "DDERR_EXCEPTION"},
    {Dd(581), "DDERR_EXCLUSIVEMODEALREADYSET"},
    {0x80004005u, "DDERR_GENERIC"},
    {Dd(90), "DDERR_HEIGHTALIGN"},
    {Dd(571), "DDERR_HWNDALREADYSET"},
    {Dd(570), "DDERR_HWNDSUBCLASSED"},
    {Dd(588), "DDERR_IMPLICITLYCREATED"},
    {Dd(95), "DDERR_INCOMPATIBLEPRIMARY"},
    {Dd(100), "DDERR_INVALIDCAPS"},
    {Dd(110), "DDERR_INVALIDCLIPLIST"},
    {Dd(561), "DDERR_INVALIDDIRECTDRAWGUID"},
    {Dd(120), "DDERR_INVALIDMODE"},
    {Dd(130), "DDERR_INVALIDOBJECT"},
    {0x80070057u, "DDERR_INVALIDPARAMS"},
    {Dd(145), "DDERR_INVALIDPIXELFORMAT"},
    {Dd(579), "DDERR_INVALIDPOSITION"},
    {Dd(150), "DDERR_INVALIDRECT"},
    {Dd(592), "DDERR_INVALIDSURFACETYPE"},
    {Dd(160), "DDERR_LOCKEDSURFACES"},
    {Dd(170), "DDERR_NO3D"},
    {Dd(180), "DDERR_NOALPHAHW"},
    {Dd(575), "DDERR_NOBLTHW"},
    {Dd(205), "DDERR_NOCLIPLIST"},
    {Dd(568), "DDERR_NOCLIPPERATTACHED"},
    {Dd(210), "DDERR_NOCOLORCONVHW"},
    {Dd(215), "DDERR_NOCOLORKEY"},
    {Dd(220), "DDERR_NOCOLORKEYHW"},
    {Dd(212), "DDERR_NOCOOPERATIVELEVELSET"},
    {Dd(586), "DDERR_NODC"},
    {Dd(576), "DDERR_NODDROPSHW"},
    {Dd(563), "DDERR_NODIRECTDRAWHW"},
    {Dd(222), "DDERR_NODIRECTDRAWSUPPORT"},
    {Dd(565), "DDERR_NOEMULATION"},
    {Dd(225), "DDERR_NOEXCLUSIVEMODE"},
    {Dd(230), "DDERR_NOFLIPHW"},
    {Dd(240), "DDERR_NOGDI"},
    {Dd(569), "DDERR_NOHWND"},
    {Dd(591), "DDERR_NOMIPMAPHW"},
    {Dd(250), "DDERR_NOMIRRORHW"},
    {Dd(578), "DDERR_NOOVERLAYDEST"},
    {Dd(260), "DDERR_NOOVERLAYHW"},
    {Dd(572), "DDERR_NOPALETTEATTACHED"},
    {Dd(573), "DDERR_NOPALETTEHW"},
    {Dd(280), "DDERR_NORASTEROPHW"},
    {Dd(290), "DDERR_NOROTATIONHW"},
    {Dd(310), "DDERR_NOSTRETCHHW"},
    {Dd(316), "DDERR_NOT4BITCOLOR"},
    {Dd(317), "DDERR_NOT4BITCOLORINDEX"},
    {Dd(320), "DDERR_NOT8BITCOLOR"},
    {Dd(580), "DDERR_NOTAOVERLAYSURFACE"},
    {Dd(330), "DDERR_NOTEXTUREHW"},
    {Dd(582), "DDERR_NOTFLIPPABLE"},
    {Dd(255), "DDERR_NOTFOUND"},
    {0x800401F0u, "DDERR_NOTINITIALIZED"},
    {Dd(584), "DDERR_NOTLOCKED"},
    {Dd(680), "DDERR_NOTPAGELOCKED"},
    {Dd(589), "DDERR_NOTPALETTIZED"},
    {Dd(335), "DDERR_NOVSYNCHW"},
    {Dd(340), "DDERR_NOZBUFFERHW"},
    {Dd(350), "DDERR_NOZOVERLAYHW"},
    {Dd(360), "DDERR_OUTOFCAPS"},
    {0x8007000Eu, "DDERR_OUTOFMEMORY"},
    {Dd(380), "DDERR_OUTOFVIDEOMEMORY"},
    {Dd(382), "DDERR_OVERLAYCANTCLIP"},
    {Dd(384), "DDERR_OVERLAYCOLORKEYONLYONEACTIVE"},
    {Dd(577), "DDERR_OVERLAYNOTVISIBLE"},
    {Dd(387), "DDERR_PALETTEBUSY"},
    {Dd(564), "DDERR_PRIMARYSURFACEALREADYEXISTS"},
    {Dd(566), "DDERR_REGIONTOOSMALL"},
    {Dd(410), "DDERR_SURFACEALREADYATTACHED"},
    {Dd(420), "DDERR_SURFACEALREADYDEPENDENT"},
    {Dd(430), "DDERR_SURFACEBUSY"},
    {Dd(440), "DDERR_SURFACEISOBSCURED"},
    {Dd(450), "DDERR_SURFACELOST"},
    {Dd(460), "DDERR_SURFACENOTATTACHED"},
    {Dd(470), "DDERR_TOOBIGHEIGHT"},
    {Dd(480), "DDERR_TOOBIGSIZE"},
    {Dd(490), "DDERR_TOOBIGWIDTH"},
    {0x80004001u, "DDERR_UNSUPPORTED"},
    {Dd(510), "DDERR_UNSUPPORTEDFORMAT"},
    {Dd(520), "DDERR_UNSUPPORTEDMASK"},
    {Dd(590), "DDERR_UNSUPPORTEDMODE"},
    {Dd(537), "DDERR_VERTICALBLANKINPROGRESS"},
    {Dd(540), "DDERR_WASSTILLDRAWING"},
    {Dd(587), "DDERR_WRONGMODE"},
    {Dd(560), "DDERR_XALIGN"},
    {0x8007001Eu, "DIERR_INPUTLOST"},
    {0x8007000Cu, "DIERR_NOTACQUIRED"},
    {0x80070015u, "DIERR_NOTINITIALIZED"},
    {0x80070005u, "DIERR_OTHERAPPHASPRIO"},
    {0x8000000Au, "E_PENDING"},
};

}  // namespace

// Linear search of the table. The signed code is read as unsigned so that negative values match
// the unsigned entries; for example, the int -2147467259 matches 0x80004005. The first matching
// entry names it, and a code not in the table gives Unknown Error.
std::string DXErrorName(std::int32_t code) {
    for (const ErrorName& entry : kErrorNames)
        if (entry.code == static_cast<std::uint32_t>(code)) return entry.name;
    return "Unknown Error";
}

// Builds the affine matrix that places a sprite. With angle 0 and scale (1, 1), T S T^-1 is the
// identity and the turn has sin 0 and cos 1, so the result is the identity shifted by translation.
platform::Affine2D SpriteTransform(Vec2 scale, Vec2 centre, float angle, Vec2 translation) {
    // Column vectors: screen = R (T S T^-1 p - c) + c + t, with T the one-radian turn of the
    // scaling axes and R the turn by minus the angle.
    const double c1 = std::cos(1.0);
    const double s1 = std::sin(1.0);
    // T S T^-1
    const double a11 = c1 * c1 * scale.x + s1 * s1 * scale.y;
    const double a12 = c1 * s1 * (scale.x - scale.y);
    const double a21 = a12;
    const double a22 = s1 * s1 * scale.x + c1 * c1 * scale.y;
    const double r = -static_cast<double>(angle);
    // Quarter turns come out exact: 180 degrees in radians as a float leaves the sine a hair off
    // zero, enough to tip a whole-pixel edge onto the next pixel where the renderer cuts
    // coordinates to whole pixels (a half-turned bar drew half its top edge a row too high).
    const auto exact = [](double v) {
        // Snaps a value lying within 1e-6 of a whole number onto it: the sine of minus pi taken
        // from a float is about 8.7e-8 and becomes 0, and the cosine becomes exactly -1; other
        // values pass through unchanged.
        const double whole = std::round(v);
        return std::abs(v - whole) < 1e-6 ? whole : v;
    };
    const double cr = exact(std::cos(r));
    const double sr = exact(std::sin(r));
    // L = R (T S T^-1)
    const double l11 = cr * a11 - sr * a21;
    const double l12 = cr * a12 - sr * a22;
    const double l21 = sr * a11 + cr * a21;
    const double l22 = sr * a12 + cr * a22;
    // Centre minus the turned centre, plus translation, so the sprite turns about centre; the
    // scaling part has no such centring term.
    const double tx = centre.x - (cr * centre.x - sr * centre.y) + translation.x;
    const double ty = centre.y - (sr * centre.x + cr * centre.y) + translation.y;
    platform::Affine2D m;
    // L is stored transposed, with l12 going to m21 and l21 to m12. This matches DrawSprite, which
    // moves dx by u * m11 + v * m21.
    m.m11 = static_cast<float>(l11);
    m.m21 = static_cast<float>(l12);
    m.m12 = static_cast<float>(l21);
    m.m22 = static_cast<float>(l22);
    m.dx = static_cast<float>(tx);
    m.dy = static_cast<float>(ty);
    return m;
}

DXDevice::DXDevice() = default;

// Releases everything InitGraphics made; if nothing was made, ReleaseGraphics only clears flags
// and handles.
DXDevice::~DXDevice() {
    ReleaseGraphics();
    // The input half is released here too once it joins.
}

// Only stores the services and the mode; nothing is checked or created here. It must therefore
// come before InitGraphics, which uses display_ and render_.
void DXDevice::SetWindow(const platform::Services& window, int width, int height, int bitsPerPixel, bool windowed) {
    display_ = window.display;
    render_ = window.render;
    images_ = window.images;
    width_ = width;
    height_ = height;
    bitsPerPixel_ = bitsPerPixel;
    windowed_ = windowed;
}

// Never returns: the text goes to EngineError and to standard error, then the process exits with
// kDisplayFailureExitCode.
void DXDevice::EndProgram(const std::string& text) {
    EngineError(text);
    // Also on standard error: the box may not show and the log may be gone with its folder.
    std::fprintf(stderr, "Ending with code %d: %s\n", kDisplayFailureExitCode, text.c_str());
    std::exit(kDisplayFailureExitCode);
}

// DirectDraw comes first and Direct3D second, and a failure in either ends the program. If the
// line drawer cannot be made, the sprite batch and fonts are not made either, so their flags stay
// false and sprite and text calls draw nothing.
void DXDevice::InitGraphics() {
    InitDirectDraw();
    InitDirect3D();
    line_ = render_->CreateLine();
    if (!line_) return;  // without a line drawer nothing further is made
    sprite_ = render_->CreateSpriteBatch();
    MakeFont(platform::FontSlot::Normal, normalFace_, normalPoints_);
    MakeFont(platform::FontSlot::Small, smallFace_, smallPoints_);
}

// Handles are zeroed first because ReleaseGraphics releases only non-zero ones.
void DXDevice::InitDirectDraw() {
    backClipper_ = 0;
    windowClipper_ = 0;
    primary_ = 0;
    back_ = 0;
    if (!display_ || !display_->CreateDirectDraw()) EndProgram("Unable to initialise basic DirectDraw Object");
    directDraw_ = true;
    if (!display_->UpgradeDirectDraw()) EndProgram("Unable to upgrade to recent DirectDraw");

    // Normal level for a window, full-screen level otherwise; a refusal either way ends the
    // program.
    if (windowed_) {
        if (!display_->SetCooperativeLevel(platform::display::kNormal))
            EndProgram("Failed to cooperate (windowed mode) with Windows");
    } else {
        if (!display_->SetCooperativeLevel(platform::display::kFullScreen))
            EndProgram("Failed to cooperate (fullscreen mode) with Windows");
    }

    // Only full screen sets a display mode. If the requested depth fails, a 16-bit request retries
    // at 24 bits and ends the program if that fails too; any other depth ends the program at once.
    // For example, a failed 800x600x16 request tries 800x600x24.
    if (!windowed_ && !display_->SetDisplayMode(width_, height_, bitsPerPixel_)) {
        // The wording names 16 bits whatever was asked.
        EngineError("Couldn't get 16bpp, trying 24");
        if (bitsPerPixel_ != 16) EndProgram("Screen initialisation failed horribly. Don't use 8 bpp.");
        bitsPerPixel_ = 24;
        if (!display_->SetDisplayMode(width_, height_, bitsPerPixel_)) EndProgram("No 24bpp either.");
    }

    using namespace platform::display;
    if (windowed_) {
        // In a window the primary surface has no flip chain; in full screen it is made flippable
        // and 3D-capable, and its attached back buffer is fetched below.
        primary_ = display_->CreateSurface(kCapsPrimarySurface, 0, 0, 0);
    } else {
        primary_ = display_->CreateSurface(kCapsPrimarySurface | kCapsFlip | kCapsComplex | kCaps3DDevice, 0, 0, 1);
    }
    display_->ReadPixelFormat(primary_);

    if (windowed_) {
        // In a window the back buffer is a separate off-screen surface of width_ by height_ with
        // colour key 0; a failure there ends the program inside CreateOffscreenSurface.
        back_ = CreateOffscreenSurface(width_, height_, kCaps3DDevice, 0);
    } else {
        back_ = display_->GetAttachedSurface(primary_, kCapsBackBuffer | kCaps3DDevice);
        // Full screen takes the attached back buffer; if there is none, the program ends.
        if (back_ == 0) EndProgram("Double buffering isn't possible.");
    }

    // The back buffer always starts filled with colour 0; the primary is filled only in full
    // screen.
    FillSurface(back_, 0, nullptr);
    if (!windowed_) FillSurface(primary_, 0, nullptr);

    const platform::Rect whole{0, 0, width_, height_};
    // Clips drawing on the back buffer to the whole width_ by height_ area. A failed clipper comes
    // back as 0 and is not treated as fatal.
    backClipper_ = AttachClipper(back_, 1, &whole);

    // In a window, a second clipper tied to the window is set on the primary; failure at any of
    // these steps ends the program.
    if (windowed_) {
        windowClipper_ = display_->CreateClipper();
        if (windowClipper_ == 0) EndProgram("Failed to create a clipper");
        if (!display_->SetClipperWindow(windowClipper_)) EndProgram("Failed to attach clipper to window");
        if (!display_->SetClipper(primary_, windowClipper_)) EndProgram("Failed to set the clipper on the primary buffer");
    }
}

void DXDevice::InitDirect3D() {
    // Failure to make Direct3D ends the program; direct3d_ is set only after success.
    if (!render_ || !render_->CreateDirect3D()) EndProgram("You need DirectX9 To play Quorvel!");
    direct3d_ = true;

    platform::DisplayModeInfo mode;
    render_->GetAdapterDisplayMode(mode);

    platform::PresentParameters parameters;
    parameters.backBufferCount = 1;
    parameters.swapEffect = platform::render::kSwapDiscard;
    parameters.windowed = windowed_;
    if (windowed_) {
        parameters.backBufferWidth = kWindowedBackBufferWidth;
        parameters.backBufferHeight = kWindowedBackBufferHeight;
    } else {
        parameters.backBufferWidth = mode.width;
        parameters.backBufferHeight = mode.height;
    }
    // Uses A8R8G8B8 when the adapter accepts it as a texture format for the current mode's format;
    // otherwise it uses the mode's own format.
    parameters.backBufferFormat = render_->SupportsTextureFormat(mode.format, platform::render::kFormatA8R8G8B8)
                                      ? platform::render::kFormatA8R8G8B8
                                      : mode.format;

    // Hardware vertex processing is tried first and software only if that fails; device_ holds
    // whether either one worked.
    device_ = render_->CreateDevice(parameters, platform::render::kHardwareVertexProcessing) ||
              render_->CreateDevice(parameters, platform::render::kSoftwareVertexProcessing);
    // With no device at all there is nothing to draw on.
    if (!device_) EndProgram("Unable to create the display device");

    // Viewport failures are only reported. The viewport is then set to the full width_ by height_
    // from the top-left corner, with the fixed depth range.
    if (!render_->GetViewport(viewport_)) EngineError("Failed to create a viewport");
    viewport_.x = 0;
    viewport_.y = 0;
    viewport_.width = static_cast<std::uint32_t>(width_);
    viewport_.height = static_cast<std::uint32_t>(height_);
    viewport_.minZ = kViewportMinZ;
    viewport_.maxZ = kViewportMaxZ;
    if (!render_->SetViewport(viewport_)) EngineError("Failed to set Viewport data");
}

void DXDevice::MakeFont(platform::FontSlot slot, const std::string& face, int points) {
    platform::FontDescription description;
    // A negative height asks for the character height in pixels: 10 points at 96 dpi gives
    // MulDiv(10, 96, 72) = 13, so -13.
    description.height = -MulDiv(points, render_->ScreenDpiY(), kScreenDpiBase);
    description.width = 0;
    description.weight = kFontWeight;
    description.mipLevels = 1;
    description.italic = false;
    description.charset = kDefaultCharset;
    description.outputPrecision = kOutTrueTypePrecision;
    description.quality = kProofQuality;
    description.pitchAndFamily = kPitchAndFamily;
    description.face = face;
    // Success is recorded in the slot's flag. A font that fails leaves it false, and text in that
    // slot is then neither laid out nor drawn.
    const bool made = render_->CreateFont(slot, description);
    if (slot == platform::FontSlot::Normal) {
        normalFont_ = made;
    } else {
        smallFont_ = made;
    }
}

platform::SurfaceHandle DXDevice::CreateOffscreenSurface(int width, int height, std::uint32_t caps,
                                                         std::uint16_t colourKey) {
    // Every surface made here is off-screen plain plus the caps given; a failure ends the program.
    const platform::SurfaceHandle surface =
        display_->CreateSurface(caps | platform::display::kCapsOffscreenPlain, width, height, 0);
    if (surface == 0) EndProgram("Surface creation failed!");
    // The same value is passed as both the low and the high end of the key.
    display_->SetColourKey(surface, colourKey, colourKey);
    return surface;
}

// Creates a clipper holding count rectangles and sets it on surface. It returns 0 if no clipper
// could be made, and it releases the clipper and returns 0 if setting the clip list or attaching
// it fails.
platform::ClipperHandle DXDevice::AttachClipper(platform::SurfaceHandle surface, int count, const platform::Rect* rects) {
    const platform::ClipperHandle clipper = display_->CreateClipper();
    if (clipper == 0) return 0;
    platform::ClipRegion region;
    // Bounds start inverted so the first rectangle sets them: a single rectangle {0, 0, 800, 600}
    // leaves bounds {0, 0, 800, 600}. With count 0 they stay inverted.
    region.bounds = {64000, 64000, -64000, -64000};
    for (int i = 0; i < count; ++i) {
        const platform::Rect& r = rects[i];
        region.rects.push_back(r);
        region.bounds.left = std::min(region.bounds.left, r.left);
        region.bounds.top = std::min(region.bounds.top, r.top);
        region.bounds.right = std::max(region.bounds.right, r.right);
        region.bounds.bottom = std::max(region.bounds.bottom, r.bottom);
    }
    if (!display_->SetClipList(clipper, region) || !display_->SetClipper(surface, clipper)) {
        display_->ReleaseClipper(clipper);
        return 0;
    }
    return clipper;
}

void DXDevice::FillSurface(platform::SurfaceHandle surface, std::uint16_t colour, const platform::Rect* area) {
    display_->Fill(surface, colour, area);
}

// Checks the primary and back surfaces and restores those reported lost; zero handles are skipped.
void DXDevice::RestoreSurfaces() {
    if (!display_) return;
    for (platform::SurfaceHandle surface : {primary_, back_})
        if (surface != 0 && display_->IsLost(surface)) display_->Restore(surface);
}

// Releases in dependency order: clippers before surfaces before DirectDraw, then line, fonts and
// sprite batch before the device and Direct3D. Handles and flags are cleared afterwards even
// without services, so a second call releases nothing.
void DXDevice::ReleaseGraphics() {
    if (display_) {
        if (backClipper_) display_->ReleaseClipper(backClipper_);
        if (windowClipper_) display_->ReleaseClipper(windowClipper_);
        if (back_) display_->ReleaseSurface(back_);
        if (primary_) display_->ReleaseSurface(primary_);
        if (directDraw_) display_->ReleaseDirectDraw();
    }
    backClipper_ = windowClipper_ = 0;
    back_ = primary_ = 0;
    directDraw_ = false;
    if (render_) {
        if (line_) render_->Release(platform::RenderObject::Line);
        if (normalFont_) render_->Release(platform::RenderObject::NormalFont);
        if (smallFont_) render_->Release(platform::RenderObject::SmallFont);
        if (sprite_) render_->Release(platform::RenderObject::SpriteBatch);
        if (device_) render_->Release(platform::RenderObject::Device);
        if (direct3d_) render_->Release(platform::RenderObject::Direct3D);
    }
    line_ = normalFont_ = smallFont_ = sprite_ = device_ = direct3d_ = false;
}

// Clears to colour, then begins the scene; EndFrame must follow to end and present it.
void DXDevice::BeginFrame(std::uint32_t colour) {
    if (!device_) return;
    render_->Clear(colour);
    render_->BeginScene();
}

void DXDevice::BeginSprites() {
    if (sprite_) render_->BeginSprites();
}

void DXDevice::EndSprites() {
    if (sprite_) render_->EndSprites();
}

void DXDevice::EndFrame() {
    if (!device_) return;
    render_->EndScene();
    render_->Present();
    // The first picture is on the screen: the pictures not drawn yet are decoded behind it.
    decoder_.Start();
}

// Returns kDeviceLost without logging when there is no device or it is lost. Other failures are
// logged with the source edges in top, left, bottom, right order and then returned. A texture
// whose decoding failed, or a source lying wholly off the texture, returns kOk with nothing drawn.
std::int32_t DXDevice::DrawSprite(const Texture* texture, const EdgeRect& source, Vec2 scale, Vec2 centre, float angle,
                                  Vec2 translation, std::uint32_t colour) {
    if (!device_ || render_->IsLost()) return platform::render::kDeviceLost;

    std::int32_t result = platform::render::kOk;
    if (!sprite_) {
        result = platform::render::kFailed;
    } else if (!texture) {
        result = platform::render::kInvalidCall;
    } else if (texture->Handle() == 0 && texture->Failed()) {
        // Its file turned out undecodable when its pixels were first needed (said once, then):
        // like a picture that never loaded, it shows nothing.
        return platform::render::kOk;
    } else {
        // Only the part of the rectangle that lies on the texture is drawn, placed where it
        // sits within the whole rectangle.
        platform::Rect clipped = ToRect(source);
        // For example, a source with left -10 and right 50 on a 32-wide texture clips to 0..32, so
        // u = 10, and the quad is moved 10 texels along the sprite's transformed x axis.
        clipped.left = std::max(clipped.left, 0);
        clipped.top = std::max(clipped.top, 0);
        clipped.right = std::min(clipped.right, texture->Width());
        clipped.bottom = std::min(clipped.bottom, texture->Height());
        if (clipped.right <= clipped.left || clipped.bottom <= clipped.top) return platform::render::kOk;
        platform::Affine2D m = SpriteTransform(scale, centre, angle, translation);
        const float u = static_cast<float>(clipped.left - source.left);
        const float v = static_cast<float>(clipped.top - source.top);
        // Moves the origin by (u, v) through the linear part, so scaling and rotation apply to the
        // offset as well.
        m.dx += u * m.m11 + v * m.m21;
        m.dy += u * m.m12 + v * m.m22;
        result = render_->DrawQuad(texture->Handle(), clipped, m, colour);
    }
    if (result != platform::render::kOk) {
        EngineError("Sprite draw Error (" + std::to_string(source.top) + ", " + std::to_string(source.left) +
                    " ) , (" + std::to_string(source.bottom) + ", " + std::to_string(source.right) + ")");
    }
    return result;
}

namespace {

// Only kSmallFontSelector picks the small font; every other value picks the normal one.
platform::FontSlot SlotOf(std::int32_t font) {
    return font == kSmallFontSelector ? platform::FontSlot::Small : platform::FontSlot::Normal;
}

}  // namespace

int DXDevice::MeasureString(const std::string& text, std::int32_t font, std::int32_t width, std::uint32_t flags) {
    // A width of 0 or less measures as 0. So does text that lays out to no lines, including when
    // the font is missing.
    if (width <= 0) return 0;
    // Tall enough that no line starts below it.
    const EdgeRect box{0, std::numeric_limits<int>::max() / 2, 0, width};
    // The height is the last line's y, measured from the box top, plus one line height.
    const std::vector<TextLine> lines = LayString(text, font, box, flags);
    // Down to the last line drawn: an empty line between two (a paragraph's gap) draws nothing
    // but takes its height.
    return lines.empty() ? 0 : lines.back().y - box.top + render_->LineHeight(SlotOf(font));
}

std::vector<TextLine> DXDevice::LayString(const std::string& text, std::int32_t font, const EdgeRect& rect,
                                          std::uint32_t flags) {
    const platform::FontSlot slot = SlotOf(font);
    // Missing render services or an unmade font for the slot give no lines. Otherwise
    // TextLayout::Lay wraps the text using the slot's measured widths and line height.
    if (!render_ || !(slot == platform::FontSlot::Small ? smallFont_ : normalFont_)) return {};
    return TextLayout::Lay(
        text, ToRect(rect), flags, [this, slot](const std::string& piece) { return render_->TextWidth(slot, piece); },
        render_->LineHeight(slot));
}

int DXDevice::DrawString(const std::string& text, std::int32_t font, std::int32_t count, const EdgeRect& rect,
                         std::uint32_t flags, std::uint32_t colour) {
    // Nothing is drawn and 0 is returned when the device is missing or lost, the slot's font was
    // not made, or the box has no area.
    if (!device_ || render_->IsLost()) return 0;
    const platform::FontSlot slot = SlotOf(font);
    if (!(slot == platform::FontSlot::Small ? smallFont_ : normalFont_)) return 0;

    // A count of 0 or more that is shorter than the text keeps that many bytes, so count 3 of
    // Hello shows Hel. A negative or too-large count shows all of it.
    const std::string shown =
        (count >= 0 && static_cast<std::size_t>(count) < text.size()) ? text.substr(0, count) : text;
    const platform::Rect box = ToRect(rect);
    if (box.right <= box.left || box.bottom <= box.top) return 0;  // nothing of it can show
    const std::vector<TextLine> lines = LayString(shown, font, rect, flags);

    bool drawn = true;
    for (const TextLine& line : lines)
        drawn = render_->DrawTextLine(slot, line.text, line.x, line.y, box, colour) && drawn;
    if (!drawn) EngineError("text draw Error");
    // Returns the height used: 3 lines at 16 pixels each give 48.
    return static_cast<int>(lines.size()) * render_->LineHeight(slot);
}

void DXDevice::DrawLine(Vec2 from, Vec2 to, float width, bool antialias, std::uint32_t colour) {
    // Needs only the line drawer and a device that is not lost.
    if (!line_ || render_->IsLost()) return;
    render_->DrawLine(from.x, from.y, to.x, to.y, width, antialias, colour);
}

std::unique_ptr<Texture> DXDevice::CreateTextureFromFile(const std::string& fileName, int width, int height,
                                                         std::uint32_t colourKey) {
    // Missing services, an empty name, an unreadable file, or a size that is 0 or over
    // Texture::kMaxSide on either side give no texture.
    if (!images_ || !render_ || fileName.empty()) return nullptr;
    // The file is read now and its size taken from it; a file that is missing or no picture
    // gives no texture at once, as before. Its pixels may wait.
    platform::EncodedImage file;
    if (!images_->Read(fileName, file)) return nullptr;
    int canvasWidth = width;
    int canvasHeight = height;
    // If either requested side is 0, both sides come from the file: asking for 0 by 64 of a 128 by
    // 256 picture gives 128 by 256.
    if (width == 0 || height == 0) {
        canvasWidth = file.width;
        canvasHeight = file.height;
    }
    if (canvasWidth <= 0 || canvasHeight <= 0 || canvasWidth > Texture::kMaxSide || canvasHeight > Texture::kMaxSide)
        return nullptr;
    // The device has the pixels once they are uploaded; the pixel tests' copy is made from the
    // file again only for the pictures they read. A file that has gone or changed since gives
    // none: the tests must read what is drawn.
    platform::ImageLoader* images = images_;
    // Captures the loader pointer and the original arguments rather than this. It rebuilds the
    // canvas exactly as first made, and gives an empty Image when the reload fails or its
    // fingerprint differs.
    auto remake = [images, fileName, width, height, colourKey](std::uint64_t fingerprint) {
        platform::Image again;
        if (!images->Load(fileName, again)) {
            WriteGameLog("Unable to load the image " + fileName);
            return platform::Image{};
        }
        platform::Image made = Texture::MakeCanvas(again, width, height, colourKey);
        if (Texture::Fingerprint(made) != fingerprint) {
            WriteGameLog("The image " + fileName + " has changed since it was loaded");
            return platform::Image{};
        }
        return made;
    };
    if (file.decoded) {
        // Decoded already (a loader that cannot tell a picture otherwise): nothing to wait for.
        platform::Image canvas = Texture::MakeCanvas(file.pixels, width, height, colourKey);
        // A canvas with no area, or a texture that reports failure, gives no texture.
        if (canvas.width <= 0 || canvas.height <= 0) return nullptr;
        auto texture = std::make_unique<Texture>(*render_, canvas, std::move(remake));
        if (texture->Failed()) return nullptr;
        return texture;
    }
    // Otherwise the picture is queued on decoder_, and the texture is made at the canvas size now,
    // waiting on the job for its pixels. The queue runs once decoder_ is started, which EndFrame
    // and StartDecoding both do.
    std::shared_ptr<PictureJob> job = decoder_.Add(*images_, fileName, std::move(file), width, height, colourKey);
    return std::make_unique<Texture>(*render_, canvasWidth, canvasHeight, std::move(job), std::move(remake));
}

// Start and Stop go straight to the decoder; EndFrame also starts it after every present.
void DXDevice::StartDecoding() { decoder_.Start(); }

void DXDevice::StopDecoding() { decoder_.Stop(); }
