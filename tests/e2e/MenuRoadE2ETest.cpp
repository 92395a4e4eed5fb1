// The road a player takes from the start of the program to its end, driven by keys alone: the
// intro, the main menu, a quick match with its game tip and start screen, a pause and a resume,
// the match played to its score board, the post-match menu, back to the main menu and Quit. The
// real engine with the shipped plug-ins, menu files and pictures, headless, drawn by SDL's
// software renderer on a manual clock; the pictures of the road are left in the build's tests
// folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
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
#include "gameplay/PlayerStats.h"
#include "interfaces/EventRecords.h"
#include "interfaces/GameMode.h"
#include "interfaces/SoundId.h"
#include "platform/sdl/SdlImageLoader.h"
#include "tests/fakes/EngineHarness.h"

namespace {

constexpr int kFrameMs = 20;
constexpr int kPlayer2Thrust = 17;  // W in the shipped bindings; player 1 thrusts on Up

// What the road asked of the sound manager: the effects played and the music started.
class Sounds final : public EventListener {
public:
    Sounds() { EventDispatcher::Instance().AddListener(this); }
    ~Sounds() override { EventDispatcher::Instance().RemoveListener(this); }
    void OnEvent(const GameEvent& event) override {
        if (event.kind == PLAY_SOUND && event.Record<SoundRequest>()->play) {
            effects.push_back(event.Record<SoundRequest>()->soundId);
        }
        if (event.kind == PLAY_MUSIC && event.Record<MusicRequest>()->play) {
            music.push_back(event.Record<MusicRequest>()->interface);
        }
    }
    std::vector<int> effects;
    std::vector<int> music;
};

class MenuRoad : public ::testing::Test {
protected:
    GuiManager& gui() { return *game.engine.GetGuiManager(); }
    Announcer& announcer() { return *static_cast<GameFrontEnd&>(game.engine.GetFrontEnd()).GetAnnouncer(); }

    void Picture(const std::string& name) {
        const std::string path = std::string(QUORVEL_RUN_DIR) + "/../tests/" + name;
        EXPECT_TRUE(platform::sdl::SavePng(path, game.Picture())) << path;
    }

    fakes::EngineHarness game{{.screen = fakes::Piece::Sdl, .intro = true}};
    GameEngine& engine = game.engine;
    HostInterface& host = game.engine;
    Sounds sounds;
};

}  // namespace

