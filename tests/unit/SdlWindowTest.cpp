// The game window on SDL's dummy driver. It opens without a border over the whole desktop and goes
// full screen only once the loop has drawn its first frame: asking for full screen waits on the
// window manager, and the first frame must not wait with it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/sdl/SdlWindow.h"

namespace {

bool FullScreen(SDL_Window* window) {
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

TEST(SdlWindowTest, OpensBorderlessOverTheDesktopAndGoesFullScreenOnceItsFirstFrameIsDrawn) {
    std::string error;
    std::unique_ptr<platform::sdl::SdlWindow> window = platform::sdl::SdlWindow::Create("Quorvel", 1024, 768, error);
    ASSERT_TRUE(window) << error;
    SDL_Window* handle = window->Handle();
    SDL_DisplayMode desktop;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0) << SDL_GetError();
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(handle, &width, &height);
    EXPECT_EQ(width, desktop.w);
    EXPECT_EQ(height, desktop.h);
    EXPECT_NE(SDL_GetWindowFlags(handle) & SDL_WINDOW_BORDERLESS, 0u);

    EXPECT_FALSE(FullScreen(handle)) << "as it opens";
    window->NextMessage();  // the loop's first pass, before its frame
    EXPECT_FALSE(FullScreen(handle)) << "while the first frame is drawn";
    window->NextMessage();  // the first frame is on the screen
    EXPECT_TRUE(FullScreen(handle));
    window->NextMessage();
    EXPECT_TRUE(FullScreen(handle)) << "and stays so";
}

}  // namespace
