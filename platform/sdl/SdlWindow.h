#pragma once
// The game window on SDL2. Only platform/sdl/ sees SDL.
#include <memory>
#include <string>
#include <vector>

#include "platform/Window.h"

union SDL_Event;
struct SDL_Window;

namespace platform::sdl {

// Others in platform/sdl (the input port) hear the input events the window pumps.
class SdlEventHandler {
public:
    virtual ~SdlEventHandler() = default;
    virtual void HandleSdlEvent(const SDL_Event& event) = 0;
};

class SdlWindow final : public Window {
public:
    // Initialises SDL and opens the borderless window that goes full screen after its first
    // frame; null (with the reason in error) when either fails, or when SDL found no real display
    // and fell back, unasked, to a video driver that shows nothing.
    static std::unique_ptr<SdlWindow> Create(const std::string& title, int width, int height, std::string& error);
    ~SdlWindow() override;

    WindowMessage NextMessage() override;
    int RefreshRateHz() override;

    // Handlers hear every non-window event in the order added; one removed hears no more.
    void AddEventHandler(SdlEventHandler* handler);
    void RemoveEventHandler(SdlEventHandler* handler);
    SDL_Window* Handle() const { return window_; }

private:
    explicit SdlWindow(SDL_Window* window) : window_(window) {}
    SDL_Window* window_;
    bool active_ = true;  // what the game was last told
    bool fullscreen_ = false;
    int askings_ = 0;  // of NextMessage, until the window is full screen
    std::vector<SdlEventHandler*> handlers_;
};

}  // namespace platform::sdl
