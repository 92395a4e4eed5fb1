// An arena edited in the map editor from the main menu, by keys alone and by a pad: a map chosen
// from the list, an object placed at a chosen point, a ship spawn point moved, an object removed,
// the name typed, the map saved and checked as the arena checker checks the shipped ones; then a
// quick match on that arena, which loads it as edited and plays. The developer build's mouse does
// the same road its own way. The real engine with the shipped plug-ins, menu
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
#include "frontend/KeyEditor.h"
#include "frontend/MenuButton.h"
#include "frontend/MenuKeys.h"
#include "frontend/TextBox.h"
#include "engine/MenuScreen.h"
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

#ifdef QUORVEL_DEVELOPER
// The developer build's mouse: a spawn point dragged, an object placed where the cursor leads it.
TEST_F(MapEditorE2E, AnArenaEditedWithTheMouseAndSavedReloadsAsEditedAndPlays) {
    ASSERT_TRUE(game.Ready()) << "SDL could not be set up";
    for (const char* other : {"hangar.xml", "icefield.xml", "station.xml"}) {
        std::filesystem::remove(std::filesystem::path(game.folder.Path()) / "maps" / other);
    }
    ASSERT_TRUE(game.Start());
    ASSERT_EQ(engine.GetMapList().size(), 1u);
    std::srand(20261212);

    gui().ShowMainMenu();
    game.Step(kFrameMs);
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
    // Pressed on the marker, dragged, let go.
    MoveMouseTo(spawns[0].x + 6, spawns[0].y + 6);
    MouseButton(true);
    ASSERT_EQ(gui().GetFocus(), gui().GetSpawnMarkers()[0]);
    MoveMouseTo(spawns[0].x - 8, spawns[0].y - 4);
    const Vec2i moved = MoveMouseTo(spawns[0].x - 18, spawns[0].y - 10);
    MouseButton(false);
    ASSERT_EQ(gui().GetSpawnMarkers()[0]->GetPositionInt().x, moved.x);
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
    game.Tap(KEY_PAGE_DOWN);
    ASSERT_GE(gui().GetPalette().size(), 2u);
    const std::string placed = gui().GetPalette()[1]->GetName();
    // The palette's entry follows the cursor.
    const Vec2i spot = MoveMouseTo(420, 160);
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
    const Vec2i at = node->GetPositionInt();
    MoveMouseTo(at.x + 6, at.y + 6);
    MouseButton(true);
    MouseButton(false);
    ASSERT_EQ(gui().GetFocus(), node);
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
    // That build's menus are the editor's: the quick match is asked for directly.
    gui().DoAction(BUTTON_QUICK_MATCH);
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
#endif  // QUORVEL_DEVELOPER

namespace {

// What the player does, by keys or by a pad's stick and buttons.
enum class Act { Up, Down, Left, Right, Enter, Esc, Next, Delete };

// The arena's content as its file gives it, for comparing two loads of it.
struct Arena {
    std::string name, description;
    std::vector<std::string> fg, bg, powerUps;
    std::vector<Vec2i> spawns;
};

std::string Describe(Map& map, Sprite* sprite) {
    const Vec2i home = map.GetAnimHome(sprite);
    const Vec2 velocity = sprite->GetVelocity();
    return sprite->GetName() + " " + std::to_string(home.x) + "," + std::to_string(home.y) + " f" +
           std::to_string(sprite->GetFrameWidth()) + " v" + std::to_string(velocity.x) + "," +
           std::to_string(velocity.y) + " b" + std::to_string(sprite->GetBehaviour());
}

}  // namespace

class MapEditorByHand : public MapEditorE2E, public ::testing::WithParamInterface<bool> {
protected:
    bool ByPad() const { return GetParam(); }

    void Set(Act act, bool down) {
        if (!ByPad()) {
            static const std::uint32_t keys[] = {KEY_UP,    KEY_DOWN,   KEY_LEFT,      KEY_RIGHT,
                                                 KEY_ENTER, KEY_ESCAPE, KEY_PAGE_DOWN, KEY_DELETE};
            const auto key = static_cast<int>(keys[static_cast<int>(act)]);
            if (down) {
                game.input.PressKey(key);
            } else {
                game.input.ReleaseKey(key);
            }
            return;
        }
        platform::PadReading& r = pad->reading;
        const std::int32_t full = down ? 1000 : 0;
        switch (act) {
            case Act::Up: r.y = -full; break;
            case Act::Down: r.y = full; break;
            case Act::Left: r.x = -full; break;
            case Act::Right: r.x = full; break;
            // Thrust, special, the right shoulder, X.
            case Act::Enter: r.buttons[0] = down ? platform::kDownBit : 0; break;
            case Act::Esc: r.buttons[1] = down ? platform::kDownBit : 0; break;
            case Act::Next: r.buttons[10] = down ? platform::kDownBit : 0; break;
            case Act::Delete: r.buttons[2] = down ? platform::kDownBit : 0; break;
        }
    }
    void Tap(Act act, int times = 1) {
        for (int i = 0; i < times; ++i) {
            Set(act, true);
            game.Step(kFrameMs);
            Set(act, false);
            game.Step(kFrameMs);
        }
    }
    void Hold(Act act, int ms) {
        Set(act, true);
        for (int t = 0; t < ms; t += kFrameMs) game.Step(kFrameMs);
        Set(act, false);
        game.Step(kFrameMs);
    }
    // Down the column to the button of that action.
    void FocusButton(std::int32_t action) {
        for (int i = 0; i < 12 && game.FocusedAction() != action; ++i) Tap(Act::Down);
        ASSERT_EQ(game.FocusedAction(), action);
    }
    // The sprite led to the point as a player does: long holds while far off, then taps.
    void Lead(const Sprite* sprite, Vec2i to) {
        for (int step = 0; step < 400; ++step) {
            const Vec2i at = sprite->GetPositionInt();
            const int dx = to.x - at.x;
            const int dy = to.y - at.y;
            if (dx == 0 && dy == 0) return;
            const bool alongX = dx != 0;
            const int far = std::abs(alongX ? dx : dy);
            const Act act = alongX ? (dx > 0 ? Act::Right : Act::Left) : (dy > 0 ? Act::Down : Act::Up);
            if (far > 60) {
                Hold(act, 600);  // about fifty pixels
            } else {
                Tap(act);
            }
        }
    }
    Arena Read(const std::string& mapPath) {
        Map read;
        read.Sprite::SetName(mapPath);
        XMLDataLoader loader(engine);
        loader.LoadMap(&read);
        Arena arena{read.GetName(), read.GetDescription(), {}, {}, {}, read.GetShipSpawns()};
        for (Sprite* sprite : read.GetFgAnims()) arena.fg.push_back(Describe(read, sprite));
        for (Sprite* sprite : read.GetBgAnims()) arena.bg.push_back(Describe(read, sprite));
        for (const PowerUpSpawn& p : read.GetPowerUpSpawns()) {
            arena.powerUps.push_back(std::to_string(p.bonusType) + " " + std::to_string(p.x) + "," + std::to_string(p.y));
        }
        for (Sprite* sprite : read.GetFgAnims()) engine.RemoveObject(sprite);
        for (Sprite* sprite : read.GetBgAnims()) engine.RemoveObject(sprite);
        for (Sprite* sprite : read.GetObstacles()) engine.RemoveObject(sprite);
        if (read.GetBackground()) engine.RemoveObject(read.GetBackground());
        engine.PurgeRemovedObjects();
        return arena;
    }

    fakes::FakePad* pad = nullptr;
};

TEST_P(MapEditorByHand, AnArenaEditedWithoutAMouseHoldsExactlyItsEditsPassesTheCheckAndPlays) {
    ASSERT_TRUE(game.Ready()) << "SDL could not be set up";
    for (const char* other : {"hangar.xml", "icefield.xml", "station.xml"}) {
        std::filesystem::remove(std::filesystem::path(game.folder.Path()) / "maps" / other);
    }
    pad = &game.input.AddPad(7);
    ASSERT_TRUE(game.Start());
    ASSERT_EQ(engine.GetMapList().size(), 1u);
    std::srand(20261213);
    const std::string mapPath = engine.GetMapList().front();
    const Arena before = Read(mapPath);

    gui().ShowMainMenu();
    game.Step(kFrameMs);
#ifndef QUORVEL_DEVELOPER
    FocusButton(BUTTON_MAP_EDITOR);
    Tap(Act::Enter);
    ASSERT_EQ(engine.GetGameState(), STATE_EDITING);
#endif
    ASSERT_EQ(gui().GetMenuFile(), GuiManager::kEditorMainScreen);

    // The map list's first entry.
    ASSERT_EQ(game.FocusedAction(), BUTTON_SELECT_MAP);
    Tap(Act::Enter);
    Tap(Act::Enter);
    ASSERT_NE(engine.GetMap(), nullptr);
    Tap(Act::Esc);
    ASSERT_EQ(gui().GetMenuFile(), GuiManager::kEditorMainScreen);
    // Long enough for the drifting spores to have left their places.
    for (int t = 0; t < 3000; t += kFrameMs) game.Step(kFrameMs);

    // A new object: the palette's second entry led to a chosen point and placed.
    FocusButton(BUTTON_EDIT_FOREGROUND);
    Tap(Act::Enter);
    Tap(Act::Down);
    ASSERT_EQ(game.FocusedAction(), BUTTON_FG_PLACE);
    Tap(Act::Enter);
    ASSERT_EQ(gui().GetGuiMode(), GUI_PLACE_OBJECT);
    Tap(Act::Next);
    ASSERT_EQ(gui().GetPaletteIndex(), 1);
    const Sprite* entry = gui().GetPalette()[1];
    const std::string placed = entry->GetName();
    const Vec2i spot{420, 160};
    Lead(entry, spot);
    ASSERT_EQ(entry->GetPositionInt().x, spot.x);
    ASSERT_EQ(entry->GetPositionInt().y, spot.y);
    if (!ByPad()) Picture("editor_keys_place_object.png");
    Tap(Act::Enter);
    Tap(Act::Esc);
    ASSERT_EQ(gui().GetMenuFile(), GuiManager::kEditorMainScreen);

    // The first ship spawn point moved a little way along its open ground.
    FocusButton(BUTTON_EDIT_SPAWNS);
    Tap(Act::Enter);
    Tap(Act::Enter);
    ASSERT_EQ(gui().GetGuiMode(), GUI_EDIT_SPAWNS);
    ASSERT_EQ(gui().GetFocus(), gui().GetSpawnMarkers()[0]);
    const Vec2i moved{before.spawns[0].x - 14, before.spawns[0].y - 3};
    ASSERT_EQ(gui().GetKeyEditor().PlacementProblem(*gui().GetFocus(), moved), "");
    Lead(gui().GetFocus(), moved);
    ASSERT_EQ(gui().GetFocus()->GetPositionInt().x, moved.x);
    ASSERT_EQ(gui().GetFocus()->GetPositionInt().y, moved.y);
    Tap(Act::Enter);  // ends the selecting, as Esc does
    ASSERT_EQ(gui().GetMenuFile(), GuiManager::kEditorMainScreen);

    // An object removed: the map's fourth foreground object, a glint that does not drift.
    FocusButton(BUTTON_EDIT_FOREGROUND);
    Tap(Act::Enter);
    Tap(Act::Enter);
    ASSERT_EQ(gui().GetGuiMode(), GUI_EDIT_OBJECTS);
    Tap(Act::Next, 3);
    ASSERT_EQ(gui().GetFocus(), engine.GetMap()->GetFgAnims()[3]);
    Tap(Act::Delete);
    Tap(Act::Esc);

    // The name: Down into its box, the old one erased, the new one typed (a pad has no letters:
    // its player types on the keyboard), Enter out of it, Esc out of the description's, APPLY.
    FocusButton(BUTTON_EDIT_MAP_DETAILS);
    Tap(Act::Enter);
    ASSERT_EQ(game.FocusedAction(), BUTTON_APPLY_MAP_DETAILS);
    Tap(Act::Down);
    const auto* nameBox = TextBox::From(gui().GetFocus());
    ASSERT_NE(nameBox, nullptr);
    ASSERT_EQ(nameBox->GetBoxType(), TEXT_BOX_MAP_NAME);
    for (std::size_t i = 0; i < before.name.size(); ++i) game.Tap(KEY_BACKSPACE);
    EXPECT_EQ(nameBox->GetText(), "");
    game.Type("Deep Cavern");
    game.Type(" 42");
    EXPECT_EQ(nameBox->GetText(), "Deep Cavern 42");
    if (!ByPad()) Picture("editor_keys_typed_name.png");
    Tap(Act::Enter);
    ASSERT_NE(TextBox::From(gui().GetFocus()), nullptr);
    EXPECT_EQ(TextBox::From(gui().GetFocus())->GetBoxType(), TEXT_BOX_MAP_DESCRIPTION);
    Tap(Act::Esc);
    ASSERT_EQ(game.FocusedAction(), BUTTON_APPLY_MAP_DETAILS);
    Tap(Act::Enter);
    EXPECT_EQ(engine.GetMap()->GetName(), "Deep Cavern 42");
    // APPLY leads back to the editor's main screen, MAP DETAILS focused.
    ASSERT_EQ(gui().GetMenuFile(), GuiManager::kEditorMainScreen);
    EXPECT_EQ(game.FocusedAction(), BUTTON_EDIT_MAP_DETAILS);

    FocusButton(BUTTON_SAVE_MAP);
    Tap(Act::Enter);

    // The file holds those edits and nothing else moved, the drifting spores among them.
    const Arena after = Read(mapPath);
    EXPECT_EQ(after.name, "Deep Cavern 42");
    EXPECT_EQ(after.description, before.description);
    EXPECT_EQ(after.bg, before.bg);
    EXPECT_EQ(after.powerUps, before.powerUps);
    std::vector<std::string> fg = before.fg;
    fg.erase(fg.begin() + 3);
    ASSERT_EQ(after.fg.size(), fg.size() + 1);
    EXPECT_EQ(std::vector<std::string>(after.fg.begin(), after.fg.end() - 1), fg);
    EXPECT_EQ(after.fg.back().rfind(placed + " 420,160 ", 0), 0u) << after.fg.back();
    ASSERT_EQ(after.spawns.size(), before.spawns.size());
    EXPECT_EQ(after.spawns[0].x, moved.x);
    EXPECT_EQ(after.spawns[0].y, moved.y);
    for (std::size_t i = 1; i < after.spawns.size(); ++i) {
        EXPECT_EQ(after.spawns[i].x, before.spawns[i].x);
        EXPECT_EQ(after.spawns[i].y, before.spawns[i].y);
    }
    const std::string check = "python3 " + std::string(QUORVEL_SOURCE_DIR) + "/tools/check_arenas.py --run '" +
                              game.folder.Path() + "' > '" + game.folder.Path() + "/arena_check.txt' 2>&1";
    EXPECT_EQ(std::system(check.c_str()), 0) << game.folder.Read("arena_check.txt");

    // Leaving the editor unloads the map; the quick match plays the arena as saved.
#ifdef QUORVEL_DEVELOPER
    gui().DoAction(BUTTON_QUICK_MATCH);
#else
    FocusButton(BUTTON_MAIN_MENU);
    Tap(Act::Enter);
    ASSERT_EQ(gui().GetMenuFile(), GuiManager::kMainMenu);
    EXPECT_EQ(engine.GetMap(), nullptr);
    ASSERT_EQ(game.FocusedAction(), BUTTON_QUICK_MATCH);
    Tap(Act::Enter);
#endif
    ASSERT_NE(engine.GetMap(), nullptr);
    EXPECT_EQ(engine.GetMap()->GetName(), "Deep Cavern 42");
    EXPECT_EQ(engine.GetMap()->GetShipSpawns()[0].x, moved.x);
    ASSERT_TRUE(game.StepUntil([&] { return gui().GetContinuePrompt() && gui().GetContinuePrompt()->IsVisible(); }, 2000));
    Tap(Act::Enter);
    ASSERT_TRUE(game.StepUntil([&] { return engine.GetGameState() == STATE_RUNNING; }, 8000));
    const int start = engine.GetGameTime();
    for (int t = 0; t < 5000; t += kFrameMs) game.Step(kFrameMs);
    EXPECT_GE(engine.GetGameTime() - start, 4900);
    EXPECT_EQ(engine.GetShipList().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(KeysAndPad, MapEditorByHand, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "ByPad" : "ByKeys"; });
