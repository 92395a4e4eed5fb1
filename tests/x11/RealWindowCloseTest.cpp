// The real window on an X server (run under xvfb-run): closing it, as a window manager's close
// button or Alt+F4 asks, is a request the game may answer with a question, never the end by
// itself; a termination signal still ends the game at once.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/sdl/SdlWindow.h"
#include "tests/x11/RealWindow.h"

namespace {

using platform::WindowMessage;
using x11::Shell;

const char* const kTitle = "Quorvel close";

// The messages the window gives within the time, the wanted one ending the wait early.
std::string Pump(platform::Window& window, int ms, WindowMessage wanted) {
    std::string seen;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
        const WindowMessage message = window.NextMessage();
        if (message == WindowMessage::Close) seen += "close ";
        if (message == WindowMessage::Quit) seen += "quit ";
        if (message == wanted) break;
        SDL_Delay(5);
    }
    return seen;
}

}  // namespace

TEST(RealWindowCloseTest, ClosingTheWindowIsOneRequestAndATerminationSignalEndsTheGame) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    unsetenv("SDL_VIDEODRIVER");
    std::string error;
    std::unique_ptr<platform::sdl::SdlWindow> window = platform::sdl::SdlWindow::Create(kTitle, 1024, 768, error);
    ASSERT_TRUE(window) << error;
    std::string id;
    for (int tries = 0; tries < 100 && id.empty(); ++tries) {
        Pump(*window, 100, WindowMessage::None);
        id = Shell(std::string("xdotool search --name '^") + kTitle + "$' | head -n1");
    }
    ASSERT_FALSE(id.empty()) << "the window is not on the X server";

    // The close message of a window manager's close button: one request, and no quit after it.
    Shell("python3 " QUORVEL_TOOLS_DIR "/close_window.py " + id);
    EXPECT_EQ(Pump(*window, 10000, WindowMessage::Close), "close ");
    EXPECT_EQ(Pump(*window, 500, WindowMessage::None), "") << "the window stays for the game's question";

    // SIGTERM, as a session's end or `kill` sends it: the quit message at once.
    struct sigaction handler {};
    ASSERT_EQ(sigaction(SIGTERM, nullptr, &handler), 0);
    ASSERT_NE(handler.sa_handler, SIG_DFL) << "SDL hears termination signals";
    std::raise(SIGTERM);
    EXPECT_EQ(Pump(*window, 5000, WindowMessage::Quit), "quit ");
}
