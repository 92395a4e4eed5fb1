#pragma once

namespace platform {

class Window;
class Clock;
class MessageSink;
class DisplayPort;
class RenderDevice;
class ImageLoader;

// The platform pieces the engine runs on: the SDL implementations in the game, fakes in tests.
// Later media pieces (input port, sound device) join here.
struct Services {
    Window* window = nullptr;
    Clock* clock = nullptr;
    MessageSink* messages = nullptr;
    DisplayPort* display = nullptr;   // the display mode and its surfaces
    RenderDevice* render = nullptr;   // drawing
    ImageLoader* images = nullptr;    // picture files
};

}  // namespace platform
