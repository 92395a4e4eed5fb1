// The options screens on the engine with the game's front end and the shipped menu files and
// plug-ins, on the fake screen: the binding buttons' labels, key capture, the volume sliders and
// the reset of every mode's best result.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/PlayerFile.h"
#include "core/EventDispatcher.h"
#include "core/Sprite.h"
#include "engine/GameModeEntry.h"
#include "engine/XMLDataLoader.h"
#include "engine/media/InputManager.h"
#include "engine/media/SoundManager.h"
#include "frontend/ButtonAction.h"
#include "frontend/GuiManager.h"
#include "frontend/MenuButton.h"
#include "frontend/MenuKeys.h"
#include "frontend/Widget.h"
#include "gamemodes/DefaultMode.h"
#include "interfaces/EventRecords.h"
#include "interfaces/GameMode.h"
#include "interfaces/InputCodes.h"
#include "tests/fakes/EngineHarness.h"

namespace {

// The two shipped options screens, read by relative path: the one reached from the main menu and
// the one reached from the pause menu.
const std::string kOptions = "./data/GUI/menus/options_menu.xml";
const std::string kPauseOptions = "./data/GUI/menus/pause_options_menu.xml";
// Keyboard codes used for the A and G keys; the label test shows code 30 read as " A".
constexpr std::uint32_t kKeyA = 30;
constexpr std::uint32_t kKeyG = 34;

// Runs on a started engine harness. The helpers broadcast input records through the global
// dispatcher, the same way the game's input events arrive, and look up the screen's buttons by
// their action numbers.
class Options : public ::testing::Test {
protected:
    // The record lives on the stack and is only handed to the dispatcher for the duration of the
    // Broadcast call.
    void Input(int kind, std::uint32_t button, std::int32_t state, std::int32_t device = 0, std::int32_t value = 0) {
        const InputEvent input{.button = button, .state = state, .deviceNumber = device, .value = value};
        EventDispatcher::Instance().Broadcast(GameEvent(kind, &input));
    }
    void Key(std::uint32_t key, std::int32_t state) { Input(PLAYER_KEYBOARD_INPUT, key, state); }
    // A full press and release. The menus act on the release: the slider test shows nothing is
    // posted on the press alone.
    void Tap(std::uint32_t key) {
        Key(key, INPUT_PRESSED);
        Key(key, INPUT_RELEASED);
    }
    // Searches only the screen root's direct children and returns the first button with that
    // action. Returns null when no screen is loaded or no child matches.
    MenuButton* Button(int action) {
        if (!gui.GetScreenRoot()) return nullptr;
        for (Widget* child : gui.GetScreenRoot()->GetChildren()) {
            MenuButton* button = MenuButton::From(child);
            if (button && button->GetAction() == action) return button;
        }
        return nullptr;
    }
    // Returns -1 when nothing has the focus or the focused widget is not a menu button.
    std::int32_t FocusedAction() {
        const MenuButton* button = MenuButton::From(gui.GetFocus());
        return button ? button->GetAction() : -1;
    }
    // The options screen with the focus on the binding button of that action, waiting for input.
    void Capturing(int action) {
        // Loads the screen afresh each time, so a previous wait or mode does not carry into this
        // one.
        gui.LoadOptionsScreen(kOptions);
        gui.SetFocus(Button(action));
        // Enter, pressed and released on the binding button, starts the wait. The assertion stops
        // the test at once if no wait began.
        Key(KEY_ENTER, INPUT_PRESSED);
        Key(KEY_ENTER, INPUT_RELEASED);
        ASSERT_TRUE(gui.IsCapturePending());
    }
    // A reference to the input manager's live map, so tests change what the game plays with
    // directly.
    ControlBindings& Bindings() { return rig.engine.GetInputManager()->GetBindings(); }
    // Reads the saved bindings file into a new map, independent of the live one, to check what was
    // written.
    ControlBindings BindingsOnDisk() {
        ControlBindings read;
        rig.engine.GetDataLoader()->LoadControls(read, InputManager::kBindingsFile);
        return read;
    }
    // Counts the visible sprites; a volume row shows its level this way.
    int Shown(const std::vector<Sprite*>& pieces) {
        int shown = 0;
        for (const Sprite* piece : pieces) shown += piece->IsVisible();
        return shown;
    }

    // gui and sound are taken from the harness's engine, which works only because the harness is
    // declared before them.
    fakes::EngineHarness rig;
    GuiManager& gui = *rig.engine.GetGuiManager();
    SoundManager& sound = *rig.engine.GetSoundManager();
};

// Compares all five fields. The share check in the swap test leaves out the action, because two
// controls always differ in their action.
bool SameBinding(const ControlBinding& a, const ControlBinding& b) {
    return a.action == b.action && a.device == b.device && a.button == b.button && a.value == b.value &&
           a.deviceNumber == b.deviceNumber;
}

}  // namespace

// ---- which control a button binds, and how a binding reads ---------------------------------------

TEST(OptionsControls, TheRebindButtonsRunControlByControlThenPlayerByPlayer) {
    const struct {
        int button;
        int control;
    } cases[] = {
        {BUTTON_BIND_P1_THRUST, P1_THRUST},           {BUTTON_BIND_P2_THRUST, P2_THRUST},
        {BUTTON_BIND_P4_THRUST, P4_THRUST},           {BUTTON_BIND_P1_ROTATE_LEFT, P1_ROTATE_LEFT},
        {BUTTON_BIND_P3_ROTATE_LEFT, P3_ROTATE_LEFT}, {BUTTON_BIND_P2_ROTATE_RIGHT, P2_ROTATE_RIGHT},
        {BUTTON_BIND_P1_SPECIAL, P1_SPECIAL},         {BUTTON_BIND_P4_SPECIAL, P4_SPECIAL},
        {68, 5},  // the menu files' own numbers
        {71, 2},
        {BUTTON_RESET_PROGRESS, CONTROL_NONE},        {BUTTON_SFX_VOLUME, CONTROL_NONE},
    };
    // Buttons outside the rebind range map to CONTROL_NONE. The entries 68 and 71 are bare
    // numbers, written the way the menu files carry them.
    for (const auto& c : cases) EXPECT_EQ(GuiManager::ControlForButton(c.button), c.control) << c.button;
}

