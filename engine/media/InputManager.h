#pragma once
// The game's only source of input. Once per frame it reads the mouse, the keyboard and every
// game pad, compares each button, key and stick direction with the previous frame, and posts
// every change: first the player control bound to it, if any, then the raw input event that
// the menus, the announcer and the game modes hear. It also moves the mouse cursor.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "interfaces/EventListener.h"
#include "interfaces/EventRecords.h"
#include "interfaces/InputCodes.h"
#include "platform/InputPort.h"

class GameEngine;
namespace platform { class Clock; }

// The event kind of control action pressed (pressed == 1) or released (any other value):
// 2a - 1 or 2a; NOEVENT for an action outside 1..16.
EventKind ActionEvent(ControlAction action, int pressed);

// The label of an input code on the controls screen: the key's name for the key codes that
// have one, "Btn" and the number for a pad button, otherwise empty.
std::string KeyName(std::uint32_t code);

// What the controls screen shows for a bound code: a short name of its own for the keys that
// KeyName leaves without one (Esc, Backspace, the Alt keys, Page Up ...) or names like another
// key (every keypad key reads "NP", a space and its mark: "NP /", "NP 5", "NP Enter" ...),
// else its KeyName, else "Key" and the code as the bindings file holds it, so that no key that
// can be bound shows nothing. 0 (no input) stays empty.
std::string KeyLabel(std::uint32_t code);

// The controls screen's text for a binding: "Mouse " and the number for a mouse button, "Joy"
// and the pad's number for a pad, then for a code that carries a direction (the sticks) a space
// and its direction word, else for keys and pad buttons a space and the KeyLabel. A keyboard
// binding thus reads as a space and the key's label; an unbound control reads kUnboundLabel.
std::string BindingLabel(const ControlBinding& binding);
inline constexpr const char* kUnboundLabel = "(none)";

class InputManager {
public:
    static constexpr const char* kBindingsFile = "./data/players/player_controls.xml";

    explicit InputManager(GameEngine& engine);
    ~InputManager();
    InputManager(const InputManager&) = delete;
    InputManager& operator=(const InputManager&) = delete;

    // Start-up: keeps the devices (null: there are none) and the clock that paces acquiring,
    // sets the devices up (each failure reported, the rest of the set-up skipped), marks every
    // key and button up, numbers the pads already attached and adds the bindings of the
    // bindings file through the engine's data loader.
    void Init(platform::InputPort* port, platform::Clock& clock);

    // Reads every device once and posts each change. A device that cannot be read is skipped
    // for this frame; the others are still read.
    void Poll();

    // Window activation: acquire the mouse, the keyboard and every pad, each tried up to ten
    // times half a second apart; deactivation lets go of the mouse and the keyboard only.
    void Acquire();
    void Unacquire();

    // Rebuilds the pad list when the number of attached pads has changed.
    void RefreshPads();

    // Gives a pad the next free number unless it has one; numbers are never taken back.
    void RegisterPad(const platform::PadGuid& guid);

    // Moves the cursor by the mouse's counts times the cursor speed, held to 0..1024 x 0..768.
    void MoveCursor(int dx, int dy);

    // The lowest control bound to exactly this input; CONTROL_NONE when none is. Bindings of
    // actions outside 1..16 are passed over, so a misspelled entry never hides a real one, and so
    // are unbound controls (they answer no input, not key code 0) and the control named by except
    // (another control that has the input).
    static ControlAction FindBinding(const ControlBindings& bindings, InputCode code,
                                     ControlAction except = CONTROL_NONE);
    // The control bound to a pad's button (axis directions are not found this way).
    ControlAction FindPadAction(std::uint32_t button, int deviceNumber) const;
    // The player (1..4) who owns pad deviceNumber by the first of its bindings; -1 for none.
    int PlayerForPad(int deviceNumber) const;

    // Broadcasts the control's pressed or released kind; nothing for an action outside 1..16.
    void PostAction(ControlAction action, int pressed);
    // Broadcasts the raw input with the cursor: kind 33 keyboard, 34 mouse, 35 any other device.
    void PostInput(InputCode code, InputState state);

    // The text with every control's name in braces ("{P1_THRUST}", the bindings file's names)
    // replaced by the label of the input bound to it now, so that words that name a player's
    // keys stay true after a rebinding. A control without a binding reads as "(none)"; braces
    // round anything else are left as they are.
    std::string NameBoundKeys(const std::string& text) const;

    // The bindings, one per control; the controls screen replaces them in place.
    ControlBindings& GetBindings() { return bindings_; }
    const ControlBindings& GetBindings() const { return bindings_; }

    int GetCursorX() const { return cursorX_; }
    int GetCursorY() const { return cursorY_; }
    // The number given to a pad; -1 when it has none.
    int GetPadNumber(const platform::PadGuid& guid) const;
    // How many pad numbers have been given out.
    int GetPadNumberCount() const { return static_cast<int>(pads_.size()); }

private:
    struct PadState {
        std::array<std::uint8_t, platform::kPadButtons> buttonDown{};
        std::int32_t axisX = 0;  // last reported direction: -1, 0 at rest, +1
        std::int32_t axisY = 0;
        std::int32_t axisZ = 0;
    };

    void InitDevices();
    void CreateJoysticks();
    void PollMouse();
    void PollKeyboard();
    // The characters typed since the last poll, posted as one text event.
    void PollText();
    void PollPads();
    void PollAxis(int padNumber, std::int32_t PadState::*axis, std::uint32_t code, std::int32_t v);
    void ReportChange(InputCode code, bool pressed);
    bool RepeatDue();
    template <class AcquireFn> void AcquireDevice(AcquireFn acquire);

    GameEngine& engine_;
    platform::InputPort* port_ = nullptr;
    platform::Clock* clock_ = nullptr;
    std::array<std::uint8_t, platform::kKeyCodes> keyDown_{};
    std::vector<PadState> pads_;  // indexed by pad number
    std::array<std::uint8_t, platform::kMouseButtons> mouseDown_{};
    std::int32_t cursorX_ = 0;
    std::int32_t cursorY_ = 0;
    float cursorSpeed_ = 2.0f;
    std::int64_t lastRepeatTime_ = 0;  // one stamp for all mouse buttons
    ControlBindings bindings_;
    std::map<platform::PadGuid, int> padNumbers_;
};
