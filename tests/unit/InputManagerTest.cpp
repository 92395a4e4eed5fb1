/*
 * Exercises the input manager: how held keys, mouse buttons and stick directions become raw events
 * and control events, how bindings and pad owners are looked up, how devices that cannot be
 * created, acquired or read are handled, and how pads keep their numbers across replugging. The
 * fixture runs it on fake devices and a manual clock, and each PollAfter advances that clock,
 * updates the game clock, polls once and takes what the recorder caught. ActionEvent, KeyName and
 * KeyLabel are checked against tables of codes, and the last three tests run the manager inside a
 * harnessed engine with shipped or written bindings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/EngineError.h"
#include "core/EventDispatcher.h"
#include "core/GameClock.h"
#include "engine/GameEngine.h"
#include "engine/media/InputManager.h"
#include "interfaces/EventRecords.h"
#include "tests/fakes/EngineHarness.h"
#include "tests/fakes/FakeInputPort.h"
#include "tests/fakes/InputRecorder.h"
#include "tests/fakes/Fakes.h"

namespace {

using R = platform::InputResult;

// Key codes as the fake keyboard takes them; raw events print them in decimal, so 0x1E appears as
// 30 and 0xC8 as 200.
constexpr int kKeyA = 0x1E;
constexpr int kKeyUp = 0xC8;

// An input manager on the fake devices, polled by hand on a manual clock.
class InputTest : public ::testing::Test {
protected:
    // The manual clock becomes the game clock's source and is read once here, so game time starts
    // from this clock before Init.
    InputTest() : folder(false), input(engine) {
        GameClock::Instance().SetSource(clock);
        GameClock::Instance().Update();
        SetMessageSink(&sink);
    }

    // The fixture never calls Init on its own, so a test can first add pads or set failure results
    // on the port, which the set-up reads.
    void Init() { input.Init(&port, clock); }
    // Moves the clock on by ms and polls once; returns what was posted.
    std::vector<std::string> PollAfter(std::int64_t ms) {
        // The game clock must be updated after the manual clock moves, because repeats go by game
        // time, which a pause stops.
        clock.Advance(ms);
        GameClock::Instance().Update();
        input.Poll();
        return recorder.Take();
    }
    // Writing straight into the map replaces any earlier binding for that action; value is the
    // axis direction and number the pad number, as the tests use them.
    void Bind(ControlAction action, InputDevice device, std::uint32_t button, int value = 0, int number = 0) {
        input.GetBindings()[action] = ControlBinding{action, device, button, value, number};
    }

    fakes::TempRunFolder folder;
    fakes::ManualClock clock;
    fakes::RecordingSink sink;
    fakes::FakeInputPort port;
    GameEngine engine;
    InputManager input;
    fakes::InputRecorder recorder;
};

using Lines = fakes::InputRecorder::Lines;

}  // namespace

TEST(ActionEventTest, PressedIsOddReleasedIsEvenOutOfRangeIsNothing) {
    struct Case { int action, pressed, kind; };
    // An action a from 1 to 16 gives 2a-1 when pressed is exactly 1 and 2a otherwise, so 16 gives
    // 31 or 32 and a pressed of 2 or -1 counts as a release; 0, 17 and negatives give 0.
    for (Case c : {Case{16, 1, 31}, Case{16, 0, 32}, Case{17, 1, 0}, Case{1, 1, 1}, Case{1, 2, 2}, Case{0, 1, 0},
                   Case{-3, 0, 0}, Case{5, -1, 10}}) {
        EXPECT_EQ(ActionEvent(static_cast<ControlAction>(c.action), c.pressed), c.kind)
            << "action " << c.action << " pressed " << c.pressed;
    }
}

TEST(KeyNameTest, NamesKeysAndPadButtonsOnly) {
    struct Case { std::uint32_t code; const char* name; };
    // A pad button is 0xFF0044 with the button number in the low byte and is named Btn plus that
    // number in decimal, so 0xFF0044FF gives Btn255; other high prefixes, and keys such as 0x01,
    // 0x4A and 0xD3, have no name.
    for (Case c : {Case{0x39, "space"}, Case{0xD3, ""}, Case{0xFF004405, "Btn5"}, Case{0xFF0044FF, "Btn255"},
                   Case{0, ""}, Case{0x01, ""}, Case{0x02, "1"}, Case{0x0B, "0"}, Case{0x1A, "("}, Case{0x1B, ")"},
                   Case{0x29, "`"}, Case{0x2B, "\\"}, Case{0x1D, "LCntrl"}, Case{0x9D, "RCtrl"},
                   Case{0x36, "RShft"}, Case{0x4A, ""}, Case{0x53, "."}, Case{0x92, ":"}, Case{0xB5, "/"},
                   Case{0xC8, "Up"}, Case{0xCB, "Left"}, Case{0xCD, "Right"}, Case{0xD0, "Down"},
                   Case{0xD2, "Insrt"}, Case{0xED, ""}, Case{0xEE, ""}, Case{0xFF, ""}, Case{0x100, ""},
                   Case{0xFF004201, ""}, Case{0xFF004500, ""}, Case{0xFFFFFFFF, ""}}) {
        EXPECT_EQ(KeyName(c.code), c.name) << std::hex << c.code;
    }
    // Counting the named codes pins the table at 94 entries, so a name added or dropped anywhere
    // fails here.
    int named = 0;
    for (std::uint32_t code = 0; code < 256; ++code) named += KeyName(code).empty() ? 0 : 1;
    EXPECT_EQ(named, 94);
}

TEST(KeyNameTest, EveryKeyThatCanBeBoundHasALabel) {
    struct Case { std::uint32_t code; const char* label; };
    // Where KeyName gives 0xB5 and 0x53 the bare marks "/" and ".", the labels add the NP prefix,
    // and codes KeyName leaves blank, such as 0x01 and 0xD3, get labels here.
    for (Case c : {Case{0x01, "Esc"}, Case{0x0E, "Bksp"}, Case{0xC9, "PgUp"}, Case{0xD3, "Del"},
                   Case{0x1E, "A"}, Case{0xC8, "Up"}, Case{0xFF004405, "Btn5"},
                   // The keypad's keys read apart from the main keyboard's, whose labels stay, and
                   // all in one style: "NP", a space, the key's mark.
                   Case{0xB5, "NP /"}, Case{0x37, "NP *"}, Case{0x4E, "NP +"}, Case{0x53, "NP ."},
                   Case{0x35, "/"}, Case{0x34, "."}, Case{0x0D, "="}, Case{0x4A, "NP -"}, Case{0x4C, "NP 5"},
                   Case{0x52, "NP 0"}, Case{0x9C, "NP Enter"}, Case{0x8D, "NP ="}, Case{0xB3, "NP ,"},
                   Case{0x56, "<>"},  // the ISO key between left Shift and Z
                   Case{0x70, "Key 112"}, Case{0xED, "Key 237"},  // no name of their own: the code
                   Case{0, ""}}) {                                // no input at all
        EXPECT_EQ(KeyLabel(c.code), c.label) << std::hex << c.code;
    }
    // With the "Key" fallback no code from 1 to 255 is left blank; only 0 is.
    for (std::uint32_t code = 1; code <= 0xFF; ++code) EXPECT_FALSE(KeyLabel(code).empty()) << std::hex << code;
}

TEST_F(InputTest, AHeldKeyPostsOnePressAndOneReleaseWithTheActionFirst) {
    Init();
    Bind(P1_THRUST, INPUT_DEVICE_KEYBOARD, kKeyUp);
    port.PressKey(kKeyUp);
    EXPECT_EQ(PollAfter(10), (Lines{"P1_THRUST_ON", "key 200 pressed"}));
    // A key held through later polls posts nothing more, unlike a mouse button, which repeats.
    EXPECT_EQ(PollAfter(500), Lines{});
    EXPECT_EQ(PollAfter(500), Lines{});
    port.ReleaseKey(kKeyUp);
    EXPECT_EQ(PollAfter(10), (Lines{"P1_THRUST_OFF", "key 200 released"}));
    port.PressKey(kKeyA);  // unbound: raw only
    EXPECT_EQ(PollAfter(10), Lines{"key 30 pressed"});
}

TEST_F(InputTest, AnInputBoundTwicePostsOnlyTheLowestControl) {
    Init();
    Bind(P2_THRUST, INPUT_DEVICE_KEYBOARD, kKeyA);
    // Bound after P2_THRUST and still the one posted, so the pick follows control order, not the
    // order of binding.
    Bind(P1_THRUST, INPUT_DEVICE_KEYBOARD, kKeyA);
    port.PressKey(kKeyA);
    EXPECT_EQ(PollAfter(10), (Lines{"P1_THRUST_ON", "key 30 pressed"}));
}

TEST_F(InputTest, AMisspelledBindingNeverHidesARealOne) {
    Init();
    // A bindings file entry with an unknown control name is kept under action 0.
    Bind(CONTROL_NONE, INPUT_DEVICE_KEYBOARD, kKeyA);
    Bind(P2_SPECIAL, INPUT_DEVICE_KEYBOARD, kKeyA);
    Bind(CONTROL_NONE, INPUT_DEVICE_GAMEPAD, PadButton(0), 0, 1);
    Bind(P3_THRUST, INPUT_DEVICE_GAMEPAD, PadButton(0), 0, 1);
    port.PressKey(kKeyA);
    EXPECT_EQ(PollAfter(10), (Lines{"P2_SPECIAL_ON", "key 30 pressed"}));
    // FindPadAction skips the action-0 entry too, and pad 1 belongs to player 3 through the
    // P3_THRUST binding.
    EXPECT_EQ(input.FindPadAction(PadButton(0), 1), P3_THRUST);
    EXPECT_EQ(input.PlayerForPad(1), 3);
}

TEST_F(InputTest, BindingLookUps) {
    Bind(P1_THRUST, INPUT_DEVICE_GAMEPAD, PAD_AXIS_Y, -1, 0);
    Bind(P1_SPECIAL, INPUT_DEVICE_GAMEPAD, PadButton(2), 0, 0);
    Bind(P3_ROTATE_LEFT, INPUT_DEVICE_GAMEPAD, PadButton(1), 0, 1);
    Bind(P4_THRUST, INPUT_DEVICE_GAMEPAD, PadButton(1), 0, 2);
    Bind(P2_THRUST, INPUT_DEVICE_KEYBOARD, 5, 0, 3);  // a key binding never owns a pad
    EXPECT_EQ(input.FindPadAction(PAD_AXIS_Y, 0), CONTROL_NONE) << "axis directions are not found by button";
    EXPECT_EQ(input.FindPadAction(PadButton(2), 0), P1_SPECIAL);
    EXPECT_EQ(input.FindPadAction(PadButton(2), 1), CONTROL_NONE);
    EXPECT_EQ(input.FindPadAction(PadButton(1), 2), P4_THRUST);
    EXPECT_EQ(InputManager::FindBinding(input.GetBindings(), InputCode{INPUT_DEVICE_GAMEPAD, PAD_AXIS_Y, -1, 0}),
              P1_THRUST);
    EXPECT_EQ(InputManager::FindBinding(input.GetBindings(), InputCode{INPUT_DEVICE_MOUSE, PAD_AXIS_Y, -1, 0}),
              CONTROL_NONE) << "the device must match too";
    // The player comes from the gamepad binding on that pad: pad 0 is P1, pad 1 is P3 and pad 2 is
    // P4, while pad 3 has only a key binding and so gives -1, the same as a negative pad.
    EXPECT_EQ(input.PlayerForPad(0), 1);
    EXPECT_EQ(input.PlayerForPad(1), 3);
    EXPECT_EQ(input.PlayerForPad(2), 4);
    EXPECT_EQ(input.PlayerForPad(3), -1);
    EXPECT_EQ(input.PlayerForPad(-1), -1);
}

TEST_F(InputTest, AHeldMouseButtonRepeatsOnTheGameClockWithOneStampForAllButtons) {
    Init();  // the stamp starts at game time 0
    Bind(P1_SPECIAL, INPUT_DEVICE_MOUSE, 0);
    port.SetMouseButton(0, true);
    EXPECT_EQ(PollAfter(10), (Lines{"P1_SPECIAL_ON", "mouse 0 pressed"})) << "10 ms since the stamp: no repeat";
    EXPECT_EQ(PollAfter(73), Lines{}) << "83 ms: not yet more than 83.3";
    EXPECT_EQ(PollAfter(1), Lines{"mouse 0 held"}) << "84 ms; a repeat never posts the control";
    EXPECT_EQ(PollAfter(83), Lines{});
    EXPECT_EQ(PollAfter(1), Lines{"mouse 0 held"});

    // While paused the 5000 ms do not count as game time; after resuming, 84 ms are enough for the
    // next repeat.
    engine.Pause();  // game time stands still: no repeats however long
    EXPECT_EQ(PollAfter(5000), Lines{});
    engine.Resume();
    EXPECT_EQ(PollAfter(84), Lines{"mouse 0 held"});

    // With two buttons down the lower one takes every repeat.
    port.SetMouseButton(1, true);
    // Button 1's press leaves the shared stamp alone: 10 ms after the last repeat nothing repeats,
    // and at 90 ms only button 0, the lower one, repeats.
    EXPECT_EQ(PollAfter(10), Lines{"mouse 1 pressed"});
    EXPECT_EQ(PollAfter(80), Lines{"mouse 0 held"});
    EXPECT_EQ(PollAfter(90), Lines{"mouse 0 held"});
    port.SetMouseButton(0, false);
    // Once button 0 is up, button 1 takes the repeat in the same poll that posts button 0's
    // release.
    EXPECT_EQ(PollAfter(90), (Lines{"P1_SPECIAL_OFF", "mouse 0 released", "mouse 1 held"}));
    port.SetMouseButton(1, false);
    EXPECT_EQ(PollAfter(10), Lines{"mouse 1 released"});

    // A press after a long rest is followed at once by a repeat.
    port.SetMouseButton(0, true);
    EXPECT_EQ(PollAfter(1000), (Lines{"P1_SPECIAL_ON", "mouse 0 pressed", "mouse 0 held"}));
}

#ifdef QUORVEL_DEVELOPER
TEST_F(InputTest, DeveloperBuildReportsTheCursorForButtonsThatStayUp) {
    Init();
    recorder.cursorReports = true;
    // With no button down, the report comes at the repeat interval and goes to button 0, the
    // lowest button up; 10 ms later the stamp is still fresh.
    EXPECT_EQ(PollAfter(84), Lines{"mouse 0 cursor"});
    EXPECT_EQ(PollAfter(10), Lines{});
    // A held button below them takes the stamp first.
    port.SetMouseButton(0, true);
    EXPECT_EQ(PollAfter(80), (Lines{"mouse 0 pressed", "mouse 0 held"}));
    // A button released in this poll was not up before, so the report goes to the next one up.
    port.SetMouseButton(0, false);
    EXPECT_EQ(PollAfter(90), (Lines{"mouse 0 released", "mouse 1 cursor"}));
}
#endif

TEST_F(InputTest, StickDirectionsLeaveAndReturnThroughTheDeadZone) {
    port.AddPad(1);
    Init();
    Bind(P1_THRUST, INPUT_DEVICE_GAMEPAD, PAD_AXIS_Y, -1, 0);
    platform::PadReading& stick = port.pads[0]->reading;
    struct Step { int x; Lines posted; };
    // Pressing needs more than 100 from the centre, and a held direction is released only below
    // 100: -100 neither presses nor releases, -101 presses and -99 releases.
    const std::vector<Step> steps = {
        {-100, {}},
        {-101, {"pad0 X -1 pressed"}},
        {-500, {}},
        {-100, {}},
        {-99, {"pad0 X -1 released"}},
        {100, {}},
        {1000, {"pad0 X +1 pressed"}},
        {-1000, {}},  // a flick across keeps reporting the first direction
        {100, {}},
        {0, {"pad0 X +1 released"}},
    };
    for (const Step& step : steps) {
        stick.x = step.x;
        EXPECT_EQ(PollAfter(16), step.posted) << "x = " << step.x;
    }
    // Up on Y is bound to P1_THRUST, so it posts the control first; down on Y is unbound.
    stick.y = -300;  // up: bound
    EXPECT_EQ(PollAfter(16), (Lines{"P1_THRUST_ON", "pad0 Y -1 pressed"}));
    stick.y = 0;
    EXPECT_EQ(PollAfter(16), (Lines{"P1_THRUST_OFF", "pad0 Y -1 released"}));
    stick.y = 300;  // down: only the raw event
    EXPECT_EQ(PollAfter(16), Lines{"pad0 Y +1 pressed"});
    stick.z = -200;
    port.pads[0]->Press(19);
    // The Z axis and pad buttons also post raw events, the axis before the button within one poll.
    EXPECT_EQ(PollAfter(16), (Lines{"pad0 Z -1 pressed", "pad0 btn19 pressed"}));
}

TEST_F(InputTest, TheCursorMovesTwoPixelsPerCountWithinTheScreenAndEveryRawEventCarriesIt) {
    port.AddPad(1);
    Init();
    port.mouse.dx = 3;
    port.mouse.dy = 1;
    // Three counts across and one down move the cursor to 6, 2.
    PollAfter(16);
    EXPECT_EQ(input.GetCursorX(), 6);
    EXPECT_EQ(input.GetCursorY(), 2);
    port.PressKey(kKeyA);
    port.pads[0]->Press(0);
    port.SetMouseButton(0, true);
    // The position is updated before the poll's events go out, so all four carry x = 6 + 2 * 100 =
    // 206; the mouse press repeats at once because the stamp is 116 ms old.
    port.mouse.dx = 100;
    PollAfter(100);
    ASSERT_EQ(recorder.records.size(), 4u);  // mouse pressed and held, key, pad button
    for (const InputEvent& e : recorder.records) {
        EXPECT_EQ(e.cursorX, 206);
        EXPECT_EQ(e.cursorY, 2);
    }
    struct Move { int dx, dy, x, y; };
    // MoveCursor doubles too and clamps to 0..1024 and 0..768: from the top edge, -1 gives 1022
    // and 766.
    for (Move m : {Move{1000, 0, 1024, 2}, Move{1, 1000, 1024, 768}, Move{-1, -1, 1022, 766},
                   Move{-10000, -10000, 0, 0}}) {
        input.MoveCursor(m.dx, m.dy);
        EXPECT_EQ(input.GetCursorX(), m.x);
        EXPECT_EQ(input.GetCursorY(), m.y);
    }
}

TEST_F(InputTest, ADeviceThatCannotBeReadCostsOnlyItsOwnInput) {
    port.AddPad(1);
    port.AddPad(2);
    Init();
    port.PressKey(kKeyA);
    port.pads[0]->Press(0);
    port.pads[1]->Press(0);
    port.SetMouseButton(1, true);
    port.mouseRead = R::OtherAppHasPriority;  // the mouse lost to another program
    port.pads[0]->readResult = R::Failed;
    EXPECT_EQ(PollAfter(16), (Lines{"key 30 pressed", "pad1 btn0 pressed"}));
    port.mouseRead = R::Ok;
    // The A key is released while the keyboard cannot be read, so its release shows up one poll
    // late.
    port.keyboardRead = R::NotAcquired;
    port.pads[0]->readResult = R::Ok;
    port.ReleaseKey(kKeyA);
    EXPECT_EQ(PollAfter(16), (Lines{"mouse 1 pressed", "pad0 btn0 pressed"}));
    port.keyboardRead = R::Ok;
    EXPECT_EQ(PollAfter(16), Lines{"key 30 released"});
}

TEST_F(InputTest, APadThatStaysLostIsTriedAFewTimesAndTheFrameGoesOn) {
    fakes::FakePad& lost = port.AddPad(1);
    port.AddPad(2);
    Init();
    lost.pollResult = R::InputLost;
    lost.acquireResult = R::InputLost;
    lost.readResult = R::InputLost;
    port.pads[1]->Press(3);
    EXPECT_EQ(PollAfter(16), Lines{"pad1 btn3 pressed"});
    EXPECT_GT(lost.acquires, 0);
    EXPECT_LE(lost.acquires, 3);
    // A poll failure that acquiring mends is read the same frame.
    lost.pollResult = R::NotAcquired;
    lost.acquireResult = R::Ok;
    lost.readResult = R::Ok;
    lost.Press(0);
    const int before = lost.acquires;
    EXPECT_EQ(PollAfter(16), Lines{"pad0 btn0 pressed"});
    // A failed poll on a pad whose acquire succeeds costs exactly one acquire.
    EXPECT_EQ(lost.acquires, before + 1);
}

TEST_F(InputTest, PadNumbersFollowFirstRegistrationAndSurviveReplugging) {
    fakes::FakePad& first = port.AddPad(0xA);
    Init();
    EXPECT_EQ(input.GetPadNumber(first.guid), 0);

    // A second pad plugged in joins at the next refresh (the main menu's) and gets number 1.
    fakes::FakePad& second = port.AddPad(0xB);
    second.Press(0);
    // The new pad is not read until a refresh adds it to the list.
    EXPECT_EQ(PollAfter(16), Lines{});
    input.RefreshPads();
    EXPECT_EQ(PollAfter(16), Lines{"pad1 btn0 pressed"});
    EXPECT_EQ(input.GetPadNumber(first.guid), 0);

    // Unplugged mid-match: its input stops, the rest goes on; plugged back it reads again.
    first.attached = false;
    // With the first pad unplugged, the second pad's input is still read.
    second.Release(0);
    EXPECT_EQ(PollAfter(16), Lines{"pad1 btn0 released"});
    first.attached = true;
    first.Press(4);
    EXPECT_EQ(PollAfter(16), Lines{"pad0 btn4 pressed"});

    // Unplugged and the list rebuilt without it; plugged back and rebuilt, it keeps number 0.
    first.attached = false;
    input.RefreshPads();
    ASSERT_EQ(port.PadCount(), 1);
    second.Press(1);
    EXPECT_EQ(PollAfter(16), Lines{"pad1 btn1 pressed"}) << "the second pad is first in the list now";
    first.attached = true;
    first.Release(4);
    input.RefreshPads();
    // Plugged back and rebuilt, the first pad's release is reported under its old number 0.
    EXPECT_EQ(PollAfter(16), Lines{"pad0 btn4 released"});
    EXPECT_EQ(input.GetPadNumberCount(), 2);
}

TEST_F(InputTest, APadThatJoinsWithoutANumberGetsItsOwn) {
    fakes::FakePad& first = port.AddPad(0xA);
    Init();
    // The first pad goes, a new one comes: the list is no longer than the numbers given out,
    // but the newcomer must not borrow the first pad's number.
    first.attached = false;
    input.RefreshPads();
    fakes::FakePad& newcomer = port.AddPad(0xC);
    input.RefreshPads();
    ASSERT_EQ(port.PadCount(), 1);
    newcomer.Press(2);
    // The newcomer gets number 1 even though it is the only pad in the list.
    EXPECT_EQ(PollAfter(16), Lines{"pad1 btn2 pressed"});
    EXPECT_EQ(input.GetPadNumber(newcomer.guid), 1);
    EXPECT_EQ(input.GetPadNumber(first.guid), 0);
}

TEST_F(InputTest, RefreshRebuildsOnlyWhenTheCountChanged) {
    port.AddPad(1);
    fakes::FakePad& broken = port.AddPad(2);
    broken.setUpOk = false;  // in the list, never readable
    Init();
    EXPECT_EQ(port.PadCount(), 2);
    // PadCount counts the pads attached and PadsMade those set up, so the broken pad's press posts
    // nothing.
    EXPECT_EQ(port.PadsMade(), 1);
    broken.Press(0);
    EXPECT_EQ(PollAfter(16), Lines{});
    port.countFails = true;
    input.RefreshPads();
    EXPECT_EQ(port.releases, 0) << "pads that cannot be counted leave the list alone";
    port.countFails = false;
    broken.setUpOk = true;
    input.RefreshPads();  // two attached, one made: rebuilt
    EXPECT_EQ(port.releases, 1);
    EXPECT_EQ(PollAfter(16), Lines{"pad1 btn0 pressed"});
    input.RefreshPads();  // two attached, two made
    EXPECT_EQ(port.releases, 1);
}

TEST_F(InputTest, SetUpFailuresAreReportedByNameAndTheGameGoesOn) {
    port.mouseCreate = R::NotInitialized;
    port.AddPad(1);
    Init();
    ASSERT_EQ(sink.shown.size(), 1u);
    // The box names the failure by its error name, which also goes to the game log.
    EXPECT_EQ(sink.shown[0].second, "DIERR_NOTINITIALIZED");
    EXPECT_EQ(port.keyboardCreates, 0) << "the set-up stops at the first failure";
    EXPECT_EQ(port.padCreations, 0);
    PollAfter(16);  // nothing to read, nothing breaks
    EXPECT_NE(folder.Read("logs/GameLog.txt").find("DIERR_NOTINITIALIZED"), std::string::npos);
}

TEST_F(InputTest, APadThatCannotBeCreatedIsReportedAndTheOthersAreMade) {
    port.AddPad(1).createResult = R::OtherAppHasPriority;
    port.AddPad(2);
    Init();
    ASSERT_EQ(sink.shown.size(), 1u);
    EXPECT_EQ(sink.shown[0].second, "DIERR_OTHERAPPHASPRIO");
    // Only the second pad is made, and it takes pad number 0.
    EXPECT_EQ(port.PadCount(), 1);
    port.pads[1]->Press(0);
    EXPECT_EQ(PollAfter(16), Lines{"pad0 btn0 pressed"});
}

TEST_F(InputTest, AcquiringRetriesHalfASecondApartAndReportsAfterTenFailures) {
    fakes::FakePad& pad = port.AddPad(1);
    Init();
    port.mouseAcquireResults = {R::OtherAppHasPriority, R::OtherAppHasPriority, R::AlreadyAcquired};
    port.keyboardAcquireResults.assign(10, R::NotAcquired);
    pad.acquireResults = {R::InputLost};
    const std::int64_t before = clock.now;
    input.Acquire();
    EXPECT_EQ(port.mouseAcquires, 3);
    EXPECT_EQ(port.keyboardAcquires, 10);
    EXPECT_EQ(pad.acquires, 2);
    // The mouse fails twice before AlreadyAcquired counts as success, the keyboard fails all ten
    // tries, and the pad fails once; each failure waits 500 ms, 13 waits in all.
    EXPECT_EQ(clock.now - before, (2 + 10 + 1) * 500);
    ASSERT_EQ(sink.shown.size(), 1u);
    // Only the keyboard, which never succeeded, raises a box, naming its last result.
    EXPECT_EQ(sink.shown[0].second, "DIERR_NOTACQUIRED");

    input.Unacquire();
    EXPECT_EQ(port.mouseUnacquires, 1);
    EXPECT_EQ(port.keyboardUnacquires, 1);
    EXPECT_EQ(pad.acquires, 2) << "pads stay acquired";
}

TEST_F(InputTest, BindingsToInputsNoDeviceHasChangeNothing) {
    port.AddPad(1);
    Init();
    Bind(P1_THRUST, INPUT_DEVICE_GAMEPAD, PadButton(255), 0, 7);
    Bind(P1_ROTATE_LEFT, INPUT_DEVICE_KEYBOARD, 0xFFFFFFFF);
    Bind(P1_ROTATE_RIGHT, INPUT_DEVICE_MOUSE, 42);
    Bind(P1_SPECIAL, static_cast<InputDevice>(9), 3, 5, -4);
    // Actions outside the known range, -2 below every real one, share key A with P4_SPECIAL and
    // must not take it.
    Bind(static_cast<ControlAction>(99), INPUT_DEVICE_KEYBOARD, kKeyA);
    Bind(static_cast<ControlAction>(-2), INPUT_DEVICE_KEYBOARD, kKeyA);
    Bind(P4_SPECIAL, INPUT_DEVICE_KEYBOARD, kKeyA);
    for (int k = 0; k < platform::kKeyCodes; ++k) port.PressKey(k);
    for (int b = 0; b < platform::kMouseButtons; ++b) port.SetMouseButton(b, true);
    for (int n = 0; n < platform::kPadButtons; ++n) port.pads[0]->Press(n);
    const Lines posted = PollAfter(16);
    // Init was 16 ms ago, so no mouse repeat adds a held line; every button and key posts one raw
    // press.
    EXPECT_EQ(posted.size(), 1u + 8 + 256 + 20);  // one control, the mouse buttons, the keys, the pad's buttons
    EXPECT_EQ(std::count(posted.begin(), posted.end(), "P4_SPECIAL_ON"), 1);
    // A binding to pad 7 still makes its player the owner, though no pad 7 is attached.
    EXPECT_EQ(input.PlayerForPad(7), 1);
}

TEST(InputEngineTest, TheEnginePollsEveryFrameAndActivationAcquires) {
    fakes::EngineHarness f{{.frontEnd = false}};
    InputManager* input = f.engine.GetInputManager();
    ASSERT_NE(input, nullptr);
    fakes::InputRecorder recorder;
    input->GetBindings()[P2_ROTATE_LEFT] = ControlBinding{P2_ROTATE_LEFT, INPUT_DEVICE_KEYBOARD, kKeyA, 0, 0};
    f.input.PressKey(kKeyA);
    f.Step(16);
    EXPECT_EQ(recorder.Take(), (Lines{"P2_ROTATE_LEFT_ON", "key 30 pressed"}));

    // Deactivation releases the mouse and the keyboard and stops reading until activation, which
    // acquires once more.
    f.engine.OnWindowActivation(false);
    EXPECT_EQ(f.input.mouseUnacquires, 1);
    EXPECT_EQ(f.input.keyboardUnacquires, 1);
    const int reads = f.input.keyboardReads;
    f.input.ReleaseKey(kKeyA);
    f.Step(16);
    EXPECT_EQ(f.input.keyboardReads, reads) << "a suspended engine reads no input";
    const int acquires = f.input.keyboardAcquires;
    f.engine.OnWindowActivation(true);
    EXPECT_EQ(f.input.keyboardAcquires, acquires + 1);
    f.Step(16);
    // The release made while suspended is posted on the first step after activation.
    EXPECT_EQ(recorder.Take(), (Lines{"P2_ROTATE_LEFT_OFF", "key 30 released"}));
}

TEST(InputEngineTest, TheShippedBindingsAreLoadedAtStartUp) {
    fakes::EngineHarness f{{.frontEnd = false}};  // a copy of the built run folder
    InputManager& input = *f.engine.GetInputManager();
    EXPECT_EQ(input.GetBindings().size(), 16u);
    for (const auto& [action, binding] : input.GetBindings()) EXPECT_EQ(action, binding.action);
    fakes::InputRecorder recorder;
    f.input.PressKey(0xC8);  // Up
    f.input.PressKey(0x11);  // W
    f.Step(16);
    // Keys are scanned in code order, so W (17) posts before Up (200), each with its control
    // first; the shipped file gives pads 0 and 1 to players 3 and 4.
    EXPECT_EQ(recorder.Take(), (Lines{"P2_THRUST_ON", "key 17 pressed", "P1_THRUST_ON", "key 200 pressed"}));
    EXPECT_EQ(input.PlayerForPad(0), 3);
    EXPECT_EQ(input.PlayerForPad(1), 4);
    EXPECT_TRUE(f.sink.shown.empty());
}

TEST(InputEngineTest, ABindingsFileWithStrangeEntriesBindsWhatItCanAndBreaksNothing) {
    fakes::EngineHarness f{{.copyRunFolder = false, .frontEnd = false}};
    f.folder.Write("data/players/player_controls.xml",
                   "<controls>"
                   "<control input=\"P1_THRUST\" button=\"200\" device_number=\"0\" input_device=\"0\" value=\"0\"/>"
                   "<control input=\"P2_THRUST\" button=\"200\" device_number=\"0\" input_device=\"0\" value=\"0\"/>"
                   "<control input=\"P1_THURST\" button=\"30\" device_number=\"0\" input_device=\"0\" value=\"0\"/>"
                   "<control input=\"P2_SPECIAL\" button=\"30\" device_number=\"0\" input_device=\"0\" value=\"0\"/>"
                   "<control input=\"P3_THRUST\" button=\"4278207743\" device_number=\"9\" input_device=\"2\" "
                   "value=\"0\"/>"
                   "<control input=\"P3_SPECIAL\" button=\"99999\" device_number=\"-5\" input_device=\"7\" "
                   "value=\"3\"/>"
                   "<control input=\"P4_THRUST\" button=\"lots\" device_number=\"x\" input_device=\"\" value=\"\"/>"
                   "</controls>");
    InputManager& input = *f.engine.GetInputManager();
    // The written file is loaded into the manager's own bindings from the path the manager names.
    f.engine.GetDataLoader()->LoadControls(input.GetBindings(), InputManager::kBindingsFile);
    // The pad joins after start-up, so it is read only once RefreshPads adds it.
    f.input.AddPad(1);
    input.RefreshPads();
    for (int k = 0; k < platform::kKeyCodes; ++k) f.input.PressKey(k);
    for (int n = 0; n < platform::kPadButtons; ++n) f.input.pads[0]->Press(n);
    f.input.pads[0]->reading.x = 1000;
    fakes::InputRecorder recorder;
    f.Step(16);
    Lines controls;
    for (const std::string& line : recorder.Take()) {
        // Control lines are told apart by the underscore in their names, which raw event lines
        // lack.
        if (line.find('_') != std::string::npos) controls.push_back(line);
    }
    // The entry whose attributes do not read as numbers binds nothing (there is no shipped entry
    // to stand in), and P2_THRUST, on the key P1_THRUST has earlier in the file, stays unbound:
    // neither answers key code 0.
    EXPECT_EQ(controls, (Lines{"P2_SPECIAL_ON", "P1_THRUST_ON"}));
    // The entry on input device 2 with device number 9 gives pad 9 to player 3, though no such pad
    // is attached; pad 0, the one really there, has no binding.
    EXPECT_EQ(input.PlayerForPad(9), 3);
    EXPECT_EQ(input.PlayerForPad(0), -1);
}