// Keyboard labels are a space and the key's name, or "Key" and the code when the key has no name.
// Mouse and pad labels start with the device and, for pads, the pad number. An axis adds Up, Down,
// Left or Right by the sign of value, and nothing when value is 0.
TEST_F(Options, ALabelIsTheDeviceThenTheDirectionOrTheKeysName) {
    const struct {
        ControlBinding binding;
        const char* label;
    } cases[] = {
        {{P1_THRUST, INPUT_DEVICE_KEYBOARD, kKeyA, 0, 0}, " A"},
        {{P1_THRUST, INPUT_DEVICE_KEYBOARD, 0x39, 0, 0}, " space"},
        {{P1_THRUST, INPUT_DEVICE_KEYBOARD, KEY_ESCAPE, 0, 0}, " Esc"},
        {{P1_THRUST, INPUT_DEVICE_KEYBOARD, 0xD3, 0, 0}, " Del"},
        {{P1_THRUST, INPUT_DEVICE_KEYBOARD, 0x56, 0, 0}, " <>"},  // the ISO key left of Z: a label of its own
        {{P1_THRUST, INPUT_DEVICE_KEYBOARD, 0x70, 0, 0}, " Key 112"},  // no name at all: the code
        {{P1_THRUST, INPUT_DEVICE_KEYBOARD, 0xFFFFFFFFu, -1, 0}, " Move Left"},
        {{P1_THRUST, INPUT_DEVICE_MOUSE, 2, 0, 0}, "Mouse 2"},
        {{P1_THRUST, INPUT_DEVICE_GAMEPAD, PadButton(3), 0, 1}, "Joy1 Btn3"},
        {{P1_THRUST, INPUT_DEVICE_GAMEPAD, PAD_AXIS_Y, -1, 0}, "Joy0 Up"},
        {{P1_THRUST, INPUT_DEVICE_GAMEPAD, PAD_AXIS_Y, 1, 2}, "Joy2 Down"},
        {{P1_THRUST, INPUT_DEVICE_GAMEPAD, PAD_AXIS_X, -1, 0}, "Joy0 Left"},
        {{P1_THRUST, INPUT_DEVICE_GAMEPAD, PAD_AXIS_Z, 1, 0}, "Joy0 ZRight"},
        {{P1_THRUST, INPUT_DEVICE_GAMEPAD, PAD_AXIS_X, 0, 3}, "Joy3"},  // an axis at rest adds nothing
    };
    for (const auto& c : cases) {
        // Overwrites P1_THRUST's live binding for each case; the label is built from the live map.
        Bindings()[P1_THRUST] = c.binding;
        EXPECT_EQ(gui.ControlLabel(P1_THRUST), c.label);
    }

    // A control without a binding gets an empty keyboard one, which the next save writes out.
    Bindings().erase(P3_SPECIAL);
    // Asking for the label of a missing binding inserts an empty keyboard binding for that
    // control, which is why the count checked next is 1.
    EXPECT_EQ(gui.ControlLabel(P3_SPECIAL), "(none)");
    ASSERT_EQ(Bindings().count(P3_SPECIAL), 1u);
    EXPECT_TRUE(SameBinding(Bindings()[P3_SPECIAL], ControlBinding{P3_SPECIAL, INPUT_DEVICE_KEYBOARD, 0, 0, 0}));
}

// ---- the screen ----------------------------------------------------------------------------------

TEST_F(Options, TheScreenLabelsEveryBindingAndLaysTheVolumePiecesOutByLevel) {
    // P4_SPECIAL is erased so its button must read "(none)". The levels 3 and 10 are broadcast
    // before the load, so the pieces are shown from them.
    Bindings().erase(P4_SPECIAL);
    int level = 3;
    rig.engine.Broadcast(GameEvent(SET_SFX_VOLUME, &level));
    level = 10;
    rig.engine.Broadcast(GameEvent(SET_MUSIC_VOLUME, &level));

    gui.LoadOptionsScreen(kOptions);
    EXPECT_EQ(gui.GetMenuFile(), kOptions);
    EXPECT_EQ(FocusedAction(), BUTTON_CONTROLS);
    // The shipped bindings: player 1 on the arrows, player 2 on W A D S, players 3 and 4 on pads.
    EXPECT_EQ(Button(BUTTON_BIND_P1_THRUST)->GetText(), " Up");
    EXPECT_EQ(Button(BUTTON_BIND_P2_THRUST)->GetText(), " W");
    EXPECT_EQ(Button(BUTTON_BIND_P3_THRUST)->GetText(), "Joy0 Btn0");
    EXPECT_EQ(Button(BUTTON_BIND_P2_ROTATE_LEFT)->GetText(), " A");
    EXPECT_EQ(Button(BUTTON_BIND_P4_ROTATE_RIGHT)->GetText(), "Joy1 Right");
    EXPECT_EQ(Button(BUTTON_BIND_P4_SPECIAL)->GetText(), "(none)") << "no binding, said in words";

    // Ten pieces a row, on the menu overlay, 37 px apart; as many shown as the level.
    ASSERT_EQ(gui.GetSfxPieces().size(), 10u);
    ASSERT_EQ(gui.GetMusicPieces().size(), 10u);
    for (int i = 0; i < 10; ++i) {
        // Each row holds ten pieces placed 37 px apart from x 243, so the tenth stands at 243 + 37
        // * 9 = 576. The effects row sits at y 456 and the music row at y 488.
        for (const auto& [pieces, top] : {std::pair{&gui.GetSfxPieces(), 456}, std::pair{&gui.GetMusicPieces(), 488}}) {
            const Sprite* piece = (*pieces)[static_cast<std::size_t>(i)];
            EXPECT_EQ(piece->GetPositionInt().x, 243 + 37 * i);
            EXPECT_EQ(piece->GetPositionInt().y, top);
            EXPECT_EQ(piece->GetLayer(), LAYER_MENU_OVERLAY);
            EXPECT_EQ(piece->GetName(), GuiManager::kVolumePieceImage);
            EXPECT_EQ(piece->GetFrameWidth(), 82);
            EXPECT_NE(piece->GetTexture(), -1);
        }
    }
    // At level 3, pieces 0 to 2 are shown and piece 3 onward stay hidden.
    EXPECT_EQ(Shown(gui.GetSfxPieces()), 3);
    EXPECT_FALSE(gui.GetSfxPieces()[3]->IsVisible()) << "the pieces fill from the left";
    EXPECT_EQ(Shown(gui.GetMusicPieces()), 10);

    // The reset's question waits hidden, captions and all.
    EXPECT_FALSE(gui.IsResetConfirmShown());
    for (int action : {BUTTON_RESET_QUESTION, BUTTON_RESET_YES, BUTTON_RESET_NO}) {
        ASSERT_NE(Button(action), nullptr) << action;
        EXPECT_FALSE(Button(action)->IsVisible());
        EXPECT_FALSE(Button(action)->IsDrawText());
    }

    // Leaving the screen takes the pieces with it.
    const std::vector<Sprite*> pieces = gui.GetSfxPieces();
    gui.ClearScreen();
    EXPECT_TRUE(gui.GetSfxPieces().empty());
    EXPECT_TRUE(gui.GetMusicPieces().empty());
    for (const Sprite* piece : pieces) EXPECT_TRUE(piece->IsRemoved());
}

