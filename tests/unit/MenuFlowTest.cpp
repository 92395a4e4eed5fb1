// The menus' keys, pads and button actions and the screens that frame a match, on the engine
// with the game's front end and the shipped menu files, plug-ins and tips, on the fake screen and
// a manual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "engine/media/InputManager.h"
#include "core/Sprite.h"
#include "engine/GameModeEntry.h"
#include "frontend/Announcer.h"
#include "frontend/ButtonAction.h"
#include "engine/HudImage.h"
#include "engine/XMLDataLoader.h"
#include "frontend/GameFrontEnd.h"
#include "frontend/GameHud.h"
#include "frontend/GuiManager.h"
#include "frontend/MenuButton.h"
#include "frontend/MenuKeys.h"
#include "frontend/TextBox.h"
#include "frontend/Widget.h"
#include "engine/MenuScreen.h"
#include "gamemodes/DefaultMode.h"
#include "gameplay/Map.h"
#include "gameplay/PlayerStats.h"
#include "interfaces/EventRecords.h"
#include "interfaces/GameMode.h"
#include "interfaces/InputCodes.h"
#include "interfaces/SoundId.h"
#include "tests/fakes/EngineHarness.h"

namespace {

// The fixture screen comes from the source tree, not from the shipped menus. FreshScreen loads it,
// and its first focus is the SINGLE PLAYER button. When a test compares GetMenuFile against this
// path, it is checking that an action kept the screen rather than loading another.
const std::string kFixture = std::string(QUORVEL_SOURCE_DIR) + "/tests/data/menus/fixture_screen.xml";
// The menu manager reports the shipped screens with this relative prefix. The expectations build
// their file names the same way, for example kMenus + "single_menu.xml".
const std::string kMenus = "./data/GUI/menus/";

// The menu effects and the announcer requests asked for, in order.
class Heard final : public EventListener {
public:
    // The listener registers with the dispatcher singleton as soon as it is built, so it records
    // every broadcast while the fixture lives. The destructor takes it off again so that the
    // dispatcher never keeps a listener that is gone.
    Heard() { EventDispatcher::Instance().AddListener(this); }
    ~Heard() override { EventDispatcher::Instance().RemoveListener(this); }
    void OnEvent(const GameEvent& event) override {
        // Only sounds whose request asks to play are kept, in the order they were broadcast;
        // requests that do not play are ignored. The record is read as a SoundRequest only after
        // the kind has been checked.
        if (event.kind == PLAY_SOUND && event.Record<SoundRequest>()->play) sounds.push_back(event.Record<SoundRequest>()->soundId);
        // Strip and hide requests are only counted, because the tests care about how many there
        // were and not about their contents.
        if (event.kind == ANNOUNCER_STRIP) ++strips;
        if (event.kind == ANNOUNCER_HIDE) ++hides;
        // The screen file of each show request is kept so that a test can compare it with the
        // current mode's start screen.
        if (event.kind == ANNOUNCER_SHOW) shows.push_back(event.Record<AnnounceRequest>()->screenFile);
        // For music, only the interface number of a play request is kept. One test expects exactly
        // {1} after the main menu is shown.
        if (event.kind == PLAY_MUSIC && event.Record<MusicRequest>()->play) music.push_back(event.Record<MusicRequest>()->interface);
    }
    // Clear empties all four lists and both counters. FreshScreen calls it after loading its
    // screen, so whatever loading the screen broadcast is not counted against the key or action
    // under test.
    void Clear() {
        sounds.clear();
        shows.clear();
        music.clear();
        strips = hides = 0;
    }
    std::vector<int> sounds;
    std::vector<std::string> shows;
    std::vector<int> music;
    int strips = 0;
    int hides = 0;
};

// Each TEST_F builds a new fixture, and with it a new engine harness, so no engine state carries
// from one test to the next.
class MenuFlow : public ::testing::Test {
public:
    // The keyboard event is broadcast straight through the dispatcher and skips the input poll.
    // The checks that follow in the same frame therefore see its effect without stepping the
    // clock.
    void Key(std::uint32_t key, std::int32_t state) {
        const InputEvent input{.button = key, .state = state};
        EventDispatcher::Instance().Broadcast(GameEvent(PLAYER_KEYBOARD_INPUT, &input));
    }
    // Many of the menu's keys act on release and only show something on press, so a tap sends both
    // events, in that order.
    void Tap(std::uint32_t key) {
        Key(key, INPUT_PRESSED);
        Key(key, INPUT_RELEASED);
    }
    // The result is -1 whenever the focus is not a menu button: no focus at all, or a focused text
    // box.
    std::int32_t FocusedAction() {
        const MenuButton* button = MenuButton::From(gui.GetFocus());
        return button ? button->GetAction() : -1;
    }
    // Only the direct children of the screen root are searched, and the first button with the
    // action wins. Without a screen the result is nullptr, which is also what a test sees for a
    // button the screen does not have.
    MenuButton* Button(int action) {
        if (!gui.GetScreenRoot()) return nullptr;
        for (Widget* child : gui.GetScreenRoot()->GetChildren()) {
            MenuButton* button = MenuButton::From(child);
            if (button && button->GetAction() == action) return button;
        }
        return nullptr;
    }
    // The fixture's screen alone, its first focus on PLAY, over the state given; a paused state
    // is a real pause from idle, so that a resume has somewhere to go back to.
    void FreshScreen(GameState state, int escape = 25) {
        // The old screen is cleared and its removed widgets are purged from the engine's object
        // list first. ShownTipText and other scans of that list must not find widgets of an
        // earlier screen.
        gui.ClearScreen();
        rig.engine.PurgeRemovedObjects();
        // A pause is only reached from idle: the state is set to idle and then Pause is called, so
        // that a resume has a state to return to. The case "paused Esc of -1 resumes" therefore
        // expects STATE_IDLE afterwards, not running.
        rig.engine.SetGameState(state == STATE_PAUSED ? STATE_IDLE : state);
        if (state == STATE_PAUSED) rig.engine.Pause();
        // If the fixture fails to load, the ASSERT returns from this helper only; the calling test
        // goes on and its own checks then fail.
        ASSERT_TRUE(gui.LoadScreen(kFixture));
        // The screen's Esc rule is set after loading, so the fixture file's own rule is replaced.
        // With the default of 25, an idle Esc ends on main_menu.xml and paused, as the cases table
        // expects.
        gui.SetWhatEscapeDoes(escape);
        // This comes last so that only the effects of what the test does next are heard.
        heard.Clear();
    }
    // The log is split on newlines. A final newline adds no empty line, because the loop stops at
    // the log's size, and an empty log gives no lines at all. For example, "a\nb\n" gives
    // {"a","b"}, and "a" without a newline gives {"a"} through substr's npos length.
    std::vector<std::string> LogLines() {
        std::vector<std::string> lines;
        const std::string log = rig.folder.Read("logs/GameLog.txt");
        for (std::size_t at = 0; at < log.size();) {
            const std::size_t end = log.find('\n', at);
            lines.push_back(log.substr(at, end - at));
            at = end == std::string::npos ? log.size() : end + 1;
        }
        return lines;
    }
    // The front end is cast down without a check. It holds only because the harness runs the
    // engine with the game's front end.
    Announcer& TheAnnouncer() { return *static_cast<GameFrontEnd&>(rig.engine.GetFrontEnd()).GetAnnouncer(); }
    // Pads 0 and 1 plugged in and numbered: players 3 and 4 fly them in the shipped bindings,
    // button 0 thrusting and button 1 firing the special.
    void PlugTwoPads() {
        // Two pads are added to the fake input, and the manager is told to refresh its pad list.
        // One frame is then stepped so the poll numbers them, and exactly two numbered pads must
        // result before any pad test goes on.
        rig.input.AddPad(1);
        rig.input.AddPad(2);
        rig.engine.GetInputManager()->RefreshPads();
        rig.Step(20);
        ASSERT_EQ(rig.engine.GetInputManager()->GetPadNumberCount(), 2);
    }
    // A pad's button pressed for a frame, then let go for one, through the input poll.
    void PadTap(int pad, int button) {
        // Unlike Key, the press goes through the engine's input poll. A frame is stepped after the
        // press and again after the release, so each is seen in its own poll. pads.at takes the
        // position among the fake's pads.
        rig.input.pads.at(pad)->Press(button);
        rig.Step(20);
        rig.input.pads.at(pad)->Release(button);
        rig.Step(20);
    }

