/*
 * Keeps the keyboard, mouse and pads as the game reads them, fed by the SDL events that the window
 * hands to HandleSdlEvent while it pumps. Key and button events set the held bytes and tell each
 * ButtonLatch of the change; the Read calls then report what the latch makes of the held state,
 * and the mouse read also hands over and zeroes the movement gathered so far. Mouse and keyboard
 * must be created before they can be acquired, and acquired before they can be read. CreatePads
 * builds the pad list; plug events afterwards only close slots and fill them again, so an index
 * and its identity stay with one physical pad.
 */
#include "platform/sdl/SdlInputPort.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/sdl/DikCodes.h"

namespace platform::sdl {
namespace {

constexpr double kAxisFull = 32767.0;
constexpr int kAxisRange = 1000;

// SDL's -32768..32767 as -1000..1000.
std::int32_t ScaleAxis(int value) {
    // Example: 16384 gives 500.02, rounded to 500; -32768 gives -1000.03, rounded to -1000. The
    // clamp holds any other input within -1000..1000.
    const long scaled = std::lround(value * kAxisRange / kAxisFull);
    return static_cast<std::int32_t>(std::clamp<long>(scaled, -kAxisRange, kAxisRange));
}

// Mouse buttons by the game's numbers: left 0, right 1, middle 2, then the side buttons.
int MouseButtonIndex(std::uint8_t sdlButton) {
    // Any other SDL button gives -1 and its events are dropped, so this port never sets indexes 5
    // to 7.
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        case SDL_BUTTON_X1: return 3;
        case SDL_BUTTON_X2: return 4;
        default: return -1;
    }
}

// FNV-1a over the text's bytes, starting from the given hash, so two different seeds give two
// unrelated 64-bit values for one text.
std::uint64_t Fnv1a(const std::string& text, std::uint64_t hash) {
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001B3ull;
    }
    return hash;
}

// Sixteen bytes from the model and the ordinal: equal inputs give equal identities.
PadGuid MakeGuid(const std::string& model, int ordinal) {
    // Example: the second pad of a model whose key is M hashes "M#1"; the same model and ordinal
    // give the same sixteen bytes on every run.
    const std::string text = model + "#" + std::to_string(ordinal);
    const std::uint64_t halves[2] = {Fnv1a(text, 0xCBF29CE484222325ull), Fnv1a(text, 0x84222325CBF29CE4ull)};
    PadGuid guid;
    // Byte i takes byte i % 8 of half i / 8, lowest byte first: bytes 0..7 come from the first
    // hash and 8..15 from the second.
    for (int i = 0; i < 16; ++i) guid.bytes[i] = static_cast<std::uint8_t>(halves[i / 8] >> (8 * (i % 8)));
    return guid;
}

std::string ModelOf(SDL_Joystick* joystick) {
    // Room for the 32 hex characters of the SDL joystick GUID and the terminating zero; that GUID
    // alone does not tell two pads of one model apart, hence the serial below.
    char text[33] = {};
    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(joystick), text, sizeof text);
    std::string model = text;
    // The serial number, where a pad has one, tells two pads of one model apart for good. The
    // device path would too, but it changes when a pad is plugged into another port.
    if (const char* serial = SDL_JoystickGetSerial(joystick); serial && *serial) model += "/" + std::string(serial);
    return model;
}

}  // namespace

// Registers with the window so that its pumping reaches HandleSdlEvent. The window is held by
// reference and must outlive the port, since the destructor unregisters from it.
SdlInputPort::SdlInputPort(SdlWindow& window) : window_(window) { window_.AddEventHandler(this); }

SdlInputPort::~SdlInputPort() {
    // Unregistering first keeps events from reaching a port that is being torn down; then relative
    // mouse mode is switched off and every pad is closed.
    window_.RemoveEventHandler(this);
    UnacquireMouse();
    ReleasePads();
}

