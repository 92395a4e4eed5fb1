#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>

#include <unistd.h>

namespace platform::sdl {
namespace {

// Whether SDL_VIDEODRIVER names driver; SDL reads it as a comma-separated list of names in any case.
bool DriverWasAskedFor(const char* driver) {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!asked) return false;
    const std::size_t length = SDL_strlen(driver);
    for (const char* name = asked; *name;) {
        const char* end = SDL_strchr(name, ',');
        const std::size_t nameLength = end ? static_cast<std::size_t>(end - name) : SDL_strlen(name);
        if (nameLength == length && SDL_strncasecmp(name, driver, length) == 0) return true;
        if (!end) break;
        name = end + 1;
    }
    return false;
}

// Whether the machine has a device that could draw OpenGL: a kernel graphics driver's nodes, or
// the vendor's or the Windows host's device. Without one, OpenGL could only be drawn by the CPU,
// slower than SDL's software renderer, and merely loading it costs a large share of start-up and
// of the game's memory.
bool MayHaveGraphicsDevice() {
    for (const char* node : {"/dev/dri", "/dev/nvidiactl", "/dev/dxg"}) {
        if (access(node, F_OK) == 0) return true;
    }
    return false;
}

// SDL's drivers that show nothing.
bool ShowsNothing(const char* driver) {
    return SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Create(const std::string& title, int width, int height, std::string& error) {
    // Closing the window is the player's request, which the game may answer with a question;
    // SDL would follow it with its quit message, which the game takes as the request to end at
    // once that a termination signal makes.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // Where no real display opens, SDL settles on a driver that shows nothing, and the game would
    // run unseen. Only such a driver named in SDL_VIDEODRIVER (the tests' dummy and offscreen) is
    // taken as meant.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && ShowsNothing(driver) && !DriverWasAskedFor(driver)) {
        error = std::string("no display could be opened (SDL found only its \"") + driver +
                "\" video driver; is DISPLAY or WAYLAND_DISPLAY set?)";
        SDL_Quit();
        return nullptr;
    }
    // Full screen on the desktop's own mode; the renderer keeps a 1024 x 768 canvas letterboxed in it.
    // The window opens borderless over the whole desktop and is made full screen once its first
    // frame shows (see NextMessage): asking for full screen waits on the window manager's answer,
    // up to a tenth of a second where none answers, and the player should not wait for it.
    // Made ready for an OpenGL renderer where the driver has one and a device may draw it, so that
    // creating the renderer does not have to make the window anew (which would change its identity
    // on the desktop). A window without OpenGL gets the software device.
    int windowWidth = width;
    int windowHeight = height;
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
        windowWidth = desktop.w;
        windowHeight = desktop.h;
    }
    const Uint32 flags = SDL_WINDOW_BORDERLESS;
    SDL_Window* window = nullptr;
    if (MayHaveGraphicsDevice()) {
        window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowWidth,
                                  windowHeight, flags | SDL_WINDOW_OPENGL);
    }
    if (!window) {
        window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowWidth,
                                  windowHeight, flags);
    }
    if (!window) {
        error = SDL_GetError();
        SDL_Quit();
        return nullptr;
    }
    return std::unique_ptr<SdlWindow>(new SdlWindow(window));
}

SdlWindow::~SdlWindow() {
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

void SdlWindow::AddEventHandler(SdlEventHandler* handler) { handlers_.push_back(handler); }

void SdlWindow::RemoveEventHandler(SdlEventHandler* handler) {
    handlers_.erase(std::remove(handlers_.begin(), handlers_.end(), handler), handlers_.end());
}

WindowMessage SdlWindow::NextMessage() {
    // The loop asks for messages before each frame: at the second asking the first frame is on
    // the screen, and the window goes full screen.
    if (!fullscreen_ && ++askings_ >= 2) {
        fullscreen_ = true;
        if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            SDL_Log("The window stays as it opened: %s", SDL_GetError());
    }
    SDL_Event event;
    // Input events are handed on as they come, so a slow frame never lets the queue grow; the
    // first window-level message ends the pass.
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                return WindowMessage::Quit;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    // The window starts active: the focus SDL reports for its first showing
                    // (and a restore that follows a focus already had) is no activation, and
                    // must not make the display device and every picture anew.
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        if (!active_) return WindowMessage::Other;
                        active_ = false;
                        return WindowMessage::Deactivated;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                        if (active_) return WindowMessage::Other;
                        active_ = true;
                        return WindowMessage::Activated;
                    case SDL_WINDOWEVENT_CLOSE:
                        return WindowMessage::Close;
                    default:
                        return WindowMessage::Other;
                }
            default:
                for (SdlEventHandler* handler : handlers_) handler->HandleSdlEvent(event);
                break;
        }
    }
    return WindowMessage::None;
}

int SdlWindow::RefreshRateHz() {
    const int display = SDL_GetWindowDisplayIndex(window_);
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) != 0) return 0;
    return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

}  // namespace platform::sdl
