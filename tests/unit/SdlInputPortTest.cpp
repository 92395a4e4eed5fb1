// The SDL input devices under the dummy video driver: pushed key and mouse events and SDL's
// virtual joysticks, read by the input manager as the game reads them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/EngineError.h"
#include "core/GameClock.h"
#include "engine/GameEngine.h"
#include "engine/media/InputManager.h"
#include "platform/sdl/DikCodes.h"
#include "platform/sdl/SdlInputPort.h"
#include "platform/sdl/SdlWindow.h"
#include "tests/fakes/Fakes.h"
#include "tests/fakes/InputRecorder.h"

namespace {

using Lines = fakes::InputRecorder::Lines;
using platform::sdl::DikFromScancode;

// A virtual pad: SDL knows the game-controller kind (six axes, 21 buttons), not the other.
struct VirtualPad {
    VirtualPad(SDL_JoystickType type, int axes, int buttons) {
        index = SDL_JoystickAttachVirtual(type, axes, buttons, 0);
        joystick = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
    }
    ~VirtualPad() {
        if (joystick) SDL_JoystickClose(joystick);
        Detach();
    }
    void Detach() {
        if (index < 0) return;
        SDL_JoystickDetachVirtual(index);
        index = -1;
    }
    void Axis(int axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick, axis, value); }
    void Button(int button, bool down) { SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0); }

    int index = -1;
    SDL_Joystick* joystick = nullptr;
};

class SdlInputTest : public ::testing::Test {
protected:
    SdlInputTest() : folder(false), input(engine) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        // SDL drops pad input while no window has the focus, and the dummy driver gives none.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        GameClock::Instance().SetSource(clock);
        GameClock::Instance().Update();
        SetMessageSink(&sink);
        std::string error;
        window = platform::sdl::SdlWindow::Create("Quorvel", 1024, 768, error);
        if (window) port = std::make_unique<platform::sdl::SdlInputPort>(*window);
    }
    ~SdlInputTest() override {
        pads.clear();
        port.reset();
        window.reset();
    }

    void SetUp() override { ASSERT_TRUE(window) << SDL_GetError(); }

    void Init() { input.Init(port.get(), clock); }
    // Lets the window pump everything waiting (SDL turns pad changes into events here).
    void Pump() {
        while (window->NextMessage() != platform::WindowMessage::None) {
        }
    }
    // Pumps, then polls once; returns what was posted.
    Lines PumpAndPoll() {
        Pump();
        clock.Advance(16);
        GameClock::Instance().Update();
        input.Poll();
        return recorder.Take();
    }
    static void PushKey(SDL_Scancode scancode, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = scancode;
        SDL_PushEvent(&event);
    }
    static void PushMouseButton(Uint8 button, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = button;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&event);
    }
    static void PushMotion(int dx, int dy) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.xrel = dx;
        event.motion.yrel = dy;
        SDL_PushEvent(&event);
    }
    VirtualPad& Plug(SDL_JoystickType type, int axes, int buttons) {
        pads.push_back(std::make_unique<VirtualPad>(type, axes, buttons));
        EXPECT_GE(pads.back()->index, 0) << SDL_GetError();
        return *pads.back();
    }
    void Bind(ControlAction action, InputDevice device, std::uint32_t button, int value = 0, int number = 0) {
        input.GetBindings()[action] = ControlBinding{action, device, button, value, number};
    }

    fakes::TempRunFolder folder;
    fakes::ManualClock clock;
    fakes::RecordingSink sink;
    std::unique_ptr<platform::sdl::SdlWindow> window;
    std::unique_ptr<platform::sdl::SdlInputPort> port;
    std::vector<std::unique_ptr<VirtualPad>> pads;
    GameEngine engine;
    InputManager input;
    fakes::InputRecorder recorder;
};

}  // namespace

