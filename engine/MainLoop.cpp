/*
 * Turns window messages into calls on a MainLoopTarget: each pass reads one message, lets the
 * target react, runs one frame and then waits on a FramePacer built on the given clock; Shutdown
 * runs once after the last pass.
 */
#include "engine/MainLoop.h"

#include "engine/FramePacer.h"
#include "platform/Window.h"

int RunMainLoop(platform::Window& window, platform::Clock& clock, MainLoopTarget& target) {
    FramePacer pacer(clock);
    bool done = false;
    while (!done) {
        switch (window.NextMessage()) {
            case platform::WindowMessage::Quit:
                done = true;
                // Jumps straight to the loop test, so neither IsRunning nor Frame runs after the
                // quit.
                continue;  // no frame after the quit message
            case platform::WindowMessage::Close:
                if (target.OnWindowClose()) {
                    done = true;
                    continue;
                }
                break;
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
        // Checked before Frame, so a target that stopped during its last frame still gets this one
        // more frame before the loop ends.
        if (!target.IsRunning()) done = true;
        target.Frame();
        // The final pass is not paced, so Shutdown starts without waiting out a refresh.
        if (!done) pacer.EndPass(window.RefreshRateHz());
    }
    target.Shutdown();
    // A normal end, by the window or by the game's own Quit, is a success.
    return 0;
}
