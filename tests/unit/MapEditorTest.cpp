// The map editor on the engine with the game's front end, on the fake screen: markers shown and
// stored back, palettes cycled, copies placed, selections deleted, modes entered over one another,
// the details applied, and the map saved and read back, including the saves that must not happen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/Sprite.h"
#include "engine/GameEngine.h"
#include "engine/MenuScreen.h"
#include "frontend/ButtonAction.h"
#include "frontend/GuiManager.h"
#include "frontend/MenuButton.h"
#include "frontend/MenuKeys.h"
#include "frontend/TextBox.h"
#include "frontend/Widget.h"
#include "gameplay/Map.h"
#include "gameplay/PowerUp.h"
#include "interfaces/BonusType.h"
#include "interfaces/EventRecords.h"
#include "interfaces/InputCodes.h"
#include "tests/fakes/EngineHarness.h"

namespace fs = std::filesystem;

namespace {

const char* const kObjects = "./maps/map_objects/";

// Three spawn points, one animation of each kind, two power-up spawn points.
const char* const kEditMap =
    "<map><name name=\"Edit\" description=\"for the editor\" alpha=\"0\"/>"
    "<image fg=\"edit.png\" bg=\"\" alpha=\"0\"/><map_elements>"
    "<fg_anim image=\"./maps/map_objects/fan.png\" width=\"192\" height=\"48\" framewidth=\"48\" coordX=\"500\" "
    "coordY=\"300\"/>"
    "<bg_anim image=\"./maps/map_objects/radar.png\" width=\"288\" height=\"48\" framewidth=\"48\" coordX=\"40\" "
    "coordY=\"60\"/>"
    "<powerup type=\"FUEL_BONUS\" coordX=\"100\" coordY=\"110\"/><powerup type=\"BOMB_BONUS\" coordX=\"200\" "
    "coordY=\"210\"/>"
    "<spawn_point coordX=\"10\" coordY=\"20\"/><spawn_point coordX=\"30\" coordY=\"40\"/>"
    "<spawn_point coordX=\"50\" coordY=\"60\"/>"
    "</map_elements></map>";

// A palette of three, told apart by their images.
const char* const kThreeObjects =
    "<mapobjects>"
    "<object image=\"./maps/map_objects/beacon.png\" width=\"128\" height=\"32\" framewidth=\"32\" fps=\"4\" "
    "alpha=\"BLACK\"/>"
    "<object image=\"./maps/map_objects/crystal.png\" width=\"128\" height=\"48\" framewidth=\"32\" fps=\"6\" "
    "alpha=\"BLACK\"/>"
    "<object image=\"./maps/map_objects/asteroid.png\" width=\"48\" height=\"40\" framewidth=\"48\" alpha=\"ICE\"/>"
    "</mapobjects>";

using XY = std::pair<int, int>;
XY At(const Sprite* sprite) { return {sprite->GetPositionInt().x, sprite->GetPositionInt().y}; }
std::vector<XY> Points(const std::vector<Vec2i>& points) {
    std::vector<XY> out;
    for (const Vec2i p : points) out.emplace_back(p.x, p.y);
    return out;
}

class MapEditor : public ::testing::Test {
protected:
    MapEditor() {
        rig.folder.Write("maps/edit.xml", kEditMap);
        rig.folder.Write("maps/map_objects/map_objects.xml", kThreeObjects);
        gui.DoAction(BUTTON_MAP_EDITOR);
        engine.LoadMap("./maps/edit.png");
        map = engine.GetMap();
    }

    // A key let go, as the input manager posts it.
    void Key(std::uint32_t key) {
        InputEvent input{.button = key, .state = INPUT_RELEASED};
        gui.OnKey(GameEvent(PLAYER_KEYBOARD_INPUT, &input));
    }
    int Shown(const std::vector<Sprite*>& palette) {
        return static_cast<int>(std::count_if(palette.begin(), palette.end(), [](Sprite* s) { return s->IsVisible(); }));
    }
    // The live sprites of a layer in the scene.
    std::vector<Sprite*> Live(SpriteLayer layer) {
        std::vector<Sprite*> out;
        for (Sprite* sprite : engine.GetObjectList()) {
            if (sprite->GetLayer() == layer && !sprite->IsRemoved()) out.push_back(sprite);
        }
        return out;
    }
    std::string GameLog() { return rig.folder.Read("logs/GameLog.txt"); }
    std::string ParserLog() { return rig.folder.Read("logs/XMLParserLog.txt"); }
    void Purge() { engine.PurgeRemovedObjects(); }