TEST(DikCodesTest, EveryNamedKeyHasAScancodeAndNoCodeIsGivenTwiceByMistake) {
    std::map<int, std::vector<int>> scancodesOf;
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
        if (const int code = DikFromScancode(scancode)) scancodesOf[code].push_back(scancode);
    }
    for (std::uint32_t code = 1; code <= 0xED; ++code) {
        if (KeyName(code).empty() || code == 0x92) continue;  // 0x92 is a key only Japanese PC-98 boards have
        EXPECT_TRUE(scancodesOf.count(code)) << "no key gives code " << std::hex << code << " " << KeyName(code);
    }
    // The keys a player may bind without a name on the controls screen come through too.
    for (int code : {0x01, 0x0E, 0x38, 0x3A, 0x4A, 0xB8, 0xC9, 0xCF, 0xD1, 0xD3}) {
        EXPECT_TRUE(scancodesOf.count(code)) << std::hex << code;
    }
    const std::set<std::set<int>> sharedOnPurpose = {
        {SDL_SCANCODE_BACKSLASH, SDL_SCANCODE_NONUSHASH},
        {SDL_SCANCODE_MUTE, SDL_SCANCODE_AUDIOMUTE},
    };
    for (const auto& [code, scancodes] : scancodesOf) {
        if (scancodes.size() > 1) {
            EXPECT_TRUE(sharedOnPurpose.count(std::set<int>(scancodes.begin(), scancodes.end())))
                << "code " << std::hex << code << " comes from several keys";
        }
    }
    struct Case { SDL_Scancode scancode; int code; };
    for (Case c : {Case{SDL_SCANCODE_ESCAPE, 1}, Case{SDL_SCANCODE_RETURN, 28}, Case{SDL_SCANCODE_KP_ENTER, 156},
                   Case{SDL_SCANCODE_BACKSPACE, 14}, Case{SDL_SCANCODE_UP, 200}, Case{SDL_SCANCODE_DOWN, 208},
                   Case{SDL_SCANCODE_LEFT, 203}, Case{SDL_SCANCODE_RIGHT, 205}, Case{SDL_SCANCODE_A, 0x1E},
                   Case{SDL_SCANCODE_RCTRL, 0x9D}, Case{SDL_SCANCODE_KP_DIVIDE, 0xB5}, Case{SDL_SCANCODE_F12, 0x58},
                   Case{SDL_SCANCODE_SPACE, 0x39}, Case{SDL_SCANCODE_GRAVE, 0x29}, Case{SDL_SCANCODE_F24, 0}}) {
        EXPECT_EQ(DikFromScancode(c.scancode), c.code) << SDL_GetScancodeName(c.scancode);
    }
}

TEST_F(SdlInputTest, PushedKeysReachTheGameAsTheBoundPlayersControls) {
    Init();
    Bind(P1_THRUST, INPUT_DEVICE_KEYBOARD, 0xC8);
    Bind(P2_ROTATE_LEFT, INPUT_DEVICE_KEYBOARD, 0x1E);
    PushKey(SDL_SCANCODE_UP, true);
    EXPECT_EQ(PumpAndPoll(), (Lines{"P1_THRUST_ON", "key 200 pressed"}));
    PushKey(SDL_SCANCODE_UP, true);  // the key repeat of the window system
    PushKey(SDL_SCANCODE_F24, true);  // no code: not the game's
    EXPECT_EQ(PumpAndPoll(), Lines{});
    PushKey(SDL_SCANCODE_A, true);
    PushKey(SDL_SCANCODE_UP, false);
    EXPECT_EQ(PumpAndPoll(), (Lines{"P2_ROTATE_LEFT_ON", "key 30 pressed", "P1_THRUST_OFF", "key 200 released"}));

    // Letting go of the keyboard forgets what was down; back again, the key reads as released.
    input.Unacquire();
    EXPECT_EQ(PumpAndPoll(), Lines{});
    input.Acquire();
    EXPECT_EQ(PumpAndPoll(), (Lines{"P2_ROTATE_LEFT_OFF", "key 30 released"}));
    EXPECT_TRUE(sink.shown.empty());
}

TEST_F(SdlInputTest, TypedTextReachesTheGameAsOneTextEventAPollAfterItsKeys) {
    Init();
    recorder.texts = true;
    const auto pushText = [](const char* text) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        SDL_strlcpy(event.text.text, text, sizeof event.text.text);
        SDL_PushEvent(&event);
    };
    PushKey(SDL_SCANCODE_A, true);
    pushText("a");
    pushText(" 4\xC3\xA9");  // a space is a space; what the layout makes, UTF-8
    EXPECT_EQ(PumpAndPoll(), (Lines{"key 30 pressed", "text a 4\xC3\xA9"}));
    PushKey(SDL_SCANCODE_A, false);
    EXPECT_EQ(PumpAndPoll(), (Lines{"key 30 released"})) << "the text is taken once";
    // Typed while the game did not have the keyboard: not the game's.
    input.Unacquire();
    pushText("x");
    EXPECT_EQ(PumpAndPoll(), Lines{});
    input.Acquire();
    EXPECT_EQ(PumpAndPoll(), Lines{});
}

