// Frames drawn by the real SDL software renderer under the dummy video driver, read back and
// checked pixel by pixel where the arithmetic is known, and against a golden image of the whole
// scene (block means, kept as text in tests/golden/render_scene.txt).
//
// Regenerating the golden image, only on purpose after a deliberate change of the picture, on
// the same drivers as the tests (ctest sets them):
//   cd build && QUORVEL_UPDATE_GOLDEN=1 ctest -R RenderSceneTest
// It rewrites the file in the source tree and leaves build/tests/render_scene.png for a look.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/Sprite.h"
#include "tests/fakes/Golden.h"
#include "platform/sdl/SdlImageLoader.h"
#include "tests/fakes/MediaFakes.h"
#include "engine/media/Renderer.h"
#include "tests/fakes/EngineHarness.h"

namespace {

constexpr int kRegionWidth = 512;
constexpr int kRegionHeight = 384;
constexpr int kBlock = 8;

std::uint32_t Pixel(const platform::Image& image, int x, int y) {
    return image.argb[static_cast<std::size_t>(y) * image.width + x];
}

int Channel(std::uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

// True when each colour channel is within tolerance of the expected one.
::testing::AssertionResult Near(std::uint32_t actual, std::uint32_t expected, int tolerance = 2) {
    for (int shift : {16, 8, 0}) {
        if (std::abs(Channel(actual, shift) - Channel(expected, shift)) > tolerance) {
            char text[64];
            std::snprintf(text, sizeof text, "%06X is not %06X", actual & 0xFFFFFF, expected & 0xFFFFFF);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

bool AnyLit(const platform::Image& image, int left, int top, int right, int bottom) {
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if ((Pixel(image, x, y) & 0xFFFFFF) != 0) return true;
    return false;
}

// Block means of the region as lines of RRGGBB.

class RenderSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!rig.Ready()) GTEST_SKIP() << "no SDL video driver";
        // The developer build shows the engine's cursor in every frame; the scene is drawn without it.
        rig.engine.GetCursorSprite()->SetTexture(-1);
        using fakes::MemoryImageLoader;
        platform::Image bar = MemoryImageLoader::Solid(60, 20, 0xFFFF0000);
        for (int y = 0; y < 20; ++y)
            for (int x = 30; x < 60; ++x) bar.argb[y * 60 + x] = 0xFF0000FF;
        platform::Image ring = MemoryImageLoader::Solid(20, 20, 0xFFFFFF00);
        for (int y = 2; y < 18; ++y)
            for (int x = 2; x < 18; ++x) ring.argb[y * 20 + x] = 0xFFFF00FF;
        ASSERT_TRUE(rig.WritePicture("art/bar.png", bar));
        ASSERT_TRUE(rig.WritePicture("art/green.png", MemoryImageLoader::Solid(20, 20, 0xFF00FF00)));
        ASSERT_TRUE(rig.WritePicture("art/white.png", MemoryImageLoader::Solid(20, 20, 0xFFFFFFFF)));
        ASSERT_TRUE(rig.WritePicture("art/red.png", MemoryImageLoader::Solid(40, 40, 0xFFFF0000)));
        ASSERT_TRUE(rig.WritePicture("art/ring.png", ring));
    }

    void BuildScene() {
        // Turned a quarter about its pivot: the blue right half goes up.
        rig.AddSprite("art/bar.png", 60, 20, LAYER_OBSTACLE, 100, 100, {30, 10})->SetRotation(90.0f);
        // Unequal scales slant along axes turned by one radian.
        rig.AddSprite("art/green.png", 20, 20, LAYER_OBSTACLE, 250, 80, {0, 0}, {2.0f, 1.0f});
        rig.AddSprite("art/white.png", 20, 20, LAYER_POWERUP, 350, 80)->SetColour(0xFF00FF00);
        rig.AddSprite("art/red.png", 40, 40, LAYER_OBSTACLE, 400, 60);
        rig.AddSprite("art/white.png", 20, 20, LAYER_POWERUP, 410, 70)->SetColour(0x80FFFFFF);
        rig.AddSprite("art/ring.png", 20, 20, LAYER_POWERUP, 400, 120, {}, {1.0f, 1.0f}, 0xFFFF00FF);
        rig.AddText("Quorvel draws its words wrapped and centred in the box, and cuts them off at its bottom",
                    EdgeRect{200, 300, 20, 240}, 22,
                    0xFFFFFFFF);
        rig.AddText("Small text sits on the left and wraps", EdgeRect{200, 300, 260, 500}, 18, 0xFFFFFF00);
        rig.AddText("Centre", EdgeRect{320, 360, 20, 240}, 22, 0xFF00FFFF);
        // The time font's twelve glyphs, as the match start makes them.
        const char* const names[12] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Colon", "Negative"};
        for (const char* name : names) {
            Sprite* glyph = rig.AddSprite(std::string("./data/TimeFont/") + name + ".png", 17, 19, LAYER_HUD, 0, 0,
                                          {8, 9}, {1.0f, 1.0f}, 0);
            glyph->SetVisible(false);
            rig.engine.GetTimeFontSprites().push_back(glyph);
        }
        Sprite* clock = rig.AddText("1:05", EdgeRect{320, 360, 300, 400}, 22, 0xFFFFFFFF);
        clock->SetUseTimeFont(true);
    }

    platform::Image Draw() {
        rig.GetRenderer().RenderFrame();
        platform::Image canvas;
        EXPECT_TRUE(rig.ReadCanvas(canvas));
        EXPECT_EQ(canvas.width, 1024);
        EXPECT_EQ(canvas.height, 768);
        return canvas;
    }

    // The engine on its own: the pictures are the renderer's alone.
    fakes::EngineHarness rig{{.screen = fakes::Piece::Sdl, .input = fakes::Piece::None, .sound = fakes::Piece::None,
                              .frontEnd = false}};
};

TEST_F(RenderSceneTest, SpritesLandWhereTheTransformPutsThem) {
    BuildScene();
    const platform::Image canvas = Draw();
    if (canvas.width != 1024) return;
    EXPECT_TRUE(Near(Pixel(canvas, 130, 95), 0xFF0000FF)) << "right half turned up";
    EXPECT_TRUE(Near(Pixel(canvas, 130, 125), 0xFFFF0000)) << "left half turned down";
    EXPECT_TRUE(Near(Pixel(canvas, 150, 110), 0xFF000000)) << "where the unturned bar would be";

    EXPECT_TRUE(Near(Pixel(canvas, 267, 101), 0xFF00FF00)) << "middle of the slanted square";
    EXPECT_TRUE(Near(Pixel(canvas, 288, 82), 0xFF000000)) << "inside a plain 2 x 1 stretch, outside the slant";

    EXPECT_TRUE(Near(Pixel(canvas, 360, 90), 0xFF00FF00, 0)) << "white modulated by green";
    EXPECT_TRUE(Near(Pixel(canvas, 420, 80), 0xFFFF8080, 2)) << "half-transparent white over red";
    EXPECT_TRUE(Near(Pixel(canvas, 405, 65), 0xFFFF0000, 0)) << "red around it";

    EXPECT_TRUE(Near(Pixel(canvas, 410, 130), 0xFF000000, 0)) << "colour-keyed middle shows the clear colour";
    EXPECT_TRUE(Near(Pixel(canvas, 400, 120), 0xFFFFFF00, 0)) << "the ring's edge";
}

TEST_F(RenderSceneTest, TextIsWrappedAlignedAndClipped) {
    BuildScene();
    const platform::Image canvas = Draw();
    if (canvas.width != 1024) return;
    // The centred box draws inside (25, 205) .. (235, 290) and nothing below its clip.
    EXPECT_TRUE(AnyLit(canvas, 25, 205, 235, 230));
    EXPECT_TRUE(AnyLit(canvas, 25, 280, 235, 290)) << "the text wraps onto a fourth line, cut at the inset";
    EXPECT_FALSE(AnyLit(canvas, 0, 290, 250, 320)) << "nothing at or below the bottom inset";
    EXPECT_FALSE(AnyLit(canvas, 0, 200, 25, 290));

    // Left-aligned small text starts at the left inset.
    int firstLit = -1;
    for (int x = 260; x < 500 && firstLit < 0; ++x)
        if (AnyLit(canvas, x, 205, x + 1, 225)) firstLit = x;
    EXPECT_GE(firstLit, 265);
    EXPECT_LE(firstLit, 268);

    // A single centred line has equal margins on both sides of its box.
    int left = -1;
    int right = -1;
    for (int x = 20; x < 240; ++x)
        if (AnyLit(canvas, x, 325, x + 1, 350)) {
            if (left < 0) left = x;
            right = x;
        }
    ASSERT_GE(left, 0);
    EXPECT_NEAR((left - 25) - (235 - 1 - right), 0, 4);
}

TEST_F(RenderSceneTest, TimeFontGlyphsSitSideBySideInTheMiddleOfTheBox) {
    BuildScene();
    const platform::Image canvas = Draw();
    if (canvas.width != 1024) return;
    // "1:05" in 300..400 x 320..360: glyphs from x = 316 every 17 pixels, at y = 331.
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(AnyLit(canvas, 316 + 17 * k, 331, 333 + 17 * k, 350)) << k;
    EXPECT_FALSE(AnyLit(canvas, 300, 320, 316, 360));
    EXPECT_FALSE(AnyLit(canvas, 384, 320, 400, 360));
    EXPECT_FALSE(AnyLit(canvas, 316, 350, 384, 360));
    for (Sprite* glyph : rig.engine.GetTimeFontSprites()) EXPECT_FALSE(glyph->IsVisible());
}

TEST_F(RenderSceneTest, TheSceneMatchesItsGoldenImage) {
    BuildScene();
    const platform::Image canvas = Draw();
    if (canvas.width != 1024) return;
    EXPECT_FALSE(AnyLit(canvas, kRegionWidth, 0, 1024, 768)) << "the scene stays in its region";
    EXPECT_FALSE(AnyLit(canvas, 0, kRegionHeight, kRegionWidth, 768));

    if (fakes::CompareWithGolden(canvas, kRegionWidth, kRegionHeight, kBlock, "render_scene",
                                 "the canvas region 0..511 x 0..383 of RenderSceneTest"))
        GTEST_SKIP() << "golden image rewritten";
}

}  // namespace

namespace {

TEST(SdlFontTest, ArialAtWeight600IsLiberationSansBold) {
    const std::string file = platform::sdl::SdlRenderDevice::FindFontFile("Arial", 600, false);
    EXPECT_NE(file.find("LiberationSans-Bold."), std::string::npos) << file;
}

}  // namespace
