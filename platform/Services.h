#pragma once

namespace platform {

class Window;
class Clock;
class MessageSink;
class DisplayPort;
class RenderDevice;
class ImageLoader;
class InputPort;
class SoundDevice;
class OggDecoder;
class UrlOpener;

// The platform pieces the engine runs on: the SDL implementations in the game, fakes in tests.
struct Services {
    Window* window = nullptr;
    Clock* clock = nullptr;
    MessageSink* messages = nullptr;
    DisplayPort* display = nullptr;   // the display mode and its surfaces
    RenderDevice* render = nullptr;   // drawing
    ImageLoader* images = nullptr;    // picture files
    InputPort* input = nullptr;  // null: no input devices at all
    SoundDevice* soundDevice = nullptr;  // none: the game is silent
    OggDecoder* oggDecoder = nullptr;    // none: no sound loads
    UrlOpener* urls = nullptr;           // none: no web page opens
};

}  // namespace platform