    fakes::EngineHarness rig;
    GameEngine& engine = rig.engine;
    GuiManager& gui = *engine.GetGuiManager();
    Map* map = nullptr;
};

}  // namespace

// ---- ship spawn points --------------------------------------------------------------------------

TEST_F(MapEditor, SpawnMarkersStandOnThePointsAndGoBackInOrderAsMoved) {
    gui.DoAction(BUTTON_SPAWN_SELECT);
    EXPECT_EQ(gui.GetGuiMode(), GUI_EDIT_SPAWNS);
    const std::vector<Sprite*> markers = gui.GetSpawnMarkers();
    ASSERT_EQ(markers.size(), 3u);
    for (Sprite* marker : markers) {
        EXPECT_EQ(marker->GetLayer(), LAYER_SPAWN_POINT);
        EXPECT_EQ(marker->GetName(), GuiManager::kSpawnMarkerImage);
        EXPECT_EQ(marker->GetTextureSize().x, 20);
        EXPECT_EQ(marker->GetColourKey(), 0xFF000000u);
    }
    EXPECT_EQ(At(markers[0]), XY(10, 20));
    EXPECT_EQ(At(markers[2]), XY(50, 60));

    markers[1]->SetPositionInt(700, 500);  // as the developer build's drag does
    gui.DoAction(BUTTON_MAP_EDITOR);
    EXPECT_EQ(Points(map->GetShipSpawns()), (std::vector<XY>{{10, 20}, {700, 500}, {50, 60}}));
    EXPECT_TRUE(gui.GetSpawnMarkers().empty());
    for (Sprite* marker : markers) EXPECT_TRUE(marker->IsRemoved());
    EXPECT_EQ(gui.GetGuiMode(), GUI_MENU);
}

TEST_F(MapEditor, TwoSpawnsPlacedAtAnUnmovedCursorAreTwoEqualPoints) {
    gui.DoAction(BUTTON_SPAWN_PLACE);
    ASSERT_EQ(gui.GetPalette().size(), 1u);
    Sprite* cursor = gui.GetPalette().front();
    EXPECT_EQ(At(cursor), XY(0, 0));
    EXPECT_TRUE(cursor->IsVisible());
    Key(KEY_ENTER);
    Key(KEY_ENTER);
    gui.DoAction(BUTTON_MAP_EDITOR);
    EXPECT_EQ(Points(map->GetShipSpawns()), (std::vector<XY>{{10, 20}, {30, 40}, {50, 60}, {0, 0}, {0, 0}}));
    EXPECT_TRUE(cursor->IsRemoved());
    EXPECT_TRUE(gui.GetPalette().empty());
}

TEST_F(MapEditor, EnteringAModeAgainStoresAndRemovesWhatTheFirstShowed) {
    gui.DoAction(BUTTON_SPAWN_SELECT);
    gui.GetSpawnMarkers()[0]->SetPositionInt(90, 90);
    // Back on the task screen by another way than the editor's main screen, then in again.
    gui.DoAction(BUTTON_SPAWN_PLACE);
    EXPECT_EQ(Points(map->GetShipSpawns()), (std::vector<XY>{{90, 90}, {30, 40}, {50, 60}}));
    EXPECT_EQ(Live(LAYER_SPAWN_POINT).size(), 4u) << "three markers and the cursor, none left over";
    gui.DoAction(BUTTON_FG_PLACE);
    EXPECT_TRUE(Live(LAYER_SPAWN_POINT).empty());
    EXPECT_EQ(map->GetShipSpawns().size(), 3u);
}

// ---- palettes -----------------------------------------------------------------------------------