TEST_F(MenuRoad, FromTheIntroThroughAQuickMatchAndItsPostMatchMenuToQuit) {
    ASSERT_TRUE(game.Ready()) << "SDL could not be set up";
    std::srand(20260214);

    // The intro stands for three seconds and leads to the main menu by itself.
    EXPECT_EQ(gui().GetMenuFile(), GuiManager::kIntroScreen);
    EXPECT_TRUE(gui().IsIntroRunning());
    game.Step(1000);
    Picture("road_intro.png");
#ifdef QUORVEL_DEVELOPER
    // That build starts in the map editor: the intro leads there, and the window's quit message
    // ends the program.
    ASSERT_TRUE(game.StepUntil([&] { return !gui().IsIntroRunning(); }, 3000));
    EXPECT_EQ(gui().GetMenuFile(), GuiManager::kEditorMainScreen);
    game.window.messages.push_back(platform::WindowMessage::Quit);
    EXPECT_EQ(game.RunMainLoop(), 0);
    return;
#endif
    ASSERT_TRUE(game.StepUntil([&] { return gui().GetMenuFile() == GuiManager::kMainMenu; }, 2500));
    EXPECT_FALSE(gui().IsIntroRunning());
    EXPECT_EQ(engine.GetGameState(), STATE_PAUSED) << "the robot's strip holds the game";
    EXPECT_EQ(announcer().GetCurrentStrip(), &announcer().GetButtonStrip());
    EXPECT_EQ(sounds.music, std::vector<int>{1}) << "the menus' music";
    EXPECT_EQ(game.FocusedAction(), BUTTON_QUICK_MATCH);
    // A while on the main menu, which must not count as match time later.
    for (int t = 0; t < 5000; t += kFrameMs) game.Step(kFrameMs);
    Picture("road_main_menu.png");

    // Enter: the button shows pressed with the change sound, and acts on release.
    sounds.effects.clear();
    game.input.PressKey(KEY_ENTER);
    game.Step(kFrameMs);
    EXPECT_EQ(sounds.effects, std::vector<int>{SOUND_MENU_CHANGE});
    game.input.ReleaseKey(KEY_ENTER);
    game.Step(kFrameMs);
    EXPECT_EQ(sounds.effects, (std::vector<int>{SOUND_MENU_CHANGE, SOUND_MENU_CONF}));

    // The quick match: the tag match for two, the second a computer player, behind its game tip.
    GameMode* mode = engine.GetCurrentMode();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode, engine.FindMode(kQuickMatchModeKey));
    EXPECT_EQ(host.GetPlayerCount(), 2.0);
    EXPECT_TRUE(engine.GetPlayerStats()->IsComputer(1));
    EXPECT_EQ(gui().GetMenuFile(), GuiManager::kGameTipScreen);
    EXPECT_TRUE(gui().IsTipWaiting());
    EXPECT_EQ(engine.GetGameState(), STATE_PAUSED);
    ASSERT_NE(gui().GetContinuePrompt(), nullptr);
    EXPECT_FALSE(gui().GetContinuePrompt()->IsVisible());
    ASSERT_TRUE(game.StepUntil([&] { return gui().GetContinuePrompt()->IsVisible(); }, 1100));
    Picture("road_game_tip.png");

    // A key: the start screen holds the match, then lets it go.
    game.Tap(KEY_SPACE);
    EXPECT_FALSE(gui().IsTipWaiting());
    EXPECT_TRUE(announcer().IsStartScreen());
    ASSERT_TRUE(game.StepUntil([&] { return engine.GetGameState() == STATE_RUNNING; }, 6000));
    EXPECT_LT(host.GetGameTime() - engine.GetMatchStartTime(), 100) << "the menus' time is no match time";

    // Esc pauses into the pause menu; Enter on its first button resumes.
    for (int t = 0; t < 3000; t += kFrameMs) game.Step(kFrameMs);
    Picture("road_match.png");
    game.Tap(KEY_ESCAPE);
    EXPECT_EQ(engine.GetGameState(), STATE_PAUSED);
    EXPECT_EQ(gui().GetMenuFile(), GuiManager::kPauseMenu);
    EXPECT_EQ(game.FocusedAction(), BUTTON_RESUME);
    const int paused = host.GetGameTime();
    for (int t = 0; t < 2000; t += kFrameMs) game.Step(kFrameMs);
    EXPECT_EQ(host.GetGameTime(), paused);
    Picture("road_pause_menu.png");
    game.Tap(KEY_ENTER);
    EXPECT_EQ(engine.GetGameState(), STATE_RUNNING);
    EXPECT_EQ(gui().GetScreenRoot(), nullptr);

    // Both ships climb into the ceiling again and again until one has lost its lives; the end
    // screen comes in and holds the finished match.
    game.input.PressKey(KEY_UP);
    game.input.PressKey(kPlayer2Thrust);
    ASSERT_TRUE(game.StepUntil([&] { return announcer().IsShowing() && !announcer().IsStartScreen(); }, 400000))
        << "no end screen";
    game.input.ReleaseKey(KEY_UP);
    game.input.ReleaseKey(kPlayer2Thrust);
    EXPECT_NE(mode->GetWinner(), -1);
    EXPECT_EQ(engine.GetGameState(), STATE_PAUSED);
    for (int t = 0; t < 2500; t += kFrameMs) game.Step(kFrameMs);
    Picture("road_score_board.png");

    // A key leads on to the post-match menu over the finished arena.
    game.Tap(KEY_ENTER);
    EXPECT_EQ(gui().GetMenuFile(), "./data/GUI/menus/postmatch_menu.xml");
    EXPECT_EQ(engine.GetGameState(), STATE_PAUSED);
    EXPECT_EQ(game.FocusedAction(), BUTTON_PLAY_AGAIN);
    const int over = host.GetGameTime();
    for (int t = 0; t < 1000; t += kFrameMs) game.Step(kFrameMs);
    EXPECT_EQ(host.GetGameTime(), over) << "the finished match stands still under the menu";
    Picture("road_post_match.png");

    // Down twice to the main menu's button, Enter: the match ends and the main menu is back.
    game.Tap(KEY_DOWN);
    game.Tap(KEY_DOWN);
    EXPECT_EQ(game.FocusedAction(), BUTTON_MAIN_MENU);
    sounds.effects.clear();
    game.Tap(KEY_ENTER);
    EXPECT_EQ(sounds.effects.back(), SOUND_MENU_BACK);
    EXPECT_EQ(gui().GetMenuFile(), GuiManager::kMainMenu);
    EXPECT_EQ(engine.GetMap(), nullptr);
    EXPECT_EQ(host.GetPlayerCount(), 0.0);
    EXPECT_EQ(engine.GetGameState(), STATE_PAUSED);
    EXPECT_EQ(game.FocusedAction(), BUTTON_QUICK_MATCH);

    // Up wraps round to Quit; Enter ends the program with a success.
    game.Tap(KEY_UP);
    EXPECT_EQ(game.FocusedAction(), BUTTON_QUIT);
    game.Tap(KEY_ENTER);
    EXPECT_FALSE(engine.IsRunning());
    EXPECT_EQ(game.RunMainLoop(), 0);

    std::string log = game.folder.Read("logs/GameLog.txt");
