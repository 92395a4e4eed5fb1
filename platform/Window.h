#pragma once

namespace platform {

// What the main loop sees of the window system. Input events are not window messages: the
// window hands them to the input port as it pumps, so one pass handles at most one of these.
enum class WindowMessage {
    None,         // nothing waiting
    Quit,         // the process was asked to end (SIGTERM, SIGINT): it ends at once
    Close,        // the player asked the window to close (its close button, Alt+F4)
    Activated,    // focus gained or restored
    Deactivated,  // focus lost or minimised
    Other,        // anything else the window system sent
};

class Window {
public:
    virtual ~Window() = default;
    // Takes at most one waiting window message off the queue.
    virtual WindowMessage NextMessage() = 0;
    // The refresh rate of the display the window is on, Hz; 0 when the display does not say.
    virtual int RefreshRateHz() = 0;
};

}  // namespace platform
