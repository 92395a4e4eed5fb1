// The menus' road with its files broken one at a time, and with keys mashed through the screen
// changes: the program starts, shows what it can, always has a way on or out, and says what was
// wrong once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "engine/GameModeEntry.h"
#include "frontend/Announcer.h"
#include "frontend/ButtonAction.h"
#include "frontend/GameFrontEnd.h"
#include "frontend/GuiManager.h"
#include "frontend/MenuButton.h"
#include "frontend/MenuKeys.h"
#include "gamemodes/DefaultMode.h"
#include "interfaces/EventRecords.h"
#include "interfaces/GameMode.h"
#include "tests/fakes/EngineHarness.h"

// The developer build starts in the map editor and has Esc lead there from anywhere: these roads
// are the shipped build's.
#ifndef QUORVEL_DEVELOPER

namespace {

const std::string kMenus = "./data/GUI/menus/";
constexpr int kFrameMs = 20;

void Key(std::uint32_t key, std::int32_t state) {
    const InputEvent input{.button = key, .state = state};
    EventDispatcher::Instance().Broadcast(GameEvent(PLAYER_KEYBOARD_INPUT, &input));
}

void Tap(std::uint32_t key) {
    Key(key, INPUT_PRESSED);
    Key(key, INPUT_RELEASED);
}

int FocusedAction(GuiManager& gui) {
    const MenuButton* button = MenuButton::From(gui.GetFocus());
    return button ? button->GetAction() : -1;
}

std::vector<std::string> LogLinesNaming(fakes::EngineHarness& rig, const std::string& what) {
    std::vector<std::string> lines;
    const std::string log = rig.folder.Read("logs/GameLog.txt");
    for (std::size_t at = 0; at < log.size();) {
        std::size_t end = log.find('\n', at);
        if (end == std::string::npos) end = log.size();
        const std::string line = log.substr(at, end - at);
        if (line.find(what) != std::string::npos) lines.push_back(line);
        at = end + 1;
    }
    return lines;
}

// The tag match's rules under another name or with another post-match menu: a tutorial to
// pause, and a mode whose post-match menu is the one without the characters' choice.
class StandInMode final : public DefaultMode {
public:
    StandInMode(GameEngine& engine, const std::string& name, const std::string& postMatchMenu)
        : DefaultMode(&engine) {
        name_ = name;
        postMatchMenu_ = postMatchMenu;
    }
};

void StartStandIn(fakes::EngineHarness& rig, const std::string& name, const std::string& postMatchMenu) {
    rig.engine.GetModeMap()["./data/gamemodes/StandIn.gmd"] =
        GameModeEntry{new StandInMode(rig.engine, name, postMatchMenu), nullptr};
    rig.engine.SetCurrentMode("./data/gamemodes/StandIn.gmd");
    rig.engine.SetPlayerCount(2);
    rig.engine.StartMatch();
    rig.SkipGameTip();
}

// From the start of the program to its main menu, skipping the intro with Esc.
void ToMainMenu(fakes::EngineHarness& rig) {
    rig.Step(kFrameMs);
    Tap(KEY_ESCAPE);
    rig.Step(kFrameMs);
}

// A running quick match, past its tip and start screen.
void ToRunningMatch(fakes::EngineHarness& rig) {
    ToMainMenu(rig);
    rig.engine.GetGuiManager()->DoAction(BUTTON_QUICK_MATCH);
    rig.SkipGameTip();
}

}  // namespace

