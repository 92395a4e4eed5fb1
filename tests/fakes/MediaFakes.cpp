/*
 * Implements the media fakes. FakeDisplayPort and RecordingRenderDevice pass each set-up call
 * through a Step helper that logs it and reports failure when its name is in failing. Both track
 * the objects they create, so tests can check that every created object is released. The render
 * device also keeps the drawing calls of the current frame as RenderCall records, which Quads and
 * Texts filter. MemoryImageLoader serves images from a map and falls back to another loader.
 */
#include "tests/fakes/MediaFakes.h"

#include <cstdio>

namespace fakes {

namespace {
// Only kind is set; every other field keeps the RenderCall defaults.
RenderCall Call(RenderCall::Kind kind) {
    RenderCall call;
    call.kind = kind;
    return call;
}

std::string Hex(std::uint32_t value) {
    char text[16];
    // Formats in uppercase hex with no padding, for example 0x2218. Sixteen characters cover any
    // 32-bit value.
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}
}  // namespace

// --- FakeDisplayPort ---

bool FakeDisplayPort::Step(const std::string& name, const std::string& logged) {
    // The call is logged even when it then fails. failing is matched against the bare name, not
    // the logged text with its arguments.
    calls.push_back(logged);
    return failing.count(name) == 0;
}

std::uint32_t FakeDisplayPort::Make() {
    // Surfaces and clippers draw from one counter starting at 1. Their handles never collide, and
    // 0 stays free to signal a failed creation.
    const std::uint32_t handle = next_++;
    live.insert(handle);
    return handle;
}

bool FakeDisplayPort::CreateDirectDraw() {
    if (!Step("CreateDirectDraw", "CreateDirectDraw")) return false;
    // directDraw is set only when the step succeeds.
    directDraw = true;
    return true;
}

bool FakeDisplayPort::UpgradeDirectDraw() { return Step("UpgradeDirectDraw", "UpgradeDirectDraw"); }

bool FakeDisplayPort::SetCooperativeLevel(std::uint32_t flags) {
    return Step("SetCooperativeLevel", "SetCooperativeLevel " + Hex(flags));
}

bool FakeDisplayPort::SetDisplayMode(int width, int height, int bitsPerPixel) {
    const bool ok = Step("SetDisplayMode", "SetDisplayMode " + std::to_string(width) + "x" + std::to_string(height) +
                                               "x" + std::to_string(bitsPerPixel));
    // The mode is logged either way. With refusedDepths holding 32, a 1024x768x32 request is
    // logged but returns false, while a 16-bit request can succeed.
    return ok && refusedDepths.count(bitsPerPixel) == 0;
}

platform::SurfaceHandle FakeDisplayPort::CreateSurface(std::uint32_t caps, int width, int height, int backBuffers) {
    if (!Step("CreateSurface", "CreateSurface " + Hex(caps) + " " + std::to_string(width) + "x" +
                                   std::to_string(height) + " back " + std::to_string(backBuffers)))
        return 0;
    return Make();
}

bool FakeDisplayPort::ReadPixelFormat(platform::SurfaceHandle surface) {
    // This also fails for a handle that was never made or has been released.
    return Step("ReadPixelFormat", "ReadPixelFormat") && live.count(surface);
}

platform::SurfaceHandle FakeDisplayPort::GetAttachedSurface(platform::SurfaceHandle surface, std::uint32_t caps) {
    if (!Step("GetAttachedSurface", "GetAttachedSurface " + Hex(caps)) || !live.count(surface)) return 0;
    // The attached surface gets its own handle. Releasing the parent surface does not release it.
    return Make();
}

bool FakeDisplayPort::SetColourKey(platform::SurfaceHandle, std::uint16_t low, std::uint16_t high) {
    return Step("SetColourKey", "SetColourKey " + Hex(low) + " " + Hex(high));
}

bool FakeDisplayPort::Fill(platform::SurfaceHandle surface, std::uint16_t colour, const platform::Rect* area) {
    return Step("Fill", "Fill " + std::to_string(surface) + " " + Hex(colour) + (area ? " area" : " whole"));
}

platform::ClipperHandle FakeDisplayPort::CreateClipper() {
    if (!Step("CreateClipper", "CreateClipper")) return 0;
    return Make();
}

bool FakeDisplayPort::SetClipList(platform::ClipperHandle, const platform::ClipRegion& region) {
    // The region is stored before Step, so a failing call still leaves it in lastClipRegion.
    lastClipRegion = region;
    return Step("SetClipList", "SetClipList " + std::to_string(region.rects.size()));
}

bool FakeDisplayPort::SetClipperWindow(platform::ClipperHandle) {
    return Step("SetClipperWindow", "SetClipperWindow");
}

bool FakeDisplayPort::SetClipper(platform::SurfaceHandle surface, platform::ClipperHandle clipper) {
    return Step("SetClipper", "SetClipper " + std::to_string(surface) + " " + std::to_string(clipper));
}

// This is not logged and cannot be made to fail. Tests mark a surface lost by putting it in
// lostSurfaces.
bool FakeDisplayPort::IsLost(platform::SurfaceHandle surface) { return lostSurfaces.count(surface) != 0; }

bool FakeDisplayPort::Restore(platform::SurfaceHandle surface) {
    // The lost mark is cleared before Step, so even a failing Restore leaves the surface no longer
    // lost.
    lostSurfaces.erase(surface);
    return Step("Restore", "Restore " + std::to_string(surface));
}

void FakeDisplayPort::ReleaseSurface(platform::SurfaceHandle surface) {
    // Releases are logged unconditionally and cannot fail. Erasing a handle that is not live does
    // nothing.
    calls.push_back("ReleaseSurface " + std::to_string(surface));
    live.erase(surface);
}

void FakeDisplayPort::ReleaseClipper(platform::ClipperHandle clipper) {
    calls.push_back("ReleaseClipper " + std::to_string(clipper));
    live.erase(clipper);
}

void FakeDisplayPort::ReleaseDirectDraw() {
    calls.push_back("ReleaseDirectDraw");
    // This does not touch live, so surfaces or clippers still held stay counted.
    directDraw = false;
}

// --- RecordingRenderDevice ---

bool RecordingRenderDevice::Step(const std::string& name) {
    // Only set-up steps go through here. Frame calls are recorded in calls instead.
    log.push_back(name);
    return failing.count(name) == 0;
}

bool RecordingRenderDevice::CreateDirect3D() {
    if (!Step("CreateDirect3D")) return false;
    live.insert(platform::RenderObject::Direct3D);
    return true;
}

bool RecordingRenderDevice::GetAdapterDisplayMode(platform::DisplayModeInfo& out) {
    // mode is written out even when the step fails.
    out = mode;
    return Step("GetAdapterDisplayMode");
}

bool RecordingRenderDevice::SupportsTextureFormat(std::uint32_t, std::uint32_t) {
    return Step("SupportsTextureFormat");
}

bool RecordingRenderDevice::CreateDevice(const platform::PresentParameters& parameters, std::uint32_t flags) {
    // The parameters are kept even when creation fails.
    lastParameters = parameters;
    const std::string name =
        flags == platform::render::kHardwareVertexProcessing ? "CreateDevice hardware" : "CreateDevice software";
    if (!Step(name)) return false;
    live.insert(platform::RenderObject::Device);
    return true;
}

bool RecordingRenderDevice::GetViewport(platform::Viewport& viewport) {
    viewport = lastViewport;
    return Step("GetViewport");
}

bool RecordingRenderDevice::SetViewport(const platform::Viewport& viewport) {
    lastViewport = viewport;
    return Step("SetViewport");
}

bool RecordingRenderDevice::CreateLine() {
    if (!Step("CreateLine")) return false;
    live.insert(platform::RenderObject::Line);
    return true;
}

bool RecordingRenderDevice::CreateSpriteBatch() {
    if (!Step("CreateSpriteBatch")) return false;
    live.insert(platform::RenderObject::SpriteBatch);
    return true;
}

bool RecordingRenderDevice::CreateFont(platform::FontSlot slot, const platform::FontDescription& description) {
    const bool small = slot == platform::FontSlot::Small;
    if (!Step(small ? "CreateFont small" : "CreateFont normal")) return false;
    fonts[slot] = description;
    live.insert(small ? platform::RenderObject::SmallFont : platform::RenderObject::NormalFont);
    return true;
}

void RecordingRenderDevice::Release(platform::RenderObject object) {
    // Indexed by the enum's value, so this order must match platform::RenderObject.
    static const char* const kNames[] = {"Direct3D", "Device", "SpriteBatch", "Line", "NormalFont", "SmallFont"};
    log.push_back(std::string("Release ") + kNames[static_cast<int>(object)]);
    auto found = live.find(object);
    // Erasing through the iterator removes one instance from the multiset. An object created twice
    // needs two releases before it leaves live.
    if (found != live.end()) live.erase(found);
    // Releasing the device also forgets every texture, so textures made before it no longer count
    // as live.
    if (object == platform::RenderObject::Device) textures.clear();
}

platform::TextureHandle RecordingRenderDevice::CreateTexture(int width, int height, const std::uint32_t*) {
    // Returns 0 when failing names CreateTexture or no device is live. The call is not logged and
    // the pixel data is ignored.
    if (failing.count("CreateTexture") || live.count(platform::RenderObject::Device) == 0) return 0;
    const platform::TextureHandle handle = nextTexture_++;
    textures[handle] = {width, height};
    return handle;
}

void RecordingRenderDevice::DestroyTexture(platform::TextureHandle texture) { textures.erase(texture); }

bool RecordingRenderDevice::Clear(std::uint32_t argb) {
    // Clear starts a frame, so it drops the previous frame's calls before recording itself.
    calls.clear();
    RenderCall call;
    call.kind = RenderCall::Clear;
    call.colour = argb;
    calls.push_back(call);
    return true;
}

bool RecordingRenderDevice::BeginScene() {
    calls.push_back(Call(RenderCall::BeginScene));
    return true;
}

bool RecordingRenderDevice::EndScene() {
    calls.push_back(Call(RenderCall::EndScene));
    return true;
}

bool RecordingRenderDevice::Present() {
    calls.push_back(Call(RenderCall::Present));
    ++presents;
    // The present is recorded and counted before onPresent runs, so the hook sees it.
    if (onPresent) onPresent();
    return true;
}

bool RecordingRenderDevice::BeginSprites() {
    calls.push_back(Call(RenderCall::BeginSprites));
    return true;
}

bool RecordingRenderDevice::EndSprites() {
    calls.push_back(Call(RenderCall::EndSprites));
    return true;
}

std::int32_t RecordingRenderDevice::DrawQuad(platform::TextureHandle texture, const platform::Rect& source,
                                             const platform::Affine2D& transform, std::uint32_t argb) {
    RenderCall call;
    call.kind = RenderCall::Quad;
    call.texture = texture;
    call.source = source;
    call.transform = transform;
    call.colour = argb;
    calls.push_back(call);
    // Queued results are used first, in order. Once the queue is empty, a known texture gives kOk
    // and any other handle gives kInvalidCall.
    if (quadResults.empty()) return textures.count(texture) ? platform::render::kOk : platform::render::kInvalidCall;
    const std::int32_t result = quadResults.front();
    quadResults.pop_front();
    return result;
}

int RecordingRenderDevice::TextWidth(platform::FontSlot, const std::string& text) {
    // For example, "abc" measures 30 whatever the font.
    return static_cast<int>(text.size()) * 10;
}

int RecordingRenderDevice::LineHeight(platform::FontSlot slot) { return slot == platform::FontSlot::Small ? 16 : 20; }

bool RecordingRenderDevice::DrawTextLine(platform::FontSlot slot, const std::string& text, int x, int y,
                                         const platform::Rect& clip, std::uint32_t argb) {
    RenderCall call;
    call.kind = RenderCall::Text;
    call.font = slot;
    call.text = text;
    call.x = x;
    call.y = y;
    call.clip = clip;
    call.colour = argb;
    calls.push_back(call);
    // The call is recorded even when failText makes it report failure.
    return !failText;
}

bool RecordingRenderDevice::DrawLine(float, float, float, float, float, bool, std::uint32_t argb) {
    RenderCall call;
    call.kind = RenderCall::Line;
    call.colour = argb;
    // Only the colour is kept; the end points, width and antialiasing are not recorded.
    calls.push_back(call);
    return true;
}

std::vector<RenderCall> RecordingRenderDevice::Quads() const {
    std::vector<RenderCall> quads;
    for (const RenderCall& call : calls)
        if (call.kind == RenderCall::Quad) quads.push_back(call);
    return quads;
}

std::vector<RenderCall> RecordingRenderDevice::Texts() const {
    std::vector<RenderCall> texts;
    for (const RenderCall& call : calls)
        if (call.kind == RenderCall::Text) texts.push_back(call);
    return texts;
}

// --- MemoryImageLoader ---

bool MemoryImageLoader::Load(const std::string& path, platform::Image& out) {
    // Every call is counted, whether it is answered from memory, by the fallback, or not at all.
    ++loads;
    auto found = images.find(path);
    if (found != images.end()) {
        out = found->second;
        return true;
    }
    // With no fallback, an unknown path gives false and leaves out untouched.
    return fallback ? fallback->Load(path, out) : false;
}

platform::Image MemoryImageLoader::Solid(int width, int height, std::uint32_t argb) {
    platform::Image image;
    image.width = width;
    image.height = height;
    // The size is widened before multiplying. A 2x3 request gives 6 pixels of argb.
    image.argb.assign(static_cast<std::size_t>(width) * height, argb);
    return image;
}

}  // namespace fakes