// Both screens must hold every action from BUTTON_CONTROLS to BUTTON_RESET_NO, which counts on
// those numbers being contiguous. Each screen's Esc must lead to its own way back.
TEST_F(Options, BothScreensBuildWithEveryButtonAndTheirWaysBack) {
    for (const auto& [file, back] : {std::pair{kOptions, BUTTON_MAIN_MENU}, std::pair{kPauseOptions, BUTTON_PAUSE_MENU}}) {
        SCOPED_TRACE(file);
        // The screen is cleared before each load, so the second screen is not built on top of the
        // first.
        gui.ClearScreen();
        gui.LoadOptionsScreen(file);
        for (int action = BUTTON_CONTROLS; action <= BUTTON_RESET_NO; ++action) EXPECT_NE(Button(action), nullptr) << action;
        EXPECT_NE(Button(back), nullptr);
        EXPECT_EQ(gui.GetWhatEscapeDoes(), back);
        // The grid's links: across the players, down the controls.
        EXPECT_EQ(Button(BUTTON_BIND_P1_THRUST)->GetRight(), Button(BUTTON_BIND_P2_THRUST));
        EXPECT_EQ(Button(BUTTON_BIND_P1_THRUST)->GetDown(), Button(BUTTON_BIND_P1_ROTATE_LEFT));
        EXPECT_EQ(Button(BUTTON_SFX_VOLUME)->GetDown(), Button(BUTTON_MUSIC_VOLUME));
        // Plates standing one above another keep a clear gap, the grid's rows' at the least.
        std::vector<const MenuButton*> plates;
        // Only buttons with a name count as plates; nameless ones are left out of the gap check.
        for (Widget* item : gui.GetScreenRoot()->GetChildren()) {
            if (const MenuButton* button = MenuButton::From(item); button && !button->GetName().empty())
                plates.push_back(button);
        }
        // Checks every ordered pair of plates whose horizontal spans overlap and where b starts no
        // higher than a. b's top must then be at least 4 px below a's bottom, that is, a's y plus
        // its texture height.
        for (const MenuButton* a : plates) {
            for (const MenuButton* b : plates) {
                const Vec2i at = a->GetPositionInt();
                const Vec2i bt = b->GetPositionInt();
                const bool across = at.x < bt.x + b->GetFrameWidth() && bt.x < at.x + a->GetFrameWidth();
                if (a == b || !across || bt.y < at.y) continue;
                EXPECT_GE(bt.y - (at.y + a->GetTextureSize().y), 4) << a->GetAction() << " over " << b->GetAction();
            }
        }
    }
}

// ---- the sections: into the grid, onto the sliders, and back ---------------------------------------

TEST_F(Options, EachSectionButtonLeadsInAndEscLeadsBackToIt) {
    rig.engine.SetGameState(STATE_IDLE);
    gui.LoadOptionsScreen(kOptions);
    // Enter on CONTROLS, which has the focus when the screen opens, enters the grid at P1 THRUST.
    // Right then moves one player across and Down one control down.
    Tap(KEY_ENTER);
    EXPECT_EQ(FocusedAction(), BUTTON_BIND_P1_THRUST);
    EXPECT_TRUE(gui.IsControlsListMode());
    Tap(KEY_RIGHT);
    Tap(KEY_DOWN);
    EXPECT_EQ(FocusedAction(), BUTTON_BIND_P2_ROTATE_LEFT);
    Tap(KEY_ESCAPE);
    EXPECT_EQ(FocusedAction(), BUTTON_CONTROLS);
    EXPECT_FALSE(gui.IsControlsListMode());
    EXPECT_EQ(gui.GetMenuFile(), kOptions) << "Esc in the grid stays on the screen";

    // From CONTROLS, Right reaches SOUND, and its Enter puts the focus on the effects slider.
    Tap(KEY_RIGHT);
    Tap(KEY_ENTER);
    EXPECT_EQ(FocusedAction(), BUTTON_SFX_VOLUME);
    EXPECT_TRUE(gui.IsSoundSliderMode());
    Tap(KEY_ESCAPE);
    EXPECT_EQ(FocusedAction(), BUTTON_SOUND);
    EXPECT_FALSE(gui.IsSoundSliderMode());

    // Right from SOUND reaches RESET PROGRESS. Its Enter shows the question with the focus on NO,
    // so a second Enter answers no.
    Tap(KEY_RIGHT);
    Tap(KEY_ENTER);
    EXPECT_EQ(FocusedAction(), BUTTON_RESET_NO);
    EXPECT_TRUE(gui.IsResetConfirmShown());
    EXPECT_TRUE(Button(BUTTON_RESET_QUESTION)->IsVisible());
    EXPECT_TRUE(Button(BUTTON_RESET_QUESTION)->IsDrawText());
    // Enter on NO hides the question and returns the focus to RESET PROGRESS.
    Tap(KEY_ENTER);
    EXPECT_EQ(FocusedAction(), BUTTON_RESET_PROGRESS);
    EXPECT_FALSE(gui.IsResetConfirmShown());
    EXPECT_FALSE(Button(BUTTON_RESET_YES)->IsVisible());

    // Esc on the question answers no: the options stay, the focus back on RESET PROGRESS.
    const int firsttime = rig.engine.GetSettings().firsttime;
    // The first pass presses Esc with NO focused; the second moves to YES with Left first. Both
    // must answer no.
    for (const bool onYes : {false, true}) {
        Tap(KEY_ENTER);
        if (onYes) Tap(KEY_LEFT);
        ASSERT_TRUE(gui.IsResetConfirmShown());
        Tap(KEY_ESCAPE);
        EXPECT_EQ(gui.GetMenuFile(), kOptions);
        EXPECT_EQ(FocusedAction(), BUTTON_RESET_PROGRESS);
        EXPECT_FALSE(gui.IsResetConfirmShown());
        EXPECT_FALSE(Button(BUTTON_RESET_QUESTION)->IsVisible());
        EXPECT_EQ(rig.engine.GetSettings().firsttime, firsttime) << "nothing is reset";
    }

    // Esc on a section button leaves the options screen; which screen follows depends on the
    // build.
    Tap(KEY_ESCAPE);
#ifdef QUORVEL_DEVELOPER
    EXPECT_EQ(gui.GetMenuFile(), GuiManager::kEditorMainScreen) << "that build's Esc always leads to the editor";
#else
    EXPECT_EQ(gui.GetMenuFile(), GuiManager::kMainMenu);
#endif
}

// ---- key capture ---------------------------------------------------------------------------------