TEST_F(SdlInputTest, MouseMovesTheCursorAndItsButtonsAreLeftRightMiddle) {
    Init();
    PushMotion(5, 3);
    PushMotion(2, 4);
    PumpAndPoll();
    EXPECT_EQ(input.GetCursorX(), 14);
    EXPECT_EQ(input.GetCursorY(), 14);
    PumpAndPoll();
    EXPECT_EQ(input.GetCursorX(), 14) << "movement is used up by each read";
    PushMouseButton(SDL_BUTTON_RIGHT, true);
    EXPECT_EQ(PumpAndPoll(), Lines{"mouse 1 pressed"});
    PushMouseButton(SDL_BUTTON_RIGHT, false);
    PushMouseButton(SDL_BUTTON_MIDDLE, true);
    PushMouseButton(SDL_BUTTON_LEFT, true);
    EXPECT_EQ(PumpAndPoll(), (Lines{"mouse 0 pressed", "mouse 1 released", "mouse 2 pressed"}));
}

TEST_F(SdlInputTest, AKnownPadReadsItsLeftStickTriggersAndButtons) {
    VirtualPad& pad = Plug(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 21);
    Init();
    Bind(P3_THRUST, INPUT_DEVICE_GAMEPAD, PadButton(0), 0, 0);
    EXPECT_EQ(PumpAndPoll(), Lines{}) << "sticks and triggers rest inside the dead zone";
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, -3310);  // -101 of 1000
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 3244);   // +99: inside
    EXPECT_EQ(PumpAndPoll(), Lines{"pad0 X -1 pressed"});
    pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    EXPECT_EQ(PumpAndPoll(), Lines{"pad0 Z +1 pressed"});
    pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);  // both pulled: back to the middle
    EXPECT_EQ(PumpAndPoll(), Lines{"pad0 Z +1 released"});
    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    pad.Button(SDL_CONTROLLER_BUTTON_START, true);
    pad.Button(SDL_CONTROLLER_BUTTON_TOUCHPAD, true);  // the 21st: beyond what the game reads
    EXPECT_EQ(PumpAndPoll(), (Lines{"P3_THRUST_ON", "pad0 btn0 pressed", "pad0 btn6 pressed"}));
}

TEST_F(SdlInputTest, AnUnknownPadIsReadRawAndItsExtraButtonsAreLeftOut) {
    VirtualPad& pad = Plug(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 24);
    Init();
    EXPECT_EQ(PumpAndPoll(), Lines{});
    pad.Axis(1, -32768);
    pad.Button(19, true);
    pad.Button(23, true);
    EXPECT_EQ(PumpAndPoll(), (Lines{"pad0 Y -1 pressed", "pad0 btn19 pressed"}));
}

TEST_F(SdlInputTest, ARepluggedPadKeepsItsNumberAndTheRestKeepsWorking) {
    VirtualPad* first = &Plug(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 21);
    Init();
    ASSERT_EQ(port->PadCount(), 1);
    platform::PadGuid firstGuid;
    ASSERT_TRUE(port->GetPadGuid(0, firstGuid));
    EXPECT_EQ(input.GetPadNumber(firstGuid), 0);
    first->Button(1, true);
    EXPECT_EQ(PumpAndPoll(), Lines{"pad0 btn1 pressed"});

    // Pulled out mid-match: its place stays, unreadable; the keyboard goes on.
    first->Detach();
    PushKey(SDL_SCANCODE_SPACE, true);
    EXPECT_EQ(PumpAndPoll(), Lines{"key 57 pressed"});
    EXPECT_EQ(port->PadCount(), 1);

    // Plugged back in: the same place and number, without a refresh of the list.
    pads.clear();
    first = &Plug(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 21);
    EXPECT_EQ(PumpAndPoll(), Lines{"pad0 btn1 released"});
    first->Button(2, true);
    EXPECT_EQ(PumpAndPoll(), Lines{"pad0 btn2 pressed"});

    // Pulled out and the list rebuilt (a menu visit); another pad comes and gets number 1.
    first->Detach();
    PumpAndPoll();
    input.RefreshPads();
    EXPECT_EQ(port->PadCount(), 0);
    VirtualPad& other = Plug(SDL_JOYSTICK_TYPE_UNKNOWN, 3, 20);
    PumpAndPoll();
    input.RefreshPads();
    other.Button(0, true);
    EXPECT_EQ(PumpAndPoll(), Lines{"pad1 btn0 pressed"});

    // The first pad back after another rebuild: number 0 again, the other keeps 1.
    VirtualPad& again = Plug(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 21);
    PumpAndPoll();
    input.RefreshPads();
    ASSERT_EQ(port->PadCount(), 2);
    again.Button(3, true);
    other.Button(0, false);
    EXPECT_EQ(PumpAndPoll(), (Lines{"pad1 btn0 released", "pad0 btn2 released", "pad0 btn3 pressed"}));
    EXPECT_EQ(input.GetPadNumberCount(), 2);
}