void SdlInputPort::HandleSdlEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Scancodes without a key code give 0 and are ignored. The held byte follows every
            // event, acquired or not, and the latch hears of the change too.
            if (const std::uint8_t code = DikFromScancode(event.key.keysym.scancode)) {
                const bool down = event.type == SDL_KEYDOWN;
                keys_[code] = down ? kDownBit : 0;
                keyLatches_[code].Change(down);
            }
            break;
        case SDL_TEXTINPUT:
            // What the layout makes of the keys; text typed while another window had the
            // keyboard is not the game's.
            if (keyboardAcquired_) text_ += event.text.text;
            break;
        case SDL_MOUSEMOTION:
            // Movement gathers between reads whether or not the mouse is acquired; AcquireMouse
            // and ReadMouse zero it.
            dx_ += event.motion.xrel;
            dy_ += event.motion.yrel;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (const int b = MouseButtonIndex(event.button.button); b >= 0) {
                const bool down = event.type == SDL_MOUSEBUTTONDOWN;
                mouseButtons_[b] = down ? kDownBit : 0;
                mouseLatches_[b].Change(down);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // A pad opened as a game controller sends both controller and joystick button events,
            // numbered differently. PadOfButtonEvent answers only for the kind the pad was opened
            // as, so each press is latched once, under the numbering ReadPad uses. Buttons
            // numbered 20 and up are not kept.
            if (Pad* pad = PadOfButtonEvent(event.cbutton.which, true); pad && event.cbutton.button < kPadButtons) {
                pad->latches[event.cbutton.button].Change(event.type == SDL_CONTROLLERBUTTONDOWN);
            }
            break;
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            if (Pad* pad = PadOfButtonEvent(event.jbutton.which, false); pad && event.jbutton.button < kPadButtons) {
                pad->latches[event.jbutton.button].Change(event.type == SDL_JOYBUTTONDOWN);
            }
            break;
        case SDL_JOYDEVICEADDED:
            // Added events carry SDL's current device index, while removal events carry the
            // instance id.
            PadAdded(event.jdevice.which);
            break;
        case SDL_JOYDEVICEREMOVED:
            PadRemoved(event.jdevice.which);
            break;
        default:
            break;
    }
}

InputResult SdlInputPort::CreateMouse() {
    // Marks the mouse created and returns the acquire's result: AlreadyAcquired when it was
    // acquired before.
    mouseCreated_ = true;
    return AcquireMouse();
}

InputResult SdlInputPort::CreateKeyboard() {
    keyboardCreated_ = true;
    return AcquireKeyboard();
}

InputResult SdlInputPort::AcquireMouse() {
    if (!mouseCreated_) return InputResult::NotInitialized;
    if (mouseAcquired_) return InputResult::AlreadyAcquired;
    // Movement and clicks made while the game did not have the mouse are not the game's.
    dx_ = dy_ = 0;
    for (ButtonLatch& latch : mouseLatches_) latch.DropChanges();
    // Drivers without relative mode (the dummy driver among them) still report motion.
    SDL_SetRelativeMouseMode(SDL_TRUE);
    mouseAcquired_ = true;
    return InputResult::Ok;
}

InputResult SdlInputPort::AcquireKeyboard() {
    if (!keyboardCreated_) return InputResult::NotInitialized;
    if (keyboardAcquired_) return InputResult::AlreadyAcquired;
    // Changes latched while the game did not have the keyboard are dropped, as for the mouse; the
    // held bytes stay as the events left them.
    DropKeyboardChanges();
    keyboardAcquired_ = true;
    return InputResult::Ok;
}

void SdlInputPort::DropKeyboardChanges() {
    for (ButtonLatch& latch : keyLatches_) latch.DropChanges();
}

void SdlInputPort::UnacquireMouse() {
    // Releasing clears the held buttons and their latched changes, so nothing stays down while the
    // game does not have the mouse; movement is zeroed by the next acquire.
    if (!mouseAcquired_) return;
    SDL_SetRelativeMouseMode(SDL_FALSE);
    mouseAcquired_ = false;
    mouseButtons_.fill(0);
    for (ButtonLatch& latch : mouseLatches_) latch.DropChanges();
}