TEST_F(Options, TheFirstInputThatIsNotAPressBecomesTheBinding) {
    const struct {
        const char* what;
        int kind;
        std::uint32_t button;
        std::int32_t device, value;
        std::int32_t bindsOn;  // the state that binds; a press of the same input comes first
        ControlBinding bound;
        const char* label;
    } cases[] = {
        {"key A", PLAYER_KEYBOARD_INPUT, kKeyA, 0, 0, INPUT_RELEASED,
         {P2_THRUST, INPUT_DEVICE_KEYBOARD, kKeyA, 0, 0}, " A"},
        {"stick up", PLAYER_GAMEPAD_INPUT, PAD_AXIS_Y, 1, -1, INPUT_RELEASED,
         {P2_THRUST, INPUT_DEVICE_GAMEPAD, PAD_AXIS_Y, -1, 1}, "Joy1 Up"},
        {"pad button", PLAYER_GAMEPAD_INPUT, PadButton(2), 0, 0, INPUT_RELEASED,
         {P2_THRUST, INPUT_DEVICE_GAMEPAD, PadButton(2), 0, 0}, "Joy0 Btn2"},
        {"mouse held", PLAYER_MOUSE_INPUT, 1, 0, 0, INPUT_HELD, {P2_THRUST, INPUT_DEVICE_MOUSE, 1, 0, 0}, "Mouse 1"},
    };
    // Each case clears the screen and starts a new wait, so the previous case's binding does not
    // interfere.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gui.ClearScreen();
        Capturing(BUTTON_BIND_P2_THRUST);
        MenuButton* button = Button(BUTTON_BIND_P2_THRUST);
        EXPECT_EQ(button->GetText(), "|") << "the Enter that began the wait is not taken";
        // The text rectangle is kept so the check below can show the new label was not moved
        // vertically.
        const EdgeRect rect = button->GetTextRect();
        const ControlBinding before = Bindings()[P2_THRUST];

        // A press alone changes nothing: the wait goes on, the binding is unchanged, and the focus
        // stays where it was.
        Input(c.kind, c.button, INPUT_PRESSED, c.device, c.value);
        EXPECT_TRUE(gui.IsCapturePending()) << "a press is swallowed";
        EXPECT_TRUE(SameBinding(Bindings()[P2_THRUST], before));
        EXPECT_EQ(FocusedAction(), BUTTON_BIND_P2_THRUST) << "the menus never see it";

        // The bindings file is removed first, so its return proves this very input wrote it.
        std::filesystem::remove(InputManager::kBindingsFile);
        // The mouse binds on the held state; the keyboard and pad bind on the release.
        Input(c.kind, c.button, c.bindsOn, c.device, c.value);
        EXPECT_FALSE(gui.IsCapturePending());
        EXPECT_TRUE(SameBinding(Bindings()[P2_THRUST], c.bound));
        EXPECT_EQ(button->GetText(), c.label);
        EXPECT_EQ(button->GetTextRect().top, rect.top);
        EXPECT_EQ(button->GetTextColour(), 0xFFFFFFFFu);
        ControlBindings disk = BindingsOnDisk();
        // The file holds all 16 controls, not only the one just changed.
        EXPECT_EQ(disk.size(), 16u) << "every control is written";
        EXPECT_TRUE(SameBinding(disk[P2_THRUST], c.bound));
        EXPECT_TRUE(SameBinding(disk[P1_THRUST], Bindings()[P1_THRUST]));

        // Written once: the capture is over, and the next input goes to the menus.
        std::filesystem::remove(InputManager::kBindingsFile);
        Input(c.kind, c.button, INPUT_RELEASED, c.device, c.value);
        EXPECT_FALSE(std::filesystem::exists(InputManager::kBindingsFile));
    }
}

