#pragma once

namespace platform {

class Window;
class Clock;
class MessageSink;
class InputPort;
class SoundDevice;
class OggDecoder;

// The platform pieces the engine runs on: the SDL implementations in the game, fakes in tests.
// Later media pieces (display, render device, input port, sound device) join here.
struct Services {
    Window* window = nullptr;
    Clock* clock = nullptr;
    MessageSink* messages = nullptr;
    InputPort* input = nullptr;  // null: no input devices at all
    SoundDevice* soundDevice = nullptr;  // none: the game is silent
    OggDecoder* oggDecoder = nullptr;    // none: no sound loads
};

}  // namespace platform