void SdlInputPort::UnacquireKeyboard() {
    // Always clears the held keys, latched changes and untaken text, even when the keyboard was
    // not acquired.
    keyboardAcquired_ = false;
    keys_.fill(0);
    DropKeyboardChanges();
    text_.clear();
}

std::string SdlInputPort::TakeText() {
    std::string text;
    // Swapping hands over the gathered text and leaves text_ empty in one step.
    text.swap(text_);
    return text;
}

InputResult SdlInputPort::ReadMouse(MouseState& state) {
    // Both checks come before any state is touched, so a failed read neither fills state nor takes
    // the movement.
    if (!mouseCreated_) return InputResult::NotInitialized;
    if (!mouseAcquired_) return InputResult::NotAcquired;
    state.dx = dx_;
    state.dy = dy_;
    for (int b = 0; b < kMouseButtons; ++b) {
        // Each reported byte is kDownBit or 0, decided by the button's latch from its held state
        // and the changes it recorded since the last read.
        state.buttons[b] = mouseLatches_[b].Read((mouseButtons_[b] & kDownBit) != 0) ? kDownBit : 0;
    }
    dx_ = dy_ = 0;
    return InputResult::Ok;
}

InputResult SdlInputPort::ReadKeyboard(KeyboardState& state) {
    if (!keyboardCreated_) return InputResult::NotInitialized;
    if (!keyboardAcquired_) return InputResult::NotAcquired;
    // As for the mouse, each of the 256 key codes is reported through its latch, so every byte is
    // kDownBit or 0.
    for (int k = 0; k < kKeyCodes; ++k) state[k] = keyLatches_[k].Read((keys_[k] & kDownBit) != 0) ? kDownBit : 0;
    return InputResult::Ok;
}

bool SdlInputPort::OpenPad(int deviceIndex, Pad& pad) {
    // A pad that SDL knows as a game controller is opened as one, and its joystick belongs to the
    // controller. When that fails, or SDL does not know the pad, it is opened as a plain joystick.
    if (SDL_IsGameController(deviceIndex)) {
        pad.controller = SDL_GameControllerOpen(deviceIndex);
        if (pad.controller) pad.joystick = SDL_GameControllerGetJoystick(pad.controller);
    }
    if (!pad.joystick) pad.joystick = SDL_JoystickOpen(deviceIndex);
    if (!pad.joystick) return false;
    // The instance id stays with the device until it is unplugged; events and the identity map
    // find the pad by it.
    pad.instance = SDL_JoystickInstanceID(pad.joystick);
    pad.model = ModelOf(pad.joystick);
    pad.connected = true;
    return true;
}

void SdlInputPort::ClosePad(Pad& pad) {
    // The joystick of a controller belongs to the controller, so only the controller is closed.
    // The pointers are cleared either way, leaving the slot in the list as a disconnected pad.
    if (pad.controller) {
        SDL_GameControllerClose(pad.controller);
    } else if (pad.joystick) {
        SDL_JoystickClose(pad.joystick);
    }
    pad.controller = nullptr;
    pad.joystick = nullptr;
    pad.connected = false;
}

// The lowest ordinal from 0 up that no listed pad of the same model holds; an ordinal of -1 never
// blocks one. Example: same-model ordinals {0, 2} give 1.
int SdlInputPort::FreeOrdinal(const std::string& model) const {
    std::set<int> taken;
    for (const Pad& pad : pads_) {
        if (pad.model == model) taken.insert(pad.ordinal);
    }
    int ordinal = 0;
    while (taken.count(ordinal)) ++ordinal;
    return ordinal;
}

