/*
 * Drives DXDevice against media fakes that log each display and render call, checking the exact
 * set-up order in full-screen and windowed modes, the 16-to-24-bit fallback, each fatal set-up
 * failure, release and repeated restore, and drawing when the device is lost or a draw fails.
 * Sprite draws are checked for clipping to the texture, and text draws for font choice, word
 * wrapping and character limits. Textures are checked for colour keying, cropping and the pixel
 * copy taken from the file. Two free functions, SpriteTransform and DXErrorName, are tested on
 * their own at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <ostream>
#include <string>
#include <set>
#include <vector>

#include "engine/EngineError.h"
#include "engine/media/DXDevice.h"
#include "tests/fakes/Fakes.h"
#include "tests/fakes/MediaFakes.h"

namespace {

using fakes::RenderCall;
using platform::RenderObject;

// Splits on newlines with getline, so a trailing newline adds no empty last line and an empty file
// gives an empty vector.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A display device on the media fakes, inside a temporary run folder so the game log can be read.
class DXDeviceTest : public ::testing::Test {
protected:
    // Routes shown messages to the recording sink before any test body runs, so every message
    // raised by Start lands in sink.shown.
    DXDeviceTest() { SetMessageSink(&sink); }

    // Always asks for 1024 by 768, full screen and 16 bits unless told otherwise, and gives the
    // window settings before InitGraphics builds the objects.
    void Start(bool windowed = false, int bitsPerPixel = 16) {
        device.SetWindow(media.services, 1024, 768, bitsPerPixel, windowed);
        device.InitGraphics();
    }
    std::vector<std::string> GameLog() const { return Lines(folder.Read("logs/GameLog.txt")); }

    fakes::TempRunFolder folder{false};
    fakes::RecordingSink sink;
    fakes::MediaServices media;
    // Declared last, so it is destroyed first, before the media fakes whose services it is given
    // in Start.
    DXDevice device;
};

// The display runs at 1280 by 1024 while the game asks for 1024 by 768, which shows which size the
// back buffer follows.
TEST_F(DXDeviceTest, FullScreenSetUpRunsEveryStepInOrderWithoutAWord) {
    media.render.mode = {1280, 1024, platform::render::kFormatX8R8G8B8};
    Start();
    const std::vector<std::string> display = {
        "CreateDirectDraw",
        "UpgradeDirectDraw",
        "SetCooperativeLevel 0x853",
        "SetDisplayMode 1024x768x16",
        "CreateSurface 0x2218 0x0 back 1",
        "ReadPixelFormat",
        "GetAttachedSurface 0x2004",
        "Fill 2 0x0 whole",
        "Fill 1 0x0 whole",
        "CreateClipper",
        "SetClipList 1",
        "SetClipper 2 3",
    };
    // The strings are the fake's record of each call with its arguments, so order and arguments
    // are checked together.
    EXPECT_EQ(media.display.calls, display);
    const platform::Rect bounds = media.display.lastClipRegion.bounds;
    EXPECT_EQ(std::vector<int>({bounds.left, bounds.top, bounds.right, bounds.bottom}),
              std::vector<int>({0, 0, 1024, 768}));

    // Hardware vertex processing is tried first, and when it succeeds no software device is
    // requested.
    const std::vector<std::string> render = {
        "CreateDirect3D", "GetAdapterDisplayMode", "SupportsTextureFormat", "CreateDevice hardware",
        "GetViewport",    "SetViewport",           "CreateLine",            "CreateSpriteBatch",
        "CreateFont normal", "CreateFont small"};
    EXPECT_EQ(media.render.log, render);
    // Full screen: the back buffer takes the mode the display is in.
    EXPECT_EQ(media.render.lastParameters.backBufferWidth, 1280);
    EXPECT_EQ(media.render.lastParameters.backBufferHeight, 1024);
    // The format comes back as A8R8G8B8 even though the display mode is X8R8G8B8.
    EXPECT_EQ(media.render.lastParameters.backBufferFormat, platform::render::kFormatA8R8G8B8);
    EXPECT_EQ(media.render.lastParameters.backBufferCount, 1);
    EXPECT_FALSE(media.render.lastParameters.windowed);
    const platform::Viewport& viewport = media.render.lastViewport;
    EXPECT_EQ(viewport.width, 1024u);
    EXPECT_EQ(viewport.height, 768u);
    // The viewport takes the game's 1024 by 768 rather than the back buffer's size, with a depth
    // range of -10 to 25.
    EXPECT_FLOAT_EQ(viewport.minZ, -10.0f);
    EXPECT_FLOAT_EQ(viewport.maxZ, 25.0f);

    // Heights are negative point sizes converted at the screen's dpi and rounded: 16 × 96 / 72 =
    // 21.33 gives -21, and 13 × 96 / 72 = 17.33 gives -17.
    const platform::FontDescription& normal = media.render.fonts[platform::FontSlot::Normal];
    const platform::FontDescription& small = media.render.fonts[platform::FontSlot::Small];
    EXPECT_EQ(normal.face, "Arial");
    EXPECT_EQ(normal.height, -21);  // 16 points at 96 dpi
    EXPECT_EQ(small.height, -17);   // 13 points
    EXPECT_EQ(normal.weight, 600);
    EXPECT_EQ(small.weight, 600);
    EXPECT_EQ(normal.quality, 2);
    EXPECT_EQ(normal.pitchAndFamily, 4);
    // A set-up with no failure shows no message and writes nothing to the game log.
    EXPECT_TRUE(sink.shown.empty());
    EXPECT_EQ(folder.Read("logs/GameLog.txt"), "");
}

TEST_F(DXDeviceTest, FontHeightFollowsTheScreenDpi) {
    media.render.dpi = 120;
    Start();
    // Both sizes round to nearest: 26.67 becomes 27 and 21.67 becomes 22, where truncation would
    // give 26 and 21.
    EXPECT_EQ(media.render.fonts[platform::FontSlot::Normal].height, -27);  // 16 * 120 / 72 = 26.67
    EXPECT_EQ(media.render.fonts[platform::FontSlot::Small].height, -22);   // 21.67
}

// Windowed, no display mode is set, and the back buffer is its own 1024 by 768 surface with a
// colour key, filled once; a second clipper is bound to the window and set on surface 1, and the
// render back buffer matches the game's size.
TEST_F(DXDeviceTest, WindowedSetUpUsesAnOffscreenBackBufferAndAWindowClipper) {
    Start(true);
    const std::vector<std::string> display = {
        "CreateDirectDraw",
        "UpgradeDirectDraw",
        "SetCooperativeLevel 0x8",
        "CreateSurface 0x200 0x0 back 0",
        "ReadPixelFormat",
        "CreateSurface 0x2040 1024x768 back 0",
        "SetColourKey 0x0 0x0",
        "Fill 2 0x0 whole",
        "CreateClipper",
        "SetClipList 1",
        "SetClipper 2 3",
        "CreateClipper",
        "SetClipperWindow",
        "SetClipper 1 4",
    };
    EXPECT_EQ(media.display.calls, display);
    EXPECT_EQ(media.render.lastParameters.backBufferWidth, 1024);
    EXPECT_EQ(media.render.lastParameters.backBufferHeight, 768);
    EXPECT_TRUE(media.render.lastParameters.windowed);
}

// Only 16 bits is refused, so the retry at 24 succeeds and the device ends up reporting 24.
TEST_F(DXDeviceTest, RefusedSixteenBitsFallsBackToTwentyFourAfterSayingSo) {
    media.display.refusedDepths = {16};
    Start();
    EXPECT_EQ(device.GetBitsPerPixel(), 24);
    ASSERT_EQ(sink.shown.size(), 1u);
    EXPECT_EQ(sink.shown[0].first, "Engine Problems");
    EXPECT_EQ(sink.shown[0].second, "Couldn't get 16bpp, trying 24");
    EXPECT_EQ(GameLog(), std::vector<std::string>({"Couldn't get 16bpp, trying 24"}));
    EXPECT_TRUE(device.HasSpriteBatch()) << "set-up goes on in 24 bits";
}

// Each failing step: what the game log holds when the program has ended with code 10.
struct FatalCase {
    const char* name;
    bool windowed;
    int bitsPerPixel;
    // Names of display steps the fake is told to fail, written without the arguments its call log
    // shows.
    std::vector<std::string> failingDisplay;
    // Colour depths the display refuses to set.
    std::set<int> refusedDepths;
    std::vector<std::string> failingRender;
    // The whole game log expected once the process has exited, line by line.
    std::vector<std::string> log;
};

// Lets gtest print a failing parameter by its name instead of its raw bytes.
void PrintTo(const FatalCase& c, std::ostream* out) { *out << c.name; }

class DXDeviceFatalTest : public DXDeviceTest, public ::testing::WithParamInterface<FatalCase> {};

// EXPECT_EXIT runs Start in a child process; the log is read afterwards in the test's own process,
// which works because the child wrote it to a file in the run folder.
TEST_P(DXDeviceFatalTest, ReportsAndEndsWithCodeTen) {
    const FatalCase& c = GetParam();
    for (const std::string& step : c.failingDisplay) media.display.failing.insert(step);
    for (const std::string& step : c.failingRender) media.render.failing.insert(step);
    media.display.refusedDepths = c.refusedDepths;
    EXPECT_EXIT(Start(c.windowed, c.bitsPerPixel), ::testing::ExitedWithCode(10), "");
    EXPECT_EQ(GameLog(), c.log);
}

// The last argument names each instance after its case. Two cases trace the depth path: with 16
// and 24 both refused, two lines are logged, and when 32 is asked for and refused, the log still
// speaks of 16 bits before the fatal line.
INSTANTIATE_TEST_SUITE_P(
    SetUpFailures, DXDeviceFatalTest,
    ::testing::Values(
        FatalCase{"NoDisplayObject", false, 16, {"CreateDirectDraw"}, {}, {},
                  {"Unable to initialise basic DirectDraw Object"}},
        FatalCase{"NoUpgrade", false, 16, {"UpgradeDirectDraw"}, {}, {}, {"Unable to upgrade to recent DirectDraw"}},
        FatalCase{"NoFullScreen", false, 16, {"SetCooperativeLevel"}, {}, {},
                  {"Failed to cooperate (fullscreen mode) with Windows"}},
        FatalCase{"NoWindowed", true, 16, {"SetCooperativeLevel"}, {}, {},
                  {"Failed to cooperate (windowed mode) with Windows"}},
        FatalCase{"NeitherDepth", false, 16, {}, {16, 24}, {},
                  {"Couldn't get 16bpp, trying 24", "No 24bpp either."}},
        FatalCase{"OtherDepthRefused", false, 32, {}, {32}, {},
                  {"Couldn't get 16bpp, trying 24", "Screen initialisation failed horribly. Don't use 8 bpp."}},
        FatalCase{"NoBackBuffer", false, 16, {"GetAttachedSurface"}, {}, {}, {"Double buffering isn't possible."}},
        FatalCase{"NoOffscreenSurface", true, 16, {"CreateSurface"}, {}, {}, {"Surface creation failed!"}},
        FatalCase{"NoWindowClipper", true, 16, {"CreateClipper"}, {}, {}, {"Failed to create a clipper"}},
        FatalCase{"ClipperNotBound", true, 16, {"SetClipperWindow"}, {}, {}, {"Failed to attach clipper to window"}},
        FatalCase{"ClipperNotSet", true, 16, {"SetClipper"}, {}, {},
                  {"Failed to set the clipper on the primary buffer"}},
        FatalCase{"NoDirect3D", false, 16, {}, {}, {"CreateDirect3D"}, {"You need DirectX9 To play Quorvel!"}},
        FatalCase{"NoDeviceEitherWay", false, 16, {}, {}, {"CreateDevice hardware", "CreateDevice software"},
                  {"Unable to create the display device"}}),
    [](const ::testing::TestParamInfo<FatalCase>& info) { return std::string(info.param.name); });

// Failing GetViewport and SetViewport each log a line without ending the program; with the
// hardware device refused, a software one is made and set-up goes on to the small font.
TEST_F(DXDeviceTest, ViewportFailuresAreReportedAndSetUpGoesOn) {
    media.render.failing = {"GetViewport", "SetViewport", "CreateDevice hardware"};
    Start();
    EXPECT_EQ(GameLog(), std::vector<std::string>({"Failed to create a viewport", "Failed to set Viewport data"}));
    EXPECT_EQ(media.render.live.count(RenderObject::Device), 1u) << "software vertex processing is tried second";
    EXPECT_EQ(media.render.live.count(RenderObject::SmallFont), 1u);
}

// With no line drawer, set-up stops after CreateLine without a message; DrawString then reports 0
// and DrawSprite returns something other than kOk, while the fakes record no quad and no text.
TEST_F(DXDeviceTest, WithoutALineDrawerNoBatchOrFontIsMadeAndDrawsFailCleanly) {
    media.render.failing = {"CreateLine"};
    Start();
    EXPECT_EQ(media.render.log.back(), "CreateLine");
    EXPECT_EQ(media.render.live.count(RenderObject::SpriteBatch), 0u);
    EXPECT_EQ(media.render.live.count(RenderObject::NormalFont), 0u);
    EXPECT_TRUE(sink.shown.empty()) << "nothing is reported for the line drawer";

    device.BeginFrame(0xFF000000);
    EXPECT_EQ(device.DrawString("text", 22, -1, EdgeRect{0, 100, 0, 200}, kDrawTextCentre | kDrawTextWordBreak,
                                0xFFFFFFFF),
              0);
    EXPECT_NE(device.DrawSprite(nullptr, EdgeRect{0, 32, 0, 32}, {1, 1}, {0, 0}, 0, {0, 0}, 0xFFFFFFFF),
              platform::render::kOk);
    EXPECT_TRUE(media.render.Quads().empty());
    EXPECT_TRUE(media.render.Texts().empty());
}

// Release lets go of the clippers, then surfaces 2 and 1, then the display object; on the render
// side the line and fonts go before the batch, device and Direct3D, and both live sets end empty.
TEST_F(DXDeviceTest, ReleaseLetsEveryObjectGoInOrder) {
    Start(true);
    media.display.calls.clear();
    media.render.log.clear();
    device.ReleaseGraphics();
    EXPECT_EQ(media.display.calls, std::vector<std::string>({"ReleaseClipper 3", "ReleaseClipper 4",
                                                              "ReleaseSurface 2", "ReleaseSurface 1",
                                                              "ReleaseDirectDraw"}));
    EXPECT_EQ(media.render.log,
              std::vector<std::string>({"Release Line", "Release NormalFont", "Release SmallFont",
                                        "Release SpriteBatch", "Release Device", "Release Direct3D"}));
    EXPECT_TRUE(media.render.live.empty());
    EXPECT_TRUE(media.display.live.empty());
    device.ReleaseGraphics();
    EXPECT_EQ(media.render.log.size(), 6u) << "a second release finds nothing to let go";
}

// Two release-and-init rounds must not pile up objects: the render side holds six live ones, the
// device, batch and two fonts among them, and the display side holds three.
TEST_F(DXDeviceTest, TwoRestoresLeaveOneDeviceOneBatchAndTwoFonts) {
    Start();
    for (int i = 0; i < 2; ++i) {
        device.ReleaseGraphics();
        device.InitGraphics();
    }
    EXPECT_EQ(media.render.live.count(RenderObject::Device), 1u);
    EXPECT_EQ(media.render.live.count(RenderObject::SpriteBatch), 1u);
    EXPECT_EQ(media.render.live.count(RenderObject::NormalFont) + media.render.live.count(RenderObject::SmallFont),
              2u);
    EXPECT_EQ(media.render.live.size(), 6u);
    EXPECT_EQ(media.display.live.size(), 3u) << "primary, back buffer and its clipper";
}

// A lost device turns draws into silent no-ops: the sprite draw returns kDeviceLost and the text
// draw 0, and neither the sink nor the game log hears of it.
TEST_F(DXDeviceTest, LostDeviceDrawsNothingAndSaysNothing) {
    Start();
    media.images.images["a.png"] = fakes::MemoryImageLoader::Solid(8, 8, 0xFFFFFFFF);
    std::unique_ptr<Texture> texture = device.CreateTextureFromFile("a.png", 0, 0, 0);
    ASSERT_TRUE(texture);
    media.render.lost = true;
    device.BeginFrame(0xFF000000);
    EXPECT_EQ(device.DrawSprite(texture.get(), EdgeRect{0, 8, 0, 8}, {1, 1}, {0, 0}, 0, {0, 0}, 0xFFFFFFFF),
              platform::render::kDeviceLost);
    EXPECT_EQ(device.DrawString("hello", 22, -1, EdgeRect{0, 100, 0, 200}, kDrawTextWordBreak, 0xFFFFFFFF), 0);
    EXPECT_TRUE(media.render.Quads().empty());
    EXPECT_TRUE(media.render.Texts().empty());
    EXPECT_TRUE(sink.shown.empty());
    EXPECT_EQ(folder.Read("logs/GameLog.txt"), "");
}

// The first quad submission returns kInvalidCall, which DrawSprite hands back after logging and
// showing the source as (top, bottom) , (left, right): top 0, bottom 32, left 32, right 64.
TEST_F(DXDeviceTest, FailedSpriteDrawIsReportedWithTheRectangleAndReturned) {
    Start();
    media.images.images["a.png"] = fakes::MemoryImageLoader::Solid(64, 32, 0xFFFFFFFF);
    std::unique_ptr<Texture> texture = device.CreateTextureFromFile("a.png", 0, 0, 0);
    media.render.quadResults = {platform::render::kInvalidCall};
    EdgeRect source;
    source.left = 32;
    source.top = 0;
    source.right = 64;
    source.bottom = 32;
    EXPECT_EQ(device.DrawSprite(texture.get(), source, {1, 1}, {0, 0}, 0, {0, 0}, 0xFFFFFFFF),
              platform::render::kInvalidCall);
    EXPECT_EQ(GameLog(), std::vector<std::string>({"Sprite draw Error (0, 32 ) , (32, 64)"}));
    ASSERT_EQ(sink.shown.size(), 1u);
    EXPECT_EQ(sink.shown[0].second, "Sprite draw Error (0, 32 ) , (32, 64)");
}

TEST_F(DXDeviceTest, OnlyThePartOfTheSourceOnTheTextureIsDrawn) {
    Start();
    media.images.images["a.png"] = fakes::MemoryImageLoader::Solid(40, 20, 0xFFFFFFFF);
    std::unique_ptr<Texture> texture = device.CreateTextureFromFile("a.png", 0, 0, 0);
    device.BeginFrame(0);
    // The frame reaches 12 pixels past the right edge and starts 4 above the top.
    EXPECT_EQ(device.DrawSprite(texture.get(), EdgeRect{-4, 16, 20, 52}, {2, 2}, {0, 0}, 0, {100, 50}, 0xFFFFFFFF),
              platform::render::kOk);
    std::vector<RenderCall> quads = media.render.Quads();
    ASSERT_EQ(quads.size(), 1u);
    // The source is cut to the texture, 20 to 40 across and 0 to 16 down; the 4 rows cut at scale
    // 2 move the quad down by 8, so dy is 50 + 8 = 58, while dx stays 100.
    EXPECT_EQ(quads[0].source.left, 20);
    EXPECT_EQ(quads[0].source.top, 0);
    EXPECT_EQ(quads[0].source.right, 40);
    EXPECT_EQ(quads[0].source.bottom, 16);
    EXPECT_NEAR(quads[0].transform.dx, 100.0f, 1e-3);
    EXPECT_NEAR(quads[0].transform.dy, 58.0f, 1e-3) << "the rows cut off at the top still take their place";

    // A frame wholly outside the picture draws nothing and is no error.
    EXPECT_EQ(device.DrawSprite(texture.get(), EdgeRect{20, 40, 0, 40}, {1, 1}, {0, 0}, 0, {0, 0}, 0xFFFFFFFF),
              platform::render::kOk);
    EXPECT_EQ(media.render.Quads().size(), 1u);
    EXPECT_TRUE(sink.shown.empty());
}

// Selector 18 picks the small font and 22 the normal one. With the fakes' widths, "one two"
// measures 70 and "abcd" 40, so three draws give four text calls, the first draw wrapping onto a
// second line.
TEST_F(DXDeviceTest, TextPicksTheFontBySelectorAndIsClippedToItsRectangle) {
    Start();
    device.BeginFrame(0);
    EdgeRect box;
    box.left = 0;
    box.top = 0;
    box.right = 100;
    box.bottom = 40;
    device.DrawString("one two three", 18, -1, box, kDrawTextWordBreak, 0xFF112233);
    device.DrawString("abcd", 22, -1, box, kDrawTextCentre | kDrawTextWordBreak, 0xFFFFFFFF);
    device.DrawString("abcdefgh", 5, 3, box, kDrawTextWordBreak, 0xFFFFFFFF);
    std::vector<RenderCall> texts = media.render.Texts();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].font, platform::FontSlot::Small);
    EXPECT_EQ(texts[0].text, "one two");  // 70 px fits, "one two three" (130) does not
    EXPECT_EQ(texts[1].text, "three");
    EXPECT_EQ(texts[1].y, 16);
    EXPECT_EQ(texts[0].colour, 0xFF112233u);
    EXPECT_EQ(texts[0].clip.right, 100);
    EXPECT_EQ(texts[0].clip.bottom, 40);
    EXPECT_EQ(texts[2].font, platform::FontSlot::Normal);
    EXPECT_EQ(texts[2].x, 30);  // (100 - 40) / 2
    EXPECT_EQ(texts[3].text, "abc") << "the character count limits the text";
}

// A failed text draw writes exactly one game-log line.
TEST_F(DXDeviceTest, FailedTextDrawIsReported) {
    Start();
    media.render.failText = true;
    device.DrawString("x", 22, -1, EdgeRect{0, 40, 0, 100}, kDrawTextWordBreak, 0xFFFFFFFF);
    EXPECT_EQ(GameLog(), std::vector<std::string>({"text draw Error"}));
}

// The pixel tests' copy of a picture is made from its file when first read, once; until then
// only the device holds the pixels. A file that has gone or changed since the upload (even one
// the texture's own size would crop to fit) gives no pixels and one log line: the tests must read
// what is drawn.
TEST_F(DXDeviceTest, ThePixelCopyIsMadeFromTheFileWhenFirstRead) {
    Start();
    for (const char* name : {"q.png", "changed.png", "cropped.png", "gone.png"}) {
        media.images.images[name] = fakes::MemoryImageLoader::Solid(3, 2, 0xFF102030);
    }
    // Each texture is requested at 4 by 2, though every picture is 3 by 2.
    std::unique_ptr<Texture> texture = device.CreateTextureFromFile("q.png", 4, 2, 0);
    std::unique_ptr<Texture> changed = device.CreateTextureFromFile("changed.png", 4, 2, 0);
    std::unique_ptr<Texture> cropped = device.CreateTextureFromFile("cropped.png", 4, 2, 0);
    std::unique_ptr<Texture> gone = device.CreateTextureFromFile("gone.png", 4, 2, 0);
    ASSERT_TRUE(texture && changed && cropped && gone);
    EXPECT_FALSE(texture->HasPixelCopy()) << "only the device holds the pixels until a read";
    const int loads = media.images.loads;

    std::uint32_t argb = 0;
    // The first lock reads the file; (2, 1) lies inside the 3 by 2 picture.
    EXPECT_TRUE(texture->Lock().Read(2, 1, argb));
    EXPECT_EQ(argb, 0xFF102030u);
    EXPECT_TRUE(texture->Lock(EdgeRect{0, 1, 0, 3}).Read(0, 0, argb));
    EXPECT_EQ(media.images.loads, loads + 1) << "read from the file once, then kept";
    EXPECT_TRUE(texture->HasPixelCopy());

    // Index 4 is pixel (1, 1) of the 3-wide picture; the new 6 by 2 picture would still cover the
    // 4 by 2 texture; and the third file is removed altogether.
    media.images.images["changed.png"].argb[4] = 0xFF000000;
    media.images.images["cropped.png"] = fakes::MemoryImageLoader::Solid(6, 2, 0xFF102030);
    media.images.images.erase("gone.png");
    EXPECT_FALSE(changed->Lock().IsValid());
    EXPECT_FALSE(cropped->Lock().IsValid()) << "wider now: cropped to the texture it would pass a size check";
    EXPECT_FALSE(gone->Lock().IsValid());
    // A failed read leaves the texture's size as it was.
    EXPECT_EQ(changed->Width(), 4);
    // The log lines come in the order the locks were tried.
    EXPECT_EQ(GameLog(), std::vector<std::string>({"The image changed.png has changed since it was loaded",
                                                   "The image cropped.png has changed since it was loaded",
                                                   "Unable to load the image gone.png"}));
}

// Sizes of 0 take the picture's own size, as in the draws above, where a 40 by 20 picture clips at
// 40 and 20; here an 8 by 2 request crops a 4 by 4 picture to two rows and widens it to eight
// columns.
TEST_F(DXDeviceTest, PicturesAreKeyedCroppedAndMissingOnesGiveNoTexture) {
    Start();
    platform::Image picture = fakes::MemoryImageLoader::Solid(4, 4, 0xFFFF00FF);
    picture.argb[1] = 0x80FF00FF;  // same colour, other alpha: not keyed
    // Index 5 is pixel (1, 1) of the 4-wide picture, read back below.
    picture.argb[5] = 0xFF00FF00;
    media.images.images["p.png"] = picture;
    // Only pixels equal to the key in all four bytes, alpha included, become 0.
    std::unique_ptr<Texture> texture = device.CreateTextureFromFile("p.png", 8, 2, 0xFFFF00FF);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 8);
    EXPECT_EQ(texture->Height(), 2);
    PixelView view = texture->Lock();
    std::uint32_t argb = 1;
    ASSERT_TRUE(view.Read(0, 0, argb));
    EXPECT_EQ(argb, 0u) << "keyed";
    view.Read(1, 0, argb);
    EXPECT_EQ(argb, 0x80FF00FFu);
    view.Read(1, 1, argb);
    EXPECT_EQ(argb, 0xFF00FF00u);
    view.Read(6, 1, argb);
    EXPECT_EQ(argb, 0u) << "beyond the picture: transparent black";
    EXPECT_FALSE(view.Read(0, 2, argb)) << "rows past the texture are not there";
    // The fake records the device texture at the requested 8 by 2.
    EXPECT_EQ(media.render.textures.at(texture->Handle()), std::make_pair(8, 2));

    EXPECT_FALSE(device.CreateTextureFromFile("missing.png", 0, 0, 0));
    EXPECT_FALSE(device.CreateTextureFromFile("p.png", -3, 5, 0)) << "no texture of a negative size";
    EXPECT_FALSE(device.CreateTextureFromFile("p.png", 100000, 4, 0));
    media.images.images["empty.png"] = platform::Image{};
    EXPECT_FALSE(device.CreateTextureFromFile("empty.png", 0, 0, 0)) << "a picture of no pixels";
}

// --- the sprite transform ---

struct TransformCase {
    // One sprite transform case: scale, rotation centre, angle in radians, translation, a point in
    // picture space and where that point must land on the screen.
    const char* name;
    Vec2 scale;
    Vec2 centre;
    float angle;
    Vec2 translation;
    Vec2 point;
    Vec2 expected;
};

void PrintTo(const TransformCase& c, std::ostream* out) { *out << c.name; }

class SpriteTransformTest : public ::testing::TestWithParam<TransformCase> {};

// Applies the matrix to the point as a row vector: x' = x m11 + y m21 + dx and y' = x m12 + y m22
// + dy.
TEST_P(SpriteTransformTest, MapsThePoint) {
    const TransformCase& c = GetParam();
    const platform::Affine2D m = SpriteTransform(c.scale, c.centre, c.angle, c.translation);
    const float x = c.point.x * m.m11 + c.point.y * m.m21 + m.dx;
    const float y = c.point.x * m.m12 + c.point.y * m.m22 + m.dy;
    EXPECT_NEAR(x, c.expected.x, 1e-3);
    EXPECT_NEAR(y, c.expected.y, 1e-3);
}

// A quarter turn in radians; kC1 and kS1 are the cosine and sine of one radian, about 0.5403 and
// 0.8415.
const float kQuarter = 1.5707963f;
const double kC1 = std::cos(1.0);
const double kS1 = std::sin(1.0);

// Worked: with no turn or scale the centre has no effect, so (3, 4) + (10, 20) = (13, 24). In the
// quarter turn, (18, 8) lies 10 right of the centre (8, 8), moves to 10 above it at (8, -2), then
// shifts by (100, 100) to (108, 98). The unequal scale sends (1, 0) to about (1.2919, 0.4546).
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteTransformTest,
    ::testing::Values(
        TransformCase{"Identity", {1, 1}, {0, 0}, 0, {0, 0}, {3, 4}, {3, 4}},
        TransformCase{"Translation", {1, 1}, {5, 5}, 0, {10, 20}, {3, 4}, {13, 24}},
        TransformCase{"UniformScale", {2, 2}, {0, 0}, 0, {10, 0}, {3, 4}, {16, 8}},
        // A positive angle turns the picture counter-clockwise on the screen (y down): the point
        // right of the centre goes above it.
        TransformCase{"QuarterTurnAboutThePivot", {1, 1}, {8, 8}, kQuarter, {100, 100}, {18, 8}, {108, 98}},
        TransformCase{"QuarterTurnBelowGoesRight", {1, 1}, {8, 8}, kQuarter, {0, 0}, {8, 18}, {18, 8}},
        // Unequal scales act along axes turned by one radian: (1, 0) is scaled into a slant.
        TransformCase{"UnequalScaleShears",
                      {2, 1},
                      {0, 0},
                      0,
                      {0, 0},
                      {1, 0},
                      {static_cast<float>(2 * kC1 * kC1 + kS1 * kS1), static_cast<float>(kC1 * kS1)}}),
    [](const ::testing::TestParamInfo<TransformCase>& info) { return std::string(info.param.name); });

// Zero and the device-lost code both fall back to "Unknown Error"; every other code listed gets a
// display, input or general error name.
TEST(DXErrorNameTest, NamesTheCodesAndTheirAliases) {
    EXPECT_EQ(DXErrorName(static_cast<std::int32_t>(0x887600D2u)), "DDERR_NOCOLORCONVHW");
    EXPECT_EQ(DXErrorName(static_cast<std::int32_t>(0x8000000Au)), "E_PENDING");
    EXPECT_EQ(DXErrorName(0), "Unknown Error");
    EXPECT_EQ(DXErrorName(static_cast<std::int32_t>(0x887601C2u)), "DDERR_SURFACELOST");
    EXPECT_EQ(DXErrorName(static_cast<std::int32_t>(0x80070057u)), "DDERR_INVALIDPARAMS");
    EXPECT_EQ(DXErrorName(static_cast<std::int32_t>(0x80004005u)), "DDERR_GENERIC");
    EXPECT_EQ(DXErrorName(static_cast<std::int32_t>(0x8007000Eu)), "DDERR_OUTOFMEMORY");
    EXPECT_EQ(DXErrorName(static_cast<std::int32_t>(0x80004001u)), "DDERR_UNSUPPORTED");
    EXPECT_EQ(DXErrorName(static_cast<std::int32_t>(0x800401F0u)), "DDERR_NOTINITIALIZED");
    EXPECT_EQ(DXErrorName(static_cast<std::int32_t>(0x80070005u)), "DIERR_OTHERAPPHASPRIO");
    EXPECT_EQ(DXErrorName(static_cast<std::int32_t>(0x8007001Eu)), "DIERR_INPUTLOST");
    EXPECT_EQ(DXErrorName(platform::render::kDeviceLost), "Unknown Error") << "not a display or input code";
}

}  // namespace