TEST(MenuBadInput, EachRoadFileBrokenInTurnLeavesAWayOnAndOneLogLine) {
    struct Road {
        std::string file;
        // Reaches the broken screen and takes the way on from it; the file's name is then logged.
        std::function<void(fakes::EngineHarness&, GuiManager&)> walk;
    };
    const Road roads[] = {
        {"intro_screen.xml",
         [](fakes::EngineHarness& rig, GuiManager& gui) {
             rig.Step(kFrameMs);
             EXPECT_EQ(gui.GetScreenRoot(), nullptr);
             Tap(KEY_ESCAPE);
             EXPECT_EQ(gui.GetMenuFile(), GuiManager::kMainMenu) << "Esc still leads to the main menu";
             EXPECT_EQ(FocusedAction(gui), BUTTON_QUICK_MATCH);
         }},
        {"main_menu.xml",
         [](fakes::EngineHarness& rig, GuiManager& gui) {
             for (int t = 0; t < 3200; t += kFrameMs) rig.Step(kFrameMs);
             EXPECT_EQ(gui.GetMenuFile(), GuiManager::kMainMenu);
             EXPECT_EQ(gui.GetScreenRoot(), nullptr);
             // Nothing to choose from: the window's close still ends the program well.
             rig.window.messages.push_back(platform::WindowMessage::Quit);
             EXPECT_EQ(rig.RunMainLoop(), 0);
         }},
        {"single_menu.xml",
         [](fakes::EngineHarness& rig, GuiManager& gui) {
             ToMainMenu(rig);
             gui.DoAction(BUTTON_SINGLE_PLAYER);
             Tap(KEY_ESCAPE);
             EXPECT_EQ(gui.GetMenuFile(), GuiManager::kMainMenu);
             EXPECT_NE(gui.GetScreenRoot(), nullptr);
         }},
        {"tutorial_menu.xml",
         [](fakes::EngineHarness& rig, GuiManager& gui) {
             ToMainMenu(rig);
             gui.DoAction(BUTTON_SINGLE_PLAYER);
             gui.DoAction(BUTTON_TUTORIAL_MENU);
             Tap(KEY_ESCAPE);
             EXPECT_EQ(gui.GetMenuFile(), GuiManager::kMainMenu);
         }},
        {"credits.xml",
         [](fakes::EngineHarness& rig, GuiManager& gui) {
             ToMainMenu(rig);
             gui.DoAction(BUTTON_CREDITS);
             Tap(KEY_ESCAPE);
             EXPECT_EQ(gui.GetMenuFile(), GuiManager::kMainMenu);
         }},
        {"vs_screen.xml",
         [](fakes::EngineHarness& rig, GuiManager& gui) {
             // The player stays on the main menu as it was, and it still works.
             ToMainMenu(rig);
             gui.DoAction(BUTTON_VS_SCREEN);
             EXPECT_EQ(gui.GetMenuFile(), GuiManager::kMainMenu);
             EXPECT_EQ(FocusedAction(gui), BUTTON_QUICK_MATCH);
             EXPECT_EQ(rig.engine.GetGameState(), STATE_PAUSED) << "the strip still rests beside it";
             Tap(KEY_DOWN);
             EXPECT_EQ(FocusedAction(gui), BUTTON_SINGLE_PLAYER);
         }},
        {"gametipscreen.xml",
         [](fakes::EngineHarness& rig, GuiManager& gui) {
             ToMainMenu(rig);
             gui.DoAction(BUTTON_QUICK_MATCH);
             EXPECT_TRUE(gui.IsTipWaiting());
             Tap(KEY_ENTER);
             EXPECT_TRUE(gui.IsTipWaiting()) << "not before the tip's second";
             for (int t = 0; t < 1100; t += kFrameMs) rig.Step(kFrameMs);
             Tap(KEY_ENTER);
             EXPECT_FALSE(gui.IsTipWaiting()) << "without a prompt any key goes on after the second";
             for (int t = 0; t < 8000 && rig.engine.GetGameState() != STATE_RUNNING; t += kFrameMs) rig.Step(kFrameMs);
             EXPECT_EQ(rig.engine.GetGameState(), STATE_RUNNING);
         }},
        {"pause_menu.xml",
         [](fakes::EngineHarness& rig, GuiManager& gui) {
             ToRunningMatch(rig);
             Tap(KEY_ESCAPE);
             EXPECT_EQ(rig.engine.GetGameState(), STATE_PAUSED);
             EXPECT_EQ(gui.GetScreenRoot(), nullptr);
             rig.Step(kFrameMs);
             Tap(KEY_ESCAPE);
             EXPECT_EQ(rig.engine.GetGameState(), STATE_RUNNING) << "the next Esc resumes";
         }},
        {"tut_pause_menu.xml",
         [](fakes::EngineHarness& rig, GuiManager& gui) {
             ToMainMenu(rig);
             gui.DoAction(BUTTON_MAIN_MENU);  // the strip goes as it would on the way to a match
             StartStandIn(rig, "Tutorial Mode", "./data/GUI/menus/postmatch_menu_nochar.xml");
             ASSERT_EQ(rig.engine.GetGameState(), STATE_RUNNING);
             Tap(KEY_ESCAPE);
             EXPECT_EQ(rig.engine.GetGameState(), STATE_PAUSED);
             Tap(KEY_ESCAPE);
             EXPECT_EQ(rig.engine.GetGameState(), STATE_RUNNING);
         }},
        {"postmatch_menu.xml",
         [](fakes::EngineHarness& rig, GuiManager& gui) {
             ToRunningMatch(rig);
             gui.ShowPostMatchMenu();
             EXPECT_EQ(gui.GetMenuFile(), GuiManager::kMainMenu) << "the way every post-match menu offers";
             EXPECT_EQ(rig.engine.GetMap(), nullptr) << "the match is over";
             EXPECT_EQ(FocusedAction(gui), BUTTON_QUICK_MATCH);
         }},
        {"postmatch_menu_nochar.xml",
         [](fakes::EngineHarness& rig, GuiManager& gui) {
             ToMainMenu(rig);
             StartStandIn(rig, "Tutorial Mode", "./data/GUI/menus/postmatch_menu_nochar.xml");
             gui.ShowPostMatchMenu();
             EXPECT_EQ(gui.GetMenuFile(), GuiManager::kMainMenu);
         }},
    };
    const struct {
        const char* what;
        std::function<std::string(const std::string&)> spoil;  // the file's text made bad; "\x01" removes it
    } faults[] = {
        {"missing", [](const std::string&) { return std::string("\x01"); }},
        {"empty", [](const std::string&) { return std::string(); }},
        {"cut short", [](const std::string& text) { return text.substr(0, text.size() / 2); }},
        {"garbage", [](const std::string&) { return std::string("\x7f\x45LF\x02\x01 <menu_screen <<>> &&; \xff\xfe"); }},
    };
    for (const Road& road : roads) {
        for (const auto& fault : faults) {
            SCOPED_TRACE(road.file + " " + fault.what);
            fakes::EngineHarness rig({.start = false, .intro = true});
            const std::string relative = "data/GUI/menus/" + road.file;
            const std::string spoilt = fault.spoil(rig.folder.Read(relative));
            if (spoilt == "\x01") {
                std::filesystem::remove(relative);
            } else {
                rig.folder.Write(relative, spoilt);
            }
            ASSERT_TRUE(rig.Start());
            GuiManager& gui = *rig.engine.GetGuiManager();
            road.walk(rig, gui);
            EXPECT_EQ(LogLinesNaming(rig, road.file),
                      std::vector<std::string>{"Menu screen has nothing to show: " + kMenus + road.file});
            EXPECT_TRUE(rig.sink.shown.empty()) << "no message box: " << (rig.sink.shown.empty() ? "" : rig.sink.shown[0].second);
        }
    }
}

