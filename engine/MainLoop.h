#pragma once

namespace platform { class Window; }

// What the main loop drives; GameEngine in the game, a recorder in tests.
class MainLoopTarget {
public:
    virtual ~MainLoopTarget() = default;
    virtual bool IsRunning() const = 0;
    virtual void Frame() = 0;
    virtual void Shutdown() = 0;
    // The window gained (true) or lost (false) the player's attention.
    virtual void OnWindowActivation(bool active) = 0;
};

// Runs the program until the window quits or the target stops running; returns the exit code.
// Each pass takes at most one window message; a quit message ends the loop before another frame,
// while a target that stops running inside a frame gets one more pass and one more frame.
// The target's Shutdown runs exactly once, after the loop.
int RunMainLoop(platform::Window& window, MainLoopTarget& target);
