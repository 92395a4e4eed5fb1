// From the main menu to a match by keys alone: versus, the tag match, three players, three
// characters and an arena picked with Left and Right, then the match on that arena with those
// ships; and the one-player path's list of the puzzle modes. The real engine with the shipped
// plug-ins, menu files and pictures, headless, drawn by SDL's software renderer on a manual
// clock; the pictures of the way are left in the build's tests folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "core/Sprite.h"
#include "engine/GameModeEntry.h"
#include "frontend/ButtonAction.h"
#include "frontend/CharacterPictures.h"
#include "frontend/GuiManager.h"
#include "frontend/MenuButton.h"
#include "frontend/MenuKeys.h"
#include "frontend/Widget.h"
#include "gameplay/Map.h"
#include "gameplay/PlayerStats.h"
#include "gameplay/Ship.h"
#include "interfaces/GameMode.h"
#include "platform/sdl/SdlImageLoader.h"
#include "tests/fakes/EngineHarness.h"

namespace {

class SelectionRoad : public ::testing::Test {
protected:
    GuiManager& gui() { return *game.engine.GetGuiManager(); }

    void Picture(const std::string& name) {
        const std::string path = std::string(QUORVEL_RUN_DIR) + "/../tests/" + name;
        EXPECT_TRUE(platform::sdl::SavePng(path, game.Picture())) << path;
    }
    // The main menu after the intro; the developer build, which starts in the map editor, opens
    // the path's screen by its button's action.
    bool ToMainMenu() {
#ifdef QUORVEL_DEVELOPER
        if (!game.StepUntil([&] { return !gui().IsIntroRunning(); }, 4000)) return false;
        gui().ClearScreen();
        return true;
#else
        return game.StepUntil([&] { return gui().GetMenuFile() == GuiManager::kMainMenu; }, 4000);
#endif
    }
    // Down from the main menu's first button to the one of the action, then Enter.
    void Choose(std::int32_t action) {
#ifdef QUORVEL_DEVELOPER
        gui().DoAction(action);
#else
        while (game.FocusedAction() != action) game.Tap(KEY_DOWN);
        game.Tap(KEY_ENTER);
#endif
    }
    // The place of the mode list that shows the mode of that key; -1 when none does.
    int PlaceOf(const std::string& key) {
        for (int place = 0; place < 6; ++place) {
            if (gui().GetModeKeys()[static_cast<std::size_t>(place)] != key) continue;
            for (Widget* item : gui().GetScreenRoot()->GetChildren()) {
                const MenuButton* button = MenuButton::From(item);
                if (button && button->GetAction() == BUTTON_MODE_1 + place) return place;
            }
        }
        return -1;
    }

    fakes::EngineHarness game{{.screen = fakes::Piece::Sdl, .intro = true}};
    GameEngine& engine = game.engine;
};

}  // namespace

TEST_F(SelectionRoad, VersusTheTagMatchForThreeOnAnArenaPickedWithLeftAndRight) {
    ASSERT_TRUE(game.Ready()) << "SDL could not be set up";
    std::srand(20261212);
    ASSERT_TRUE(ToMainMenu());

    // Versus: the mode list of the versus modes, the tag match among them.
    Choose(BUTTON_MULTIPLAYER);
    ASSERT_EQ(gui().GetMenuFile(), "./data/GUI/menus/mode_select_menu.xml");
    EXPECT_TRUE(gui().IsVersusPath());
    const int place = PlaceOf(kQuickMatchModeKey);
    ASSERT_GE(place, 0) << "the tag match is listed";
    EXPECT_EQ(game.FocusedAction(), BUTTON_MODE_1);
    for (int down = 0; down < place; ++down) game.Tap(KEY_DOWN);
    EXPECT_EQ(game.FocusedAction(), BUTTON_MODE_1 + place);
    game.Step(500);
    Picture("selection_modes.png");
    game.Tap(KEY_ENTER);
    EXPECT_EQ(engine.GetCurrentMode(), engine.FindMode(kQuickMatchModeKey));

    // Three players: two is offered first, one never.
    ASSERT_EQ(gui().GetMenuFile(), "./data/GUI/menus/select_num_players.xml");
    EXPECT_EQ(game.FocusedAction(), BUTTON_PLAYERS_2);
    game.Tap(KEY_DOWN);
    EXPECT_EQ(game.FocusedAction(), BUTTON_PLAYERS_3);
    game.Tap(KEY_ENTER);
    EXPECT_EQ(engine.GetPlayerCount(), 3.0);

    // Three characters in turn: the first as offered, the others a step right of theirs.
    ASSERT_EQ(gui().GetMenuFile(), GuiManager::kCharacterSelectScreen);
    std::vector<int> chosen;
    for (int player = 1; player <= 3; ++player) {
        ASSERT_EQ(gui().GetChoosingPlayer(), player);
        if (player > 1) game.Tap(KEY_RIGHT);
        const std::int32_t pick = game.FocusedAction();
        ASSERT_GE(pick, BUTTON_PICK_SAMUI);
        ASSERT_LE(pick, BUTTON_PICK_PROF);
        chosen.push_back(CharacterForButton(pick));
        if (player == 3) {
            game.Step(500);
            Picture("selection_characters.png");
        }
        game.Tap(KEY_ENTER);
    }

    // The arena: one step back and two forward from the level offered is the next one round.
    ASSERT_TRUE(gui().IsLevelSelectOpen());
    const std::map<std::string, Sprite*>& levels = gui().GetLevelPictures();
    ASSERT_GE(levels.size(), 2u);
    auto next = std::next(levels.find(gui().GetCurrentLevel()));
    const std::string arena = next == levels.end() ? levels.begin()->first : next->first;
    game.Tap(KEY_LEFT);
    game.Tap(KEY_RIGHT);
    game.Tap(KEY_RIGHT);
    EXPECT_EQ(gui().GetCurrentLevel(), arena);
    game.Step(500);
    Picture("selection_levels.png");
    game.Tap(KEY_ENTER);

    // The match on that arena with those ships, behind its game tip and start screen.
    EXPECT_FALSE(gui().IsLevelSelectOpen());
    ASSERT_NE(engine.GetMap(), nullptr);
    EXPECT_EQ(static_cast<const Sprite*>(engine.GetMap())->GetName(), arena);
    std::vector<int> ships;
    for (int ship = 0; ship < engine.GetShipCount(); ++ship) ships.push_back(engine.GetShip(ship)->GetCharacter());
    EXPECT_EQ(ships, chosen);
    for (int player = 0; player < 3; ++player) {
        EXPECT_EQ(engine.GetPlayerStats()->GetCharacter(player), chosen[static_cast<std::size_t>(player)]);
    }
    ASSERT_TRUE(game.StepUntil([&] { return gui().GetContinuePrompt() && gui().GetContinuePrompt()->IsVisible(); }, 1500));
    game.Tap(KEY_SPACE);
    ASSERT_TRUE(game.StepUntil([&] { return engine.GetGameState() == STATE_RUNNING; }, 6000));
    game.Step(1000);
    Picture("selection_match.png");
    EXPECT_EQ(static_cast<const Sprite*>(engine.GetMap())->GetName(), arena);
    EXPECT_EQ(engine.GetShipCount(), 3);
}

