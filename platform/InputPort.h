#pragma once
// The input devices as the input manager reads them: immediate states of the keyboard (by
// DirectInput key code), the mouse (relative movement and eight buttons) and a list of game
// pads (three axes in -1000..1000 and twenty buttons), each pad known by an identity that
// stays the same when it is unplugged and plugged in again.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The outcome of a device operation. The game words failures by name in its reports.
enum class InputResult {
    Ok,
    AlreadyAcquired,  // acquiring a device that is acquired already: a success
    InputLost,        // the device was taken away; acquiring it again may bring it back
    NotAcquired,
    NotInitialized,
    OtherAppHasPriority,
    Unplugged,
    Failed,
};

inline bool Succeeded(InputResult result) {
    return result == InputResult::Ok || result == InputResult::AlreadyAcquired;
}

// The error name under which a failure is reported ("DIERR_INPUTLOST"); "Unknown Error" for
// results that have no such name, the successes among them.
const char* InputResultName(InputResult result);

constexpr int kMouseButtons = 8;
constexpr int kKeyCodes = 256;
constexpr int kPadButtons = 20;
constexpr std::uint8_t kDownBit = 0x80;  // a key or button byte is down when this bit is set

// Movement since the last read, and each button's byte.
struct MouseState {
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    std::array<std::uint8_t, kMouseButtons> buttons{};
};

// One byte per key code.
using KeyboardState = std::array<std::uint8_t, kKeyCodes>;

// A pad's axes, each in -1000..1000 and resting at 0, and the bytes of its first twenty
// buttons. A pad with fewer axes or buttons reads 0 for the missing ones; more are not read.
struct PadReading {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
    std::array<std::uint8_t, kPadButtons> buttons{};
};

// The identity of one pad: the same for the same physical pad across re-plugging.
struct PadGuid {
    std::array<std::uint8_t, 16> bytes{};
    friend bool operator==(const PadGuid&, const PadGuid&) = default;
    friend auto operator<=>(const PadGuid&, const PadGuid&) = default;
};

class InputPort {
public:
    virtual ~InputPort() = default;

    // Set-up: each makes the device ready and acquired, or returns why not.
    virtual InputResult CreateMouse() = 0;
    virtual InputResult CreateKeyboard() = 0;
    // Builds the pad list from the attached pads, in the system's order. A pad that cannot be
    // created is left out and its result appended to creationFailures; one that is created but
    // cannot be set up stays in the list, unusable. Returns the enumeration's own result.
    virtual InputResult CreatePads(std::vector<InputResult>& creationFailures) = 0;
    // The number of pads attached now; -1 when they cannot be counted.
    virtual int CountAttachedPads() = 0;
    // The pads that passed the whole set-up at the last CreatePads.
    virtual int PadsMade() const = 0;
    // Lets go of every pad and empties the list.
    virtual void ReleasePads() = 0;

    virtual InputResult AcquireMouse() = 0;
    virtual InputResult AcquireKeyboard() = 0;
    virtual void UnacquireMouse() = 0;
    virtual void UnacquireKeyboard() = 0;

    // Immediate states. A mouse read also takes the movement gathered since the last read.
    virtual InputResult ReadMouse(MouseState& state) = 0;
    virtual InputResult ReadKeyboard(KeyboardState& state) = 0;

    // The pad list, indexed 0 .. PadCount() - 1. An index outside it fails every call.
    virtual int PadCount() const = 0;
    virtual bool GetPadGuid(int index, PadGuid& guid) const = 0;  // false: no device information
    virtual InputResult PollPad(int index) = 0;
    virtual InputResult AcquirePad(int index) = 0;
    virtual InputResult ReadPad(int index, PadReading& reading) = 0;

    // The characters typed since the last call, UTF-8, as the keyboard layout makes them (a
    // space is a space); the port forgets them. Empty for a port that has no text.
    virtual std::string TakeText() { return {}; }
};

}  // namespace platform
