#pragma once

namespace platform {
class Clock;
class Window;
}  // namespace platform

// What the main loop drives; GameEngine in the game, a recorder in tests.
class MainLoopTarget {
public:
    virtual ~MainLoopTarget() = default;
    virtual bool IsRunning() const = 0;
    virtual void Frame() = 0;
    virtual void Shutdown() = 0;
    // The window gained (true) or lost (false) the player's attention.
    virtual void OnWindowActivation(bool active) = 0;
    // The player asked the window to close: true ends the loop as the quit message does, false
    // keeps it running (the game asks first what becomes of unsaved work).
    virtual bool OnWindowClose() { return true; }
};

// Runs the program until the window quits or the target stops running; returns the exit code.
// Each pass takes at most one window message; a quit message, and a close that the target lets
// through, end the loop before another frame, while a target that stops running inside a frame
// gets one more pass and one more frame.
// Passes that end sooner than one refresh of the window's display are paced to it on the clock
// (FramePacer), so a display that does not hold back presents cannot make the loop spin.
// The target's Shutdown runs exactly once, after the loop.
int RunMainLoop(platform::Window& window, platform::Clock& clock, MainLoopTarget& target);