    // Members are built in declaration order. The harness comes first because gui binds to its
    // engine's manager, and heard comes last, so it is destroyed first and unregisters before the
    // engine goes.
    fakes::EngineHarness rig;
    // This reference stays valid only as long as rig, which owns the engine.
    GuiManager& gui = *rig.engine.GetGuiManager();
    // Declared after rig, this listener hears nothing of the engine's own start-up, only what the
    // test sets off.
    Heard heard;
};

// ---- the key rules --------------------------------------------------------------------------

TEST_F(MenuFlow, EachKeyActsByTheGameStateAndTheScreensEscRuleWithItsSounds) {
    // Each row gives the starting state, the Esc rule, one key event, and everything expected
    // after that single event.
    struct Case {
        const char* what;
        GameState state;
        int escape;
        std::uint32_t key;
        std::int32_t keyState;
        std::vector<int> sounds;
        std::string menuFile;  // the fixture's when empty
        GameState after;
        int focused;  // the focused button's action afterwards, -1 for no button
    };
    // An empty string marks "the fixture" in the rows below. It is turned into kFixture where
    // menuFile is compared, because kFixture itself is a long absolute path.
    const std::string fixture;
    const Case cases[] = {
        {"Enter pressed shows the focus down", STATE_IDLE, 25, KEY_ENTER, INPUT_PRESSED, {SOUND_MENU_CHANGE}, fixture,
         STATE_IDLE, BUTTON_SINGLE_PLAYER},
        {"Enter released acts", STATE_IDLE, 25, KEY_ENTER, INPUT_RELEASED, {SOUND_MENU_CONF}, kMenus + "single_menu.xml",
         STATE_IDLE, BUTTON_TUTORIAL_MENU},
        {"Space released acts", STATE_IDLE, 25, KEY_SPACE, INPUT_RELEASED, {SOUND_MENU_CONF},
         kMenus + "single_menu.xml", STATE_IDLE, BUTTON_TUTORIAL_MENU},
        {"the pad's Enter released acts", STATE_IDLE, 25, KEY_NUMPAD_ENTER, INPUT_RELEASED, {SOUND_MENU_CONF},
         kMenus + "single_menu.xml", STATE_IDLE, BUTTON_TUTORIAL_MENU},
        {"Down pressed waits", STATE_IDLE, 25, KEY_DOWN, INPUT_PRESSED, {}, fixture, STATE_IDLE, BUTTON_SINGLE_PLAYER},
        {"Down released moves", STATE_IDLE, 25, KEY_DOWN, INPUT_RELEASED, {SOUND_MENU_CHANGE}, fixture, STATE_IDLE,
         BUTTON_OPTIONS},
        {"Up released wraps round", STATE_PAUSED, 25, KEY_UP, INPUT_RELEASED, {SOUND_MENU_CHANGE}, fixture,
         STATE_PAUSED, BUTTON_QUIT},
        {"arrows do nothing while a match runs", STATE_RUNNING, 25, KEY_DOWN, INPUT_RELEASED, {}, fixture,
         STATE_RUNNING, BUTTON_SINGLE_PLAYER},
        {"Esc pressed waits", STATE_IDLE, 25, KEY_ESCAPE, INPUT_PRESSED, {}, fixture, STATE_IDLE,
         BUTTON_SINGLE_PLAYER},
#ifndef QUORVEL_DEVELOPER  // that build's Esc always leads to the map editor: tested on its own
        {"idle Esc runs the screen's action", STATE_IDLE, 25, KEY_ESCAPE, INPUT_RELEASED,
         {SOUND_MENU_BACK, SOUND_MENU_BACK}, kMenus + "main_menu.xml", STATE_PAUSED, BUTTON_QUICK_MATCH},
        {"idle Esc of -1 does nothing", STATE_IDLE, -1, KEY_ESCAPE, INPUT_RELEASED, {}, fixture, STATE_IDLE,
         BUTTON_SINGLE_PLAYER},
        {"editing Esc goes back too", STATE_EDITING, 38, KEY_ESCAPE, INPUT_RELEASED,
         {SOUND_MENU_BACK, SOUND_MENU_CONF}, kMenus + "credits.xml", STATE_EDITING, BUTTON_MAIN_MENU},
        {"paused Esc of -1 resumes", STATE_PAUSED, -1, KEY_ESCAPE, INPUT_RELEASED, {}, fixture, STATE_IDLE, -1},
        {"paused Esc of 93 goes back to the pause menu", STATE_PAUSED, 93, KEY_ESCAPE, INPUT_RELEASED,
         {SOUND_MENU_BACK, SOUND_MENU_CONF}, kMenus + "pause_menu.xml", STATE_PAUSED, BUTTON_RESUME},
        {"paused Esc of 25 does nothing", STATE_PAUSED, 25, KEY_ESCAPE, INPUT_RELEASED, {}, fixture, STATE_PAUSED,
         BUTTON_SINGLE_PLAYER},
        {"running Esc pauses into the pause menu", STATE_RUNNING, 25, KEY_ESCAPE, INPUT_RELEASED, {},
         kMenus + "pause_menu.xml", STATE_PAUSED, BUTTON_RESUME},
#endif
        {"any other key does nothing", STATE_IDLE, 25, 0x10, INPUT_RELEASED, {}, fixture, STATE_IDLE,
         BUTTON_SINGLE_PLAYER},
    };
    // Every row starts from its own FreshScreen, so the rows never build on one another; a row
    // that loads another screen leaves nothing behind for the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshScreen(c.state, c.escape);
        Key(c.key, c.keyState);
        // The whole sound sequence is compared, not just its first element. An idle Esc with rule
        // 25, for example, must give exactly two back sounds.
        EXPECT_EQ(heard.sounds, c.sounds);
        EXPECT_EQ(gui.GetMenuFile(), c.menuFile.empty() ? kFixture : c.menuFile);
        EXPECT_EQ(rig.engine.GetGameState(), c.after);
        EXPECT_EQ(FocusedAction(), c.focused);
        // On Enter pressed, the focused widget's name becomes the focused button's down image,
        // which shows the press before the release acts.
        if (c.key == KEY_ENTER && c.keyState == INPUT_PRESSED) {
            EXPECT_EQ(gui.GetFocus()->GetName(), Button(BUTTON_SINGLE_PLAYER)->GetDownImage());
        }
        // Only this row leaves no screen at all. The resume also resets the Esc rule to 0, so a
        // later Esc does not act on a rule from the screen that is gone.
        if (c.what == std::string("paused Esc of -1 resumes")) {
            EXPECT_EQ(gui.GetScreenRoot(), nullptr);
            EXPECT_EQ(gui.GetWhatEscapeDoes(), 0);
        }
    }
}

#ifndef QUORVEL_DEVELOPER
// The tutorial is chosen by its mode key, and its name is checked, so that the pause menu chosen
// below follows from the mode and not from chance. The running state is set directly, without
// starting a match.
TEST_F(MenuFlow, EscInATutorialPausesIntoItsOwnPauseMenu) {
    rig.engine.SetCurrentMode(kTutorialModeKey);
    ASSERT_NE(rig.engine.GetCurrentMode(), nullptr) << "Tutorial.gmd loads";
    ASSERT_EQ(rig.engine.GetCurrentMode()->GetName(), "Tutorial Mode");
    rig.engine.SetGameState(STATE_RUNNING);
    Tap(KEY_ESCAPE);
    // The tutorial has a pause menu file of its own, separate from kPauseMenu.
    EXPECT_EQ(gui.GetMenuFile(), GuiManager::kTutorialPauseMenu);
    EXPECT_EQ(rig.engine.GetGameState(), STATE_PAUSED);
    // Its Esc resumes the tutorial.
    Tap(KEY_ESCAPE);
    EXPECT_EQ(rig.engine.GetGameState(), STATE_RUNNING);
    EXPECT_EQ(gui.GetScreenRoot(), nullptr);
}
#endif

// Five presses with no release between them stand for a held arrow. Only the release moves the
// focus, so the focus goes down exactly one button, from SINGLE PLAYER to OPTIONS.
TEST_F(MenuFlow, HoldingAnArrowMovesTheFocusOnceAndF5TogglesTheCounters) {
    FreshScreen(STATE_IDLE);
    for (int frame = 0; frame < 5; ++frame) Key(KEY_DOWN, INPUT_PRESSED);
    Key(KEY_DOWN, INPUT_RELEASED);
    EXPECT_EQ(FocusedAction(), BUTTON_OPTIONS);

    // F5 acts on its release alone, and each release toggles both the frame counter and the
    // particle counter together.
    Key(KEY_F5, INPUT_PRESSED);
    EXPECT_FALSE(rig.engine.IsFpsTextShown());
    Key(KEY_F5, INPUT_RELEASED);
    EXPECT_TRUE(rig.engine.IsFpsTextShown());
    EXPECT_TRUE(rig.engine.IsParticleCountShown());
    Tap(KEY_F5);
    EXPECT_FALSE(rig.engine.IsFpsTextShown());
    EXPECT_FALSE(rig.engine.IsParticleCountShown());
}

TEST_F(MenuFlow, AFocusedTextBoxTakesTypedCharactersAndEnterEscUpDownLeaveIt) {
    // The characters arrive as a text event, separate from the key events. The event only points
    // at the text, which lives for the whole broadcast because it is a literal.
    const auto typeText = [](const char* text) {
        const TextInput typed{.text = text};
        EventDispatcher::Instance().Broadcast(GameEvent(PLAYER_TEXT_INPUT, &typed));
    };
    // Whatever leaves the box, the focus goes to a button of the screen, which stays.
    for (const std::uint32_t leave : {KEY_ESCAPE, KEY_ENTER, KEY_UP, KEY_DOWN}) {
        SCOPED_TRACE(leave);
        FreshScreen(STATE_IDLE);
        TextBox* box = nullptr;
        // If the screen has more than one text box, the last one among the children is taken.
        for (Widget* child : gui.GetScreenRoot()->GetChildren()) {
            if (TextBox* field = TextBox::From(child)) box = field;
        }
        ASSERT_NE(box, nullptr);
        gui.SetFocus(box);
        // The expectations are built on the box's starting text, so the test does not depend on
        // what the fixture puts in the box.
        const std::string before = box->GetText();
        // Keys never type their names: the characters come as typed text, a space as a space.
        Tap(KEY_LEFT);
        Tap(KEY_RIGHT);
        Tap(KEY_SPACE);
        Tap(KEY_R);
        typeText("Map 42");
        typeText("\t\x7F\xC3\xA9!");  // control characters are left out, a UTF-8 letter is kept
        // The box then holds before + "Map 42", the two-byte letter and "!": the tab and the
        // delete character were dropped and the rest was kept in order.
        EXPECT_EQ(box->GetText(), before + "Map 42\xC3\xA9!");
        // Two backspaces remove the "!" and then the whole two-byte letter, not a single byte of
        // it, so the text drops back to before + "Map 42".
        Tap(KEY_BACKSPACE);
        Tap(KEY_BACKSPACE);
        EXPECT_EQ(box->GetText(), before + "Map 42");
        // The leaving key moves the focus onto a button while the same screen stays shown.
        Tap(leave);
        EXPECT_NE(MenuButton::From(gui.GetFocus()), nullptr);
        EXPECT_EQ(gui.GetMenuFile(), kFixture) << "leaving the box did not leave the screen";
        // After leaving, typed text changes nothing, so the box's text is compared with the text
        // from before.
        typeText("x");
        EXPECT_EQ(box->GetText(), before + "Map 42") << "text reaches only a focused box";
    }
    EXPECT_TRUE(std::find(heard.sounds.begin(), heard.sounds.end(), SOUND_MENU_BACK) == heard.sounds.end());
}

