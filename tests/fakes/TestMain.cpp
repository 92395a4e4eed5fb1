// The tests' entry: every test runs headless, whatever the shell it was started from. SDL's
// dummy drivers stand in for the screen and the sound card, and without DISPLAY no message box
// can pop up. A test that wants another driver sets its own before it starts SDL.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/fakes/TestIsolation.h"

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    unsetenv("DISPLAY");
    ::testing::InitGoogleTest(&argc, argv);
    // After the result printer, so that the failures it raises are printed with their test.
    ::testing::UnitTest::GetInstance()->listeners().Append(new fakes::TestIsolation);
    return RUN_ALL_TESTS();
}