// Each case starts from the shipped bindings with P2 THRUST set to `had`. Taking an input from
// another control hands that control P2's old input. When the old input was Esc, the other control
// gets an empty keyboard binding instead.
TEST_F(Options, EscCancelsTheGamesOwnKeysAreRefusedAndAnInputAnotherControlHasIsSwapped) {
    const ControlBindings shipped = Bindings();
    const std::string fileHint =
        "CONTROLS, then Enter on a control and its new key. Esc cancels; F5 and Esc are the game's own keys.";
    constexpr std::uint32_t kKeyW = 17;  // player 2's thrust as shipped
    // The expected binding for the cases in which no other control changes.
    const ControlBinding none{};
    const struct {
        const char* what;
        std::uint32_t had;  // player 2's thrust key before
        int kind;
        std::uint32_t button;
        bool waits;  // the capture goes on
        ControlBinding now;  // player 2's thrust afterwards
        std::int32_t other;  // the control that gave its input up
        ControlBinding otherNow;
        const char* label;
        const char* otherLabel;
        std::string hint;
    } cases[] = {
        {"Esc cancels", kKeyW, PLAYER_KEYBOARD_INPUT, KEY_ESCAPE, false, {P2_THRUST, INPUT_DEVICE_KEYBOARD, kKeyW, 0, 0},
         CONTROL_NONE, none, " W", "", fileHint},
        {"F5 is refused", kKeyW, PLAYER_KEYBOARD_INPUT, KEY_F5, true, {P2_THRUST, INPUT_DEVICE_KEYBOARD, kKeyW, 0, 0},
         CONTROL_NONE, none, "|", "", "F5 is the game's own key: press another for P2 THRUST. Esc cancels."},
        {"a key another control has swaps", kKeyW, PLAYER_KEYBOARD_INPUT, KEY_UP, false,
         {P2_THRUST, INPUT_DEVICE_KEYBOARD, KEY_UP, 0, 0}, P1_THRUST, {P1_THRUST, INPUT_DEVICE_KEYBOARD, kKeyW, 0, 0},
         " Up", " W", "Up moved from P1 THRUST to P2 THRUST; P1 THRUST now has W."},
        {"a pad button another control has swaps", kKeyW, PLAYER_GAMEPAD_INPUT, PadButton(0), false,
         {P2_THRUST, INPUT_DEVICE_GAMEPAD, PadButton(0), 0, 0}, P3_THRUST,
         {P3_THRUST, INPUT_DEVICE_KEYBOARD, kKeyW, 0, 0}, "Joy0 Btn0", " W",
         "Joy0 Btn0 moved from P3 THRUST to P2 THRUST; P3 THRUST now has W."},
        {"a free key binds", kKeyW, PLAYER_KEYBOARD_INPUT, kKeyG, false, {P2_THRUST, INPUT_DEVICE_KEYBOARD, kKeyG, 0, 0},
         CONTROL_NONE, none, " G", "", fileHint},
        // Only a file written by hand binds Esc; a swap never hands it on.
        {"a hand-written Esc is not swapped away", KEY_ESCAPE, PLAYER_KEYBOARD_INPUT, KEY_UP, false,
         {P2_THRUST, INPUT_DEVICE_KEYBOARD, KEY_UP, 0, 0}, P1_THRUST, {P1_THRUST, INPUT_DEVICE_KEYBOARD, 0, 0, 0},
         " Up", "(none)", "Up moved from P1 THRUST to P2 THRUST; P1 THRUST now has (none)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The shipped bindings are restored for each case, so one case's swap does not carry into
        // the next.
        Bindings() = shipped;
        Bindings()[P2_THRUST].button = c.had;
        gui.ClearScreen();
        Capturing(BUTTON_BIND_P2_THRUST);
        ASSERT_NE(gui.GetHintLine(), nullptr);
        // While waiting, the hint line names the control being bound and the keys that cannot be
        // taken.
        EXPECT_EQ(gui.GetHintLine()->GetText(),
                  "P2 THRUST: press its new key, button or stick. Esc cancels; F5 and Esc are the game's own keys.");
        std::filesystem::remove(InputManager::kBindingsFile);

        // A press and then a release of the same input, on device 0 with value 0.
        Input(c.kind, c.button, INPUT_PRESSED);
        Input(c.kind, c.button, INPUT_RELEASED);
        EXPECT_EQ(gui.IsCapturePending(), c.waits);
        EXPECT_EQ(FocusedAction(), BUTTON_BIND_P2_THRUST) << "the menus never see the input";
        EXPECT_TRUE(SameBinding(Bindings()[P2_THRUST], c.now));
        EXPECT_EQ(Button(BUTTON_BIND_P2_THRUST)->GetText(), c.label);
        // Every other control must keep its shipped binding, except the one that gave its input
        // up. No two controls may then share device, button, value and pad number.
        for (int control = kFirstControl; control <= kLastControl; ++control) {
            if (control == P2_THRUST) continue;
            ControlBinding expected = shipped.at(control);
            if (control == c.other) expected = c.otherNow;
            EXPECT_TRUE(SameBinding(Bindings()[control], expected)) << control;
            for (int another = control + 1; another <= kLastControl; ++another) {
                const ControlBinding& a = Bindings()[control];
                const ControlBinding& b = Bindings()[another];
                EXPECT_FALSE(a.device == b.device && a.button == b.button && a.value == b.value &&
                             a.deviceNumber == b.deviceNumber)
                    << "controls " << control << " and " << another << " share an input";
            }
        }
        if (c.other != CONTROL_NONE) {
            // Both buttons show the exchange at once.
            int button = BUTTON_BIND_P1_THRUST;
            while (GuiManager::ControlForButton(button) != c.other) ++button;
            EXPECT_EQ(Button(button)->GetText(), c.otherLabel);
        }
        EXPECT_EQ(gui.GetHintLine()->GetText(), c.hint);
        // The file is written only when a binding is made: not for a refused key, which keeps the
        // wait going, and not for Esc, which cancels it.
        const bool bound = !c.waits && c.button != KEY_ESCAPE;
        ASSERT_EQ(std::filesystem::exists(InputManager::kBindingsFile), bound) << "written once a binding is made";
        if (bound) {
            ControlBindings disk = BindingsOnDisk();
            for (int control = kFirstControl; control <= kLastControl; ++control) {
                EXPECT_TRUE(SameBinding(disk[control], Bindings()[control])) << control;
            }
        }
    }

    // A refused key leaves the wait on; Esc then ends the wait alone, not the grid it stands in.
    Bindings() = shipped;
    // Enter enters the grid at P1 THRUST, Right moves to P2 THRUST, and the second Enter starts
    // the wait.
    rig.engine.SetGameState(STATE_IDLE);
    gui.ClearScreen();
    gui.LoadOptionsScreen(kOptions);
    Tap(KEY_ENTER);
    Tap(KEY_RIGHT);
    Tap(KEY_ENTER);
    ASSERT_TRUE(gui.IsCapturePending());
    Tap(KEY_F5);
    EXPECT_TRUE(gui.IsCapturePending());
    // This Esc ends only the wait: the focus stays on P2 THRUST and the grid mode stays on.
    Tap(KEY_ESCAPE);
    EXPECT_FALSE(gui.IsCapturePending());
    EXPECT_TRUE(SameBinding(Bindings()[P2_THRUST], shipped.at(P2_THRUST)));
    EXPECT_EQ(Button(BUTTON_BIND_P2_THRUST)->GetText(), " W");
    EXPECT_EQ(FocusedAction(), BUTTON_BIND_P2_THRUST);
    EXPECT_TRUE(gui.IsControlsListMode());
}

// The hint line shows the screen file's words unless the last swap's message is current and the
// focus is still in the grid. The progress line shows the reset's result only until the question
// is asked again.
TEST_F(Options, TheLineUnderTheGridSpeaksOfTheControlsOnlyWhileTheyHaveTheFocusAndTheResetByProgress) {
    const std::string fileHint =
        "CONTROLS, then Enter on a control and its new key. Esc cancels; F5 and Esc are the game's own keys.";
    const std::string fileProgress =
        "RESET PROGRESS clears every best time and score, and the next game starts as the first.";
    const std::string done =
        "Progress reset: every best time and score is cleared, and the next game starts as the first.";
    const std::string swapped = "Up moved from P1 THRUST to P2 THRUST; P1 THRUST now has W.";
    const ControlBindings shipped = Bindings();
    // P2 THRUST takes Up from P1 THRUST, in the grid.
    const auto swap = [&] {
        Tap(KEY_ENTER);
        Tap(KEY_RIGHT);
        Tap(KEY_ENTER);
        Tap(KEY_UP);
    };
    // Enter asks the question with the focus on NO; Left moves to YES when yes is wanted; the last
    // Enter answers.
    const auto reset = [&](bool yes) {
        gui.SetFocus(Button(BUTTON_RESET_PROGRESS));
        Tap(KEY_ENTER);
        if (yes) Tap(KEY_LEFT);
        Tap(KEY_ENTER);
    };
    const struct {
        const char* what;
        std::function<void()> steps;
        std::int32_t focus;
        std::string line;      // under the grid
        std::string progress;  // by RESET PROGRESS
    } cases[] = {
        {"a swap, then Esc out of the grid", [&] { swap(); Tap(KEY_ESCAPE); }, BUTTON_CONTROLS, fileHint, fileProgress},
        {"a swap, then along the grid", [&] { swap(); Tap(KEY_RIGHT); }, BUTTON_BIND_P3_THRUST, swapped, fileProgress},
        {"a swap, then the reset asked and answered no", [&] { swap(); Tap(KEY_ESCAPE); reset(false); },
         BUTTON_RESET_PROGRESS, fileHint, fileProgress},
        {"the reset answered yes", [&] { reset(true); }, BUTTON_RESET_PROGRESS, fileHint, done},
        {"the reset answered yes, then asked again", [&] { reset(true); Tap(KEY_ENTER); }, BUTTON_RESET_NO, fileHint,
         fileProgress},
    };
    // Each case restores the bindings and rebuilds the screen in the idle state, so no message
    // from an earlier case is left on either line.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bindings() = shipped;
        rig.engine.SetGameState(STATE_IDLE);
        gui.ClearScreen();
        gui.LoadOptionsScreen(kOptions);
        c.steps();
        EXPECT_EQ(FocusedAction(), c.focus);
        ASSERT_NE(gui.GetHintLine(), nullptr);
        ASSERT_NE(gui.GetProgressLine(), nullptr);
        EXPECT_EQ(gui.GetHintLine()->GetText(), c.line);
        EXPECT_EQ(gui.GetProgressLine()->GetText(), c.progress);
    }
}

// The lookup from input to control uses the new key at once. 17 is W, P2 THRUST's shipped key,
// which no control holds any longer.
TEST_F(Options, TheNewBindingDrivesItsControlAtOnce) {
    Capturing(BUTTON_BIND_P2_THRUST);
    Key(kKeyG, INPUT_PRESSED);
    Key(kKeyG, INPUT_RELEASED);
    EXPECT_EQ(InputManager::FindBinding(Bindings(), InputCode{INPUT_DEVICE_KEYBOARD, kKeyG, 0, 0}), P2_THRUST);
    EXPECT_EQ(InputManager::FindBinding(Bindings(), InputCode{INPUT_DEVICE_KEYBOARD, 17, 0, 0}), CONTROL_NONE)
        << "the old key drives nothing";
}

