#include "engine/MainLoop.h"

#include "platform/Window.h"

int RunMainLoop(platform::Window& window, MainLoopTarget& target) {
    bool done = false;
    while (!done) {
        switch (window.NextMessage()) {
            case platform::WindowMessage::Quit:
                done = true;
                continue;  // no frame after the quit message
            case platform::WindowMessage::Activated:
                target.OnWindowActivation(true);
                break;
            case platform::WindowMessage::Deactivated:
                target.OnWindowActivation(false);
                break;
            case platform::WindowMessage::None:
            case platform::WindowMessage::Other:
                break;
        }
        if (!target.IsRunning()) done = true;
        target.Frame();
    }
    target.Shutdown();
    // A normal end, by the window or by the game's own Quit, is a success.
    return 0;
}