TEST_F(MapEditor, BothArrowsStepThePaletteForwardShowingOneEntry) {
    gui.DoAction(BUTTON_EDIT_FOREGROUND);
    gui.DoAction(BUTTON_FG_PLACE);
    ASSERT_EQ(gui.GetPalette().size(), 3u);
    EXPECT_EQ(gui.GetPaletteIndex(), 0);
    EXPECT_TRUE(gui.GetPalette()[0]->IsVisible());
    const std::vector<std::pair<std::uint32_t, int>> steps = {
        {KEY_RIGHT, 1}, {KEY_RIGHT, 2}, {KEY_RIGHT, 0}, {KEY_LEFT, 1}, {KEY_LEFT, 2}, {KEY_LEFT, 0}};
    for (const auto& [key, index] : steps) {
        Key(key);
        EXPECT_EQ(gui.GetPaletteIndex(), index);
        EXPECT_EQ(Shown(gui.GetPalette()), 1);
        EXPECT_TRUE(gui.GetPalette()[static_cast<std::size_t>(index)]->IsVisible());
    }
}

TEST_F(MapEditor, PowerUpPaletteHasEveryDefinitionWithAPictureInTypeOrder) {
    gui.DoAction(BUTTON_POWERUP_PLACE);
    const std::vector<Sprite*>& palette = gui.GetPalette();
    ASSERT_EQ(palette.size(), engine.GetPowerUpDefs().size());
    int previous = 0;
    for (Sprite* entry : palette) {
        auto* powerUp = dynamic_cast<PowerUp*>(entry);
        ASSERT_NE(powerUp, nullptr);
        EXPECT_GT(powerUp->GetBonusType(), previous);
        previous = powerUp->GetBonusType();
        EXPECT_EQ(entry->GetLayer(), LAYER_POWERUP);
        EXPECT_FALSE(powerUp->IsFadingIn());
        EXPECT_EQ(entry->GetColour() >> 24, 0xFFu);
        EXPECT_EQ(entry->GetColourKey(), 0xFF000000u);
    }
    EXPECT_EQ(Shown(palette), 1);
}

TEST_F(MapEditor, AnEmptyPaletteCyclesAndPlacesNothing) {
    rig.folder.Write("maps/map_objects/map_objects.xml", "<mapobjects/>");
    gui.DoAction(BUTTON_EDIT_FOREGROUND);
    gui.DoAction(BUTTON_FG_PLACE);
    ASSERT_TRUE(gui.GetPalette().empty());
    Key(KEY_RIGHT);
    Key(KEY_ENTER);
    gui.MovePaletteObject(5, 5);
    EXPECT_EQ(map->GetFgAnims().size(), 1u);
}

// ---- placing ------------------------------------------------------------------------------------

TEST_F(MapEditor, PlacedObjectsJoinTheMapAtOnceOnTheirScreensLayer) {
    struct Case {
        std::int32_t screen;
        bool foreground;
    };
    for (const Case c : {Case{BUTTON_EDIT_FOREGROUND, true}, Case{BUTTON_EDIT_BACKGROUND, false}}) {
        gui.DoAction(BUTTON_MAP_EDITOR);
        gui.DoAction(c.screen);
        gui.DoAction(c.foreground ? BUTTON_FG_PLACE : BUTTON_BG_PLACE);
        Key(KEY_RIGHT);
        gui.MovePaletteObject(321, 123);
        const Sprite* entry = gui.GetPalette()[1];
        Key(KEY_ENTER);
        const std::vector<Sprite*>& list = c.foreground ? map->GetFgAnims() : map->GetBgAnims();
        ASSERT_EQ(list.size(), 2u);
        const Sprite* copy = list.back();
        EXPECT_EQ(copy->GetLayer(), c.foreground ? LAYER_FG_ANIM : LAYER_BG_ANIM);
        EXPECT_EQ(copy->GetName(), std::string(kObjects) + "crystal.png");
        EXPECT_EQ(At(copy), XY(321, 123));
        EXPECT_EQ(copy->GetTextureSize().y, entry->GetTextureSize().y);
        EXPECT_EQ(copy->GetFrameWidth(), entry->GetFrameWidth());
        EXPECT_EQ(copy->GetFps(), entry->GetFps());
    }
}