TEST(MenuBadInput, AQuickMatchWhosePlugInIsNotLoadedLeavesTheMenusUsable) {
    fakes::EngineHarness rig({.start = false, .intro = true});
    std::filesystem::remove("data/gamemodes/Tessarine.gmd");
    ASSERT_TRUE(rig.Start());
    GuiManager& gui = *rig.engine.GetGuiManager();
    ToMainMenu(rig);
    gui.DoAction(BUTTON_QUICK_MATCH);
    EXPECT_EQ(rig.engine.GetCurrentMode(), nullptr);
    EXPECT_FALSE(gui.IsTipWaiting()) << "no match starts";
    EXPECT_NE(rig.engine.GetGameState(), STATE_RUNNING);
    rig.Step(kFrameMs);
    Tap(KEY_ESCAPE);
    EXPECT_EQ(gui.GetMenuFile(), GuiManager::kMainMenu);
    EXPECT_EQ(LogLinesNaming(rig, "Tessarine"),
              std::vector<std::string>{"Game mode not loaded: " + kQuickMatchModeKey});

    // A mode button whose place in the list names no plug-in says so the same way.
    gui.GetModeKeys()[0] = "./data/gamemodes/Absent.gmd";
    gui.DoAction(BUTTON_MODE_1);
    EXPECT_EQ(LogLinesNaming(rig, "Absent"), std::vector<std::string>{"Game mode not loaded: ./data/gamemodes/Absent.gmd"});
}

