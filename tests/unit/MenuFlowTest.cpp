// The menus' keys, pads and button actions and the screens that frame a match, on the engine
// with the game's front end and the shipped menu files, plug-ins and tips, on the fake screen and
// a manual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "core/Sprite.h"
#include "engine/GameModeEntry.h"
#include "frontend/Announcer.h"
#include "frontend/ButtonAction.h"
#include "frontend/GameFrontEnd.h"
#include "frontend/GuiManager.h"
#include "frontend/MenuButton.h"
#include "frontend/MenuKeys.h"
#include "frontend/Widget.h"
#include "gameplay/PlayerStats.h"
#include "interfaces/EventRecords.h"
#include "interfaces/GameMode.h"
#include "interfaces/InputCodes.h"
#include "interfaces/SoundId.h"
#include "tests/fakes/EngineHarness.h"

namespace {

const std::string kFixture = std::string(QUORVEL_SOURCE_DIR) + "/tests/data/menus/fixture_screen.xml";
const std::string kMenus = "./data/GUI/menus/";

// The menu effects and the announcer requests asked for, in order.
class Heard final : public EventListener {
public:
    Heard() { EventDispatcher::Instance().AddListener(this); }
    ~Heard() override { EventDispatcher::Instance().RemoveListener(this); }
    void OnEvent(const GameEvent& event) override {
        if (event.kind == PLAY_SOUND && event.Record<SoundRequest>()->play) sounds.push_back(event.Record<SoundRequest>()->soundId);
        if (event.kind == ANNOUNCER_STRIP) ++strips;
        if (event.kind == ANNOUNCER_HIDE) ++hides;
        if (event.kind == ANNOUNCER_SHOW) shows.push_back(event.Record<AnnounceRequest>()->screenFile);
        if (event.kind == PLAY_MUSIC && event.Record<MusicRequest>()->play) music.push_back(event.Record<MusicRequest>()->interface);
    }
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

class MenuFlow : public ::testing::Test {
protected:
    void Key(std::uint32_t key, std::int32_t state) {
        const InputEvent input{.button = key, .state = state};
        EventDispatcher::Instance().Broadcast(GameEvent(PLAYER_KEYBOARD_INPUT, &input));
    }
    void Tap(std::uint32_t key) {
        Key(key, INPUT_PRESSED);
        Key(key, INPUT_RELEASED);
    }
    std::int32_t FocusedAction() {
        const MenuButton* button = MenuButton::From(gui.GetFocus());
        return button ? button->GetAction() : -1;
    }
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
        gui.ClearScreen();
        rig.engine.PurgeRemovedObjects();
        rig.engine.SetGameState(state == STATE_PAUSED ? STATE_IDLE : state);
        if (state == STATE_PAUSED) rig.engine.Pause();
        ASSERT_TRUE(gui.LoadScreen(kFixture));
        gui.SetWhatEscapeDoes(escape);
        heard.Clear();
    }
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
    Announcer& TheAnnouncer() { return *static_cast<GameFrontEnd&>(rig.engine.GetFrontEnd()).GetAnnouncer(); }