TEST_F(MapEditor, LeavingThePlacingModeRemovesThePaletteAndEnterPressesButtonsAgain) {
    gui.DoAction(BUTTON_EDIT_FOREGROUND);
    gui.DoAction(BUTTON_FG_PLACE);
    const std::vector<Sprite*> palette = gui.GetPalette();
    Key(KEY_ENTER);
    gui.DoAction(BUTTON_MAP_EDITOR);
    for (Sprite* entry : palette) EXPECT_TRUE(entry->IsRemoved());
    EXPECT_EQ(map->GetFgAnims().size(), 2u);
    Purge();
    EXPECT_TRUE(gui.GetPalette().empty());

    // The editor's main screen is a plain menu again: its first button opens the map list.
    ASSERT_NE(MenuButton::From(gui.GetFocus()), nullptr);
    EXPECT_EQ(MenuButton::From(gui.GetFocus())->GetAction(), BUTTON_SELECT_MAP);
    Key(KEY_ENTER);
    EXPECT_EQ(map->GetFgAnims().size(), 2u);
    EXPECT_EQ(gui.GetMenuFile(), "./data/GUI/menus/selectmap.xml");
}

// ---- power-up spawn points ----------------------------------------------------------------------

TEST_F(MapEditor, PowerUpMarkersReplaceThePowerUpsInPlayAndStoreTheirTypes) {
    Sprite* inPlay = engine.SpawnPowerUp(HEALTH_BONUS, 400, 400, 1.0f, 1.0f, 0);
    ASSERT_EQ(map->GetPowerUps().size(), 1u);
    gui.DoAction(BUTTON_POWERUP_PLACE);
    EXPECT_TRUE(inPlay->IsRemoved());
    ASSERT_EQ(gui.GetPowerUpMarkers().size(), 2u);
    auto* marker = dynamic_cast<PowerUp*>(gui.GetPowerUpMarkers()[1]);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->GetBonusType(), BOMB_BONUS);
    EXPECT_FALSE(marker->IsFadingIn());
    EXPECT_EQ(marker->GetFadeInTime(), 0.0f);
    EXPECT_EQ(marker->GetColour() >> 24, 0xFFu);

    // The palette's third definition, placed where the palette entry stands.
    Key(KEY_RIGHT);
    Key(KEY_RIGHT);
    gui.MovePaletteObject(640, 480);
    const auto third = dynamic_cast<PowerUp*>(gui.GetPalette()[2])->GetBonusType();
    Key(KEY_ENTER);
    gui.DoAction(BUTTON_MAP_EDITOR);

    const std::vector<PowerUpSpawn>& records = map->GetPowerUpSpawns();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].bonusType, FUEL_BONUS);
    EXPECT_EQ(records[1].bonusType, BOMB_BONUS);
    EXPECT_EQ(records[2].bonusType, third);
    EXPECT_EQ(XY(records[2].x, records[2].y), XY(640, 480));
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].id, static_cast<std::int32_t>(i));
        EXPECT_EQ(records[i].occupied, 0);
    }
    EXPECT_TRUE(map->GetPowerUps().empty());
    EXPECT_TRUE(Live(LAYER_POWERUP).empty());
}

TEST_F(MapEditor, ARecordOfATypeWithoutAPictureIsKeptThoughNotShown) {
    map->AddPowerUpSpawn(PowerUpSpawn{.bonusType = 99, .x = 7, .y = 8});
    gui.DoAction(BUTTON_POWERUP_SELECT);
    EXPECT_EQ(gui.GetPowerUpMarkers().size(), 2u);
    EXPECT_NE(GameLog().find("type 99"), std::string::npos);
    gui.DoAction(BUTTON_MAP_EDITOR);
    ASSERT_EQ(map->GetPowerUpSpawns().size(), 3u);
    EXPECT_EQ(map->GetPowerUpSpawns()[2].bonusType, 99);
    EXPECT_EQ(XY(map->GetPowerUpSpawns()[2].x, map->GetPowerUpSpawns()[2].y), XY(7, 8));
}

// ---- deleting -----------------------------------------------------------------------------------

