// An arena edited in the map editor, driven by keys from the main menu: a map chosen from the
// list, a ship spawn point moved, a foreground object placed, the map saved; then a tag match on
// that arena, which loads it as edited and plays. The real engine with the shipped plug-ins, menu
// files and pictures, headless, drawn by SDL's software renderer on a manual clock; the pictures
// of the editor are left in the build's tests folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Sprite.h"
#include "engine/GameModeEntry.h"
#include "engine/XMLDataLoader.h"
#include "engine/media/InputManager.h"
#include "frontend/ButtonAction.h"
#include "frontend/GuiManager.h"
#include "frontend/MenuButton.h"
#include "frontend/MenuKeys.h"
#include "gameplay/Map.h"
#include "gameplay/Ship.h"
#include "interfaces/EventRecords.h"
#include "interfaces/InputCodes.h"
#include "platform/sdl/SdlImageLoader.h"
#include "tests/fakes/EngineHarness.h"

namespace {

constexpr int kFrameMs = 20;

class MapEditorE2E : public ::testing::Test {
protected:
    GuiManager& gui() { return *game.engine.GetGuiManager(); }

    // Down from the editor main screen's first button to the one of that action.
    void FocusEditorButton(std::int32_t action) {
        for (int i = 0; i < 12 && game.FocusedAction() != action; ++i) game.Tap(KEY_DOWN);
        ASSERT_EQ(game.FocusedAction(), action);
    }
#ifdef QUORVEL_DEVELOPER
    // The developer build's mouse, moved by its counts (the cursor goes two pixels a count), then
    // left there for a few frames, long enough for the input manager's repeats (a held button, the
    // cursor reports) to come; answers where the cursor stands.
    Vec2i MoveMouseTo(std::int32_t x, std::int32_t y) {
        const InputManager& input = *engine.GetInputManager();
        game.input.mouse.dx = (x - input.GetCursorX()) / 2;
        game.input.mouse.dy = (y - input.GetCursorY()) / 2;
        for (int frame = 0; frame < 8; ++frame) game.Step(kFrameMs);
        return {input.GetCursorX(), input.GetCursorY()};
    }
    void MouseButton(bool down) {
        game.input.SetMouseButton(0, down);
        game.Step(kFrameMs);
    }
#endif
    void Picture(const std::string& name) {
        const std::string path = std::string(QUORVEL_RUN_DIR) + "/../tests/" + name;
        EXPECT_TRUE(platform::sdl::SavePng(path, game.Picture())) << path;
    }

    // Started by the test once the run folder holds one arena only, so that the quick match,
    // which picks a map at random, plays the one edited.
    fakes::EngineHarness game{{.screen = fakes::Piece::Sdl, .start = false}};
    GameEngine& engine = game.engine;
};

}  // namespace