// The fixture's box is a map-name box, so the cut tested here is that box type's length limit.
TEST_F(MenuFlow, AMapNameIsCutToItsLengthAtAWholeCharacter) {
    FreshScreen(STATE_IDLE);
    TextBox* box = nullptr;
    for (Widget* child : gui.GetScreenRoot()->GetChildren()) {
        if (TextBox* field = TextBox::From(child)) box = field;
    }
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->GetBoxType(), TEXT_BOX_MAP_NAME);
    gui.SetFocus(box);
    const std::string start = box->GetText();
    // 200 characters typed at once, the last ones of two bytes each.
    std::string typed(150, 'a');
    for (int i = 0; i < 50; ++i) typed += "\xC3\xA9";
    const TextInput input{.text = typed.c_str()};
    EventDispatcher::Instance().Broadcast(GameEvent(PLAYER_TEXT_INPUT, &input));
    // The start must fit within the limit, or the unsigned subtraction below would wrap.
    ASSERT_LE(start.size(), box->GetMaxLength());
    // The box fills up to exactly its limit with the first typed characters. The expectation holds
    // only if the limit leaves room for no more than the 150 single-byte ones.
    EXPECT_EQ(box->GetText(), start + std::string(box->GetMaxLength() - start.size(), 'a'));
    // The text is emptied while keeping the box's rect and colour, so the second check starts from
    // nothing.
    box->SetText("", box->GetTextRect(), box->GetTextColour());
    // The limit counts characters. Max-1 'b's leave room for one more character, so the first
    // two-byte letter is kept whole, making max+1 bytes, and the second is dropped whole rather
    // than cut in half.
    box->Append(std::string(box->GetMaxLength() - 1, 'b') + "\xC3\xA9\xC3\xA9");
    EXPECT_EQ(box->GetText(), std::string(box->GetMaxLength() - 1, 'b') + "\xC3\xA9");
}

TEST_F(MenuFlow, PadsBecomeKeysInTheMenusButNotWhileAMatchRuns) {
    FreshScreen(STATE_IDLE);
    // A Y axis release with value 1 moves the focus down, as the Down key does, from SINGLE PLAYER
    // to OPTIONS.
    const InputEvent down{.button = PAD_AXIS_Y, .state = INPUT_RELEASED, .deviceNumber = 0, .value = 1};
    EventDispatcher::Instance().Broadcast(GameEvent(PLAYER_GAMEPAD_INPUT, &down));
    EXPECT_EQ(FocusedAction(), BUTTON_OPTIONS);
    // An X axis release with value -1 is Left. OPTIONS has no left neighbour, so the focus stays.
    const InputEvent left{.button = PAD_AXIS_X, .state = INPUT_RELEASED, .deviceNumber = 0, .value = -1};
    EventDispatcher::Instance().Broadcast(GameEvent(PLAYER_GAMEPAD_INPUT, &left));
    EXPECT_EQ(FocusedAction(), BUTTON_OPTIONS) << "no left neighbour";

    // While a match runs, the same pad event moves nothing; the focus stays on OPTIONS.
    rig.engine.SetGameState(STATE_RUNNING);
    EventDispatcher::Instance().Broadcast(GameEvent(PLAYER_GAMEPAD_INPUT, &down));
    EXPECT_EQ(FocusedAction(), BUTTON_OPTIONS);
    // Only the move down sounded. The left with no neighbour and the pad event during the match
    // made no sound.
    EXPECT_EQ(heard.sounds, std::vector<int>{SOUND_MENU_CHANGE});
}

// ---- the game tip ---------------------------------------------------------------------------

// The text the tip screen shows in place of its message stand-in.
std::string ShownTipText(fakes::EngineHarness& rig) {
    // The first live widget with an empty name and non-empty text is taken as the tip's message.
    // The result is "" when the object list has none.
    for (Sprite* sprite : rig.engine.GetObjectList()) {
        auto* widget = dynamic_cast<Widget*>(sprite);
        if (widget && !widget->IsRemoved() && widget->GetName().empty() && !widget->GetText().empty()) {
            return widget->GetText();
        }
    }
    return "";
}

TEST_F(MenuFlow, TheFirstRunShowsTheFirstTipAndLaterRunsARandomOne) {
    // The tip list is cleared before loading so that it holds what the files give and nothing
    // loaded earlier.
    gui.ClearGameTips();
    gui.LoadGameTips();
    const std::vector<GameTip>& tips = gui.GetGameTips();
    // At least three tips are needed for the later check that random picks differ to mean
    // something.
    ASSERT_GE(tips.size(), 3u);
    // The shipped settings mark the first run, so the tips below must start with the first tip.
    EXPECT_EQ(rig.engine.GetSettings().firsttime, 1) << "as shipped";

    // On the first run the seed makes no difference: both seeds must show tips[0].
    for (int seed : {1, 2}) {
        std::srand(static_cast<unsigned>(seed));
        gui.ShowGameTip(GuiManager::kGameTipScreen);
        EXPECT_EQ(ShownTipText(rig), tips[0].message) << "first run, seed " << seed;
        // The tip is ended and its widgets are purged, so that the next ShownTipText does not find
        // the old message first.
        gui.EndGameTip();
        rig.engine.PurgeRemovedObjects();
    }

    // Clearing the first-run mark makes the choice random from here on.
    rig.engine.GetSettings().firsttime = 0;
    std::vector<std::string> shown;
    for (int seed : {1, 2, 3, 4, 5}) {
        // The clock is seeded, and the index the tip screen will pick is drawn from the first
        // rand() value; then the clock is seeded again, so that ShowGameTip draws that same first
        // value. For example, a first value of 7 with three tips predicts tips[1].
        std::srand(static_cast<unsigned>(seed));
        const std::size_t expected = static_cast<std::size_t>(std::rand()) % tips.size();
        std::srand(static_cast<unsigned>(seed));
        gui.ShowGameTip(GuiManager::kGameTipScreen);
        EXPECT_EQ(ShownTipText(rig), tips[expected].message) << "seed " << seed;
        // The tip's picture stands where the picture stand-in was.
        bool pictured = false;
        // Some live sprite must carry the tip's image name, which shows that the picture was
        // placed.
        for (Sprite* sprite : rig.engine.GetObjectList()) pictured |= !sprite->IsRemoved() && sprite->GetName() == tips[expected].image;
        EXPECT_TRUE(pictured) << tips[expected].image;
        shown.push_back(ShownTipText(rig));
        gui.EndGameTip();
        rig.engine.PurgeRemovedObjects();
    }
    // Over the five seeds the shown messages must not all be the same one.
    EXPECT_NE(std::count(shown.begin(), shown.end(), shown.front()), 5) << "not always the same tip";
}

TEST_F(MenuFlow, TheTipWaitsForItsPromptThenTakesOneKeyThatGoesNoFurther) {
    // A paused quick match is set up by hand, which is the state the tip is shown over.
    rig.engine.SetCurrentMode(kQuickMatchModeKey);
    rig.engine.SetGameState(STATE_RUNNING);
    rig.engine.Pause();
    gui.LoadGameTips();
    gui.ShowGameTip(GuiManager::kGameTipScreen);
    // The tests below need the continue prompt, so the prompt must exist as soon as the tip is
    // shown.
    ASSERT_NE(gui.GetContinuePrompt(), nullptr);

    // Before the prompt a key is only a key: F5 works, Enter finds no button.
    Tap(KEY_ENTER);
    Tap(KEY_F5);
    EXPECT_TRUE(gui.IsTipWaiting());
    EXPECT_TRUE(rig.engine.IsFpsTextShown());
    // After exactly 1000 ms the prompt is still hidden; one more millisecond shows it. The wait is
    // therefore more than a whole second.
    rig.Step(1000);
    EXPECT_FALSE(gui.GetContinuePrompt()->IsVisible()) << "not before a whole second";
    rig.Step(1);
    ASSERT_TRUE(gui.GetContinuePrompt()->IsVisible());

    // After it, the next key ends the tip and asks for the mode's start screen, and only that.
    heard.Clear();
    // F5's release now only ends the tip. The counter stays shown, which proves the key was used
    // up there.
    Key(KEY_F5, INPUT_RELEASED);
    EXPECT_FALSE(gui.IsTipWaiting());
    EXPECT_TRUE(rig.engine.IsFpsTextShown()) << "the key went no further";
    // Exactly one show request is expected, and it must be for the mode's start screen.
    ASSERT_EQ(heard.shows.size(), 1u);
    EXPECT_EQ(heard.shows[0], rig.engine.GetCurrentMode()->GetStartScreen());
    // While the start screen is shown, the Esc rule is 0.
    EXPECT_EQ(gui.GetWhatEscapeDoes(), 0) << "Esc does nothing over the start screen";
}

