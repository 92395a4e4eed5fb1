#pragma once
// The input devices on SDL2. Keyboard and mouse are models fed from the events the window
// pumps (never SDL's own keyboard state, which pushed events do not reach); pads are read
// through SDL's game-controller API where SDL knows the pad (left stick X/Y, Z as right trigger
// minus left trigger), as raw joysticks otherwise. Every key and button also keeps the changes
// its events told since the last read, so a tap shorter than a frame is read as a press, then a
// release (see ButtonLatch).
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/ButtonLatch.h"
#include "platform/InputPort.h"
#include "platform/sdl/SdlWindow.h"

struct _SDL_GameController;
struct _SDL_Joystick;

namespace platform::sdl {

class SdlInputPort final : public InputPort, public SdlEventHandler {
public:
    // Hears the window's input events from now on. SDL must have been set up by the window.
    explicit SdlInputPort(SdlWindow& window);
    ~SdlInputPort() override;
    SdlInputPort(const SdlInputPort&) = delete;
    SdlInputPort& operator=(const SdlInputPort&) = delete;

    void HandleSdlEvent(const SDL_Event& event) override;

    InputResult CreateMouse() override;
    InputResult CreateKeyboard() override;
    InputResult CreatePads(std::vector<InputResult>& creationFailures) override;
    int CountAttachedPads() override;
    int PadsMade() const override { return made_; }
    void ReleasePads() override;

    // Acquiring the mouse takes it for the game alone (relative mode); letting go of either
    // device forgets what was down, since its releases may go to another window.
    InputResult AcquireMouse() override;
    InputResult AcquireKeyboard() override;
    void UnacquireMouse() override;
    void UnacquireKeyboard() override;

    InputResult ReadMouse(MouseState& state) override;
    InputResult ReadKeyboard(KeyboardState& state) override;

    int PadCount() const override { return static_cast<int>(pads_.size()); }
    bool GetPadGuid(int index, PadGuid& guid) const override;
    // SDL has nothing to acquire for a pad: polling answers whether it is still plugged in.
    InputResult PollPad(int index) override;
    InputResult AcquirePad(int index) override;
    InputResult ReadPad(int index, PadReading& reading) override;
    // SDL's text input events of the keyboard the game holds.
    std::string TakeText() override;

private:
    // A pad of the list. An unplugged pad keeps its place with no handles, and takes them back
    // when the same pad is plugged in again.
    struct Pad {
        _SDL_GameController* controller = nullptr;
        _SDL_Joystick* joystick = nullptr;  // the controller's own, or the raw joystick
        std::int32_t instance = -1;
        std::string model;  // the model's GUID and, where the pad tells it, its serial number
        int ordinal = 0;    // tells apart pads of one model without serial numbers
        PadGuid guid;
        bool connected = false;
        std::array<ButtonLatch, kPadButtons> latches{};
    };

    static bool OpenPad(int deviceIndex, Pad& pad);
    static void ClosePad(Pad& pad);
    void PadAdded(int deviceIndex);
    void PadRemoved(std::int32_t instance);
    int FreeOrdinal(const std::string& model) const;
    const Pad* At(int index) const;
    // The connected pad of an event's instance; null for none. A pad that SDL knows as a game
    // controller tells its buttons by the controller's events, any other by the joystick's.
    Pad* PadOfButtonEvent(std::int32_t instance, bool controllerEvent);
    void DropKeyboardChanges();
    // The buttons' states as read, with the taps their events told since the last read.
    static void LatchButtons(Pad& pad, PadReading& reading);

    SdlWindow& window_;
    bool mouseCreated_ = false;
    bool mouseAcquired_ = false;
    bool keyboardCreated_ = false;
    bool keyboardAcquired_ = false;
    KeyboardState keys_{};
    std::array<ButtonLatch, kKeyCodes> keyLatches_{};
    std::string text_;
    std::int32_t dx_ = 0;
    std::int32_t dy_ = 0;
    std::array<std::uint8_t, kMouseButtons> mouseButtons_{};
    std::array<ButtonLatch, kMouseButtons> mouseLatches_{};
    std::vector<Pad> pads_;
    int made_ = 0;
    // The identity each connection was given, so a rebuilt list gives a pad the same one.
    std::map<std::int32_t, std::pair<std::string, int>> identities_;
};

}  // namespace platform::sdl
