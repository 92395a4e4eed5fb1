/*
 * Turns raw device readings into game events and names inputs for the controls screen. Init stores
 * the port and clock, creates the devices, numbers the pads already attached and loads the
 * bindings. Each frame Poll reads the mouse, keyboard, typed text and pads, and compares them with
 * the state stored from the previous poll. Every edge goes through ReportChange: FindBinding picks
 * the control, PostAction broadcasts its event, then PostInput broadcasts the raw input. keyDown_,
 * mouseDown_, the per-number pads_ entries and the single repeat stamp carry state between polls.
 * Pad numbers are handed out by GUID and never reused.
 */
#include "engine/media/InputManager.h"

#include <algorithm>

#include "engine/EngineError.h"
#include "core/EventDispatcher.h"
#include "engine/GameEngine.h"
#include "core/Sprite.h"
#include "engine/XMLDataLoader.h"
#include "interfaces/EventRecords.h"
#include "platform/Clock.h"

namespace {

// RepeatDue needs strictly more than this many game-time units since the last repeat, so a held
// mouse button repeats at most once per interval.
constexpr double kRepeatIntervalMs = 83.33333333333333;  // INPUT_HELD at most twelve times a second
// Only a reading beyond ±100 sets a direction, and only a reading strictly inside it clears one.
// At exactly 100 or -100 neither branch runs and the stored direction stays as it was.
constexpr int kDeadZone = 100;                           // |v| must pass this for a stick direction
// The clamp bounds are inclusive, so the cursor can sit at x = 1024 or y = 768.
constexpr int kCursorMaxX = 1024;
constexpr int kCursorMaxY = 768;
// Ten tries with a 500 ms sleep after each failure, so a device that never acquires holds the
// caller for about five seconds before the error is reported.
constexpr int kAcquireAttempts = 10;
constexpr int kAcquirePauseMs = 500;
// A pad whose poll fails is acquired again while it answers "input lost". An unplugged pad
// can answer that for ever, so a few attempts per frame are all it gets.
constexpr int kPadReacquireAttempts = 3;

// Both ends of the range count as controls.
bool IsControl(int action) { return action >= kFirstControl && action <= kLastControl; }

// Key code to display name, built at compile time; codes without an entry map to an empty string.
struct KeyNameTable {
    std::array<const char*, 256> names{};
    constexpr KeyNameTable() {
        // Every slot is filled first so that an unnamed code gives "" rather than a null pointer,
        // which std::string cannot be built from.
        for (const char*& name : names) name = "";
        const char* digits[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
        for (int i = 0; i < 10; ++i) names[0x02 + i] = digits[i];
        names[0x0C] = "-";
        names[0x0D] = "=";
        names[0x0F] = "Tab";
        const char* top[] = {"Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P"};
        for (int i = 0; i < 10; ++i) names[0x10 + i] = top[i];
        names[0x1A] = "(";
        names[0x1B] = ")";
        names[0x1C] = "Ret";
        names[0x1D] = "LCntrl";
        const char* home[] = {"A", "S", "D", "F", "G", "H", "J", "K", "L", ";", "'", "`"};
        for (int i = 0; i < 12; ++i) names[0x1E + i] = home[i];
        names[0x2A] = "LShift";
        names[0x2B] = "\\";
        const char* bottom[] = {"Z", "X", "C", "V", "B", "N", "M", ",", ".", "/"};
        for (int i = 0; i < 10; ++i) names[0x2C + i] = bottom[i];
        names[0x36] = "RShft";
        names[0x37] = "*";
        names[0x39] = "space";
        const char* functions[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10"};
        for (int i = 0; i < 10; ++i) names[0x3B + i] = functions[i];
        names[0x45] = "Numlck";
        names[0x47] = "NP7";
        names[0x48] = "NP8";
        names[0x49] = "NP9";
        names[0x4B] = "NP4";
        names[0x4C] = "NP5";
        names[0x4D] = "NP6";
        names[0x4E] = "+";
        names[0x4F] = "NP1";
        names[0x50] = "NP2";
        names[0x51] = "NP3";
        names[0x52] = "NP0";
        names[0x53] = ".";
        names[0x57] = "F11";
        names[0x58] = "F12";
        names[0x64] = "F13";
        names[0x65] = "F14";
        names[0x66] = "F15";
        names[0x8D] = "NP=";
        names[0x92] = ":";
        names[0x9C] = "NPRet";
        names[0x9D] = "RCtrl";
        names[0xB3] = "NP,";
        names[0xB5] = "/";
        names[0xC7] = "Home";
        names[0xC8] = "Up";
        names[0xCB] = "Left";
        names[0xCD] = "Right";
        names[0xD0] = "Down";
        names[0xD2] = "Insrt";
    }
};

constexpr KeyNameTable kKeyNames;
// KeyName uses the table for codes 1..0xED only; 0 and higher codes fall through to the pad-button
// test.
constexpr std::uint32_t kLastNamedKeyCode = 0xED;

}  // namespace

EventKind ActionEvent(ControlAction action, int pressed) {
    if (!IsControl(action)) return NOEVENT;
    // Only pressed == 1 counts as a press: action 3 gives kind 5 when pressed and 6 otherwise,
    // including for pressed == 2.
    return static_cast<EventKind>(pressed == 1 ? 2 * action - 1 : 2 * action);
}

std::string KeyName(std::uint32_t code) {
    if (code >= 0x01 && code <= kLastNamedKeyCode) return kKeyNames.names[code];
    // Any code whose bits above the low byte equal PAD_BUTTON_0 is a pad button, and its low byte
    // is the number shown.
    if ((code & ~0xFFu) == PAD_BUTTON_0) return "Btn" + std::to_string(code & 0xFFu);
    return "";
}

std::string KeyLabel(std::uint32_t code) {
    struct Label { std::uint32_t code; const char* label; };
    static constexpr Label kOwnLabels[] = {
        {0x01, "Esc"},  {0x0E, "Bksp"},  {0x38, "LAlt"}, {0x3A, "Caps"}, {0x46, "ScrLck"},
        {0xB7, "PrtSc"}, {0xB8, "RAlt"}, {0xC5, "Pause"}, {0xC9, "PgUp"}, {0xCF, "End"},   {0xD1, "PgDn"},
        {0xD3, "Del"},  {0xDB, "LWin"},  {0xDC, "RWin"}, {0xDD, "Menu"},
        // Every keypad key in one style, "NP" and the key's own mark: KeyName writes some as the
        // main keyboard's, some run together ("NP5", "NPRet") and the minus not at all.
        {0x47, "NP 7"}, {0x48, "NP 8"}, {0x49, "NP 9"}, {0x4A, "NP -"}, {0x4B, "NP 4"}, {0x4C, "NP 5"},
        {0x4D, "NP 6"}, {0x4E, "NP +"}, {0x4F, "NP 1"}, {0x50, "NP 2"}, {0x51, "NP 3"}, {0x52, "NP 0"},
        {0x53, "NP ."}, {0x37, "NP *"}, {0xB5, "NP /"}, {0x8D, "NP ="}, {0xB3, "NP ,"}, {0x9C, "NP Enter"},
        // The ISO key between left Shift and Z, which KeyName does not name at all.
        {0x56, "<>"},
    };
    // The scan runs before KeyName, so the labels listed here win: 0x4C reads "NP 5" rather than
    // KeyName's "NP5".
    for (const Label& own : kOwnLabels) {
        if (own.code == code) return own.label;
    }
    std::string name = KeyName(code);
    // An unnamed code such as 0x59 gets an empty KeyName and ends as "Key 89"; code 0 keeps its
    // empty name.
    if (!name.empty() || code == 0) return name;
    return "Key " + std::to_string(code);
}

std::string BindingLabel(const ControlBinding& binding) {
    // The code no device produces; only a hand-written bindings file holds it.
    constexpr std::uint32_t kMoveCode = 0xFFFFFFFFu;
    struct DirectionWords {
        std::uint32_t code;
        const char* negative;
        const char* positive;
    };
    static constexpr DirectionWords kDirections[] = {
        {PAD_AXIS_X, "Left", "Right"},
        {PAD_AXIS_Y, "Up", "Down"},
        {PAD_AXIS_Z, "ZLeft", "ZRight"},
        {kMoveCode, "Move Left", "Move Right"},
    };
    // Said in words: a blank button would look like a fault of the screen, not a control
    // without a key.
    if (IsUnbound(binding)) return kUnboundLabel;
    // A device that is neither mouse nor gamepad starts from an empty label, so a keyboard label
    // begins with the space added below.
    std::string label;
    if (binding.device == INPUT_DEVICE_MOUSE) label = "Mouse " + std::to_string(binding.button);
    if (binding.device == INPUT_DEVICE_GAMEPAD) label = "Joy" + std::to_string(binding.deviceNumber);
    // A direction code returns here whatever the device, with no KeyLabel. A value of 0 adds no
    // word, leaving just "Joy" and the number.
    for (const DirectionWords& words : kDirections) {
        if (binding.button != words.code) continue;
        if (binding.value < 0) label += std::string(" ") + words.negative;
        if (binding.value > 0) label += std::string(" ") + words.positive;
        return label;
    }
    // A mouse button shows only its number; keys and pad buttons add a space and the KeyLabel,
    // e.g. 0x1E gives " A".
    if (binding.device != INPUT_DEVICE_MOUSE) label += " " + KeyLabel(binding.button);
    return label;
}

InputManager::InputManager(GameEngine& engine) : engine_(engine) {}

InputManager::~InputManager() = default;

void InputManager::Init(platform::InputPort* port, platform::Clock& clock) {
    port_ = port;
    clock_ = &clock;
    // Starting the stamp at the current game time makes the first held-button repeat wait one full
    // interval.
    lastRepeatTime_ = engine_.GetGameTime();
    cursorSpeed_ = 2.0f;
    InitDevices();
    // Key and button state is cleared after the devices are created, so the first poll reports
    // every key already down as a fresh press.
    keyDown_.fill(0);
    if (port_) {
        for (int i = 0; i < port_->PadCount(); ++i) {
            platform::PadGuid guid;
            if (port_->GetPadGuid(i, guid)) RegisterPad(guid);
        }
    }
    mouseDown_.fill(0);
    // Without a data loader the bindings stay as they were.
    if (XMLDataLoader* loader = engine_.GetDataLoader()) loader->LoadControls(bindings_, kBindingsFile);
}

void InputManager::InitDevices() {
    if (!port_) return;
    platform::InputResult result = port_->CreateMouse();
    if (!platform::Succeeded(result)) {
        EngineError(platform::InputResultName(result));
        return;
    }
    result = port_->CreateKeyboard();
    if (!platform::Succeeded(result)) {
        EngineError(platform::InputResultName(result));
        return;
    }
    CreateJoysticks();
}

// Needs a non-null port; both callers check it first. Each pad's failure is reported before the
// overall result.
void InputManager::CreateJoysticks() {
    std::vector<platform::InputResult> failures;
    const platform::InputResult result = port_->CreatePads(failures);
    for (platform::InputResult failure : failures) EngineError(platform::InputResultName(failure));
    if (!platform::Succeeded(result)) EngineError(platform::InputResultName(result));
}

void InputManager::RefreshPads() {
    if (!port_) return;
    const int attached = port_->CountAttachedPads();
    // A negative count means the number is unknown, and the current pads are kept.
    if (attached < 0 || attached == port_->PadsMade()) return;
    // Only the port's pads are rebuilt; padNumbers_ and pads_ are untouched, so a pad that comes
    // back keeps its number by GUID.
    port_->ReleasePads();
    CreateJoysticks();
}

void InputManager::RegisterPad(const platform::PadGuid& guid) {
    if (padNumbers_.count(guid)) return;
    // The new number is the current size of pads_, which then grows by one, so pads_[number]
    // always exists for a registered pad.
    padNumbers_[guid] = static_cast<int>(pads_.size());
    pads_.emplace_back();
}

int InputManager::GetPadNumber(const platform::PadGuid& guid) const {
    auto found = padNumbers_.find(guid);
    return found == padNumbers_.end() ? -1 : found->second;
}

template <class AcquireFn> void InputManager::AcquireDevice(AcquireFn acquire) {
    platform::InputResult result = platform::InputResult::Failed;
    for (int attempt = 0; attempt < kAcquireAttempts; ++attempt) {
        result = acquire();
        if (platform::Succeeded(result)) return;
        // Without a clock the attempts run back to back; the error names the last attempt's
        // result.
        if (clock_) clock_->SleepMs(kAcquirePauseMs);
    }
    EngineError(platform::InputResultName(result));
}

void InputManager::Acquire() {
    if (!port_) return;
    AcquireDevice([this] { return port_->AcquireMouse(); });
    AcquireDevice([this] { return port_->AcquireKeyboard(); });
    for (int i = 0; i < port_->PadCount(); ++i) AcquireDevice([this, i] { return port_->AcquirePad(i); });
}

void InputManager::Unacquire() {
    if (!port_) return;
    port_->UnacquireMouse();
    port_->UnacquireKeyboard();
}

void InputManager::MoveCursor(int dx, int dy) {
    // The scaled count is truncated toward zero: dx = -3 at speed 2 moves the cursor 6 left. The
    // clamp applies to the sum, not to the step.
    cursorX_ += static_cast<int>(static_cast<float>(dx) * cursorSpeed_);
    cursorY_ += static_cast<int>(static_cast<float>(dy) * cursorSpeed_);
    if (cursorX_ < 0) cursorX_ = 0;
    if (cursorX_ > kCursorMaxX) cursorX_ = kCursorMaxX;
    if (cursorY_ < 0) cursorY_ = 0;
    if (cursorY_ > kCursorMaxY) cursorY_ = kCursorMaxY;
    if (Sprite* cursor = engine_.GetCursorSprite()) cursor->SetPositionInt(cursorX_, cursorY_);
}

ControlAction InputManager::FindBinding(const ControlBindings& bindings, InputCode code, ControlAction except) {
    for (const auto& [action, binding] : bindings) {
        if (!IsControl(action) || action == except || IsUnbound(binding)) continue;
        // All four fields must match, so a stick binding with value -1 ignores a push that arrives
        // as +1.
        if (binding.device == code.device && binding.button == code.button && binding.value == code.value &&
            binding.deviceNumber == code.deviceNumber) {
            return static_cast<ControlAction>(action);
        }
    }
    return CONTROL_NONE;
}

std::string InputManager::NameBoundKeys(const std::string& text) const {
    std::string named;
    std::size_t from = 0;
    // Example: with P1_THRUST bound to key A, "Press {P1_THRUST} {x}" becomes "Press A {x}". The
    // keyboard label " A" loses its space, and the unknown "{x}" is copied back a character at a
    // time.
    while (from < text.size()) {
        const std::size_t open = text.find('{', from);
        const std::size_t close = open == std::string::npos ? open : text.find('}', open);
        // A '{' with no closing brace ends the scan; the rest of the text, brace included, is
        // copied by the final line.
        if (close == std::string::npos) break;
        const std::int32_t control = XMLDataLoader::ControlFromName(text.substr(open + 1, close - open - 1));
        named += text.substr(from, open - from);
        if (control == CONTROL_NONE) {
            // Not a control: the brace stays, and the search goes on right after it.
            named += '{';
            // Only the brace is consumed, so the name and its '}' are copied as plain text on the
            // next pass.
            from = open + 1;
            continue;
        }
        const auto found = bindings_.find(control);
        const std::string label = found == bindings_.end() ? std::string() : BindingLabel(found->second);
        // A keyboard label opens with a space, which is the grid's layout, not the key's name.
        const std::size_t start = label.find_first_not_of(' ');
        // A control with no entry has an empty label, which finds no non-space character and reads
        // as kUnboundLabel.
        named += start == std::string::npos ? std::string(kUnboundLabel) : label.substr(start);
        from = close + 1;
    }
    // Appends the tail after the last replaced name; when the loop ran to the end this is empty.
    return named + text.substr(std::min(from, text.size()));
}

ControlAction InputManager::FindPadAction(std::uint32_t button, int deviceNumber) const {
    // Value 0 is what pad buttons carry, so stick bindings (value ±1) never match here.
    return FindBinding(bindings_, InputCode{INPUT_DEVICE_GAMEPAD, button, 0, deviceNumber});
}

int InputManager::PlayerForPad(int deviceNumber) const {
    for (const auto& [action, binding] : bindings_) {
        if (!IsControl(action)) continue;
        if (binding.device == INPUT_DEVICE_GAMEPAD && binding.deviceNumber == deviceNumber) {
            // Assumes four controls per player: actions 1..4 give player 1, and action 6 gives (6
            // - 1) / 4 + 1 = 2.
            return (action - 1) / 4 + 1;
        }
    }
    return -1;
}

void InputManager::PostAction(ControlAction action, int pressed) {
    const EventKind kind = ActionEvent(action, pressed);
    if (kind != NOEVENT) EventDispatcher::Instance().Broadcast(GameEvent(kind));
}

void InputManager::PostInput(InputCode code, InputState state) {
    InputEvent record;
    record.cursorX = cursorX_;
    record.cursorY = cursorY_;
    record.button = code.button;
    record.state = state;
    record.deviceNumber = code.deviceNumber;
    record.value = code.value;
    int kind = PLAYER_GAMEPAD_INPUT;
    if (code.device == INPUT_DEVICE_KEYBOARD) kind = PLAYER_KEYBOARD_INPUT;
    // Anything that is neither keyboard nor mouse is reported as gamepad input.
    if (code.device == INPUT_DEVICE_MOUSE) kind = PLAYER_MOUSE_INPUT;
    EventDispatcher::Instance().Broadcast(GameEvent(kind, &record));
}

void InputManager::ReportChange(InputCode code, bool pressed) {
    // Every edge posts the raw input even when no control is bound, and the control event always
    // goes first.
    const ControlAction action = FindBinding(bindings_, code);
    if (action != CONTROL_NONE) PostAction(action, pressed ? 1 : 0);
    PostInput(code, pressed ? INPUT_PRESSED : INPUT_RELEASED);
}

bool InputManager::RepeatDue() {
    const std::int64_t now = engine_.GetGameTime();
    // The stamp is shared, so with two mouse buttons held the first one checked takes the repeat
    // and the other waits for a later one.
    if (static_cast<double>(now - lastRepeatTime_) <= kRepeatIntervalMs) return false;
    lastRepeatTime_ = now;
    return true;
}

void InputManager::Poll() {
    if (!port_) return;
    // Each device stands alone: one that cannot be read this frame costs only its own input.
    PollMouse();
    PollKeyboard();
    PollText();
    PollPads();
}

void InputManager::PollText() {
    const std::string text = port_->TakeText();
    if (text.empty()) return;
    // The record points into the local string, which lives until this function returns.
    const TextInput record{.text = text.c_str()};
    EventDispatcher::Instance().Broadcast(GameEvent(PLAYER_TEXT_INPUT, &record));
}

void InputManager::PollMouse() {
    platform::MouseState state;
    // A failed read skips cursor movement as well as the buttons.
    if (!platform::Succeeded(port_->ReadMouse(state))) return;
    MoveCursor(state.dx, state.dy);
    for (int b = 0; b < platform::kMouseButtons; ++b) {
        const bool down = (state.buttons[b] & platform::kDownBit) != 0;
        const bool wasDown = mouseDown_[b] != 0;
        const InputCode code{INPUT_DEVICE_MOUSE, static_cast<std::uint32_t>(b), 0, 0};
        if (down && !wasDown) {
            mouseDown_[b] = 1;
            ReportChange(code, true);
        } else if (wasDown && !down) {
            mouseDown_[b] = 0;
            ReportChange(code, false);
        }
        // A press is followed in the same poll by a repeat when the stamp is old enough.
        if (mouseDown_[b] && down) {
            if (RepeatDue()) PostInput(code, INPUT_HELD);
        }
#ifdef QUORVEL_DEVELOPER
        else if (!wasDown && !down) {
            // Developer builds report the cursor while a button stays up, using the same stamp as
            // held repeats.
            if (RepeatDue()) PostInput(code, INPUT_CURSOR_REPORT);
        }
#endif
    }
}

void InputManager::PollKeyboard() {
    platform::KeyboardState state{};
    if (!platform::Succeeded(port_->ReadKeyboard(state))) return;
    for (int k = 0; k < platform::kKeyCodes; ++k) {
        const bool down = (state[k] & platform::kDownBit) != 0;
        // Only changes are posted; a key held down sends nothing more until it is released.
        if (down == (keyDown_[k] != 0)) continue;
        keyDown_[k] = down ? 1 : 0;
        ReportChange(InputCode{INPUT_DEVICE_KEYBOARD, static_cast<std::uint32_t>(k), 0, 0}, down);
    }
}

void InputManager::PollAxis(int padNumber, std::int32_t PadState::*axis, std::uint32_t code, std::int32_t v) {
    // The stored direction is read afresh after each broadcast: a listener may have run a
    // pad refresh, but the numbers and their states are never taken back.
    const std::int32_t stored = pads_[padNumber].*axis;
    // A stick swung straight from +500 to -500 stays at +1, because no release happens until the
    // reading passes back inside the dead zone.
    if ((v < -kDeadZone || v > kDeadZone) && stored == 0) {
        const std::int32_t direction = v > 0 ? 1 : -1;
        pads_[padNumber].*axis = direction;
        ReportChange(InputCode{INPUT_DEVICE_GAMEPAD, code, direction, padNumber}, true);
    } else if (v > -kDeadZone && v < kDeadZone && stored != 0) {
        pads_[padNumber].*axis = 0;
        // The release carries the stored direction, not 0, so it matches the binding its press
        // matched.
        ReportChange(InputCode{INPUT_DEVICE_GAMEPAD, code, stored, padNumber}, false);
    }
}

void InputManager::PollPads() {
    // A pad the port lists beyond the known numbers is numbered here, in the port's order.
    if (port_->PadCount() > static_cast<int>(pads_.size())) {
        for (int i = 0; i < port_->PadCount(); ++i) {
            platform::PadGuid guid;
            if (port_->GetPadGuid(i, guid)) RegisterPad(guid);
        }
    }
    // The list is re-counted on every pass: a listener may refresh the pads during a broadcast.
    for (int i = 0; i < port_->PadCount(); ++i) {
        platform::PadGuid guid;
        if (!port_->GetPadGuid(i, guid)) continue;
        // A pad that joined the list without a number gets its own now rather than sharing the
        // number of the pad before it.
        RegisterPad(guid);
        const int number = padNumbers_[guid];

        // After a failed poll the pad is reacquired, stopping at the first answer other than input
        // lost, and is then read anyway; only a failed read skips it.
        if (!platform::Succeeded(port_->PollPad(i))) {
            for (int attempt = 0; attempt < kPadReacquireAttempts; ++attempt) {
                if (port_->AcquirePad(i) != platform::InputResult::InputLost) break;
            }
        }
        platform::PadReading reading;
        if (!platform::Succeeded(port_->ReadPad(i, reading))) continue;

        // Axes are reported before buttons within each pad.
        PollAxis(number, &PadState::axisX, PAD_AXIS_X, reading.x);
        PollAxis(number, &PadState::axisY, PAD_AXIS_Y, reading.y);
        PollAxis(number, &PadState::axisZ, PAD_AXIS_Z, reading.z);
        for (int n = 0; n < platform::kPadButtons; ++n) {
            const bool down = (reading.buttons[n] & platform::kDownBit) != 0;
            if (down == (pads_[number].buttonDown[n] != 0)) continue;
            pads_[number].buttonDown[n] = down ? 1 : 0;
            ReportChange(InputCode{INPUT_DEVICE_GAMEPAD, PadButton(n), 0, number}, down);
        }
    }
}