TEST_F(Options, AWaitWithoutARebindButtonToFillIsGivenUp) {
    gui.LoadOptionsScreen(kOptions);
    const ControlBindings before = Bindings();

    // Begun on another button: there is nothing to wait for.
    gui.SetFocus(Button(BUTTON_CONTROLS));
    // BeginRebind with the focus on a button that binds no control starts no wait and leaves the
    // button's text alone.
    gui.BeginRebind();
    EXPECT_FALSE(gui.IsCapturePending());
    EXPECT_EQ(Button(BUTTON_CONTROLS)->GetText(), "CONTROLS");

    // The focus left the button while waiting: the next input ends the wait and binds nothing.
    Capturing(BUTTON_BIND_P1_SPECIAL);
    // With the focus taken away during the wait, the next input ends the wait, binds nothing and
    // writes a line to the game log.
    gui.SetFocus(nullptr);
    Key(kKeyA, INPUT_RELEASED);
    EXPECT_FALSE(gui.IsCapturePending());
    EXPECT_TRUE(SameBinding(Bindings()[P1_SPECIAL], before.at(P1_SPECIAL)));
    EXPECT_NE(rig.folder.Read("logs/GameLog.txt").find("Control binding given up"), std::string::npos);
    // The next key only navigates; no new wait begins.
    Tap(KEY_DOWN);
    EXPECT_FALSE(gui.IsCapturePending()) << "the keys reach the menus again";

    // Leaving the screen ends the wait too.
    Capturing(BUTTON_BIND_P1_SPECIAL);
    // Clearing the screen during a wait ends the wait and leaves the grid mode.
    gui.ClearScreen();
    EXPECT_FALSE(gui.IsCapturePending());
    EXPECT_FALSE(gui.IsControlsListMode());
}

// A mouse cursor report neither ends the wait nor binds the mouse.
TEST_F(Options, ACursorReportIsNoInputToBind) {
    Capturing(BUTTON_BIND_P1_THRUST);
    Input(PLAYER_MOUSE_INPUT, 0, INPUT_CURSOR_REPORT);
    EXPECT_TRUE(gui.IsCapturePending());
    EXPECT_NE(Bindings()[P1_THRUST].device, INPUT_DEVICE_MOUSE);
}

// ---- the volume sliders --------------------------------------------------------------------------

TEST_F(Options, LeftAndRightAskForOneLevelAndThePiecesShowWhatTheSoundManagerKeeps) {
    // What the sliders post, as the sound manager hears it.
    struct Posted final : EventListener {
        // Registers when built and unregisters when destroyed, so it only hears events while a
        // case's Posted object is alive.
        Posted() { EventDispatcher::Instance().AddListener(this); }
        ~Posted() override { EventDispatcher::Instance().RemoveListener(this); }
        void OnEvent(const GameEvent& event) override {
            if (event.kind == SET_SFX_VOLUME || event.kind == SET_MUSIC_VOLUME) {
                kinds.push_back(event.kind);
                // Volume events carry an int level, so the record is read as one.
                levels.push_back(*event.Record<int>());
            }
        }
        std::vector<int> kinds, levels;
    };
    // The slider posts start plus or minus one, even outside the range 0 to 10, while the sound
    // manager keeps a clamped level. For example, 10 with Right posts 11 but keeps 10, and 0 with
    // Left posts -1 but keeps 0.
    const struct {
        int slider;
        int start;
        std::uint32_t key;
        int posted, kept;
    } cases[] = {
        {BUTTON_SFX_VOLUME, 10, KEY_RIGHT, 11, 10}, {BUTTON_SFX_VOLUME, 0, KEY_LEFT, -1, 0},
        {BUTTON_SFX_VOLUME, 5, KEY_RIGHT, 6, 6},    {BUTTON_SFX_VOLUME, 1, KEY_LEFT, 0, 0},
        {BUTTON_MUSIC_VOLUME, 10, KEY_RIGHT, 11, 10}, {BUTTON_MUSIC_VOLUME, 0, KEY_LEFT, -1, 0},
        {BUTTON_MUSIC_VOLUME, 4, KEY_LEFT, 3, 3},
    };
    rig.engine.SetGameState(STATE_IDLE);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.slider) + " from " + std::to_string(c.start));
        int level = c.start;
        // Both levels are set to start, so the row that is not touched can be checked against
        // start.
        rig.engine.Broadcast(GameEvent(SET_SFX_VOLUME, &level));
        level = c.start;
        rig.engine.Broadcast(GameEvent(SET_MUSIC_VOLUME, &level));
        gui.ClearScreen();
        gui.LoadOptionsScreen(kOptions);
        gui.SetFocus(Button(BUTTON_SOUND));
        Tap(KEY_ENTER);
        // Down from the effects slider reaches the music slider.
        if (c.slider == BUTTON_MUSIC_VOLUME) Tap(KEY_DOWN);
        ASSERT_EQ(FocusedAction(), c.slider);

        // The listener is created after the navigation, so it records only the slider's own post.
        Posted posted;
        Key(c.key, INPUT_PRESSED);
        EXPECT_TRUE(posted.levels.empty()) << "on the release only";
        Key(c.key, INPUT_RELEASED);
        const bool sfx = c.slider == BUTTON_SFX_VOLUME;
        EXPECT_EQ(posted.kinds, std::vector<int>{sfx ? SET_SFX_VOLUME : SET_MUSIC_VOLUME});
        EXPECT_EQ(posted.levels, std::vector<int>{c.posted});
        EXPECT_EQ(sfx ? sound.GetSfxVolume() : sound.GetMusicVolume(), c.kept);
        EXPECT_EQ(Shown(sfx ? gui.GetSfxPieces() : gui.GetMusicPieces()), c.kept);
        EXPECT_EQ(Shown(sfx ? gui.GetMusicPieces() : gui.GetSfxPieces()), c.start) << "the other row stays";
        EXPECT_EQ(FocusedAction(), c.slider) << "Left and Right do not move the focus";
        std::int32_t music = -1, effects = -1;
        // Reads the saved volumes back. The -1 defaults make a value the loader did not read stand
        // out.
        rig.engine.GetDataLoader()->LoadVolume(music, effects, SoundManager::kVolumeFile);
        EXPECT_EQ(sfx ? effects : music, c.kept) << "saved";
    }
}