TEST_F(MapEditor, DeleteTakesForegroundAnimationsAndMarkersButNothingElse) {
    Sprite* fg = map->GetFgAnims().front();
    Sprite* bg = map->GetBgAnims().front();

    gui.DoAction(BUTTON_FG_SELECT);
    gui.SetFocus(bg);
    Key(KEY_DELETE);
    EXPECT_EQ(map->GetBgAnims().size(), 1u);
    EXPECT_FALSE(bg->IsRemoved());
    EXPECT_EQ(gui.GetFocus(), bg);

    gui.SetFocus(fg);
    Key(KEY_DELETE);
    EXPECT_TRUE(map->GetFgAnims().empty());
    EXPECT_TRUE(fg->IsRemoved());
    EXPECT_EQ(gui.GetFocus(), nullptr);
    Key(KEY_DELETE);  // without a focus

    gui.DoAction(BUTTON_SPAWN_SELECT);
    Sprite* marker = gui.GetSpawnMarkers()[1];
    gui.SetFocus(marker);
    Key(KEY_DELETE);
    EXPECT_TRUE(marker->IsRemoved());
    gui.DoAction(BUTTON_POWERUP_SELECT);  // stores the spawns on the way
    EXPECT_EQ(Points(map->GetShipSpawns()), (std::vector<XY>{{10, 20}, {50, 60}}));

    Sprite* powerUp = gui.GetPowerUpMarkers()[0];
    gui.SetFocus(powerUp);
    Key(KEY_DELETE);
    EXPECT_TRUE(powerUp->IsRemoved());
    Purge();
    gui.DoAction(BUTTON_MAP_EDITOR);
    ASSERT_EQ(map->GetPowerUpSpawns().size(), 1u);
    EXPECT_EQ(map->GetPowerUpSpawns()[0].bonusType, BOMB_BONUS);
}

TEST_F(MapEditor, AMarkerPurgedFromUnderTheEditorIsForgotten) {
    gui.DoAction(BUTTON_SPAWN_SELECT);
    engine.RemoveObject(gui.GetSpawnMarkers()[0]);
    Purge();
    EXPECT_EQ(gui.GetSpawnMarkers().size(), 2u);
    gui.DoAction(BUTTON_MAP_EDITOR);
    EXPECT_EQ(Points(map->GetShipSpawns()), (std::vector<XY>{{30, 40}, {50, 60}}));
}

// ---- details ------------------------------------------------------------------------------------

TEST_F(MapEditor, ApplyCopiesTheTextBoxesOfTheDetailsBoxOnly) {
    gui.DoAction(BUTTON_EDIT_MAP_DETAILS);
    ASSERT_NE(gui.GetScreenRoot(), nullptr);
    EXPECT_EQ(gui.GetScreenRoot()->GetUniqueType(), UNIQUE_BOX_MAP_DETAILS);
    TextBox* name = nullptr;
    MenuButton* apply = nullptr;
    for (Widget* child : gui.GetScreenRoot()->GetChildren()) {
        if (TextBox* box = TextBox::From(child); box && box->GetBoxType() == TEXT_BOX_MAP_NAME) name = box;
        if (MenuButton* button = MenuButton::From(child); button && button->GetAction() == BUTTON_APPLY_MAP_DETAILS)
            apply = button;
    }
    ASSERT_NE(name, nullptr);
    ASSERT_NE(apply, nullptr);
    EXPECT_EQ(name->GetText(), "Edit");
    name->Append("ed");
    gui.SetFocus(apply);
    Key(KEY_ENTER);
    EXPECT_EQ(map->GetName(), "Edited");
    EXPECT_EQ(map->GetDescription(), "for the editor");

    // The editor's main screen is no details box: applying there changes nothing.
    gui.DoAction(BUTTON_MAP_EDITOR);
    gui.ApplyMapDetails();
    EXPECT_EQ(map->GetName(), "Edited");
}

// ---- saving -------------------------------------------------------------------------------------