TEST_F(SdlInputTest, TwoPadsOfOneModelAreToldApartAndKeepTheirNumbers) {
    VirtualPad& a = Plug(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 21);
    Plug(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 21);
    Init();
    ASSERT_EQ(input.GetPadNumberCount(), 2);
    // The first goes and the list is rebuilt: the second keeps number 1.
    a.Detach();
    PumpAndPoll();
    input.RefreshPads();
    ASSERT_EQ(port->PadCount(), 1);
    pads[1]->Button(0, true);
    EXPECT_EQ(PumpAndPoll(), Lines{"pad1 btn0 pressed"});
}

TEST_F(SdlInputTest, TapsShorterThanAPollAreEachAPressThenAReleaseOnePollApart) {
    VirtualPad& known = Plug(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 21);
    VirtualPad& raw = Plug(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 12);
    Init();
    ASSERT_EQ(input.GetPadNumberCount(), 2);
    Bind(P1_THRUST, INPUT_DEVICE_KEYBOARD, 0xC8);
    Bind(P2_SPECIAL, INPUT_DEVICE_MOUSE, 0);
    Bind(P3_THRUST, INPUT_DEVICE_GAMEPAD, PadButton(0), 0, 0);
    Bind(P4_SPECIAL, INPUT_DEVICE_GAMEPAD, PadButton(3), 0, 1);
    PumpAndPoll();

    auto pad = [this](VirtualPad& p, int button) {
        // SDL reads a pad's state as it pumps: each change needs its own pump to become an event.
        return [this, &p, button](bool down) {
            p.Button(button, down);
            Pump();
        };
    };
    const struct {
        const char* what;
        std::function<void(bool down)> set;  // one change, as the device tells it
        Lines on, off;                       // what its press and its release post
    } inputs[] = {
        {"a key", [](bool down) { PushKey(SDL_SCANCODE_UP, down); }, {"P1_THRUST_ON", "key 200 pressed"},
         {"P1_THRUST_OFF", "key 200 released"}},
        {"a mouse button", [](bool down) { PushMouseButton(SDL_BUTTON_LEFT, down); },
         {"P2_SPECIAL_ON", "mouse 0 pressed"}, {"P2_SPECIAL_OFF", "mouse 0 released"}},
        {"a known pad's button", pad(known, SDL_CONTROLLER_BUTTON_A), {"P3_THRUST_ON", "pad0 btn0 pressed"},
         {"P3_THRUST_OFF", "pad0 btn0 released"}},
        {"a raw pad's button", pad(raw, 3), {"P4_SPECIAL_ON", "pad1 btn3 pressed"},
         {"P4_SPECIAL_OFF", "pad1 btn3 released"}},
    };
    // The changes that come before each poll, and what each poll must post: every change, one a
    // poll, and nothing made up.
    enum Posted { ON, OFF, NONE };
    const struct {
        const char* what;
        std::vector<std::vector<bool>> changes;
        std::vector<Posted> polls;
    } patterns[] = {
        {"a tap inside one poll", {{true, false}, {}, {}}, {ON, OFF, NONE}},
        {"a held one let go and pressed again", {{true}, {false, true}, {}, {false}, {}}, {ON, OFF, ON, OFF, NONE}},
        {"a second tap begun before the first is read whole", {{true}, {false, true}, {false}, {}, {}},
         {ON, OFF, ON, OFF, NONE}},
    };
    // A held mouse button repeats while held; the repeats are not what is looked at here.
    auto edges = [](Lines lines) {
        std::erase_if(lines, [](const std::string& line) { return line.ends_with(" held"); });
        return lines;
    };
    for (const auto& device : inputs) {
        for (const auto& pattern : patterns) {
            SCOPED_TRACE(std::string(device.what) + ", " + pattern.what);
            for (std::size_t i = 0; i < pattern.polls.size(); ++i) {
                if (i < pattern.changes.size()) {
                    for (bool down : pattern.changes[i]) device.set(down);
                }
                const Posted want = pattern.polls[i];
                EXPECT_EQ(edges(PumpAndPoll()), want == ON ? device.on : want == OFF ? device.off : Lines{}) << "poll " << i;
            }
        }
    }
}