// A change whose file cannot be written says so, and why, on the line of the section it was asked
// in: a key under the grid, a volume under the sliders, the reset by RESET PROGRESS; the other
// lines keep their words.
TEST_F(Options, AChangeWhoseFileCannotBeWrittenSaysSoAndWhyOnItsSectionsLine) {
    const std::string controls = InputManager::kBindingsFile;
    const std::string volumes = SoundManager::kVolumeFile;
    const std::string settings = GuiManager::kSettingsFile;
    const std::string skarnvale = "./data/gamemodes/puzzles/Skarnvale/SkarnvaleSettings.xml";
    const std::string glimmerhaul = "./data/gamemodes/puzzles/Glimmerhaul/GlimmerhaulSettings.xml";
    const std::string keyNotKept = "Not kept: data/players/player_controls.xml cannot be written (Permission denied), "
                                   "so this key lasts only until the game ends.";
    // Loads the screen, asks the reset question, moves to YES and answers.
    const auto reset = [&] {
        gui.LoadOptionsScreen(kOptions);
        gui.SetFocus(Button(BUTTON_RESET_PROGRESS));
        Tap(KEY_ENTER);
        Tap(KEY_LEFT);
        Tap(KEY_ENTER);
    };
    const struct {
        const char* what;
        std::vector<std::string> files;  // made read-only
        std::function<void()> change;
        std::string line;  // on the section's line
        // Points to the getter of the section's line on which the failure must be reported.
        Widget* (GuiManager::*on)() const;
    } cases[] = {
        {"a free key", {controls}, [&] {
             Capturing(BUTTON_BIND_P2_THRUST);
             Tap(kKeyG);
         },
         keyNotKept, &GuiManager::GetHintLine},
        {"a key another control had", {controls}, [&] {
             Capturing(BUTTON_BIND_P2_THRUST);
             Tap(KEY_UP);
         },
         keyNotKept + " Up moved from P1 THRUST to P2 THRUST; P1 THRUST now has W.", &GuiManager::GetHintLine},
        {"the effects' volume", {volumes}, [&] {
             gui.LoadOptionsScreen(kOptions);
             gui.SetFocus(Button(BUTTON_SOUND));
             Tap(KEY_ENTER);
             Tap(KEY_LEFT);
         },
         "Not kept: data/players/volume_settings.xml cannot be written (Permission denied), so this volume lasts "
         "only until the game ends.",
         &GuiManager::GetSoundLine},
        {"the reset, a puzzle mode's records", {skarnvale}, reset,
         "Not kept: data/gamemodes/puzzles/Skarnvale/SkarnvaleSettings.xml cannot be written (Permission denied), so "
         "this reset lasts only until the game ends.",
         &GuiManager::GetProgressLine},
        {"the reset, the settings", {settings}, reset,
         "Not kept: data/players/init.xml cannot be written (Permission denied), so this reset lasts only until the "
         "game ends.",
         &GuiManager::GetProgressLine},
        {"the reset, every file", {settings, skarnvale, glimmerhaul}, reset,
         "Not kept: data/gamemodes/puzzles/Glimmerhaul/GlimmerhaulSettings.xml, "
         "data/gamemodes/puzzles/Skarnvale/SkarnvaleSettings.xml and data/players/init.xml cannot be written "
         "(Permission denied), so this reset lasts only until the game ends.",
         &GuiManager::GetProgressLine},
    };
    // A records file that holds a best, which the reset would clear: one that holds none already
    // loses nothing when it cannot be written.
    const auto withABest = [&](const std::string& file) {
        // Starts from the file's shipped copy and replaces the first time "0" and the first score
        // "0" with 95. The replace overwrites the single character after the attribute's opening
        // quote, so ' time="0"' becomes ' time="95"'.
        std::string text = rig.folder.Read(PlayerFile::ShippedPath(file));
        for (const std::string record : {" time=\"", " score=\""}) {
            const std::size_t at = text.find(record + "0\"");
            if (at != std::string::npos) text.replace(at + record.size(), 1, "95");
        }
        return text;
    };
    rig.engine.SetGameState(STATE_IDLE);
    const ControlBindings shipped = Bindings();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bindings() = shipped;
        gui.ClearScreen();
        // Each file gets a best and then loses its owner write permission, so the change's save
        // fails with permission denied.
        for (const std::string& file : c.files) {
            rig.folder.Write(file, withABest(file));
            std::filesystem::permissions(file, std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::remove);
        }
        c.change();
        // Write permission is restored before the checks, so the files can be read, compared and
        // removed.
        for (const std::string& file : c.files) {
            std::filesystem::permissions(file, std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::add);
        }
        // Of the three lines, only the section's own line may name the failure.
        for (Widget* (GuiManager::*line)() const :
             {&GuiManager::GetHintLine, &GuiManager::GetSoundLine, &GuiManager::GetProgressLine}) {
            const Widget* said = (gui.*line)();
            ASSERT_NE(said, nullptr);
            if (line == c.on) {
                EXPECT_EQ(said->GetText(), c.line);
            } else {
                EXPECT_EQ(said->GetText().find("Not kept"), std::string::npos) << said->GetText();
            }
        }
        for (const std::string& file : c.files) {
            // The failed save left the file's contents as written, best and all. The file is then
            // removed, so later cases do not start from this copy.
            EXPECT_EQ(rig.folder.Read(file), withABest(file)) << file;
            std::filesystem::remove(file);
        }
    }

    // The next volume kept: the line under the sliders says its own words again.
    gui.ClearScreen();
    // One volume change is made while the file is read-only and one after it is writable again.
    // The first must change the sound line and the second must bring back the line's own words.
    gui.LoadOptionsScreen(kOptions);
    const std::string own = gui.GetSoundLine()->GetText();
    gui.SetFocus(Button(BUTTON_MUSIC_VOLUME));
    rig.folder.Write(volumes, rig.folder.Read(PlayerFile::ShippedPath(volumes)));
    std::filesystem::permissions(volumes, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
    gui.ChangeVolume(false);
    std::filesystem::permissions(volumes, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    EXPECT_NE(gui.GetSoundLine()->GetText(), own);
    gui.ChangeVolume(true);
    EXPECT_EQ(gui.GetSoundLine()->GetText(), own);
}

TEST_F(Options, OffTheSlidersLeftAndRightChangeNoLevel) {
    rig.engine.SetGameState(STATE_IDLE);
    gui.LoadOptionsScreen(kOptions);
    const int before = sound.GetSfxVolume();
    // ChangeVolume with the focus on CONTROLS changes no level, and Right afterwards moves the
    // focus to SOUND.
    gui.ChangeVolume(true);  // the focus is on CONTROLS
    Tap(KEY_RIGHT);
    EXPECT_EQ(sound.GetSfxVolume(), before);
    EXPECT_EQ(FocusedAction(), BUTTON_SOUND) << "the arrows move the focus as anywhere";
}

// ---- the reset -----------------------------------------------------------------------------------

TEST_F(Options, YesResetsEveryLoadedModeInKeyOrderAndMarksTheNextStartAsTheFirst) {
    std::vector<std::string> order;
    // A mode that only records its name in the shared order when its best result is reset.
    class ResettingMode final : public DefaultMode {
    public:
        ResettingMode(GameEngine& engine, std::vector<std::string>& order, std::string name)
            : DefaultMode(&engine), order_(order), name_(std::move(name)) {}
        void ResetBestResult() override { order_.push_back(name_); }

    private:
        std::vector<std::string>& order_;
        std::string name_;
    };
    GameModeMap& modes = rig.engine.GetModeMap();
    modes.clear();
    // The modes are inserted as d, b, a, c. The reset must call them in the map's key order, a, b,
    // c, d.
    for (const char* name : {"d", "b", "a", "c"}) {
        modes["./data/gamemodes/" + std::string(name) + ".gmd"] =
            GameModeEntry{new ResettingMode(rig.engine, order, name), nullptr};
    }
    // A settings file with firsttime 0 is written and loaded, so the reset's change to 1 shows
    // both in memory and on disk, alongside the other setting that must be kept.
    rig.folder.Write("data/players/init.xml", "<settings firsttime=\"0\" webpage=\"https://quorvel.example/\"/>\n");
    rig.engine.GetDataLoader()->LoadSettings(rig.engine.GetSettings(), GuiManager::kSettingsFile);
    rig.engine.SetGameState(STATE_IDLE);
    gui.LoadOptionsScreen(kOptions);
    gui.SetFocus(Button(BUTTON_RESET_PROGRESS));

    Tap(KEY_ENTER);
    Tap(KEY_LEFT);
    ASSERT_EQ(FocusedAction(), BUTTON_RESET_YES);
    Tap(KEY_ENTER);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(rig.engine.GetSettings().firsttime, 1);
    Settings saved;
    rig.engine.GetDataLoader()->LoadSettings(saved, GuiManager::kSettingsFile);
    EXPECT_EQ(saved.firsttime, 1);
    EXPECT_EQ(saved.webpage, "https://quorvel.example/") << "the web page stays";
    EXPECT_EQ(FocusedAction(), BUTTON_RESET_PROGRESS);
    EXPECT_FALSE(gui.IsResetConfirmShown());
}

TEST(OptionsReset, ThePuzzleModesRecordsAreZeroedOnDisk) {
    // The harness is not started yet, so the records files are in place before the modes read
    // them.
    fakes::EngineHarness rig({.start = false});
    const std::string skarnvale = "data/gamemodes/puzzles/Skarnvale/SkarnvaleSettings.xml";
    const std::string glimmerhaul = "data/gamemodes/puzzles/Glimmerhaul/GlimmerhaulSettings.xml";
    rig.folder.Write(skarnvale, "<mode><besttime name=\"Kit\" time=\"95\"/>"
                                "<awards gold=\"120\" silver=\"60\" bronze=\"30\"/></mode>");
    rig.folder.Write(glimmerhaul, "<mode><bestscore name=\"Kit\" score=\"240\"/>"
                                  "<awards gold=\"300\" silver=\"150\" bronze=\"60\"/></mode>");
    ASSERT_TRUE(rig.Start());
    std::vector<GameMode*> puzzles;
    for (auto& [key, entry] : rig.engine.GetModeMap()) {
        // The two puzzle modes are picked out by a substring of their map keys.
        if (key.find("Skarnvale") != std::string::npos || key.find("Glimmerhaul") != std::string::npos) {
            puzzles.push_back(entry.GetMode());
        }
    }
    ASSERT_EQ(puzzles.size(), 2u);
    for (GameMode* mode : puzzles) EXPECT_GT(mode->GetBestResult(), 0);

    // ResetProgress is called directly, without going through the menu.
    rig.engine.GetGuiManager()->ResetProgress();
    for (GameMode* mode : puzzles) EXPECT_EQ(mode->GetBestResult(), 0);
    EXPECT_NE(rig.folder.Read(skarnvale).find("time=\"0\""), std::string::npos);
    EXPECT_NE(rig.folder.Read(glimmerhaul).find("score=\"0\""), std::string::npos);
    EXPECT_NE(rig.folder.Read(glimmerhaul).find("gold=\"300\""), std::string::npos) << "the awards stay";
}

// ---- the pause menu's options --------------------------------------------------------------------

TEST_F(Options, ThePauseMenusOptionsLeadBackToThePauseMenu) {
    // In the running state, the pause options action pauses the game and loads the pause options
    // screen.
    rig.engine.SetGameState(STATE_RUNNING);
    gui.DoAction(BUTTON_PAUSE_OPTIONS);
    EXPECT_EQ(rig.engine.GetGameState(), STATE_PAUSED);
    EXPECT_EQ(gui.GetMenuFile(), kPauseOptions);
    EXPECT_EQ(gui.GetSfxPieces().size(), 10u);
    Tap(KEY_ESCAPE);
#ifdef QUORVEL_DEVELOPER
    EXPECT_EQ(gui.GetMenuFile(), GuiManager::kEditorMainScreen) << "that build's Esc always leads to the editor";
#else
    EXPECT_EQ(gui.GetMenuFile(), GuiManager::kPauseMenu);
    EXPECT_EQ(rig.engine.GetGameState(), STATE_PAUSED);
#endif
    EXPECT_TRUE(gui.GetSfxPieces().empty());
}

// ---- bindings files that do not read ---------------------------------------------------------------

TEST(OptionsBadFiles, ABindingIsKeptInPlayAndOnDiskWhateverStateTheBindingsFileIsIn) {
    const struct {
        const char* what;
        const char* text;  // null: no file
    } cases[] = {
        {"missing", nullptr},
        {"empty", ""},
        {"cut short", "<controls>\n    <control input=\"P1_THRUST\" button=\"200\" devi"},
        {"garbage", "\x01\x02 not a controls file \xff"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fakes::EngineHarness rig({.start = false});
        // The bindings path without its first two characters, used with the harness folder's
        // Write.
        const std::string file = std::string(InputManager::kBindingsFile).substr(2);
        // Any file already at that path is removed first, so the missing case really has no file.
        std::filesystem::remove(file);
        if (c.text) rig.folder.Write(file, c.text);
        ASSERT_TRUE(rig.Start());
        GuiManager& gui = *rig.engine.GetGuiManager();
        gui.LoadOptionsScreen(kOptions);
        EXPECT_EQ(MenuButton::From(gui.GetFocus())->GetAction(), BUTTON_CONTROLS) << "the screen is there";

        // DoAction enters the grid with P1 THRUST focused. BeginRebind starts the wait, and a
        // single release of G then binds it.
        gui.DoAction(BUTTON_CONTROLS);
        gui.BeginRebind();
        const InputEvent key{.button = kKeyG, .state = INPUT_RELEASED};
        EventDispatcher::Instance().Broadcast(GameEvent(PLAYER_KEYBOARD_INPUT, &key));
        const ControlBindings& bindings = rig.engine.GetInputManager()->GetBindings();
        EXPECT_EQ(InputManager::FindBinding(bindings, InputCode{INPUT_DEVICE_KEYBOARD, kKeyG, 0, 0}), P1_THRUST)
            << "the new binding plays at once";
        EXPECT_EQ(bindings.size(), 16u) << "every control is labelled, so every control has a binding";
        // Kept on disk: the new binding with every other control as shipped, not one control
        // beside fifteen unbound.
        ControlBindings disk;
        rig.engine.GetDataLoader()->LoadControls(disk, InputManager::kBindingsFile);
        EXPECT_EQ(disk.size(), 16u);
        EXPECT_EQ(disk[P1_THRUST].button, kKeyG);
        EXPECT_EQ(disk[P2_THRUST].button, 17u) << "W, as shipped";
        EXPECT_EQ(disk[P4_SPECIAL].device, INPUT_DEVICE_GAMEPAD) << "the second pad's button 1, as shipped";
        // An unreadable file is set aside under the .unreadable suffix with its text unchanged.
        // This is not checked for a missing file.
        if (c.text) {
            EXPECT_EQ(rig.folder.Read(file + ".unreadable"), c.text) << "kept for a person to mend";
        }
    }
}
