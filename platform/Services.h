#pragma once

namespace platform {

class Window;
class Clock;
class MessageSink;
class DisplayPort;
class RenderDevice;
class ImageLoader;
class InputPort;

// The platform pieces the engine runs on: the SDL implementations in the game, fakes in tests.
// Later media pieces (the sound device) join here.
struct Services {
    Window* window = nullptr;
    Clock* clock = nullptr;
    MessageSink* messages = nullptr;
    DisplayPort* display = nullptr;   // the display mode and its surfaces
    RenderDevice* render = nullptr;   // drawing
    ImageLoader* images = nullptr;    // picture files
    InputPort* input = nullptr;  // null: no input devices at all
};

}  // namespace platform
