#pragma once

namespace platform {

class Window;
class Clock;
class MessageSink;
class InputPort;

// The platform pieces the engine runs on: the SDL implementations in the game, fakes in tests.
// Later media pieces (display, render device, input port, sound device) join here.
struct Services {
    Window* window = nullptr;
    Clock* clock = nullptr;
    MessageSink* messages = nullptr;
    InputPort* input = nullptr;  // null: no input devices at all
};

}  // namespace platform