#ifndef QUORVEL_DEVELOPER
// Esc 300 ms into the tip, well before the prompt, ends the tip at once and leaves no timed
// screen. It asks for the start screen once and leaves no menu screen shown.
TEST_F(MenuFlow, EscInTheTipsFirstSecondStartsTheMatchAtOnce) {
    rig.engine.SetCurrentMode(kQuickMatchModeKey);
    rig.engine.SetGameState(STATE_RUNNING);
    rig.engine.Pause();
    gui.LoadGameTips();
    gui.ShowGameTip(GuiManager::kGameTipScreen);
    rig.Step(300);
    Tap(KEY_ESCAPE);
    EXPECT_FALSE(gui.IsTipWaiting());
    EXPECT_FALSE(gui.IsTimedScreen());
    EXPECT_EQ(heard.shows.size(), 1u) << "the start screen is asked for";
    EXPECT_EQ(gui.GetScreenRoot(), nullptr);
}
#endif


// ---- the button actions ---------------------------------------------------------------------

TEST_F(MenuFlow, EveryActionSoundsBackForTheFourWaysBackAndConfirmForEveryOtherValue) {
    // Every value from -1 to 99 is tried, including values that name no action. EndMatch first
    // makes sure that a match started by an earlier value does not carry over.
    for (int action = -1; action <= 99; ++action) {
        SCOPED_TRACE(action);
        rig.engine.EndMatch();
        FreshScreen(STATE_IDLE);
        gui.DoAction(action);
        // Four values count as ways back and sound a back. Every other value, -1 included, sounds
        // a confirm first.
        const bool back = action == 2 || action == 25 || action == 29 || action == 39;
        ASSERT_FALSE(heard.sounds.empty());
        EXPECT_EQ(heard.sounds.front(), back ? SOUND_MENU_BACK : SOUND_MENU_CONF);
        // For these values the focus keeps its down image as well: nothing moved it.
        if (action <= 0 || action >= 97) {
            // A value that names no action only sounds, and so do the map editor's answers
            // (97, 98) with no question asked.
            EXPECT_EQ(heard.sounds.size(), 1u);
            EXPECT_EQ(gui.GetMenuFile(), kFixture);
            EXPECT_EQ(FocusedAction(), BUTTON_SINGLE_PLAYER);
            EXPECT_EQ(gui.GetFocus()->GetName(), Button(BUTTON_SINGLE_PLAYER)->GetDownImage());
        }
        // The widgets of whatever the action loaded are purged before the next value's
        // FreshScreen.
        rig.engine.PurgeRemovedObjects();
    }
}

TEST_F(MenuFlow, EachActionOpensItsScreenAndSetsItsStateOrOnlyLogsWhatIsMissing) {
    struct Case {
        int action;
        std::string menuFile;  // "" for the screen cleared and nothing loaded, "=" for the fixture kept
        GameState after;
        std::function<void(MenuFlow&)> check;
    };
    // The strip and mode helpers return checks that a row can run against the fixture once its
    // action is done.
    auto strip = [](int strips, int hides) {
        return [=](MenuFlow& t) {
            EXPECT_EQ(t.heard.strips, strips);
            EXPECT_EQ(t.heard.hides, hides);
        };
    };
    // The mode helper checks only the gui mode the action left.
    auto mode = [](GuiMode m) { return [=](MenuFlow& t) { EXPECT_EQ(t.gui.GetGuiMode(), m); }; };
    const Case cases[] = {
        {BUTTON_CLOSE, "", STATE_IDLE, {}},
        {BUTTON_CLOSE_BACK, "", STATE_IDLE, {}},
        {BUTTON_SELECT_MAP, kMenus + "selectmap.xml", STATE_IDLE, {}},
        // Without a map the map editor's screens only lose the highlight.
        {BUTTON_EDIT_MAP_DETAILS, "=", STATE_IDLE, {}},
        {BUTTON_EDIT_POWERUPS, "=", STATE_IDLE, {}},
        {BUTTON_EDIT_SPAWNS, "=", STATE_IDLE, {}},
        {BUTTON_EDIT_AI_NODES, "=", STATE_IDLE, mode(GUI_MENU)},
        {BUTTON_EDIT_FOREGROUND, "=", STATE_IDLE, {}},
        {BUTTON_EDIT_BACKGROUND, "=", STATE_IDLE, {}},
        {BUTTON_POWERUP_SELECT, "", STATE_IDLE, mode(GUI_EDIT_POWERUPS)},
        {BUTTON_POWERUP_PLACE, "", STATE_IDLE, mode(GUI_PLACE_POWERUP)},
        {BUTTON_SPAWN_SELECT, "", STATE_IDLE, mode(GUI_EDIT_SPAWNS)},
        {BUTTON_SPAWN_PLACE, "", STATE_IDLE, mode(GUI_PLACE_SPAWN)},
        {BUTTON_FG_SELECT, "", STATE_IDLE, mode(GUI_EDIT_OBJECTS)},
        {BUTTON_FG_PLACE, "", STATE_IDLE, mode(GUI_PLACE_OBJECT)},
        {BUTTON_BG_SELECT, "", STATE_IDLE, mode(GUI_EDIT_OBJECTS)},
        {BUTTON_BG_PLACE, "", STATE_IDLE, mode(GUI_PLACE_OBJECT)},
        {BUTTON_NOP_12, "=", STATE_IDLE, {}},
        {BUTTON_SINGLE_PLAYER, kMenus + "single_menu.xml", STATE_IDLE,
         [&](MenuFlow& t) {
             // SINGLE PLAYER hides the strip once and shows it no times, and it sets the single
             // path and not the versus path.
             strip(0, 1)(t);
             EXPECT_TRUE(t.gui.IsSinglePath());
             EXPECT_FALSE(t.gui.IsVersusPath());
         }},
        {BUTTON_MULTIPLAYER, kMenus + "mode_select_menu.xml", STATE_IDLE,
         [&](MenuFlow& t) {
             strip(0, 1)(t);
             EXPECT_FALSE(t.gui.IsSinglePath());
             EXPECT_TRUE(t.gui.IsVersusPath());
             // MULTIPLAYER also chooses a map at random, so the selected map only has to be
             // non-empty.
             EXPECT_NE(t.rig.engine.GetSelectedMap(), "") << "a random map";
         }},
        {BUTTON_OPTIONS, kMenus + "options_menu.xml", STATE_IDLE, strip(0, 1)},
        {BUTTON_MAP_EDITOR, GuiManager::kEditorMainScreen, STATE_EDITING, mode(GUI_MENU)},
#ifndef QUORVEL_DEVELOPER  // that build's main menu is the map editor's
        {BUTTON_MAIN_MENU, GuiManager::kMainMenu, STATE_PAUSED,
         [&](MenuFlow& t) {
             // The main menu brings the strip back once and plays music interface 1. It also
             // resets the player count to zero.
             strip(1, 0)(t);
             EXPECT_EQ(t.heard.music, std::vector<int>{1});
             EXPECT_EQ(t.rig.engine.GetPlayerCount(), 0.0);
         }},
#endif
        {BUTTON_RESUME, "", STATE_IDLE, {}},
        {BUTTON_QUIT, "=", STATE_IDLE, [](MenuFlow& t) { EXPECT_FALSE(t.rig.engine.IsRunning()); }},
        // A button that does nothing keeps showing the focus.
        {BUTTON_NOP_30, "=", STATE_IDLE, [](MenuFlow& t) { EXPECT_EQ(t.gui.GetFocus()->GetName(), t.Button(BUTTON_SINGLE_PLAYER)->GetDownImage()); }},
        {BUTTON_VS_SCREEN, kMenus + "vs_screen.xml", STATE_IDLE, strip(0, 1)},
        {BUTTON_TUTORIAL_MENU, kMenus + "tutorial_menu.xml", STATE_IDLE, strip(0, 1)},
        {BUTTON_CREDITS, kMenus + "credits.xml", STATE_IDLE, strip(0, 1)},
        {BUTTON_SINGLE_MODE_SELECT, kMenus + "mode_select_menu.xml", STATE_IDLE,
         [](MenuFlow& t) {
             EXPECT_TRUE(t.gui.IsSinglePath());
             // Entering the mode list from the single path starts the list at its first page.
             EXPECT_EQ(t.gui.GetModeListOffset(), 0);
         }},
        {BUTTON_MODE_LIST_PREV, kMenus + "mode_select_menu.xml", STATE_IDLE,
         [](MenuFlow& t) { EXPECT_EQ(t.gui.GetModeListOffset(), 0) << "never below 0"; }},
        {BUTTON_MODE_LIST_NEXT, kMenus + "mode_select_menu.xml", STATE_IDLE,
         [](MenuFlow& t) { EXPECT_EQ(t.gui.GetModeListOffset(), 0) << "the shipped modes fill one page"; }},
        {BUTTON_PLAYERS_4, GuiManager::kCharacterSelectScreen, STATE_IDLE,
         [](MenuFlow& t) {
             // Four players are set, the character choice starts, and player 1 chooses first.
             EXPECT_EQ(t.rig.engine.GetPlayerCount(), 4.0);
             EXPECT_TRUE(t.gui.IsCharacterSelectActive());
             EXPECT_EQ(t.gui.GetChoosingPlayer(), 1);
         }},
#ifndef QUORVEL_DEVELOPER
        {BUTTON_CHAR_SELECT_BACK, GuiManager::kMainMenu, STATE_PAUSED,
         [](MenuFlow& t) { EXPECT_FALSE(t.gui.IsCharacterSelectActive()); }},
#endif
        // The options' buttons on a screen without their partners do nothing; the focus still shows.
        {BUTTON_CONTROLS, "=", STATE_IDLE,
         [](MenuFlow& t) {
             EXPECT_FALSE(t.gui.IsControlsListMode());
             EXPECT_EQ(t.gui.GetFocus()->GetName(), t.Button(BUTTON_SINGLE_PLAYER)->GetDownImage());
         }},
        {BUTTON_SOUND, "=", STATE_IDLE, [](MenuFlow& t) { EXPECT_FALSE(t.gui.IsSoundSliderMode()); }},
        {BUTTON_SFX_VOLUME, "=", STATE_IDLE, {}},
        {BUTTON_PAUSE_MENU, GuiManager::kPauseMenu, STATE_IDLE, {}},
        {BUTTON_PAUSE_OPTIONS, kMenus + "pause_options_menu.xml", STATE_IDLE, strip(0, 1)},
        {BUTTON_WEB_PAGE, "=", STATE_IDLE,
         [](MenuFlow& t) { EXPECT_EQ(t.rig.urls.opened, std::vector<std::string>{"https://quorvel.example/"}); }},
    };
    // Each action starts from the same ground: no match, the fixture idle, a web address set, no
    // URLs opened yet, the menu gui mode and an empty log.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        rig.engine.EndMatch();
        FreshScreen(STATE_IDLE);
        rig.engine.GetSettings().webpage = "https://quorvel.example/";
        rig.urls.opened.clear();
        gui.SetGuiMode(GUI_MENU);
        // Emptying the log makes LogLines show only the lines this action wrote.
        rig.folder.Write("logs/GameLog.txt", "");
        gui.DoAction(c.action);
        // "=" means the fixture is still shown. "" means the screen was cleared: the file name
        // stays the fixture's, but there is no root.
        if (c.menuFile == "=") {
            EXPECT_EQ(gui.GetMenuFile(), kFixture);
            EXPECT_NE(gui.GetScreenRoot(), nullptr);
        } else if (c.menuFile.empty()) {
            EXPECT_EQ(gui.GetMenuFile(), kFixture);
            EXPECT_EQ(gui.GetScreenRoot(), nullptr) << "cleared";
        } else {
            EXPECT_EQ(gui.GetMenuFile(), c.menuFile);
        }
        EXPECT_EQ(rig.engine.GetGameState(), c.after);
        if (c.check) c.check(*this);
        // A screen of a later concern that is not there yet leaves one line and nothing else.
        const std::vector<std::string> lines = LogLines();
        // Markers are one character or none, so a size above 1 means a real file. That relative
        // path is checked against the working folder, and a screen whose file is not there must
        // leave exactly one line naming it.
        if (c.menuFile.size() > 1 && !std::filesystem::exists(c.menuFile)) {
            EXPECT_EQ(lines, std::vector<std::string>{"Menu screen has nothing to show: " + c.menuFile});
        } else {
            // The message is only built when the check fails, which is when there is a line to
            // show.
            EXPECT_TRUE(lines.empty()) << lines.front();
        }
        // Each action's widgets are purged, so the next row starts clean.
        rig.engine.PurgeRemovedObjects();
    }
}

