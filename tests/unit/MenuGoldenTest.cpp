// The menu tests' screen built from its file and drawn by the real SDL software renderer under
// the dummy video driver: a few pixels where the layout fixes them, and the whole screen against
// its golden image (block means, kept as text in tests/golden/menu_fixture.txt).
//
// Regenerating the golden image, only on purpose after a deliberate change of the kit or the
// fixture, on the same drivers as the tests (ctest sets them):
//   cd build && QUORVEL_UPDATE_GOLDEN=1 ctest -R MenuGolden
// It rewrites the file in the source tree and leaves build/tests/menu_fixture.png for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/Sprite.h"
#include "engine/media/Renderer.h"
#include "frontend/ButtonAction.h"
#include "frontend/GuiManager.h"
#include "frontend/MenuButton.h"
#include "frontend/Widget.h"
#include "tests/fakes/EngineHarness.h"
#include "tests/fakes/Golden.h"

namespace {

const std::string kFixture = std::string(QUORVEL_SOURCE_DIR) + "/tests/data/menus/fixture_screen.xml";
constexpr int kRegion = 512;
constexpr int kBlock = 8;

std::uint32_t Pixel(const platform::Image& image, int x, int y) {
    return image.argb[static_cast<std::size_t>(y) * image.width + x] & 0xFFFFFF;
}

int Channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }

::testing::AssertionResult Near(std::uint32_t actual, std::uint32_t expected, int tolerance = 3) {
    for (int shift : {16, 8, 0}) {
        if (std::abs(Channel(actual, shift) - Channel(expected, shift)) > tolerance)
            return ::testing::AssertionFailure() << std::hex << actual << " is not " << expected;
    }
    return ::testing::AssertionSuccess();
}

// Whether a pixel of the rectangle is near white: the game's own captions.
bool AnyWhite(const platform::Image& image, int left, int top, int right, int bottom) {
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (Channel(Pixel(image, x, y), 16) > 230 && Channel(Pixel(image, x, y), 8) > 230 &&
                Channel(Pixel(image, x, y), 0) > 230)
                return true;
    return false;
}

class MenuGoldenTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!rig.Ready()) GTEST_SKIP() << "no SDL video driver";
        // The developer build shows the engine's cursor in every frame; the screen is drawn without it.
        rig.engine.GetCursorSprite()->SetTexture(-1);
        rig.engine.GetGuiManager()->LoadScreen(kFixture);
    }

    fakes::EngineHarness rig{{.screen = fakes::Piece::Sdl, .input = fakes::Piece::None, .sound = fakes::Piece::None}};
};

TEST_F(MenuGoldenTest, TheFixtureScreenDrawsItsKitWhereTheFilePutsIt) {
    const platform::Image canvas = rig.Picture();
    ASSERT_EQ(canvas.width, 1024);
    // The panel's slate inside its steel border; the idle plates steel, the focused one deep amber
    // in a bright amber frame.
    EXPECT_TRUE(Near(Pixel(canvas, 56, 200), 0x232A3A, 8)) << "panel";
    EXPECT_TRUE(Near(Pixel(canvas, 38, 200), 0x3B465E, 8)) << "panel border";
    EXPECT_TRUE(Near(Pixel(canvas, 130, 170), 0x3B465E)) << "OPTIONS, idle";
    EXPECT_TRUE(Near(Pixel(canvas, 130, 106), 0x8A600F)) << "PLAY, focused";
    EXPECT_TRUE(Near(Pixel(canvas, 117, 96), 0xFFC53D)) << "PLAY's amber frame";
    EXPECT_TRUE(Near(Pixel(canvas, 80, 364), 0xF2F5FB)) << "the text box's paper field";
    // Captions by the game's own font, on their plates; the version button reads " v1.4".
    for (int top : {70, 134, 198, 262}) EXPECT_TRUE(AnyWhite(canvas, 200, top + 10, 312, top + 42)) << top;
    EXPECT_TRUE(AnyWhite(canvas, 226, 448, 286, 480)) << "version";
    EXPECT_TRUE(AnyWhite(canvas, 60, 22, 200, 56)) << "title";
    // The file's second box is not built: black beyond the panel.
    for (int x : {540, 700, 900}) EXPECT_EQ(Pixel(canvas, x, 100), 0u) << x;
}

TEST_F(MenuGoldenTest, TheFixtureScreenMatchesItsGoldenImage) {
    const platform::Image canvas = rig.Picture();
    ASSERT_EQ(canvas.width, 1024);
    if (fakes::CompareWithGolden(canvas, kRegion, kRegion, kBlock, "menu_fixture",
                                 "the canvas region 0..511 x 0..511 of MenuGoldenTest: the menu tests' fixture "
                                 "screen built from tests/data/menus/fixture_screen.xml"))
        GTEST_SKIP() << "golden image rewritten";
}

TEST_F(MenuGoldenTest, MovingTheFocusRedrawsBothButtons) {
    GuiManager& gui = *rig.engine.GetGuiManager();
    gui.Navigate(NAVIGATE_DOWN);
    const platform::Image canvas = rig.Picture();
    ASSERT_EQ(canvas.width, 1024);
    EXPECT_TRUE(Near(Pixel(canvas, 130, 106), 0x3B465E)) << "PLAY, idle again";
    EXPECT_TRUE(Near(Pixel(canvas, 130, 170), 0x8A600F)) << "OPTIONS, focused";
}

}  // namespace
