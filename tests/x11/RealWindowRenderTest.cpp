// The engine's sprites drawn by the real renderer on a real window under a virtual X server,
// checked on a screenshot of the whole screen: the 1024 x 768 canvas, scaled to fit and
// letterboxed in black where the screen has another shape, the sprites at their places on it.
// (A screen of another shape needs a window manager to make the window full-screen; the
// virtual server has none, so the test runs on a 1024 x 768 screen.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/Sprite.h"
#include "engine/GameEngine.h"
#include "platform/sdl/SdlImageLoader.h"
#include "tests/x11/RealWindow.h"

namespace {

platform::Image Solid(int width, int height, std::uint32_t argb) {
    platform::Image image;
    image.width = width;
    image.height = height;
    image.argb.assign(static_cast<std::size_t>(width) * height, argb);
    return image;
}

// A one-frame sprite of the picture, written as a file first, set up as the game sets up its own.
void Add(GameEngine& engine, const std::string& image, const platform::Image& pixels, int x, int y,
         float rotation = 0.0f) {
    platform::sdl::SavePng(image, pixels);
    Sprite* sprite = new Sprite();
    engine.InitSprite(sprite, image, pixels.width, pixels.height, pixels.width, 0, x, y, pixels.width / 2,
                      pixels.height / 2, 1.0f, 1.0f, 0);
    sprite->SetLayer(LAYER_OBSTACLE);
    sprite->SetRotation(rotation);
    engine.AddObject(sprite);
}

}  // namespace

TEST(RealWindowRenderTest, TheEnginesSpritesShowOnTheWholeScreenLetterboxed) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    fakes::EngineHarness game(x11::OnTheXServer(fakes::Piece::None));  // the picture is all this test looks at
    ASSERT_TRUE(game.Ready()) << "no window";
    Add(game.engine, "red.png", Solid(100, 100, 0xFFFF0000), 0, 0);
    Add(game.engine, "green.png", Solid(100, 100, 0xFF00FF00), 924, 668);
    Add(game.engine, "blue.png", Solid(200, 40, 0xFF0000FF), 412, 364, 90.0f);  // stands upright in the middle
    game.RunFor(1500);

    const std::string shot = game.folder.Path() + "/screen.png";
    ASSERT_EQ(std::system(("import -window root " + shot + " 2>/dev/null").c_str()), 0);
    platform::Image screen;
    ASSERT_TRUE(game.files.Load(shot, screen));
    // The canvas keeps its shape: scaled by the smaller ratio and centred.
    const double scale = std::min(screen.width / 1024.0, screen.height / 768.0);
    const double left = (screen.width - 1024 * scale) / 2;
    const double top = (screen.height - 768 * scale) / 2;
    auto at = [&](double x, double y) {
        const int sx = static_cast<int>(left + x * scale);
        const int sy = static_cast<int>(top + y * scale);
        return screen.argb[static_cast<std::size_t>(sy) * screen.width + sx] & 0xFFFFFF;
    };
    EXPECT_EQ(at(50, 50), 0xFF0000u) << "top-left sprite";
    EXPECT_EQ(at(974, 718), 0x00FF00u) << "bottom-right sprite";
    EXPECT_EQ(at(512, 300), 0x0000FFu) << "the turned bar reaches above the middle";
    EXPECT_EQ(at(450, 384), 0x000000u) << "but not across it";
    EXPECT_EQ(at(700, 200), 0x000000u) << "clear colour";
    if (top >= 2) {
        EXPECT_EQ(screen.argb[static_cast<std::size_t>(top / 2) * screen.width + 10] & 0xFFFFFF, 0u)
            << "letterbox bar";
    }
    EXPECT_TRUE(game.sink.shown.empty());
    EXPECT_EQ(game.folder.Read("logs/GameLog.txt"), "");
}