TEST_F(MapEditorE2E, AnArenaEditedAndSavedReloadsAsEditedAndPlays) {
    ASSERT_TRUE(game.Ready()) << "SDL could not be set up";
    for (const char* other : {"hangar.xml", "icefield.xml", "station.xml"}) {
        std::filesystem::remove(std::filesystem::path(game.folder.Path()) / "maps" / other);
    }
    ASSERT_TRUE(game.Start());
    ASSERT_EQ(engine.GetMapList().size(), 1u);
    std::srand(20261212);

    gui().ShowMainMenu();
    game.Step(kFrameMs);
#ifndef QUORVEL_DEVELOPER
    // The developer build starts in the editor; the game reaches it from the main menu.
    ASSERT_EQ(gui().GetMenuFile(), GuiManager::kMainMenu);
    for (int i = 0; i < 8 && game.FocusedAction() != BUTTON_MAP_EDITOR; ++i) game.Tap(KEY_DOWN);
    ASSERT_EQ(game.FocusedAction(), BUTTON_MAP_EDITOR);
    game.Tap(KEY_ENTER);
    EXPECT_EQ(engine.GetGameState(), STATE_EDITING);
#endif
    ASSERT_EQ(gui().GetMenuFile(), GuiManager::kEditorMainScreen);

    // The map list: the first entry loads its map; Esc leads back to the editor.
    ASSERT_EQ(game.FocusedAction(), BUTTON_SELECT_MAP);
    game.Tap(KEY_ENTER);
    EXPECT_EQ(game.FocusedAction(), BUTTON_MAP_ENTRY_1);
    game.Tap(KEY_ENTER);
    ASSERT_NE(engine.GetMap(), nullptr);
    const std::string mapPath = engine.GetMap()->Sprite::GetName();
    const std::vector<Vec2i> spawns = engine.GetMap()->GetShipSpawns();
    const std::size_t fgCount = engine.GetMap()->GetFgAnims().size();
    ASSERT_GE(spawns.size(), 2u);
    game.Tap(KEY_ESCAPE);
    ASSERT_EQ(gui().GetMenuFile(), GuiManager::kEditorMainScreen);
    game.Step(200);
    Picture("editor_main.png");

    // Ship spawns: their markers; the first is dragged a little way along its open ground.
    FocusEditorButton(BUTTON_EDIT_SPAWNS);
    game.Tap(KEY_ENTER);
    ASSERT_EQ(game.FocusedAction(), BUTTON_SPAWN_SELECT);
    game.Tap(KEY_ENTER);
    ASSERT_EQ(gui().GetGuiMode(), GUI_EDIT_SPAWNS);
    ASSERT_EQ(gui().GetSpawnMarkers().size(), spawns.size());
#ifdef QUORVEL_DEVELOPER
    // Pressed on the marker, dragged, let go.
    MoveMouseTo(spawns[0].x + 6, spawns[0].y + 6);
    MouseButton(true);
    ASSERT_EQ(gui().GetFocus(), gui().GetSpawnMarkers()[0]);
    MoveMouseTo(spawns[0].x + 14, spawns[0].y + 10);
    const Vec2i moved = MoveMouseTo(spawns[0].x + 24, spawns[0].y + 16);
    MouseButton(false);
    ASSERT_EQ(gui().GetSpawnMarkers()[0]->GetPositionInt().x, moved.x);
#else
    // This build has no mouse to drag with: the marker is put where a drag would leave it.
    const Vec2i moved{spawns[0].x + 24, spawns[0].y + 16};
    gui().GetSpawnMarkers()[0]->SetPositionInt(moved.x, moved.y);
#endif
    game.Step(200);
    Picture("editor_spawns.png");
    game.Tap(KEY_ESCAPE);
    ASSERT_EQ(gui().GetMenuFile(), GuiManager::kEditorMainScreen);
    EXPECT_EQ(engine.GetMap()->GetShipSpawns()[0].x, moved.x);
    EXPECT_EQ(engine.GetMap()->GetShipSpawns()[0].y, moved.y);

    // Objects: the palette's second entry placed where the palette shows it.
    FocusEditorButton(BUTTON_EDIT_FOREGROUND);
    game.Tap(KEY_ENTER);
    game.Tap(KEY_DOWN);
    ASSERT_EQ(game.FocusedAction(), BUTTON_FG_PLACE);
    game.Tap(KEY_ENTER);
    ASSERT_EQ(gui().GetGuiMode(), GUI_PLACE_OBJECT);
    game.Tap(KEY_RIGHT);
    ASSERT_GE(gui().GetPalette().size(), 2u);
    const std::string placed = gui().GetPalette()[1]->GetName();
#ifdef QUORVEL_DEVELOPER
    // The palette's entry follows the cursor.
    const Vec2i spot = MoveMouseTo(420, 160);
#else
    const Vec2i spot{420, 160};
    gui().MovePaletteObject(spot.x, spot.y);
#endif
    game.Step(200);
    Picture("editor_place_object.png");
    game.Tap(KEY_ENTER);
    ASSERT_EQ(engine.GetMap()->GetFgAnims().size(), fgCount + 1);
    game.Tap(KEY_ESCAPE);
    EXPECT_TRUE(gui().GetPalette().empty());

#ifdef QUORVEL_COMPUTER_PLAYERS
    // The AI nodes: the first one deleted and the graph saved before its links are found again,
    // so links to it stay in the file.
    FocusEditorButton(BUTTON_EDIT_AI_NODES);
    game.Tap(KEY_ENTER);
    ASSERT_EQ(gui().GetGuiMode(), GUI_EDIT_AI_NODES);
    ASSERT_GE(gui().GetSpawnMarkers().size(), 3u);
    Sprite* node = gui().GetSpawnMarkers()[0];
#ifdef QUORVEL_DEVELOPER
    const Vec2i at = node->GetPositionInt();
    MoveMouseTo(at.x + 6, at.y + 6);
    MouseButton(true);
    MouseButton(false);
    ASSERT_EQ(gui().GetFocus(), node);
#else
    gui().SetFocus(node);
#endif
    game.Step(200);
    Picture("editor_ai_nodes.png");
    game.Tap(KEY_DELETE);
    game.Tap(KEY_S);
    game.Tap(KEY_ESCAPE);
    ASSERT_EQ(gui().GetMenuFile(), GuiManager::kEditorMainScreen);
    EXPECT_TRUE(gui().GetSpawnMarkers().empty());
#endif

    // Saved.
    FocusEditorButton(BUTTON_SAVE_MAP);
    game.Tap(KEY_ENTER);

    // The file reads back as edited.
    {
        Map read;
        read.Sprite::SetName(mapPath);
        XMLDataLoader loader(engine);
        loader.LoadMap(&read);
        ASSERT_EQ(read.GetShipSpawns().size(), spawns.size());
        EXPECT_EQ(read.GetShipSpawns()[0].x, moved.x);
        EXPECT_EQ(read.GetShipSpawns()[0].y, moved.y);
        ASSERT_EQ(read.GetFgAnims().size(), fgCount + 1);
        EXPECT_EQ(read.GetFgAnims().back()->GetName(), placed);
        EXPECT_EQ(read.GetFgAnims().back()->GetPositionInt().x, spot.x);
        EXPECT_EQ(read.GetFgAnims().back()->GetPositionInt().y, spot.y);
        // The loader made those sprites in the engine's list; they go with the next purge.
        for (Sprite* sprite : read.GetFgAnims()) engine.RemoveObject(sprite);
        for (Sprite* sprite : read.GetBgAnims()) engine.RemoveObject(sprite);
        for (Sprite* sprite : read.GetObstacles()) engine.RemoveObject(sprite);
        if (read.GetBackground()) engine.RemoveObject(read.GetBackground());
        engine.PurgeRemovedObjects();
    }

    // Leaving the editor unloads the map; the quick match loads the arena as saved.
#ifdef QUORVEL_DEVELOPER
    // That build's menus are the editor's: the quick match is asked for directly.
    gui().DoAction(BUTTON_QUICK_MATCH);
#else
    ASSERT_EQ(game.FocusedAction(), BUTTON_SAVE_MAP);
    game.Tap(KEY_DOWN);
    ASSERT_EQ(game.FocusedAction(), BUTTON_MAIN_MENU);
    game.Tap(KEY_ENTER);
    ASSERT_EQ(gui().GetMenuFile(), GuiManager::kMainMenu);
    EXPECT_EQ(engine.GetMap(), nullptr);
    EXPECT_NE(engine.GetGameState(), STATE_EDITING);
    ASSERT_EQ(game.FocusedAction(), BUTTON_QUICK_MATCH);
    game.Tap(KEY_ENTER);
#endif
    ASSERT_NE(engine.GetMap(), nullptr);
    EXPECT_EQ(engine.GetMap()->Sprite::GetName(), mapPath);
    EXPECT_EQ(engine.GetMap()->GetShipSpawns()[0].x, moved.x);
    EXPECT_EQ(engine.GetMap()->GetShipSpawns()[0].y, moved.y);
    ASSERT_EQ(engine.GetMap()->GetFgAnims().size(), fgCount + 1);
    EXPECT_EQ(engine.GetMap()->GetFgAnims().back()->GetName(), placed);

    // Past the game tip and the start screen, the match runs on the edited arena.
    ASSERT_TRUE(game.StepUntil([&] { return gui().GetContinuePrompt() && gui().GetContinuePrompt()->IsVisible(); }, 2000));
    game.Tap(KEY_SPACE);
    ASSERT_TRUE(game.StepUntil([&] { return engine.GetGameState() == STATE_RUNNING; }, 8000));
    const int start = engine.GetGameTime();
    for (int t = 0; t < 5000; t += kFrameMs) game.Step(kFrameMs);
    EXPECT_GE(engine.GetGameTime() - start, 4900);
    EXPECT_EQ(engine.GetShipList().size(), 2u);
#ifdef QUORVEL_COMPUTER_PLAYERS
    EXPECT_NE(game.folder.Read("logs/GameLog.txt").find("left out"), std::string::npos)
        << "the graph's dangling links are dropped as it loads";
#endif
    Picture("editor_edited_match.png");
}