InputResult SdlInputPort::CreatePads(std::vector<InputResult>& creationFailures) {
    const int attached = SDL_NumJoysticks();
    // A failed count returns before ReleasePads, so the old list stays in use.
    if (attached < 0) return InputResult::Failed;
    ReleasePads();
    std::vector<bool> known;
    for (int i = 0; i < attached; ++i) {
        Pad pad;
        if (!OpenPad(i, pad)) {
            creationFailures.push_back(InputResult::Failed);
            continue;
        }
        auto identity = identities_.find(pad.instance);
        // Known means the same instance id was recorded before with the same model; the pad then
        // keeps its old ordinal. known stays index-aligned with pads_, because both grow only
        // here, after ReleasePads emptied the list.
        known.push_back(identity != identities_.end() && identity->second.first == pad.model);
        if (known.back()) pad.ordinal = identity->second.second;
        pads_.push_back(pad);
    }
    // Pads seen before keep their identities; the new ones take the lowest free ordinals.
    for (std::size_t i = 0; i < pads_.size(); ++i) {
        // New pads are set to -1 first, so whatever ordinal a fresh Pad starts with cannot block
        // FreeOrdinal. Example: a known pad of model M keeps ordinal 1; a new M pad then takes 0,
        // and a second new one takes 2.
        if (!known[i]) pads_[i].ordinal = -1;
    }
    for (std::size_t i = 0; i < pads_.size(); ++i) {
        if (!known[i]) pads_[i].ordinal = FreeOrdinal(pads_[i].model);
    }
    // The map is rebuilt from the pads listed now, so pads no longer attached lose their
    // remembered ordinals.
    std::map<std::int32_t, std::pair<std::string, int>> current;
    for (Pad& pad : pads_) {
        pad.guid = MakeGuid(pad.model, pad.ordinal);
        current[pad.instance] = {pad.model, pad.ordinal};
    }
    identities_.swap(current);
    // Pads that failed to open never entered the list, so PadsMade equals PadCount right after a
    // build.
    made_ = static_cast<int>(pads_.size());
    return InputResult::Ok;
}

// SDL's count, which includes pads not yet in the list; negative on failure.
int SdlInputPort::CountAttachedPads() { return SDL_NumJoysticks(); }

void SdlInputPort::ReleasePads() {
    for (Pad& pad : pads_) ClosePad(pad);
    pads_.clear();
    made_ = 0;
}

void SdlInputPort::PadAdded(int deviceIndex) {
    // A pad that CreatePads already took into the list is not opened a second time.
    const std::int32_t instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (const Pad& pad : pads_) {
        if (pad.connected && pad.instance == instance) return;  // in the list already
    }
    // The same pad plugged in again takes back its place in the list; any other pad waits
    // for the next refresh of the list.
    Pad incoming;
    if (!OpenPad(deviceIndex, incoming)) return;
    Pad* slot = nullptr;
    for (Pad& pad : pads_) {
        // Example: pads of this model with ordinals 2 and 0 are both unplugged; the re-plugged one
        // takes the slot of ordinal 0, and with it that index and GUID. The model includes the
        // serial when there is one, so such a pad returns only to its own slot.
        if (!pad.connected && pad.model == incoming.model && (!slot || pad.ordinal < slot->ordinal)) slot = &pad;
    }
    if (!slot) {
        // With no waiting slot of this model the device is closed again and stays out of the list
        // until CreatePads.
        ClosePad(incoming);
        return;
    }
    slot->controller = incoming.controller;
    slot->joystick = incoming.joystick;
    slot->instance = incoming.instance;
    slot->connected = true;
    // What happened to the pad while it was out is not known: its next read is its state.
    for (ButtonLatch& latch : slot->latches) latch.DropChanges();
    // The new instance id joins the map, so a later CreatePads keeps this ordinal.
    identities_[slot->instance] = {slot->model, slot->ordinal};
}