TEST_F(MenuFlow, TheEditorsActionsWorkOnTheLoadedMap) {
    // The first map of the list is loaded, because the editor's screens open only with a map
    // present.
    ASSERT_FALSE(rig.engine.GetMapList().empty());
    rig.engine.LoadMap(rig.engine.GetMapList().front());
    ASSERT_NE(rig.engine.GetMap(), nullptr);
    const struct {
        int action;
        std::string file;
        bool foreground;
    } cases[] = {{BUTTON_EDIT_FOREGROUND, "fg_edit_main.xml", true},
                 {BUTTON_EDIT_BACKGROUND, "bg_edit_main.xml", false},
                 {BUTTON_EDIT_MAP_DETAILS, "map_edit_details.xml", false},
                 {BUTTON_EDIT_POWERUPS, "powerup_edit_main.xml", false},
                 {BUTTON_EDIT_SPAWNS, "spawn_edit_main.xml", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Every editor screen is opened from a new fixture, with the state set to editing.
        FreshScreen(STATE_EDITING);
        gui.DoAction(c.action);
        EXPECT_EQ(gui.GetMenuFile(), kMenus + c.file);
        // Only the foreground and background editors set the foreground flag, so the other three
        // rows skip that check.
        if (c.action != BUTTON_EDIT_MAP_DETAILS && c.action != BUTTON_EDIT_POWERUPS && c.action != BUTTON_EDIT_SPAWNS) {
            EXPECT_EQ(gui.IsEditForeground(), c.foreground);
        }
    }
    FreshScreen(STATE_EDITING);
    // The AI node editor's result depends on the build, as the two branches below show.
    gui.DoAction(BUTTON_EDIT_AI_NODES);
#ifdef QUORVEL_COMPUTER_PLAYERS
    EXPECT_EQ(gui.GetGuiMode(), GUI_EDIT_AI_NODES);
    EXPECT_EQ(gui.GetScreenRoot(), nullptr);
#else
    // Without the computer players there is no graph to edit: the screen stays.
    EXPECT_EQ(gui.GetGuiMode(), GUI_MENU);
    EXPECT_NE(gui.GetScreenRoot(), nullptr);
#endif
}

TEST_F(MenuFlow, QuickMatchStartsTheTagMatchForTwoWithAComputerPlayerBehindItsTip) {
    gui.ShowMainMenu();
    gui.LoadGameTips();
    heard.Clear();
    // A fixed seed makes the tip and the other random choices behind the quick match the same on
    // every run.
    std::srand(5);
    gui.DoAction(BUTTON_QUICK_MATCH);
    // The mode must be the very object found under the quick match's key.
    EXPECT_EQ(rig.engine.GetCurrentMode(), rig.engine.FindMode(kQuickMatchModeKey));
    EXPECT_EQ(rig.engine.GetPlayerCount(), 2.0);
#ifndef QUORVEL_COMPUTER_PLAYERS  // that build makes every player a computer player
    EXPECT_FALSE(rig.engine.GetPlayerStats()->IsComputer(0));
#endif
    EXPECT_TRUE(rig.engine.GetPlayerStats()->IsComputer(1));
    EXPECT_NE(rig.engine.GetMap(), nullptr);
    // Starting the match hides the main menu's strip once.
    EXPECT_EQ(heard.hides, 1) << "the main menu's strip goes";
    EXPECT_EQ(gui.GetMenuFile(), GuiManager::kGameTipScreen);
    EXPECT_TRUE(gui.IsTipWaiting());
    // The match waits paused, under the tip.
    EXPECT_EQ(rig.engine.GetGameState(), STATE_PAUSED);

    // The time on the menus and the tip is no match time: the clock starts with play.
    rig.Play(4000);
    EXPECT_EQ(rig.engine.GetGameTime(), rig.engine.GetMatchStartTime());
    // Enter after the prompt has shown ends the tip. The clock is then stepped one frame at a
    // time, for up to 8000 ms, until the start screen lets play begin.
    Tap(KEY_ENTER);
    ASSERT_FALSE(gui.IsTipWaiting());
    for (int t = 0; t < 8000 && rig.engine.GetGameState() != STATE_RUNNING; t += 20) rig.Step(20);
    ASSERT_EQ(rig.engine.GetGameState(), STATE_RUNNING);
    // At most one 20 ms frame of match time has passed once play begins.
    EXPECT_LE(rig.engine.GetGameTime() - rig.engine.GetMatchStartTime(), 20);

#ifndef QUORVEL_DEVELOPER
    // Esc over the running match: the pause menu, under which the match stands still; its
    // resume goes on from where it stood.
    rig.Play(2000);
    Tap(KEY_ESCAPE);
    ASSERT_EQ(gui.GetMenuFile(), GuiManager::kPauseMenu);
    // The game time is taken when the pause starts. The three seconds played under the pause menu
    // must not add to it.
    const int paused = rig.engine.GetGameTime();
    rig.Play(3000);
    Tap(KEY_ESCAPE);  // paused, and the pause menu's Esc does nothing but resume
    EXPECT_EQ(rig.engine.GetGameState(), STATE_RUNNING);
    EXPECT_EQ(rig.engine.GetGameTime(), paused);
    // After the resume, one 20 ms step adds exactly 20 ms, so the clock goes on from where it
    // stood.
    rig.Step(20);
    EXPECT_EQ(rig.engine.GetGameTime(), paused + 20);
#endif
}

// A three-player match is started, and then paused from idle over the fixture.
TEST_F(MenuFlow, ChangeCharactersAndPlayAgainKeepThePlayersOfTheMatch) {
    rig.engine.SetCurrentMode(kQuickMatchModeKey);
    rig.engine.SetPlayerCount(3);
    rig.engine.StartMatch();
    rig.SkipGameTip();
    FreshScreen(STATE_PAUSED);
    // Changing characters ends the match but keeps three players, and opens the character choice.
    gui.DoAction(BUTTON_CHANGE_CHARACTERS);
    EXPECT_EQ(rig.engine.GetPlayerCount(), 3.0);
    EXPECT_EQ(rig.engine.GetMap(), nullptr) << "the match ended";
    EXPECT_EQ(gui.GetMenuFile(), GuiManager::kCharacterSelectScreen);
    EXPECT_TRUE(gui.IsCharacterSelectActive());

    rig.engine.StartMatch();
    rig.SkipGameTip();
    FreshScreen(STATE_PAUSED);
    // Play again keeps the three players and starts a new match with a map loaded, behind its tip.
    gui.DoAction(BUTTON_PLAY_AGAIN);
    EXPECT_EQ(rig.engine.GetPlayerCount(), 3.0);
    EXPECT_NE(rig.engine.GetMap(), nullptr);
    EXPECT_EQ(gui.GetMenuFile(), GuiManager::kGameTipScreen) << "a new match, behind its tip";
}

// Only addresses whose scheme is http or https open, with the scheme matched case-insensitively.
// An empty address, a file, a path, a script or a look-alike scheme opens nothing.
TEST_F(MenuFlow, TheWebPageOpensOnlyForWebAddresses) {
    const struct {
        std::string address;
        bool opens;
    } cases[] = {{"https://quorvel.example/", true},
                 {"HTTP://quorvel.example/x", true},
                 {"", false},
                 {"file:///etc/passwd", false},
                 {"/usr/bin/xterm", false},
                 {"javascript:alert(1)", false},
                 {"httpx://quorvel.example/", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        rig.urls.opened.clear();
        rig.engine.GetSettings().webpage = c.address;
        gui.DoAction(BUTTON_WEB_PAGE);
        EXPECT_EQ(rig.urls.opened.size(), c.opens ? 1u : 0u);
    }
    // The fake opener is told to fail, so that the single log line of a failed open can be
    // checked.
    rig.urls.opens = false;
    rig.engine.GetSettings().webpage = "https://quorvel.example/";
    // The log is emptied first so that LogLines holds that failure line alone.
    rig.folder.Write("logs/GameLog.txt", "");
    gui.DoAction(BUTTON_WEB_PAGE);
    EXPECT_EQ(LogLines(), std::vector<std::string>{"Web page could not be opened: https://quorvel.example/"});
}

TEST_F(MenuFlow, TheCreditsOfferTheWebPageOnlyWithAWebAddressToOpen) {
    // The credits offer the web page button only for an address that would open: none for an empty
    // address or an ftp one, and the button for https.
    for (const auto& [address, offered] : {std::pair{std::string(), false}, std::pair{std::string("ftp://x.example/"), false},
                                           std::pair{std::string("https://quorvel.example/"), true}}) {
        SCOPED_TRACE(address);
        rig.engine.GetSettings().webpage = address;
        gui.DoAction(BUTTON_CREDITS);
        EXPECT_EQ(Button(BUTTON_WEB_PAGE) != nullptr, offered);
        // The Back button is there whichever way the address goes.
        ASSERT_NE(Button(BUTTON_MAIN_MENU), nullptr);
        // Without it Back has the first focus, and its arrows lead nowhere that is gone.
        if (!offered) {
            // Without the web button, Back takes the first focus.
            EXPECT_EQ(FocusedAction(), BUTTON_MAIN_MENU);
        }
        // Back's right neighbour is the web button, or nullptr when Button finds none, so Right
        // never leads to a button that is not shown.
        EXPECT_EQ(Button(BUTTON_MAIN_MENU)->GetRight(), Button(BUTTON_WEB_PAGE));
    }
}

TEST_F(MenuFlow, HowToPlaysTableNamesEveryPlayersKeysAsBoundNow) {
    ControlBindings& bindings = rig.engine.GetInputManager()->GetBindings();
    // Player 3's thrust is rebound to a key just before the screen opens. The table must show the
    // new binding, not the shipped one.
    bindings[P3_THRUST] = ControlBinding{P3_THRUST, INPUT_DEVICE_KEYBOARD, 23, 0, 0};  // I
    gui.DoAction(BUTTON_VS_SCREEN);
    std::vector<std::string> cells;
    // The cells are the screen's children that are not buttons and have text, in child order.
    for (Widget* child : gui.GetScreenRoot()->GetChildren()) {
        if (!MenuButton::From(child) && !child->GetText().empty()) cells.push_back(child->GetText());
    }
    // Each player has four cells. The ninth cell is player 3's thrust and shows the rebound key.
    EXPECT_EQ(cells, (std::vector<std::string>{"Up", "Left", "Right", "Down", "W", "A", "D", "S", "I", "Joy0 Left",
                                               "Joy0 Right", "Joy0 Btn1", "Joy1 Btn0", "Joy1 Left", "Joy1 Right",
                                               "Joy1 Btn1"}));
}

TEST_F(MenuFlow, TheTutorialsEntryNamesTheLessonStartBeginsWith) {
    // The text of every child is joined with "|" after each one, so a check can tell where one
    // child's text ends.
    const auto words = [this] {
        std::string all;
        for (Widget* child : gui.GetScreenRoot()->GetChildren()) all += child->GetText() + "|";
        return all;
    };
    // The tutorial starts at lesson 1.
    rig.engine.SetCurrentMode(kTutorialModeKey);
    GameMode* tutorial = rig.engine.GetCurrentMode();
    ASSERT_NE(tutorial, nullptr);
    // Each lesson won moves the tutorial on; the entry then says where START now goes, and a
    // lesson's name that ends its own sentence ends the entry's.
    const char* const lessons[] = {"lesson 1 of 5, HOVERING.", "lesson 2 of 5, STARS.", "lesson 3 of 5, CAREFUL!|",
                                   "lesson 4 of 5, UPSIDE DOWN.", "lesson 5 of 5, THE TAG."};
    // Lesson k is reached after k calls to NextLevel, the first entry needing none. The entry is
    // reopened after each one.
    for (std::size_t k = 0; k < std::size(lessons); ++k) {
        if (k > 0) {
            ASSERT_TRUE(tutorial->NextLevel());
        }
        gui.DoAction(BUTTON_TUTORIAL_MENU);
        EXPECT_NE(words().find(std::string("START begins with ") + lessons[k]), std::string::npos) << words();
        EXPECT_EQ(words().find("{lesson}"), std::string::npos);
        EXPECT_EQ(words().find("next one opens"), std::string::npos) << "no lesson waits to be unlocked";
    }
}

// The buttons of the screen now shown that a player cannot reach from its first focus with the
// arrows, and with the buttons that lead into a part of the screen (CONTROLS into the rebind
// buttons, SOUND into the sliders, RESET PROGRESS into its question), as "action caption".
std::vector<std::string> Unreached(GuiManager& gui) {
    // Only visible buttons with an action other than BUTTON_NONE have to be reached.
    std::vector<MenuButton*> all;
    if (gui.GetScreenRoot()) {
        for (Widget* child : gui.GetScreenRoot()->GetChildren()) {
            MenuButton* button = MenuButton::From(child);
            if (button && button->GetAction() != BUTTON_NONE && button->IsVisible()) all.push_back(button);
        }
    }
    // The first direct child with the action is returned, or nullptr when there is none. It is
    // called only after a screen root has been found.
    const auto byAction = [&gui](std::int32_t action) -> MenuButton* {
        for (Widget* child : gui.GetScreenRoot()->GetChildren()) {
            MenuButton* button = MenuButton::From(child);
            if (button && button->GetAction() == action) return button;
        }
        return nullptr;
    };
    // A depth-first walk from the first focus: open is the stack and reached is the visited list.
    // Null entries, from missing neighbours or missing target buttons, are skipped when they are
    // popped.
    std::vector<MenuButton*> reached;
    std::vector<MenuButton*> open;
    if (MenuButton* first = MenuButton::From(gui.GetFocus())) open.push_back(first);
    while (!open.empty()) {
        MenuButton* button = open.back();
        open.pop_back();
        if (!button || std::find(reached.begin(), reached.end(), button) != reached.end()) continue;
        reached.push_back(button);
        // All four neighbours of each button are followed.
        for (int direction = 0; direction < 4; ++direction) open.push_back(button->GetNeighbour(direction));
        // These three buttons also lead into a part of the screen that the arrows do not join, so
        // that part's first button is added as reached from them.
        if (button->GetAction() == BUTTON_CONTROLS) open.push_back(byAction(BUTTON_BIND_P1_THRUST));
        if (button->GetAction() == BUTTON_SOUND) open.push_back(byAction(BUTTON_SFX_VOLUME));
        if (button->GetAction() == BUTTON_RESET_PROGRESS) open.push_back(byAction(BUTTON_RESET_NO));
    }
    // Each missed button is named as "action caption"; for example, a button with action 7 and
    // caption X that nothing leads to gives "7 X". An empty list means every button was reached.
    std::vector<std::string> missed;
    for (MenuButton* button : all) {
        if (std::find(reached.begin(), reached.end(), button) == reached.end()) {
            missed.push_back(std::to_string(button->GetAction()) + " " + button->GetText());
        }
    }
    return missed;
}

TEST_F(MenuFlow, EveryButtonOfEveryShippedScreenIsReachedByTheArrowsFromItsFirstFocus) {
    std::vector<std::string> files;
    // The files are listed from the source tree's menus folder. The screens themselves are opened
    // through the working folder's kMenus paths.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(QUORVEL_SOURCE_DIR) + "/content/data/GUI/menus")) {
        if (entry.path().extension() == ".xml") files.push_back(entry.path().filename().string());
    }
    // Sorting gives the walk the same order on every file system.
    std::sort(files.begin(), files.end());
    // At least 20 screens are expected, so an empty or wrong folder cannot pass.
    ASSERT_GE(files.size(), 20u);

    int screens = 0;
    // Opens the screen as the game does (the ways to open it given by `open`), then walks it.
    const auto walk = [&](const std::string& what, const std::function<void()>& open) {
        SCOPED_TRACE(what);
        gui.ClearScreen();
        rig.engine.PurgeRemovedObjects();
        open();
        ASSERT_NE(gui.GetScreenRoot(), nullptr);
        EXPECT_EQ(Unreached(gui), std::vector<std::string>{});
        ++screens;
    };
    for (const std::string& file : files) {
        const std::string path = kMenus + file;
        if (file == "mode_select_menu.xml") {
            // The mode list is walked twice, once opened from each of its two entry actions,
            // because the two paths can fill it differently.
            for (const std::int32_t path : {BUTTON_SINGLE_MODE_SELECT, BUTTON_MULTIPLAYER}) {
                walk(file + " by action " + std::to_string(path), [&] { gui.DoAction(path); });
                // From every mode listed, Down and Right lead on to the page buttons' row, over
                // the places left empty.
                for (std::int32_t mode = BUTTON_MODE_1; mode <= BUTTON_MODE_6; ++mode) {
                    // Mode places left empty have no button and are skipped.
                    if (!Button(mode)) continue;
                    for (const int direction : {1, 3}) {
                        const MenuButton* at = Button(mode);
                        // The walk follows one direction while it is still on a mode button, for
                        // at most six steps, one for each mode place. It must then stand on one of
                        // the three buttons of the bottom row.
                        for (int step = 0; step < 6 && at && at->GetAction() >= BUTTON_MODE_1 &&
                                           at->GetAction() <= BUTTON_MODE_6; ++step) {
                            at = at->GetNeighbour(direction);
                        }
                        ASSERT_NE(at, nullptr) << "mode " << mode << " direction " << direction;
                        EXPECT_TRUE(at->GetAction() == BUTTON_MODE_LIST_PREV || at->GetAction() == BUTTON_MAIN_MENU ||
                                    at->GetAction() == BUTTON_MODE_LIST_NEXT)
                            << "mode " << mode << " direction " << direction << " ends on " << at->GetAction();
                    }
                }
                // And Up from that row leads back to the mode listed nearest to the button.
                const auto centre = [](const MenuButton* b) {
                    const Vec2i at = b->GetPositionInt();
                    const Vec2i size = b->GetTextureSize();
                    return Vec2i{at.x + size.x / 2, at.y + size.y / 2};
                };
                // For each bottom-row button, the nearest listed mode is found by squared distance
                // between centres. With the strict less-than, a tie keeps the lower mode.
                for (const std::int32_t page : {BUTTON_MODE_LIST_PREV, BUTTON_MAIN_MENU, BUTTON_MODE_LIST_NEXT}) {
                    const MenuButton* from = Button(page);
                    ASSERT_NE(from, nullptr) << page;
                    const MenuButton* nearest = nullptr;
                    for (std::int32_t mode = BUTTON_MODE_1; mode <= BUTTON_MODE_6; ++mode) {
                        const MenuButton* listed = Button(mode);
                        if (listed && (!nearest || DistanceSqi(centre(from), centre(listed)) <
                                                       DistanceSqi(centre(from), centre(nearest)))) {
                            nearest = listed;
                        }
                    }
                    ASSERT_NE(nearest, nullptr) << "no mode listed";
                    const MenuButton* up = from->GetNeighbour(NAVIGATE_UP);
                    EXPECT_EQ(up, nearest) << "Up from " << page << " leads to "
                                           << (up ? up->GetAction() : -1) << ", not " << nearest->GetAction();
                }
            }
        } else if (file == "select_num_players.xml") {
            // Each versus mode offers its own counts; the others' buttons stand blank between them.
            for (const auto& [key, entry] : rig.engine.GetModeMap()) {
                // Entries with no loaded mode, and modes that are not versus modes, offer no
                // player counts and are skipped.
                if (!entry.GetMode() || !entry.GetMode()->IsVersusMode()) continue;
                // The init-capture copies the key into the lambda, so each walk sets its own mode.
                walk(file + " for " + key, [&, key = key] {
                    rig.engine.SetCurrentMode(key);
                    gui.LoadPlayerCountScreen(path);
                });
            }
        } else if (file == "options_menu.xml" || file == "pause_options_menu.xml") {
            // The two options screens open through their own loader rather than through
            // LoadScreen.
            walk(file, [&] { gui.LoadOptionsScreen(path); });
        } else if (file == "credits.xml") {
            // The credits are walked with and without a web address, because the button set
            // differs between the two.
            for (const char* address : {"", "https://quorvel.example/"}) {
                walk(file + " with the address \"" + address + "\"", [&] {
                    rig.engine.GetSettings().webpage = address;
                    gui.LoadScreen(path);
                });
            }
        } else if (file == "char_select_menu.xml") {
            // The character choice is opened by starting the choice itself, not by loading its
            // file.
            walk(file, [&] { gui.ShowCharacterSelect(); });
        } else {
            walk(file, [&] { gui.LoadScreen(path); });
        }
    }
    // Screens that open in more than one way are counted once for each way, so the count is at
    // least the number of files.
    EXPECT_GE(screens, static_cast<int>(files.size()));
}

#ifndef QUORVEL_DEVELOPER
TEST_F(MenuFlow, TheMainMenuTellsTheCurrentModeBeforeItIsLoaded) {
    // The spy keeps the default mode's rules and records which menu file was current each time the
    // level is reloaded.
    class SpyMode final : public DefaultMode {
    public:
        SpyMode(GameEngine& engine, GuiManager& gui) : DefaultMode(&engine), gui_(gui) {}
        void ReloadLevel() override { shownAtReload.push_back(gui_.GetMenuFile()); }
        std::vector<std::string> shownAtReload;

    private:
        GuiManager& gui_;
    };
    // The engine's mode map takes the spy. The pointer is kept here only to read its record
    // afterwards.
    auto* spy = new SpyMode(rig.engine, gui);
    rig.engine.GetModeMap()["./data/gamemodes/Spy.gmd"] = GameModeEntry{spy, nullptr};
    rig.engine.SetCurrentMode("./data/gamemodes/Spy.gmd");
    // FreshScreen comes after the mode is set, so the fixture is the screen shown when the main
    // menu is asked for.
    FreshScreen(STATE_IDLE);
    gui.ShowMainMenu();
    // Exactly one reload happened, while the fixture was still the current screen. The mode is
    // therefore reloaded before the main menu is loaded.
    EXPECT_EQ(spy->shownAtReload, std::vector<std::string>{kFixture});
    EXPECT_EQ(gui.GetMenuFile(), GuiManager::kMainMenu);
}
#endif

TEST_F(MenuFlow, ThePostMatchMenuHoldsTheFinishedMatchWithOnePause) {
    rig.engine.SetCurrentMode(kQuickMatchModeKey);
    rig.engine.SetPlayerCount(2);
    rig.engine.StartMatch();
    rig.SkipGameTip();
    ASSERT_EQ(rig.engine.GetGameState(), STATE_RUNNING);
    // The match runs for one second before it is ended by showing the post-match menu.
    rig.Play(1000);
    gui.ShowPostMatchMenu();
    // Showing the post-match menu pauses the match, loads the mode's own post-match menu, and
    // focuses PLAY AGAIN.
    EXPECT_EQ(rig.engine.GetGameState(), STATE_PAUSED);
    EXPECT_EQ(gui.GetMenuFile(), rig.engine.GetCurrentMode()->GetPostMatchMenu());
    EXPECT_EQ(FocusedAction(), BUTTON_PLAY_AGAIN);
    const int over = rig.engine.GetGameTime();
    rig.Play(2000);
    // A second call neither resumes nor stacks another pause: the game time taken before stays the
    // same across both stretches of play.
    gui.ShowPostMatchMenu();  // asked again: still one pause, the time still stands
    rig.Play(2000);
    EXPECT_EQ(rig.engine.GetGameTime(), over);
}

TEST_F(MenuFlow, AfterTheLastLessonThePostMatchMenuOffersTheFirstLessonAndStartsIt) {
    const std::string maps = "./data/gamemodes/tut_maps/";
    rig.engine.SetCurrentMode(kTutorialModeKey);
    GameMode* tutorial = rig.engine.GetCurrentMode();
    ASSERT_NE(tutorial, nullptr) << "Tutorial.gmd loads";
    // Four calls move the tutorial from lesson 1 to lesson 5. Each must succeed, and the last
    // lesson's start screen is then checked.
    for (int lesson = 2; lesson <= 5; ++lesson) ASSERT_TRUE(tutorial->NextLevel()) << lesson;
    ASSERT_EQ(tutorial->GetStartScreen(), maps + "Tutorial_Five.xml");
    rig.engine.StartMatch();
    rig.SkipGameTip();

    // The last lesson's end screen, and a key once it may be dismissed: the course is over.
    gui.PostEndAnnouncer();
    // The clock is stepped, for up to five seconds, until the end screen may be skipped, so that
    // the Enter below is not swallowed too early.
    ASSERT_TRUE(rig.StepUntil([this] { return TheAnnouncer().CanSkip(); }, 5000));
    Tap(KEY_ENTER);
    ASSERT_EQ(gui.GetMenuFile(), tutorial->GetPostMatchMenu());
    // After the last lesson there is no next-lesson button, and PLAY AGAIN takes the focus with
    // the caption FIRST LESSON.
    EXPECT_EQ(Button(BUTTON_NEXT_LEVEL), nullptr) << "no next lesson is offered: there is none";
    EXPECT_EQ(FocusedAction(), BUTTON_PLAY_AGAIN);
    EXPECT_EQ(MenuButton::From(gui.GetFocus())->GetText(), "FIRST LESSON");
    bool saysSo = false;
    // Some child of the screen must say that the course starts over.
    for (const Widget* child : gui.GetScreenRoot()->GetChildren()) {
        saysSo = saysSo || child->GetText().find("starts over from lesson 1") != std::string::npos;
    }
    EXPECT_TRUE(saysSo) << "the screen says the course starts over";

    // The second Enter acts on FIRST LESSON. It resets the tutorial to lesson 1 and starts that
    // lesson's map for one player, behind the tip.
    Tap(KEY_ENTER);
    EXPECT_EQ(gui.GetMenuFile(), GuiManager::kGameTipScreen) << "a lesson starts behind its tip";
    EXPECT_EQ(tutorial->GetStartScreen(), maps + "Tutorial_One.xml");
    ASSERT_NE(rig.engine.GetMap(), nullptr);
    EXPECT_EQ(rig.engine.GetMap()->Sprite::GetName(), maps + "Hover_blocks.png");
    EXPECT_EQ(rig.engine.GetPlayerCount(), 1.0) << "lesson 1 flies alone";
    // The match is ended so that the fixture leaves no running lesson behind.
    rig.engine.EndMatch();
}

#ifndef QUORVEL_DEVELOPER  // that build's Esc always leads to the map editor

// ---- HOW TO PLAY, the post-match menus and the pads' buttons --------------------------------

TEST_F(MenuFlow, HowToPlayTakesTheStripAwayAndEscOrAPadsSpecialLeadsBack) {
    // Two pads are needed: each one drives the same round trip as the keys, through its player's
    // bindings.
    PlugTwoPads();
    // Enter and Esc on the keyboard, then the same through each pad: its player's thrust is
    // Enter and its special is Esc.
    const struct {
        const char* what;
        std::function<void()> enter;
        std::function<void()> back;
    } cases[] = {
        {"keys", [&] { rig.Tap(KEY_ENTER); }, [&] { rig.Tap(KEY_ESCAPE); }},
        {"player 3's pad", [&] { PadTap(0, 0); }, [&] { PadTap(0, 1); }},
        {"player 4's pad", [&] { PadTap(1, 0); }, [&] { PadTap(1, 1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each pass starts again from the main menu. One frame is stepped so that the strip
        // settles and holds the game paused.
        gui.ClearScreen();
        gui.ShowMainMenu();
        rig.Step(20);
        ASSERT_EQ(rig.engine.GetGameState(), STATE_PAUSED) << "the strip rests beside the main menu";
        // The focus is put straight on HOW TO PLAY, so that the enter step acts on it.
        gui.SetFocus(Button(BUTTON_VS_SCREEN));
        heard.Clear();

        // HOW TO PLAY hides the strip once and leaves nothing holding the game paused. The strip
        // must then finish leaving within three seconds.
        c.enter();
        EXPECT_EQ(gui.GetMenuFile(), kMenus + "vs_screen.xml");
        EXPECT_EQ(heard.hides, 1);
        EXPECT_EQ(rig.engine.GetGameState(), STATE_IDLE) << "nothing holds the game paused";
        EXPECT_TRUE(rig.StepUntil([&] { return TheAnnouncer().GetStripState() == Announcer::STRIP_IDLE; }, 3000))
            << "the strip has left the table";

        c.back();
        EXPECT_EQ(gui.GetMenuFile(), GuiManager::kMainMenu);
        // The sounds come in this order: the press shown, the confirm of HOW TO PLAY, and two back
        // sounds on the way to the main menu.
        EXPECT_EQ(heard.sounds,
                  (std::vector<int>{SOUND_MENU_CHANGE, SOUND_MENU_CONF, SOUND_MENU_BACK, SOUND_MENU_BACK}));
        // Back on the main menu, the strip is shown again once.
        EXPECT_EQ(heard.strips, 1);
    }

    // A pad's button bound to no control is no key.
    heard.Clear();
    // Pad button 2 is bound to no control, so it neither acts nor moves the focus nor sounds.
    PadTap(0, 2);
    EXPECT_EQ(gui.GetMenuFile(), GuiManager::kMainMenu);
    EXPECT_EQ(FocusedAction(), BUTTON_QUICK_MATCH);
    EXPECT_TRUE(heard.sounds.empty());
}

TEST_F(MenuFlow, EscOnEitherPostMatchMenuOfADecidedMatchLeadsToTheMainMenu) {
    const struct {
        std::string mode;
        int players;
        std::string menu;
    } cases[] = {
        {kQuickMatchModeKey, 2, kMenus + "postmatch_menu.xml"},
        {kTutorialModeKey, 1, kMenus + "postmatch_menu_nochar.xml"},
    };
    // For each mode a match is started and played for half a second, and then its post-match menu
    // is shown.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menu);
        rig.engine.SetCurrentMode(c.mode);
        ASSERT_NE(rig.engine.GetCurrentMode(), nullptr);
        rig.engine.SetPlayerCount(c.players);
        rig.engine.StartMatch();
        rig.SkipGameTip();
        rig.Play(500);
        // As the end screen leads on when the mode has no next level.
        gui.ShowPostMatchMenu();
        ASSERT_EQ(gui.GetMenuFile(), c.menu);
        ASSERT_EQ(rig.engine.GetGameState(), STATE_PAUSED);
        heard.Clear();
        // Esc there ends the match, resets the players to zero, and lands on the main menu with
        // two back sounds.
        rig.Tap(KEY_ESCAPE);
        EXPECT_EQ(gui.GetMenuFile(), GuiManager::kMainMenu);
        EXPECT_EQ(rig.engine.GetMap(), nullptr) << "the match is over";
        EXPECT_EQ(rig.engine.GetPlayerCount(), 0.0);
        EXPECT_EQ(heard.sounds, (std::vector<int>{SOUND_MENU_BACK, SOUND_MENU_BACK}));
    }

    // The key that ends the end screen leads to the post-match menu and no further; the next
    // Esc leaves it.
    rig.engine.SetCurrentMode(kQuickMatchModeKey);
    rig.engine.SetPlayerCount(2);
    rig.engine.StartMatch();
    rig.SkipGameTip();
    rig.Play(500);
    // This time the match is ended through its result, and the end screen must be showing within
    // three seconds.
    rig.engine.ShowMatchResult();
    ASSERT_TRUE(rig.StepUntil([&] { return TheAnnouncer().IsShowing(); }, 3000)) << "the end screen comes in";
    const std::string postMatch = rig.engine.GetCurrentMode()->GetPostMatchMenu();
    // Esc is tapped every 40 ms of the budget, at most 250 times, until the post-match menu shows.
    // The map must still be loaded at that point, which shows that the key went no further.
    for (int t = 0; t < 10000 && gui.GetMenuFile() != postMatch; t += 40) rig.Tap(KEY_ESCAPE);
    EXPECT_EQ(gui.GetMenuFile(), postMatch);
    EXPECT_NE(rig.engine.GetMap(), nullptr) << "the finished arena stands under the menu";
    rig.Tap(KEY_ESCAPE);
    EXPECT_EQ(gui.GetMenuFile(), GuiManager::kMainMenu);

    // Paused but undecided, the pause menu's Esc still resumes.
    gui.DoAction(BUTTON_QUICK_MATCH);
    rig.SkipGameTip();
    ASSERT_EQ(rig.engine.GetGameState(), STATE_RUNNING);
    rig.Tap(KEY_ESCAPE);
    ASSERT_EQ(gui.GetMenuFile(), GuiManager::kPauseMenu);
    rig.Tap(KEY_ESCAPE);
    EXPECT_EQ(rig.engine.GetGameState(), STATE_RUNNING);
}

#endif  // QUORVEL_DEVELOPER

#ifdef QUORVEL_DEVELOPER

// ---- the developer build's keys -------------------------------------------------------------

TEST_F(MenuFlow, TheDeveloperBuildsEscLeadsToTheMapEditorFromAnywhere) {
    // In every state, with the Esc rule off and an editor gui mode set, Esc opens the editor's
    // main screen.
    for (GameState state : {STATE_IDLE, STATE_PAUSED, STATE_RUNNING, STATE_EDITING}) {
        SCOPED_TRACE(state);
        FreshScreen(state, -1);
        gui.SetGuiMode(GUI_PLACE_OBJECT);
        Tap(KEY_ESCAPE);
        EXPECT_EQ(gui.GetMenuFile(), GuiManager::kEditorMainScreen);
        // The gui mode goes back to the value 0 whatever mode was set before.
        EXPECT_EQ(gui.GetGuiMode(), static_cast<GuiMode>(0));
        rig.engine.PurgeRemovedObjects();
    }
}

TEST_F(MenuFlow, F6EditsTheDisplaysLayoutAndF7SavesItOnItsPressAndAgainOnItsRelease) {
    rig.engine.SetCurrentMode(kQuickMatchModeKey);
    rig.engine.SetPlayerCount(2);
    rig.engine.StartMatch();
    rig.SkipGameTip();
    // The layout file must be named, because the F7 saves are read back from it.
    GameHud& hud = *rig.engine.GetFrontEnd().GetGameHud();
    const std::string layout = hud.GetLayoutFile();
    ASSERT_FALSE(layout.empty());

    // F6 on its release, while the match runs too.
    Key(KEY_F6, INPUT_PRESSED);
    EXPECT_EQ(gui.GetGuiMode(), GUI_MENU);
    Key(KEY_F6, INPUT_RELEASED);
    EXPECT_EQ(gui.GetGuiMode(), GUI_EDIT_HUD);

    // savedX reads the layout back from its file and returns the HEALTH_BAR entry's x, or -1 when
    // there is no such entry.
    auto savedX = [&] {
        std::vector<HudImage> saved;
        EXPECT_TRUE(rig.engine.GetDataLoader()->LoadHud(saved, layout));
        for (const HudImage& image : saved) {
            if (image.type == "HEALTH_BAR") return image.coordX;
        }
        return -1;
    };
    Sprite* bar = hud.GetPlayerSprite(GameHud::HEALTH_BARS, 0);
    ASSERT_NE(bar, nullptr);
    // The bar is moved to 321 before F7 is pressed, and the press saves that x. It is then moved
    // to 123, and the release saves again, so the file ends with 123.
    bar->SetPositionInt(321, bar->GetPositionInt().y);
    Key(KEY_F7, INPUT_PRESSED);
    EXPECT_EQ(savedX(), 321);
    bar->SetPositionInt(123, bar->GetPositionInt().y);
    Key(KEY_F7, INPUT_RELEASED);
    EXPECT_EQ(savedX(), 123);

    // A second F6 release leaves the layout editing and returns the gui mode to the menu.
    Key(KEY_F6, INPUT_RELEASED);
    EXPECT_EQ(gui.GetGuiMode(), GUI_MENU);
}

#endif  // QUORVEL_DEVELOPER

}  // namespace