TEST(MenuBadInput, KeysMashedThroughTheRoadNeverStickAPauseNorTurnTheClockBack) {
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        fakes::EngineHarness rig({.intro = true});
        GuiManager& gui = *rig.engine.GetGuiManager();
        Announcer& announcer = *static_cast<GameFrontEnd&>(rig.engine.GetFrontEnd()).GetAnnouncer();
        std::srand(seed);
        const std::uint32_t road[] = {KEY_ENTER, KEY_SPACE, KEY_ESCAPE, KEY_DOWN, KEY_UP, KEY_LEFT, KEY_RIGHT};
        const std::uint32_t inMatch[] = {KEY_ENTER, KEY_ESCAPE, KEY_DOWN};
        int lastTime = 0;
        bool matched = false;
        for (int frame = 0; frame < 3000 && rig.engine.IsRunning(); ++frame) {
            // Through the menus any key of the road; once a match has begun, the pause menu's.
            const bool inAMatch = rig.engine.GetMap() != nullptr;
            matched |= inAMatch;
            const std::uint32_t key = inAMatch ? inMatch[std::rand() % 3] : road[std::rand() % 7];
            // Until the first match only Enter and Space: the main menu's first focus is the quick match.
            const std::uint32_t pressed = matched ? key : road[std::rand() % 2];
            Key(pressed, std::rand() % 2 ? INPUT_PRESSED : INPUT_RELEASED);
            rig.Step(std::rand() % 3 == 0 ? 1 : kFrameMs);
            ASSERT_GE(rig.engine.GetGameTime(), lastTime) << "frame " << frame;
            lastTime = rig.engine.GetGameTime();
            if (rig.engine.GetGameState() == STATE_RUNNING) {
                EXPECT_EQ(gui.GetScreenRoot(), nullptr) << "no menu over a running match, frame " << frame;
            }
        }
        EXPECT_TRUE(matched) << "the mashing reached a match";
        if (!rig.engine.IsRunning()) continue;  // Quit was among the buttons pressed

        // Left alone, whatever the keys left shows something to act on, or a match that runs:
        // a few Esc releases and the start screen's time lead out of any pause.
        for (int tries = 0; tries < 4 && rig.engine.GetGameState() == STATE_PAUSED && !gui.GetScreenRoot(); ++tries) {
            for (int t = 0; t < 8000 && announcer.GetStripState() != Announcer::STRIP_IDLE &&
                            rig.engine.GetGameState() == STATE_PAUSED;
                 t += kFrameMs) {
                rig.Step(kFrameMs);
            }
            if (gui.IsTipWaiting()) {
                for (int t = 0; t < 1100; t += kFrameMs) rig.Step(kFrameMs);
                Tap(KEY_ENTER);
                continue;
            }
            Key(KEY_ESCAPE, INPUT_RELEASED);
            rig.Step(kFrameMs);
        }
        const bool menuShown = gui.GetScreenRoot() != nullptr;
        const bool announcerShown = announcer.GetStripState() != Announcer::STRIP_IDLE;
        EXPECT_TRUE(rig.engine.GetGameState() != STATE_PAUSED || menuShown || announcerShown)
            << "paused behind nothing, menu file " << gui.GetMenuFile();
    }
}

#endif  // QUORVEL_DEVELOPER