#ifdef QUORVEL_COMPUTER_PLAYERS
    // That build makes an arena's AI-node graph at its first match, and says so.
    while (log.rfind("AI graph missing or unreadable, built anew: ", 0) == 0) log.erase(0, log.find('\n') + 1);
#endif
    EXPECT_EQ(log, "") << "every screen of the road loads";
}

// Every screen of the road as a player sees it: each builds from its file with all its pictures,
// and its first focus is a button that does something.
TEST(MenuScreens, EveryScreenOfTheRoadShowsWithAllItsPicturesAndAFocusedButton) {
    fakes::EngineHarness game{{.screen = fakes::Piece::Sdl, .sound = fakes::Piece::None}};
    ASSERT_TRUE(game.Ready()) << "SDL could not be set up";
    GuiManager& gui = *game.engine.GetGuiManager();
    const char* const screens[] = {"main_menu",  "single_menu",    "tutorial_menu",  "credits",
                                   "vs_screen",  "gametipscreen",  "pause_menu",     "tut_pause_menu",
                                   "postmatch_menu", "postmatch_menu_nochar"};
    for (const std::string name : screens) {
        SCOPED_TRACE(name);
        gui.ClearScreen();
        if (name == "gametipscreen") {
            gui.LoadGameTips();
            gui.ShowGameTip(GuiManager::kGameTipScreen);
            ASSERT_NE(gui.GetContinuePrompt(), nullptr);
        } else {
            gui.LoadScreen("./data/GUI/menus/" + name + ".xml");
            const MenuButton* focused = MenuButton::From(gui.GetFocus());
            ASSERT_NE(focused, nullptr);
            EXPECT_GT(focused->GetAction(), 0);
        }
        ASSERT_NE(gui.GetScreenRoot(), nullptr);
        // Long enough for every slide to arrive and the tip's prompt to show.
        for (int t = 0; t < 1200; t += kFrameMs) game.Step(kFrameMs);
        const std::string path = std::string(QUORVEL_RUN_DIR) + "/../tests/menu_" + name + ".png";
        EXPECT_TRUE(platform::sdl::SavePng(path, game.Picture())) << path;
    }
    EXPECT_EQ(game.folder.Read("logs/GameLog.txt"), "");
}