TEST_F(SelectionRoad, TheOnePlayerPathListsThePuzzleModesWithTheirTrophiesAndPlaysOnTheModesOwnMap) {
    ASSERT_TRUE(game.Ready()) << "SDL could not be set up";
    std::srand(5);
    ASSERT_TRUE(ToMainMenu());
    Choose(BUTTON_SINGLE_PLAYER);
    ASSERT_EQ(gui().GetMenuFile(), "./data/GUI/menus/single_menu.xml");
    game.Tap(KEY_DOWN);
    ASSERT_EQ(game.FocusedAction(), BUTTON_SINGLE_MODE_SELECT);
    game.Tap(KEY_ENTER);

    ASSERT_EQ(gui().GetMenuFile(), "./data/GUI/menus/mode_select_menu.xml");
    EXPECT_TRUE(gui().IsSinglePath());
    const std::string glimmerhaul = GameModeKey("30Glimmerhaul.gmd");
    const std::string skarnvale = GameModeKey("40Skarnvale.gmd");
    EXPECT_EQ(PlaceOf(glimmerhaul), 0);
    EXPECT_EQ(PlaceOf(skarnvale), 1);
    EXPECT_EQ(PlaceOf(kQuickMatchModeKey), -1) << "the tag match is a versus mode only";
    // Each listed mode has its trophy beside it: the picture of its best result.
    std::vector<std::string> trophies;
    for (Widget* item : gui().GetScreenRoot()->GetChildren()) {
        if (!MenuButton::From(item) && item->GetFrameWidth() == 100 && item->GetTextureSize().y == 100) {
            trophies.push_back(item->GetName());
        }
    }
    EXPECT_EQ(trophies, (std::vector<std::string>{engine.FindMode(glimmerhaul)->GetTrophyImage(),
                                                  engine.FindMode(skarnvale)->GetTrophyImage()}));
    game.Step(500);
    Picture("selection_puzzles.png");

    // One player chooses, and the puzzle starts at once on its own arena.
    game.Tap(KEY_DOWN);
    EXPECT_EQ(game.FocusedAction(), BUTTON_MODE_2);
    game.Tap(KEY_ENTER);
    EXPECT_EQ(engine.GetCurrentMode(), engine.FindMode(skarnvale));
    EXPECT_EQ(engine.GetPlayerCount(), 1.0);
    ASSERT_EQ(gui().GetMenuFile(), GuiManager::kCharacterSelectScreen);
    const int character = CharacterForButton(game.FocusedAction());
    game.Tap(KEY_ENTER);
    EXPECT_FALSE(gui().IsLevelSelectOpen());
    ASSERT_NE(engine.GetMap(), nullptr);
    EXPECT_EQ(static_cast<const Sprite*>(engine.GetMap())->GetName(), engine.GetCurrentMode()->GetMapFile());
    EXPECT_EQ(engine.GetPlayerStats()->GetCharacter(0), character);
}