    fakes::EngineHarness rig;
    GuiManager& gui = *rig.engine.GetGuiManager();
    Heard heard;
};

// ---- the key rules --------------------------------------------------------------------------

TEST_F(MenuFlow, EachKeyActsByTheGameStateAndTheScreensEscRuleWithItsSounds) {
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
        {"any other key does nothing", STATE_IDLE, 25, 0x10, INPUT_RELEASED, {}, fixture, STATE_IDLE,
         BUTTON_SINGLE_PLAYER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshScreen(c.state, c.escape);
        Key(c.key, c.keyState);
        EXPECT_EQ(heard.sounds, c.sounds);
        EXPECT_EQ(gui.GetMenuFile(), c.menuFile.empty() ? kFixture : c.menuFile);
        EXPECT_EQ(rig.engine.GetGameState(), c.after);
        EXPECT_EQ(FocusedAction(), c.focused);
        if (c.key == KEY_ENTER && c.keyState == INPUT_PRESSED) {
            EXPECT_EQ(gui.GetFocus()->GetName(), Button(BUTTON_SINGLE_PLAYER)->GetDownImage());
        }
        if (c.what == std::string("paused Esc of -1 resumes")) {
            EXPECT_EQ(gui.GetScreenRoot(), nullptr);
            EXPECT_EQ(gui.GetWhatEscapeDoes(), 0);
        }
    }
}

TEST_F(MenuFlow, EscInATutorialPausesIntoItsOwnPauseMenu) {
    rig.engine.SetCurrentMode(kTutorialModeKey);
    ASSERT_NE(rig.engine.GetCurrentMode(), nullptr) << "Tutorial.gmd loads";
    ASSERT_EQ(rig.engine.GetCurrentMode()->GetName(), "Tutorial Mode");
    rig.engine.SetGameState(STATE_RUNNING);
    Tap(KEY_ESCAPE);
    EXPECT_EQ(gui.GetMenuFile(), GuiManager::kTutorialPauseMenu);
    EXPECT_EQ(rig.engine.GetGameState(), STATE_PAUSED);
    // Its Esc resumes the tutorial.
    Tap(KEY_ESCAPE);
    EXPECT_EQ(rig.engine.GetGameState(), STATE_RUNNING);
    EXPECT_EQ(gui.GetScreenRoot(), nullptr);
}

TEST_F(MenuFlow, HoldingAnArrowMovesTheFocusOnceAndF5TogglesTheCounters) {
    FreshScreen(STATE_IDLE);
    for (int frame = 0; frame < 5; ++frame) Key(KEY_DOWN, INPUT_PRESSED);
    Key(KEY_DOWN, INPUT_RELEASED);
    EXPECT_EQ(FocusedAction(), BUTTON_OPTIONS);

    Key(KEY_F5, INPUT_PRESSED);
    EXPECT_FALSE(rig.engine.IsFpsTextShown());
    Key(KEY_F5, INPUT_RELEASED);
    EXPECT_TRUE(rig.engine.IsFpsTextShown());
    EXPECT_TRUE(rig.engine.IsParticleCountShown());
    Tap(KEY_F5);
    EXPECT_FALSE(rig.engine.IsFpsTextShown());
    EXPECT_FALSE(rig.engine.IsParticleCountShown());
}

TEST_F(MenuFlow, AFocusedTextBoxTakesEveryKeyEscIncluded) {
    FreshScreen(STATE_IDLE);
    Sprite* box = nullptr;
    for (Widget* child : gui.GetScreenRoot()->GetChildren()) {
        if (child->GetType() == WIDGET_TEXT_BOX) box = child;
    }
    ASSERT_NE(box, nullptr);
    gui.SetFocus(box);
    const std::string before = box->GetText();
    Tap(KEY_LEFT);
    Tap(KEY_SPACE);
    Tap(KEY_ESCAPE);
    EXPECT_EQ(box->GetText(), before + "Leftspace");
    Tap(KEY_BACKSPACE);
    EXPECT_EQ(box->GetText(), before + "Leftspac");
    EXPECT_EQ(gui.GetMenuFile(), kFixture) << "Esc did not leave the screen";
    EXPECT_TRUE(heard.sounds.empty());
}

TEST_F(MenuFlow, PadsBecomeKeysInTheMenusButNotWhileAMatchRuns) {
    FreshScreen(STATE_IDLE);
    const InputEvent down{.button = PAD_AXIS_Y, .state = INPUT_RELEASED, .deviceNumber = 0, .value = 1};
    EventDispatcher::Instance().Broadcast(GameEvent(PLAYER_GAMEPAD_INPUT, &down));
    EXPECT_EQ(FocusedAction(), BUTTON_OPTIONS);
    const InputEvent left{.button = PAD_AXIS_X, .state = INPUT_RELEASED, .deviceNumber = 0, .value = -1};
    EventDispatcher::Instance().Broadcast(GameEvent(PLAYER_GAMEPAD_INPUT, &left));
    EXPECT_EQ(FocusedAction(), BUTTON_OPTIONS) << "no left neighbour";

    rig.engine.SetGameState(STATE_RUNNING);
    EventDispatcher::Instance().Broadcast(GameEvent(PLAYER_GAMEPAD_INPUT, &down));
    EXPECT_EQ(FocusedAction(), BUTTON_OPTIONS);
    EXPECT_EQ(heard.sounds, std::vector<int>{SOUND_MENU_CHANGE});
}

// ---- the game tip ---------------------------------------------------------------------------

// The text the tip screen shows in place of its message stand-in.
std::string ShownTipText(fakes::EngineHarness& rig) {
    for (Sprite* sprite : rig.engine.GetObjectList()) {
        auto* widget = dynamic_cast<Widget*>(sprite);
        if (widget && !widget->IsRemoved() && widget->GetName().empty() && !widget->GetText().empty()) {
            return widget->GetText();
        }
    }
    return "";
}

TEST_F(MenuFlow, TheFirstRunShowsTheFirstTipAndLaterRunsARandomOne) {
    gui.ClearGameTips();
    gui.LoadGameTips();
    const std::vector<GameTip>& tips = gui.GetGameTips();
    ASSERT_GE(tips.size(), 3u);
    EXPECT_EQ(rig.engine.GetSettings().firsttime, 1) << "as shipped";

    for (int seed : {1, 2}) {
        std::srand(static_cast<unsigned>(seed));
        gui.ShowGameTip(GuiManager::kGameTipScreen);
        EXPECT_EQ(ShownTipText(rig), tips[0].message) << "first run, seed " << seed;
        gui.EndGameTip();
        rig.engine.PurgeRemovedObjects();
    }

    rig.engine.GetSettings().firsttime = 0;
    std::vector<std::string> shown;
    for (int seed : {1, 2, 3, 4, 5}) {
        std::srand(static_cast<unsigned>(seed));
        const std::size_t expected = static_cast<std::size_t>(std::rand()) % tips.size();
        std::srand(static_cast<unsigned>(seed));
        gui.ShowGameTip(GuiManager::kGameTipScreen);
        EXPECT_EQ(ShownTipText(rig), tips[expected].message) << "seed " << seed;
        // The tip's picture stands where the picture stand-in was.
        bool pictured = false;
        for (Sprite* sprite : rig.engine.GetObjectList()) pictured |= !sprite->IsRemoved() && sprite->GetName() == tips[expected].image;
        EXPECT_TRUE(pictured) << tips[expected].image;
        shown.push_back(ShownTipText(rig));
        gui.EndGameTip();
        rig.engine.PurgeRemovedObjects();
    }
    EXPECT_NE(std::count(shown.begin(), shown.end(), shown.front()), 5) << "not always the same tip";
}

TEST_F(MenuFlow, TheTipWaitsForItsPromptThenTakesOneKeyThatGoesNoFurther) {
    rig.engine.SetCurrentMode(kQuickMatchModeKey);
    rig.engine.SetGameState(STATE_RUNNING);
    rig.engine.Pause();
    gui.LoadGameTips();
    gui.ShowGameTip(GuiManager::kGameTipScreen);
    ASSERT_NE(gui.GetContinuePrompt(), nullptr);

    // Before the prompt a key is only a key: F5 works, Enter finds no button.
    Tap(KEY_ENTER);
    Tap(KEY_F5);
    EXPECT_TRUE(gui.IsTipWaiting());
    EXPECT_TRUE(rig.engine.IsFpsTextShown());
    rig.Step(1000);
    EXPECT_FALSE(gui.GetContinuePrompt()->IsVisible()) << "not before a whole second";
    rig.Step(1);
    ASSERT_TRUE(gui.GetContinuePrompt()->IsVisible());

    // After it, the next key ends the tip and asks for the mode's start screen, and only that.
    heard.Clear();
    Key(KEY_F5, INPUT_RELEASED);
    EXPECT_FALSE(gui.IsTipWaiting());
    EXPECT_TRUE(rig.engine.IsFpsTextShown()) << "the key went no further";
    ASSERT_EQ(heard.shows.size(), 1u);
    EXPECT_EQ(heard.shows[0], rig.engine.GetCurrentMode()->GetStartScreen());
    EXPECT_EQ(gui.GetWhatEscapeDoes(), 0) << "Esc does nothing over the start screen";
}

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

}  // namespace