void SdlInputPort::PadRemoved(std::int32_t instance) {
    for (Pad& pad : pads_) {
        // The pad stays in the list, disconnected, so the indexes and identities of all pads stay
        // where they were; reads of it return Unplugged.
        if (pad.connected && pad.instance == instance) ClosePad(pad);
    }
}

SdlInputPort::Pad* SdlInputPort::PadOfButtonEvent(std::int32_t instance, bool controllerEvent) {
    for (Pad& pad : pads_) {
        // A pad found by instance answers only for events of the kind it was opened as; an event
        // of the other kind is ignored.
        if (pad.connected && pad.instance == instance) return (pad.controller != nullptr) == controllerEvent ? &pad : nullptr;
    }
    return nullptr;
}

const SdlInputPort::Pad* SdlInputPort::At(int index) const {
    // Unplugged pads still count here, since they keep their index.
    if (index < 0 || index >= static_cast<int>(pads_.size())) return nullptr;
    return &pads_[index];
}

bool SdlInputPort::GetPadGuid(int index, PadGuid& guid) const {
    const Pad* pad = At(index);
    if (!pad) return false;
    guid = pad->guid;
    return true;
}

InputResult SdlInputPort::PollPad(int index) {
    const Pad* pad = At(index);
    if (!pad) return InputResult::Failed;
    // Covers pads closed by a removal event and pads that SDL reports detached before that event
    // arrives.
    if (!pad->connected || !SDL_JoystickGetAttached(pad->joystick)) return InputResult::Unplugged;
    return InputResult::Ok;
}

// Any listed pad acquires, plugged in or not; on SDL there is nothing to acquire.
InputResult SdlInputPort::AcquirePad(int index) { return At(index) ? InputResult::Ok : InputResult::Failed; }

InputResult SdlInputPort::ReadPad(int index, PadReading& reading) {
    const InputResult polled = PollPad(index);
    if (polled != InputResult::Ok) return polled;
    Pad& pad = pads_[index];
    // Starting from a zero reading is what makes missing axes and buttons read 0.
    reading = PadReading{};
    if (pad.controller) {
        SDL_GameController* c = pad.controller;
        reading.x = ScaleAxis(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX));
        reading.y = ScaleAxis(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY));
        // One trigger axis resting at the middle, as such pads report themselves elsewhere.
        reading.z = ScaleAxis(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) -
                              SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
        // Only button numbers below both limits are read; the rest keep their zero.
        const int buttons = std::min<int>(kPadButtons, SDL_CONTROLLER_BUTTON_MAX);
        for (int n = 0; n < buttons; ++n) {
            if (SDL_GameControllerGetButton(c, static_cast<SDL_GameControllerButton>(n))) reading.buttons[n] = kDownBit;
        }
        LatchButtons(pad, reading);
        return InputResult::Ok;
    }
    SDL_Joystick* j = pad.joystick;
    const int axes = SDL_JoystickNumAxes(j);
    std::int32_t* targets[] = {&reading.x, &reading.y, &reading.z};
    // Axes past the third are not read, and a joystick with fewer leaves the missing ones at 0;
    // the same holds for buttons past the twentieth.
    for (int a = 0; a < 3 && a < axes; ++a) *targets[a] = ScaleAxis(SDL_JoystickGetAxis(j, a));
    const int buttons = std::min(kPadButtons, SDL_JoystickNumButtons(j));
    for (int n = 0; n < buttons; ++n) {
        if (SDL_JoystickGetButton(j, n)) reading.buttons[n] = kDownBit;
    }
    LatchButtons(pad, reading);
    return InputResult::Ok;
}

void SdlInputPort::LatchButtons(Pad& pad, PadReading& reading) {
    for (int n = 0; n < kPadButtons; ++n) {
        // Replaces each polled button byte with the latch's verdict, so a pad read reports its
        // buttons the same way as keys and mouse buttons.
        reading.buttons[n] = pad.latches[n].Read((reading.buttons[n] & kDownBit) != 0) ? kDownBit : 0;
    }
}

}  // namespace platform::sdl