TEST_F(MapEditor, AnEditedMapSavedReadsBackAsEdited) {
    gui.DoAction(BUTTON_SPAWN_SELECT);
    gui.GetSpawnMarkers()[0]->SetPositionInt(600, 400);
    gui.DoAction(BUTTON_EDIT_FOREGROUND);
    gui.DoAction(BUTTON_FG_PLACE);
    gui.MovePaletteObject(256, 128);
    Key(KEY_ENTER);
    gui.DoAction(BUTTON_POWERUP_PLACE);
    gui.MovePaletteObject(32, 64);
    Key(KEY_ENTER);
    map->SetName("Saved");
    gui.DoAction(BUTTON_MAP_EDITOR);
    gui.DoAction(BUTTON_SAVE_MAP);

    engine.UnloadMap();
    Purge();
    engine.LoadMap("./maps/edit.png");
    Map* again = engine.GetMap();
    EXPECT_EQ(again->GetName(), "Saved");
    EXPECT_EQ(Points(again->GetShipSpawns()), (std::vector<XY>{{600, 400}, {30, 40}, {50, 60}}));
    ASSERT_EQ(again->GetFgAnims().size(), 2u);
    EXPECT_EQ(again->GetFgAnims()[1]->GetName(), std::string(kObjects) + "beacon.png");
    EXPECT_EQ(At(again->GetFgAnims()[1]), XY(256, 128));
    EXPECT_EQ(again->GetFgAnims()[1]->GetFrameWidth(), 32);
    ASSERT_EQ(again->GetBgAnims().size(), 1u);
    ASSERT_EQ(again->GetPowerUpSpawns().size(), 3u);
    EXPECT_EQ(again->GetPowerUpSpawns()[2].bonusType, HEALTH_BONUS);
    EXPECT_EQ(XY(again->GetPowerUpSpawns()[2].x, again->GetPowerUpSpawns()[2].y), XY(32, 64));
}

TEST_F(MapEditor, MarkersStillShownAreNotYetInTheFile) {
    gui.DoAction(BUTTON_SPAWN_SELECT);
    gui.GetSpawnMarkers()[0]->SetPositionInt(600, 400);
    gui.SaveMap();
    EXPECT_EQ(rig.folder.Read("maps/edit.xml").find("600"), std::string::npos);
}

TEST_F(MapEditor, SavesThatCannotHappenLeaveTheFileWholeAndTheEditInMemory) {
    const std::string before = rig.folder.Read("maps/edit.xml");
    struct Case {
        const char* what;
        std::function<void()> setUp;
        const char* gameLog;    // the line expected in the game log, or ""
        const char* parserLog;  // in the parser log, or ""
    };
    const std::vector<Case> cases = {
        {"no map loaded", [&] { engine.UnloadMap(); }, "Map not saved: no map is loaded", ""},
        // The temporary file beside the map cannot be made: the map's folder is not writable.
        {"the file cannot be written", [&] { fs::create_directory(fs::path(rig.folder.Path()) / "maps/edit.xml.tmp"); },
         "", "File failed to save:./maps/edit.xml"},
        {"a path that leads out of the maps folder", [&] { map->Sprite::SetName("./maps/../edit.png"); }, "",
         "File failed to save:./maps/../edit.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gui.DoAction(BUTTON_MAP_EDITOR);
        engine.UnloadMap();
        engine.LoadMap("./maps/edit.png");
        map = engine.GetMap();
        map->SetName("Changed");
        c.setUp();
        const std::string gameLog = GameLog();
        const std::string parserLog = ParserLog();
        gui.DoAction(BUTTON_SAVE_MAP);
        EXPECT_EQ(rig.folder.Read("maps/edit.xml"), before);
        EXPECT_FALSE(fs::exists(fs::path(rig.folder.Path()) / "edit.xml"));
        EXPECT_EQ(GameLog().substr(gameLog.size()), *c.gameLog ? std::string(c.gameLog) + "\n" : "");
        EXPECT_EQ(ParserLog().substr(parserLog.size()), *c.parserLog ? std::string(c.parserLog) + "\n" : "");
        if (engine.GetMap()) {
            EXPECT_EQ(engine.GetMap()->GetName(), "Changed");
        }
        fs::remove_all(fs::path(rig.folder.Path()) / "maps/edit.xml.tmp");
    }
}

#ifndef QUORVEL_COMPUTER_PLAYERS
TEST_F(MapEditor, WithoutComputerPlayersTheAINodeButtonLeavesTheScreenAlone) {
    const Widget* screen = gui.GetScreenRoot();
    ASSERT_NE(screen, nullptr);
    gui.DoAction(BUTTON_EDIT_AI_NODES);
    EXPECT_EQ(gui.GetGuiMode(), GUI_MENU);
    EXPECT_EQ(gui.GetScreenRoot(), screen);
    EXPECT_FALSE(screen->IsRemoved());
}
#endif
