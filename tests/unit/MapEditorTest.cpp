// The map editor on the engine with the game's front end, on the fake screen: markers shown and
// stored back, palettes cycled, copies placed, selections deleted, modes entered over one another,
// the details applied, and the map saved and read back, including the saves that must not happen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/EventDispatcher.h"
#include "core/Sprite.h"
#include "engine/GameEngine.h"
#include "engine/MenuScreen.h"
#include "engine/media/Renderer.h"
#include "frontend/ButtonAction.h"
#include "frontend/EditorKeys.h"
#include "frontend/GuiManager.h"
#include "frontend/KeyEditor.h"
#include "frontend/ListSelector.h"
#include "frontend/MenuButton.h"
#include "frontend/MenuKeys.h"
#include "frontend/TextBox.h"
#include "frontend/Widget.h"
#include "gameplay/Map.h"
#include "gameplay/PowerUp.h"
#include "interfaces/BonusType.h"
#include "interfaces/EventRecords.h"
#include "interfaces/InputCodes.h"
#include "interfaces/SoundId.h"
#include "tests/fakes/EngineHarness.h"

namespace fs = std::filesystem;

namespace {

// The folder every palette image lives in; placed copies are checked by name against this prefix
// plus the image's file name.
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
// Reads a sprite's whole-pixel position as an XY pair, so gtest can compare and print it against a
// literal such as XY(10, 20).
XY At(const Sprite* sprite) { return {sprite->GetPositionInt().x, sprite->GetPositionInt().y}; }
// Turns the map's Vec2i spawn list into XY pairs in the same order, so a whole list, order
// included, is checked in one EXPECT_EQ.
std::vector<XY> Points(const std::vector<Vec2i>& points) {
    std::vector<XY> out;
    for (const Vec2i p : points) out.emplace_back(p.x, p.y);
    return out;
}

// Each test starts inside the map editor with the edit map loaded over the harness's fake screen
// and folder; the map pointer it keeps must be read again whenever a test loads the map anew.
class MapEditor : public ::testing::Test {
protected:
    // The two XML files go into the harness folder before the editor is entered and the map is
    // loaded, so the map and the palette are read from this content and not from what the folder
    // held before.
    MapEditor() {
        rig.folder.Write("maps/edit.xml", kEditMap);
        rig.folder.Write("maps/map_objects/map_objects.xml", kThreeObjects);
        gui.DoAction(BUTTON_MAP_EDITOR);
        engine.LoadMap("./maps/edit.png");
        // Cached once here; LoadMap makes a new map, so every test that reloads assigns this again
        // before using it.
        map = engine.GetMap();
    }

    // A key let go, as the input manager posts it.
    void Key(std::uint32_t key) { Send(key, INPUT_RELEASED); }
    // The InputEvent lives on this stack frame and the GameEvent carries a pointer to it, so it is
    // only valid for the one OnKey call; the event goes straight to the GUI rather than through
    // the dispatcher.
    void Send(std::uint32_t key, InputState state) {
        InputEvent input{.button = key, .state = state};
        gui.OnKey(GameEvent(PLAYER_KEYBOARD_INPUT, &input));
    }
    // Pressed, then let go: a player's tap.
    void Tap(std::uint32_t key) {
        // A press before the release matters where the press itself acts: the tests show a press
        // clears the strip's message and starts a held arrow's glide, which Key (a release alone)
        // would not.
        Send(key, INPUT_PRESSED);
        Send(key, INPUT_RELEASED);
    }
    // Enter on the current screen's button of that action.
    void PressButton(std::int32_t action) {
        // Only the current screen root's direct children are searched, and the first button with
        // the action wins; focusing it first makes the Enter tap land on that button and not on
        // whatever held focus.
        for (Widget* child : gui.GetScreenRoot()->GetChildren()) {
            if (MenuButton* button = MenuButton::From(child); button && button->GetAction() == action) {
                gui.SetFocus(button);
                Tap(KEY_ENTER);
                return;
            }
        }
        // A non-fatal failure: the test goes on, so later checks still report instead of the test
        // stopping here.
        ADD_FAILURE() << "no button of action " << action;
    }
    // The map loaded again over a foreground picture: walls where the picture is opaque.
    void LoadWithWalls(const std::function<bool(int x, int y)>& wall) {
        // Unloading and purging first means the old map's sprites are gone before the new picture
        // is read, so no wall or marker from the previous load survives into the reload.
        engine.UnloadMap();
        Purge();
        // Every pixel starts as 0, whose alpha byte is zero, so the whole picture is see-through
        // and only pixels the predicate marks become walls.
        platform::Image picture = fakes::MemoryImageLoader::Solid(1024, 768, 0);
        for (int y = 0; y < 768; ++y) {
            for (int x = 0; x < 1024; ++x) {
                // Row-major index: y * 1024 + x, cast to size_t before multiplying so the product
                // is computed in the index type; e.g. (5, 2) lands at 2053.
                if (wall(x, y)) picture.argb[static_cast<std::size_t>(y) * 1024 + x] = 0xFF808080;
            }
        }
        // Replaces what the fake image loader answers for this path, so the LoadMap below builds
        // the arena from the walled picture.
        rig.media.images.images["./maps/edit.png"] = picture;
        engine.LoadMap("./maps/edit.png");
        // LoadMap made a new map object, so the cached pointer is refreshed.
        map = engine.GetMap();
    }
    // The effects asked for since the listener was made.
    struct Sounds final : EventListener {
        // Registers with the process-wide dispatcher on construction and removes itself on
        // destruction, so a Sounds on a test's stack hears exactly the requests made while it is
        // alive.
        Sounds() { EventDispatcher::Instance().AddListener(this); }
        ~Sounds() override { EventDispatcher::Instance().RemoveListener(this); }
        void OnEvent(const GameEvent& event) override {
            // Only PLAY_SOUND events are kept; their record carries the requested sound's id.
            if (event.kind == PLAY_SOUND) ids.push_back(event.Record<SoundRequest>()->soundId);
        }
        // How many times that sound id was asked for since this listener was made; e.g. two
        // refused Enters give 2.
        int Count(int id) const { return static_cast<int>(std::count(ids.begin(), ids.end(), id)); }
        std::vector<int> ids;
    };
    // Counts the visible entries; a palette shows one entry at a time, so tests expect 1 here.
    int Shown(const std::vector<Sprite*>& palette) {
        return static_cast<int>(std::count_if(palette.begin(), palette.end(), [](Sprite* s) { return s->IsVisible(); }));
    }
    // The live sprites of a layer in the scene.
    std::vector<Sprite*> Live(SpriteLayer layer) {
        // Removed sprites stay in the engine's list until a purge, so the IsRemoved filter keeps
        // markers already taken away from counting as live.
        std::vector<Sprite*> out;
        for (Sprite* sprite : engine.GetObjectList()) {
            if (sprite->GetLayer() == layer && !sprite->IsRemoved()) out.push_back(sprite);
        }
        return out;
    }
    // Read whole; tests that want only new lines snapshot it first and compare the part after the
    // snapshot's length.
    std::string GameLog() { return rig.folder.Read("logs/GameLog.txt"); }
    // Same pattern for the parser's log, where failed file writes are reported.
    std::string ParserLog() { return rig.folder.Read("logs/XMLParserLog.txt"); }
    // Called where removed sprites must leave the engine's list, such as after an unload or
    // between rounds, so later lookups see only what is still there.
    void Purge() { engine.PurgeRemovedObjects(); }

    // Declared first on purpose: members are initialised in declaration order, so the references
    // below bind to an engine and GUI that the harness has already built.
    fakes::EngineHarness rig;
    GameEngine& engine = rig.engine;
    GuiManager& gui = *engine.GetGuiManager();
    // The GUI's key editor, which the tests ask for the strip's message, placement problems, the
    // selection frame and the frame corners.
    KeyEditor& byKeys = gui.GetKeyEditor();
    // Null until the constructor loads the map; every test that reloads reassigns it.
    Map* map = nullptr;
};

}  // namespace

// ---- ship spawn points --------------------------------------------------------------------------

TEST_F(MapEditor, SpawnMarkersStandOnThePointsAndGoBackInOrderAsMoved) {
    // Entering the spawn-select mode shows one marker sprite for each of the map's ship spawn
    // points.
    gui.DoAction(BUTTON_SPAWN_SELECT);
    EXPECT_EQ(gui.GetGuiMode(), GUI_EDIT_SPAWNS);
    const std::vector<Sprite*> markers = gui.GetSpawnMarkers();
    // kEditMap has exactly three spawn_point elements.
    ASSERT_EQ(markers.size(), 3u);
    for (Sprite* marker : markers) {
        EXPECT_EQ(marker->GetLayer(), LAYER_SPAWN_POINT);
        EXPECT_EQ(marker->GetName(), GuiManager::kSpawnMarkerImage);
        // Markers are 20 pixels wide with opaque black as the colour key.
        EXPECT_EQ(marker->GetTextureSize().x, 20);
        EXPECT_EQ(marker->GetColourKey(), 0xFF000000u);
    }
    // Markers follow the map's order: the first at (10, 20), the third at (50, 60).
    EXPECT_EQ(At(markers[0]), XY(10, 20));
    EXPECT_EQ(At(markers[2]), XY(50, 60));

    // The position is set directly, bypassing the editor's placement checks.
    markers[1]->SetPositionInt(700, 500);  // as the developer build's drag does
    // Leaving for the editor's main screen writes each marker's position back in marker order, so
    // only the second point changes, then removes the markers and returns to menu mode.
    gui.DoAction(BUTTON_MAP_EDITOR);
    EXPECT_EQ(Points(map->GetShipSpawns()), (std::vector<XY>{{10, 20}, {700, 500}, {50, 60}}));
    EXPECT_TRUE(gui.GetSpawnMarkers().empty());
    for (Sprite* marker : markers) EXPECT_TRUE(marker->IsRemoved());
    EXPECT_EQ(gui.GetGuiMode(), GUI_MENU);
}

// The cursor is the palette's single entry; 502 is 512 minus half the 20-pixel marker width,
// centring it on a 1024-wide arena.
TEST_F(MapEditor, TheSpawnCursorStartsAtTheCentreAndASecondSpawnOnTheSameSpotIsRefused) {
    Sounds sounds;
    gui.DoAction(BUTTON_SPAWN_PLACE);
    ASSERT_EQ(gui.GetPalette().size(), 1u);
    Sprite* cursor = gui.GetPalette().front();
    EXPECT_EQ(At(cursor), XY(502, 374));
    EXPECT_TRUE(cursor->IsVisible());
    // A release of Enter places spawn point 4 at the cursor's spot.
    Key(KEY_ENTER);
    EXPECT_EQ(byKeys.GetMessage(), "Placed ship spawn point 4 at (502, 374).");
    // The same spot again is refused, with one no-ammo sound and the reason both as the message
    // and on the hint strip.
    Key(KEY_ENTER);
    EXPECT_NE(byKeys.GetMessage().find("Too near another ship spawn point"), std::string::npos);
    ASSERT_NE(byKeys.GetHintStrip(), nullptr);
    EXPECT_NE(byKeys.GetHintStrip()->GetText().find(byKeys.GetMessage()), std::string::npos) << "the strip says why";
    EXPECT_EQ(sounds.Count(SOUND_SPEC_NOAMMO), 1);
    // Moving 60 pixels in x is enough to be apart from the point just placed, matching the
    // 60-pixel rule checked in the placement test.
    gui.MovePaletteObject(502 + 60, 374);
    Key(KEY_ENTER);
    // Stored on leaving: the two new points follow the three loaded ones, in the order they were
    // placed.
    gui.DoAction(BUTTON_MAP_EDITOR);
    EXPECT_EQ(Points(map->GetShipSpawns()), (std::vector<XY>{{10, 20}, {30, 40}, {50, 60}, {502, 374}, {562, 374}}));
    EXPECT_TRUE(cursor->IsRemoved());
    EXPECT_TRUE(gui.GetPalette().empty());
    // The strip belongs to the edit mode and goes with it.
    EXPECT_EQ(byKeys.GetHintStrip(), nullptr);
}

// The strip's size is measured before and after a refusal, so its growth to fit the reason is seen
// against the keys-only height.
TEST_F(MapEditor, TheStripGrowsToHoldTheReasonForARefusalWholeUntilTheNextKey) {
    gui.DoAction(BUTTON_SPAWN_PLACE);
    const Sprite* strip = byKeys.GetHintStrip();
    ASSERT_NE(strip, nullptr);
    // The height of the strip with only the key hints, before any message, kept to compare against
    // later.
    const EdgeRect keysAlone = byKeys.GetStripArea();
    Tap(KEY_ENTER);
    // The second Enter is on the point the first just placed, so it is refused and leaves a
    // message.
    Tap(KEY_ENTER);  // on the point just placed: refused
    ASSERT_NE(byKeys.GetMessage(), "");
    // Half a second of 20 ms frames gives the strip time to reach its grown size before it is
    // measured.
    for (int t = 0; t < 500; t += 20) rig.Step(20);
    // The keys and the reason under them fit the text's box, which lies on the strip.
    const EdgeRect area = byKeys.GetStripArea();
    const EdgeRect text = strip->GetTextRect();
    // The reason sits on its own line, after the key hints.
    EXPECT_NE(strip->GetText().find("\n" + byKeys.GetMessage()), std::string::npos);
    // The text box is at least as tall as the renderer says the text needs at the box's width, so
    // no line of the reason is cut off.
    EXPECT_GE(text.bottom - text.top,
              engine.GetRenderer()->TextRectHeight(strip->GetText(), strip->GetFont(), text.right - text.left));
    EXPECT_GE(text.top, area.top);
    EXPECT_LE(text.bottom, area.bottom);
    EXPECT_GT(area.bottom - area.top, keysAlone.bottom - keysAlone.top);
    // The grown strip keeps its bottom on the screen's bottom edge and grows upward.
    EXPECT_EQ(area.bottom, 768);
    // Its picture, unstretched, covers that part of the screen and reaches past the edge.
    EXPECT_EQ(strip->GetScale().y, 1.0f);
    EXPECT_LE(strip->GetPositionInt().y, area.top);
    EXPECT_GE(strip->GetPositionInt().y + strip->GetFrameHeight(), area.bottom);
    // The next key takes the reason away.
    Send(KEY_LEFT, INPUT_PRESSED);
    EXPECT_EQ(byKeys.GetMessage(), "");
    Send(KEY_LEFT, INPUT_RELEASED);
    // One frame after the message is gone, the strip is back to the keys-only top.
    rig.Step(20);
    EXPECT_EQ(byKeys.GetStripArea().top, keysAlone.top);
}

// Walls fill every x below 200, so the left edge of the arena is solid while the rest is free.
TEST_F(MapEditor, ASpawnPointOrPowerUpGoesOnlyWhereItFitsAsTheArenaCheckerAsks) {
    LoadWithWalls([](int x, int) { return x < 200; });
    // Going spawn-select, power-up-select, spawn-select rebuilds the markers; the one checked is
    // the third, so it is never judged too near itself.
    gui.DoAction(BUTTON_SPAWN_SELECT);
    const Sprite& spawn = *gui.GetSpawnMarkers()[2];  // (50, 60)
    gui.DoAction(BUTTON_POWERUP_SELECT);
    gui.DoAction(BUTTON_SPAWN_SELECT);
    const Sprite& ship = *gui.GetSpawnMarkers()[2];
    struct Case {
        int x, y;
        const char* problem;  // "" when it fits
    } ships[] = {
        {300, 300, ""},
        {200 - 26 + 44 + 1, 300, ""},      // the turning circle just clear of the wall
        {200 - 26 + 44 - 1, 300, "No ship fits"},
        {300, 44 - 15 - 1, "No ship fits"},  // the screen's top edge
        {1024 - 26 - 44, 300, "No ship fits"},  // the right edge
        {1024 - 26 - 45, 300, ""},
        {30 + 59, 40 + 59, "No ship fits"},  // beside the wall as well as another point
        {600, 400, ""},
    };
    // The problem text must start with the expected words, and be empty exactly when the case
    // expects a fit; e.g. x = 219 fits, while 217 is refused as no ship fitting.
    for (const Case& c : ships) {
        const std::string problem = byKeys.PlacementProblem(ship, {c.x, c.y});
        // substr takes as many characters as the expected prefix has, so only the start of the
        // problem is compared and the rest can name details.
        EXPECT_EQ(problem.substr(0, std::string(c.problem).size()), c.problem) << c.x << "," << c.y << ": " << problem;
        EXPECT_EQ(problem.empty(), !*c.problem) << c.x << "," << c.y;
    }
    // Apart from the others by 60 in x or in y, as the spawn choice tells them apart.
    gui.GetSpawnMarkers()[0]->SetPositionInt(400, 400);
    EXPECT_NE(byKeys.PlacementProblem(ship, {459, 459}).find("Too near"), std::string::npos);
    EXPECT_EQ(byKeys.PlacementProblem(ship, {460, 459}), "");
    // A marker's own current spot never counts against it.
    EXPECT_EQ(byKeys.PlacementProblem(*gui.GetSpawnMarkers()[0], {400, 400}), "") << "a marker is not too near itself";
    (void)spawn;

    // Power-up spawn points have their own clearance: x = 205 fits beside the wall that ends at
    // 200, x = 203 does not.
    gui.DoAction(BUTTON_POWERUP_PLACE);
    const Sprite& powerUp = *gui.GetPalette().front();
    EXPECT_EQ(byKeys.PlacementProblem(powerUp, {200 - 16 + 21, 300}), "");
    EXPECT_NE(byKeys.PlacementProblem(powerUp, {200 - 16 + 19, 300}), "");
    // Map objects go anywhere.
    EXPECT_EQ(byKeys.PlacementProblem(*map->GetFgAnims().front(), {0, 0}), "");
}

// With walls everywhere no spot fits: Enter, and Space as well, each try to place and are refused;
// three sounds for those three keys.
TEST_F(MapEditor, AnArenaWithNoFreePlaceTakesNoSpawnPointAndMovesNoneIntoAWall) {
    LoadWithWalls([](int, int) { return true; });
    Sounds sounds;
    gui.DoAction(BUTTON_SPAWN_PLACE);
    for (const std::uint32_t key : {KEY_ENTER, KEY_LEFT, KEY_ENTER, KEY_DOWN, KEY_SPACE}) Tap(key);
    EXPECT_EQ(gui.GetSpawnMarkers().size(), 3u);
    EXPECT_NE(byKeys.GetMessage().find("No ship fits"), std::string::npos);
    EXPECT_EQ(sounds.Count(SOUND_SPEC_NOAMMO), 3) << "once for each Enter";
    gui.DoAction(BUTTON_MAP_EDITOR);
    // Nothing was added: the three loaded points are stored back unchanged.
    EXPECT_EQ(map->GetShipSpawns().size(), 3u);

    // A marker that stands on free ground keeps to it: here the free ground is a hole.
    LoadWithWalls([](int x, int y) { return !(x >= 300 && x < 400 && y >= 300 && y < 400); });
    // GetShipSpawns returns a reference, so the map's list is replaced outright: one point in the
    // hole, three inside walls.
    map->GetShipSpawns() = {{329, 335}, {10, 20}, {30, 40}, {50, 60}};
    gui.DoAction(BUTTON_SPAWN_SELECT);
    ASSERT_EQ(gui.GetFocus(), gui.GetSpawnMarkers()[0]);
    ASSERT_EQ(byKeys.PlacementProblem(*gui.GetFocus(), {329, 335}), "");
    // Right is refused because 330 would bring the ship against the wall; Left, further into the
    // hole, is taken.
    Tap(KEY_RIGHT);
    EXPECT_EQ(At(gui.GetFocus()), XY(329, 335)) << "one pixel to the right would touch the wall";
    Tap(KEY_LEFT);
    EXPECT_EQ(At(gui.GetFocus()), XY(328, 335));
    // One that stands where no ship fits (a map made by hand) may be moved out.
    byKeys.SelectItem(1);
    Tap(KEY_RIGHT);
    EXPECT_EQ(At(gui.GetFocus()), XY(11, 20));
}

// Entering a mode while another is active stores the first's markers before the new ones are
// shown, so nothing is shown twice.
TEST_F(MapEditor, EnteringAModeAgainStoresAndRemovesWhatTheFirstShowed) {
    gui.DoAction(BUTTON_SPAWN_SELECT);
    gui.GetSpawnMarkers()[0]->SetPositionInt(90, 90);
    // Back on the task screen by another way than the editor's main screen, then in again.
    gui.DoAction(BUTTON_SPAWN_PLACE);
    // The moved first marker is already in the map although the editor's main screen was never
    // reached.
    EXPECT_EQ(Points(map->GetShipSpawns()), (std::vector<XY>{{90, 90}, {30, 40}, {50, 60}}));
    EXPECT_EQ(Live(LAYER_SPAWN_POINT).size(), 4u) << "three markers and the cursor, none left over";
    // Switching to object placing removes every spawn marker and the cursor, while the map keeps
    // its three points.
    gui.DoAction(BUTTON_FG_PLACE);
    EXPECT_TRUE(Live(LAYER_SPAWN_POINT).empty());
    EXPECT_EQ(map->GetShipSpawns().size(), 3u);
}

// ---- palettes -----------------------------------------------------------------------------------

TEST_F(MapEditor, PageKeysStepThePaletteAndTheNextEntryTakesThePlaceOfTheShownOne) {
    // Placing mode on the foreground: the palette holds the three objects of kThreeObjects, only
    // the first shown.
    gui.DoAction(BUTTON_EDIT_FOREGROUND);
    gui.DoAction(BUTTON_FG_PLACE);
    ASSERT_EQ(gui.GetPalette().size(), 3u);
    EXPECT_EQ(gui.GetPaletteIndex(), 0);
    EXPECT_TRUE(gui.GetPalette()[0]->IsVisible());
    // Centre from one frame's width and the texture's height; e.g. a 32-wide, 32-tall frame at
    // (496, 368) is centred on (512, 384).
    const auto centre = [](const Sprite* s) {
        return XY(s->GetPositionInt().x + s->GetFrameWidth() / 2, s->GetPositionInt().y + s->GetTextureSize().y / 2);
    };
    EXPECT_EQ(centre(gui.GetPalette()[0]), XY(512, 384)) << "it starts at the arena's centre";
    // Up moves the shown entry one pixel and leaves the palette index alone.
    Tap(KEY_UP);  // the arrows move it; they never change the entry
    EXPECT_EQ(gui.GetPaletteIndex(), 0);
    EXPECT_EQ(centre(gui.GetPalette()[0]), XY(512, 383));
    // Page Down and Tab step forward, Page Up back, wrapping at both ends: 0→1→2→0, then 0→2→1;
    // Left only moves x to 511, and each newly shown entry takes the old one's centre.
    const std::vector<std::pair<std::uint32_t, int>> steps = {
        {KEY_PAGE_DOWN, 1}, {KEY_TAB, 2}, {KEY_PAGE_DOWN, 0}, {KEY_PAGE_UP, 2}, {KEY_PAGE_UP, 1}, {KEY_LEFT, 1}};
    for (const auto& [key, index] : steps) {
        Tap(key);
        EXPECT_EQ(gui.GetPaletteIndex(), index);
        EXPECT_EQ(Shown(gui.GetPalette()), 1);
        const Sprite* shown = gui.GetPalette()[static_cast<std::size_t>(index)];
        EXPECT_TRUE(shown->IsVisible());
        EXPECT_EQ(centre(shown), key == KEY_LEFT ? XY(511, 383) : XY(512, 383));
    }
    // The palette call itself: both of its directions step forward.
    gui.CyclePalette(0);
    gui.CyclePalette(1);
    EXPECT_EQ(gui.GetPaletteIndex(), 0);
}

// One frame first, so the held key's timing starts from a known frame.
TEST_F(MapEditor, AHeldArrowGlidesFasterAndFasterAndStopsAtTheArenasEdge) {
    gui.DoAction(BUTTON_EDIT_FOREGROUND);
    gui.DoAction(BUTTON_FG_PLACE);
    const Sprite* entry = gui.GetPalette()[0];
    const int x0 = entry->GetPositionInt().x;
    rig.Step(20);
    // The press itself moves one pixel at once.
    Send(KEY_RIGHT, INPUT_PRESSED);
    EXPECT_EQ(entry->GetPositionInt().x, x0 + 1) << "a tap moves one pixel";
    // After 200 ms held there is still no glide: it starts only after a short delay.
    for (int t = 0; t < 200; t += 20) rig.Step(20);
    EXPECT_EQ(entry->GetPositionInt().x, x0 + 1) << "a moment before the glide";
    for (int t = 0; t < 300; t += 20) rig.Step(20);
    // Distance covered in the first 300 ms of gliding.
    const int slow = entry->GetPositionInt().x - x0;
    for (int t = 0; t < 300; t += 20) rig.Step(20);
    // Distance in the next 300 ms must be more than twice that, so the glide speeds up.
    const int fast = entry->GetPositionInt().x - x0 - slow;
    EXPECT_GT(slow, 5);
    EXPECT_GT(fast, 2 * slow) << "it speeds up";
    for (int t = 0; t < 3000; t += 20) rig.Step(20);
    // After three more seconds the entry's right side rests on the arena's edge at 1024 and goes
    // no further.
    EXPECT_EQ(entry->GetPositionInt().x + entry->GetFrameWidth(), 1024);
    Send(KEY_RIGHT, INPUT_RELEASED);
    Send(KEY_UP, INPUT_PRESSED);
    // Taken after Up's press, which already moved one pixel.
    const int y = entry->GetPositionInt().y;
    for (int t = 0; t < 5000; t += 20) rig.Step(20);
    EXPECT_EQ(entry->GetPositionInt().y, 0);
    // Once Right is released, the glide upward leaves x where it was.
    EXPECT_EQ(entry->GetPositionInt().x + entry->GetFrameWidth(), 1024) << "let go of, Right moves no more";
    Send(KEY_UP, INPUT_RELEASED);
    rig.Step(20);
    // After five seconds held, y rests at 0, the top edge, and stays there after release.
    EXPECT_LT(entry->GetPositionInt().y, y);
    for (int t = 0; t < 500; t += 20) rig.Step(20);
    EXPECT_EQ(entry->GetPositionInt().y, 0);
}

// The power-up palette holds one entry per definition, in strictly rising bonus type, each on the
// power-up layer, not fading in, black-keyed.
TEST_F(MapEditor, PowerUpPaletteHasEveryDefinitionWithAPictureInTypeOrder) {
    gui.DoAction(BUTTON_POWERUP_PLACE);
    const std::vector<Sprite*>& palette = gui.GetPalette();
    ASSERT_EQ(palette.size(), engine.GetPowerUpDefs().size());
    int previous = 0;
    for (Sprite* entry : palette) {
        // Every entry is a PowerUp object, so the cast must succeed.
        auto* powerUp = dynamic_cast<PowerUp*>(entry);
        ASSERT_NE(powerUp, nullptr);
        EXPECT_GT(powerUp->GetBonusType(), previous);
        previous = powerUp->GetBonusType();
        EXPECT_EQ(entry->GetLayer(), LAYER_POWERUP);
        EXPECT_FALSE(powerUp->IsFadingIn());
        EXPECT_EQ(entry->GetColourKey(), 0xFF000000u);
    }
    EXPECT_EQ(Shown(palette), 1);
}

TEST_F(MapEditor, AnEmptyPaletteCyclesAndPlacesNothing) {
    // Rewritten before the mode is entered, so the palette is read from this empty list.
    rig.folder.Write("maps/map_objects/map_objects.xml", "<mapobjects/>");
    gui.DoAction(BUTTON_EDIT_FOREGROUND);
    gui.DoAction(BUTTON_FG_PLACE);
    ASSERT_TRUE(gui.GetPalette().empty());
    // On an empty palette, cycling, placing and moving all do nothing, and the one loaded
    // foreground object stays alone.
    Key(KEY_RIGHT);
    Key(KEY_ENTER);
    gui.MovePaletteObject(5, 5);
    EXPECT_EQ(map->GetFgAnims().size(), 1u);
}

// ---- placing ------------------------------------------------------------------------------------

TEST_F(MapEditor, PlacedObjectsJoinTheMapAtOnceOnTheirScreensLayer) {
    // Foreground then background; each round starts from the editor's main screen so the previous
    // round's mode is closed first.
    struct Case {
        std::int32_t screen;
        bool foreground;
    };
    for (const Case c : {Case{BUTTON_EDIT_FOREGROUND, true}, Case{BUTTON_EDIT_BACKGROUND, false}}) {
        gui.DoAction(BUTTON_MAP_EDITOR);
        gui.DoAction(c.screen);
        gui.DoAction(c.foreground ? BUTTON_FG_PLACE : BUTTON_BG_PLACE);
        // Page Down shows the second entry, the crystal, which is then moved to (321, 123).
        Key(KEY_PAGE_DOWN);
        gui.MovePaletteObject(321, 123);
        const Sprite* entry = gui.GetPalette()[1];
        // The copy joins the map's list at once, after the one object loaded from kEditMap.
        Key(KEY_ENTER);
        const std::vector<Sprite*>& list = c.foreground ? map->GetFgAnims() : map->GetBgAnims();
        ASSERT_EQ(list.size(), 2u);
        const Sprite* copy = list.back();
        EXPECT_EQ(copy->GetLayer(), c.foreground ? LAYER_FG_ANIM : LAYER_BG_ANIM);
        // The copy keeps the entry's full image path, frame width, height and fps.
        EXPECT_EQ(copy->GetName(), std::string(kObjects) + "crystal.png");
        EXPECT_EQ(At(copy), XY(321, 123));
        EXPECT_EQ(copy->GetTextureSize().y, entry->GetTextureSize().y);
        EXPECT_EQ(copy->GetFrameWidth(), entry->GetFrameWidth());
        EXPECT_EQ(copy->GetFps(), entry->GetFps());
    }
}

// Each kind of placing says what it placed on the strip, and the entry waiting to be placed is
// drawn partly transparent while the copy is opaque.
TEST_F(MapEditor, PlacingSaysSoOnTheStripAndWhatWaitsToBePlacedIsSeeThroughUntilItIs) {
    struct Case {
        std::int32_t screen;
        std::int32_t place;
        std::string said;  // after "Placed ", the place following
        std::function<Sprite*()> placed;
    };
    const std::string centre = "(496, 368)";  // the first object, 32 x 32, at the arena's centre
    for (const Case& c :
         {Case{BUTTON_EDIT_FOREGROUND, BUTTON_FG_PLACE, "beacon at " + centre + ", in front of the ships.",
               [&] { return map->GetFgAnims().back(); }},
          Case{BUTTON_EDIT_BACKGROUND, BUTTON_BG_PLACE, "beacon at " + centre + ", behind the ships.",
               [&] { return map->GetBgAnims().back(); }},
          Case{BUTTON_EDIT_POWERUPS, BUTTON_POWERUP_PLACE, "a power-up at ",
               [&] { return gui.GetPowerUpMarkers().back(); }},
          Case{BUTTON_EDIT_SPAWNS, BUTTON_SPAWN_PLACE, "ship spawn point 4 at (502, 374).",
               [&] { return gui.GetSpawnMarkers().back(); }}}) {
        SCOPED_TRACE(c.said);
        gui.DoAction(BUTTON_MAP_EDITOR);
        gui.DoAction(c.screen);
        gui.DoAction(c.place);
        // The entry currently shown in the palette, waiting for Enter.
        const Sprite* waiting = gui.ShownPaletteEntry();
        ASSERT_NE(waiting, nullptr);
        // The colour's top byte is its alpha: below 0xFF while waiting.
        EXPECT_LT(waiting->GetColour() >> 24, 0xFFu) << "see-through while it waits";
        Tap(KEY_ENTER);
        const Sprite* copy = c.placed();
        // The copy lands exactly where the waiting entry stood.
        EXPECT_EQ(At(copy), At(waiting));
        EXPECT_EQ(copy->GetColour() >> 24, 0xFFu) << "whole once placed";
        // rfind at position 0 is a starts-with check; the power-up case checks only its opening
        // words, since its place is not fixed here.
        EXPECT_EQ(byKeys.GetMessage().rfind("Placed " + c.said, 0), 0u) << byKeys.GetMessage();
        ASSERT_NE(byKeys.GetHintStrip(), nullptr);
        EXPECT_NE(byKeys.GetHintStrip()->GetText().find("\n" + byKeys.GetMessage()), std::string::npos);
        // Said until the next key.
        Send(KEY_LEFT, INPUT_PRESSED);
        EXPECT_EQ(byKeys.GetMessage(), "");
        Send(KEY_LEFT, INPUT_RELEASED);
    }
}

// Leaving placing mode removes every palette sprite while the placed copy stays in the map.
TEST_F(MapEditor, LeavingThePlacingModeRemovesThePaletteAndEnterPressesButtonsAgain) {
    gui.DoAction(BUTTON_EDIT_FOREGROUND);
    gui.DoAction(BUTTON_FG_PLACE);
    // A copy of the list, since the GUI's own palette is emptied once the mode ends.
    const std::vector<Sprite*> palette = gui.GetPalette();
    Key(KEY_ENTER);
    gui.DoAction(BUTTON_MAP_EDITOR);
    for (Sprite* entry : palette) EXPECT_TRUE(entry->IsRemoved());
    EXPECT_EQ(map->GetFgAnims().size(), 2u);
    Purge();
    // After the purge the GUI holds no palette at all.
    EXPECT_TRUE(gui.GetPalette().empty());

    // The editor's main screen is a plain menu again: its first button, CHOOSE MAP, asks first
    // about the object placed and not yet saved.
    ASSERT_NE(MenuButton::From(gui.GetFocus()), nullptr);
    EXPECT_EQ(MenuButton::From(gui.GetFocus())->GetAction(), BUTTON_SELECT_MAP);
    // Enter on CHOOSE MAP, with a placed object not saved, opens the save question instead of the
    // map list.
    Key(KEY_ENTER);
    EXPECT_EQ(map->GetFgAnims().size(), 2u);
    EXPECT_EQ(gui.GetMenuFile(), GuiManager::kSaveQuestionScreen);
}

// ---- power-up spawn points ----------------------------------------------------------------------

TEST_F(MapEditor, PowerUpMarkersReplaceThePowerUpsInPlayAndStoreTheirTypes) {
    // A power-up in play is put into the map's live list.
    Sprite* inPlay = engine.SpawnPowerUp(HEALTH_BONUS, 400, 400, 1.0f, 1.0f, 0);
    ASSERT_EQ(map->GetPowerUps().size(), 1u);
    // Entering power-up placing removes the live power-up and shows one marker for each stored
    // record instead: two from kEditMap.
    gui.DoAction(BUTTON_POWERUP_PLACE);
    EXPECT_TRUE(inPlay->IsRemoved());
    ASSERT_EQ(gui.GetPowerUpMarkers().size(), 2u);
    auto* marker = dynamic_cast<PowerUp*>(gui.GetPowerUpMarkers()[1]);
    ASSERT_NE(marker, nullptr);
    // Markers carry their record's type and show fully, without the fade-in a spawned power-up
    // has.
    EXPECT_EQ(marker->GetBonusType(), BOMB_BONUS);
    EXPECT_FALSE(marker->IsFadingIn());
    EXPECT_EQ(marker->GetFadeInTime(), 0.0f);
    EXPECT_EQ(marker->GetColour() >> 24, 0xFFu);

    // The palette's third definition, placed where the palette entry stands.
    Key(KEY_PAGE_DOWN);
    Key(KEY_PAGE_DOWN);
    gui.MovePaletteObject(640, 480);
    const auto third = dynamic_cast<PowerUp*>(gui.GetPalette()[2])->GetBonusType();
    Key(KEY_ENTER);
    gui.DoAction(BUTTON_MAP_EDITOR);

    // Stored on leaving: records keep their order, the new one appended with the entry's type and
    // place.
    const std::vector<PowerUpSpawn>& records = map->GetPowerUpSpawns();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].bonusType, FUEL_BONUS);
    EXPECT_EQ(records[1].bonusType, BOMB_BONUS);
    EXPECT_EQ(records[2].bonusType, third);
    EXPECT_EQ(XY(records[2].x, records[2].y), XY(640, 480));
    // Ids are renumbered 0, 1, 2 in list order and every record is marked unoccupied.
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].id, static_cast<std::int32_t>(i));
        EXPECT_EQ(records[i].occupied, 0);
    }
    // Leaving removes every marker; no power-up stays in play or on the layer.
    EXPECT_TRUE(map->GetPowerUps().empty());
    EXPECT_TRUE(Live(LAYER_POWERUP).empty());
}

TEST_F(MapEditor, ARecordOfATypeWithoutAPictureIsKeptThoughNotShown) {
    // A record of type 99, which no definition here pictures.
    map->AddPowerUpSpawn(PowerUpSpawn{.bonusType = 99, .x = 7, .y = 8});
    gui.DoAction(BUTTON_POWERUP_SELECT);
    // Only the two pictured records get markers, and the log names type 99.
    EXPECT_EQ(gui.GetPowerUpMarkers().size(), 2u);
    EXPECT_NE(GameLog().find("type 99"), std::string::npos);
    // The unshown record still goes back into the list unchanged, after the two others.
    gui.DoAction(BUTTON_MAP_EDITOR);
    ASSERT_EQ(map->GetPowerUpSpawns().size(), 3u);
    EXPECT_EQ(map->GetPowerUpSpawns()[2].bonusType, 99);
    EXPECT_EQ(XY(map->GetPowerUpSpawns()[2].x, map->GetPowerUpSpawns()[2].y), XY(7, 8));
}

// Two extra background objects of different shapes, so the selection frame is checked on both a
// wide and a thin item.
TEST_F(MapEditor, TheFrameStandsRoundTheSelectedItemWhateverItsShape) {
    // A wide rock and a thin drip behind the ships, as the cavern has them.
    map->AddBgAnim(engine.CreateObject({.image = "./maps/map_objects/crystal.png", .textureWidth = 420,
                                        .textureHeight = 220, .frameWidth = 420, .position = {60, 70},
                                        .layer = LAYER_BG_ANIM}));
    map->AddBgAnim(engine.CreateObject({.image = "./maps/map_objects/crystal.png", .textureWidth = 192,
                                        .textureHeight = 140, .frameWidth = 16, .position = {448, 62},
                                        .layer = LAYER_BG_ANIM}));
    gui.DoAction(BUTTON_EDIT_BACKGROUND);
    gui.DoAction(BUTTON_BG_SELECT);
    // The first Page Down leaves kEditMap's own background object for the wide rock, the second
    // moves on to the drip.
    for (const XY& size : {XY(420, 220), XY(16, 140)}) {
        SCOPED_TRACE(size.first);
        Tap(KEY_PAGE_DOWN);
        const Sprite* item = gui.GetFocus();
        // The frame height is the texture's height, as the object is one row of frames.
        ASSERT_EQ(XY(item->GetFrameWidth(), item->GetFrameHeight()), size);
        // One frame passes so the corners follow the new selection before they are measured.
        rig.Step(20);
        // Each corner at its own size, nothing stretched or sheared; together they stand four
        // pixels round the item.
        XY topLeft{10000, 10000};
        XY bottomRight{-10000, -10000};
        for (const Sprite* corner : byKeys.GetFrameCorners()) {
            ASSERT_NE(corner, nullptr);
            EXPECT_TRUE(corner->IsVisible());
            EXPECT_EQ(corner->GetScale().x, 1.0f);
            EXPECT_EQ(corner->GetScale().y, 1.0f);
            topLeft = {std::min(topLeft.first, At(corner).first), std::min(topLeft.second, At(corner).second)};
            bottomRight = {std::max(bottomRight.first, At(corner).first + corner->GetFrameWidth()),
                           std::max(bottomRight.second, At(corner).second + corner->GetFrameHeight())};
        }
        // The corners' joint bounds lie exactly four pixels outside the item on every side.
        EXPECT_EQ(topLeft, XY(At(item).first - 4, At(item).second - 4));
        EXPECT_EQ(bottomRight, XY(At(item).first + size.first + 4, At(item).second + size.second + 4));
    }
}

// Each helper object is one frame of its full texture on the foreground layer; one hangs out over
// two edges, the other is larger than the arena.
TEST_F(MapEditor, AnArrowMovesAnItemByExactlyWhatItAsksAndOnlyStopsItGoingFurtherOut) {
    const auto add = [&](int width, int height, Vec2i at) {
        Sprite* item = engine.CreateObject({.image = "./maps/map_objects/crystal.png", .textureWidth = width,
                                            .textureHeight = height, .frameWidth = width, .position = at,
                                            .layer = LAYER_FG_ANIM});
        map->AddFgAnim(item);
        return item;
    };
    // Bottom at 740 + 48 = 788, past the arena's 768, and 30 pixels out to the left.
    Sprite* overhanging = add(48, 48, {-30, 740});  // out over the left and the bottom edge
    Sprite* huge = add(1100, 800, {-50, -20});      // larger than the arena every way
    gui.DoAction(BUTTON_EDIT_FOREGROUND);
    gui.DoAction(BUTTON_FG_SELECT);
    struct Case {
        Sprite* item;
        std::uint32_t key;
        XY to;
    } cases[] = {
        {overhanging, KEY_RIGHT, {-29, 740}},  // back in by one, not to the edge
        {overhanging, KEY_LEFT, {-29, 740}},   // further out: stays
        {overhanging, KEY_UP, {-29, 739}},
        {overhanging, KEY_DOWN, {-29, 739}},
        {huge, KEY_RIGHT, {-49, -20}},         // still covering the arena, either way
        {huge, KEY_UP, {-49, -21}},
        {huge, KEY_LEFT, {-50, -21}},
    };
    // Page Down wraps round the select list until the item is selected, then one arrow tap is
    // checked.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        while (gui.GetFocus() != c.item) Tap(KEY_PAGE_DOWN);
        Tap(c.key);
        EXPECT_EQ(At(c.item), c.to);
        // Moving an item moves its saved home with it.
        EXPECT_EQ(XY(map->GetAnimHome(c.item).x, map->GetAnimHome(c.item).y), c.to) << "its saved place with it";
    }
    // Held, the glide takes it no further than the edge it reaches.
    while (gui.GetFocus() != overhanging) Tap(KEY_PAGE_DOWN);
    // Held long enough, the glide stops where the right side meets the edge: x = 1024 - 48 = 976.
    Send(KEY_RIGHT, INPUT_PRESSED);
    for (int t = 0; t < 4000; t += 20) rig.Step(20);
    Send(KEY_RIGHT, INPUT_RELEASED);
    EXPECT_EQ(At(overhanging), XY(1024 - 48, 739));
}

// ---- deleting -----------------------------------------------------------------------------------

TEST_F(MapEditor, EachSelectModeStepsThroughItsItemsMovesTheSelectedAndDeletesIt) {
    // Two extra spawn points (five in all) and a second foreground object, so deleting leaves
    // enough items in each mode.
    map->AddShipSpawn(300, 300);
    map->AddShipSpawn(500, 300);
    map->AddFgAnim(engine.CreateObject({.image = "./maps/map_objects/crystal.png", .textureWidth = 128,
                                        .textureHeight = 48, .frameWidth = 32, .position = {600, 600},
                                        .layer = LAYER_FG_ANIM}));
    struct Case {
        std::int32_t screen, select;
        std::function<std::vector<Sprite*>()> items;
    } cases[] = {
        {BUTTON_EDIT_FOREGROUND, BUTTON_FG_SELECT, [&] { return map->GetFgAnims(); }},
        {BUTTON_EDIT_BACKGROUND, BUTTON_BG_SELECT, [&] { return map->GetBgAnims(); }},
        {BUTTON_EDIT_POWERUPS, BUTTON_POWERUP_SELECT, [&] { return gui.GetPowerUpMarkers(); }},
        {BUTTON_EDIT_SPAWNS, BUTTON_SPAWN_SELECT, [&] { return gui.GetSpawnMarkers(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.select);
        // Each mode is entered afresh from the editor's main screen.
        gui.DoAction(BUTTON_MAP_EDITOR);
        gui.DoAction(c.screen);
        gui.DoAction(c.select);
        const std::vector<Sprite*> items = c.items();
        ASSERT_FALSE(items.empty());
        // The first is selected, and the frame stands round it.
        EXPECT_EQ(gui.GetFocus(), items.front());
        ASSERT_NE(byKeys.GetSelectFrame(), nullptr);
        EXPECT_TRUE(byKeys.GetSelectFrame()->IsVisible());
        // The selection frame starts four pixels up and left of the first item.
        EXPECT_EQ(At(byKeys.GetSelectFrame()), XY(At(items.front()).first - 4, At(items.front()).second - 4));
        // Page Up from the first wraps to the last; Page Down returns to the first.
        Tap(KEY_PAGE_UP);
        EXPECT_EQ(gui.GetFocus(), items.back()) << "stepping back wraps round";
        Tap(KEY_PAGE_DOWN);
        EXPECT_EQ(gui.GetFocus(), items.front());
        Tap(KEY_TAB);
        Sprite* picked = gui.GetFocus();
        // Tab steps forward; with a single item, as in the background list, 1 % 1 picks that same
        // item again.
        EXPECT_EQ(picked, items[1 % items.size()]);
        const XY from = At(picked);
        // One right and two down: (+1, +2) from where it was.
        Tap(KEY_RIGHT);
        Tap(KEY_DOWN);
        Tap(KEY_DOWN);
        EXPECT_EQ(At(picked), XY(from.first + 1, from.second + 2));
        // Delete removes it, and the next one takes the selection.
        Tap(KEY_DELETE);
        EXPECT_TRUE(picked->IsRemoved());
        const std::vector<Sprite*> left = c.items();
        EXPECT_EQ(left.size(), items.size() - 1);
        EXPECT_TRUE(std::find(left.begin(), left.end(), picked) == left.end());
        // Where items remain, one of them takes the selection.
        if (!left.empty()) {
            EXPECT_NE(gui.GetFocus(), nullptr);
        }
        // Enter ends, as Esc does: back on the editor's main screen with the edits stored.
        Tap(KEY_ENTER);
        EXPECT_FALSE(IsKeyEditMode(gui.GetGuiMode()));
        EXPECT_EQ(gui.GetMenuFile(), GuiManager::kEditorMainScreen);
        EXPECT_EQ(byKeys.GetSelectFrame(), nullptr);
        Purge();
    }
    // One deletion per mode: foreground 2→1, background 1→0, power-ups 2→1, spawns 5→4 with the
    // second, (30, 40), gone.
    EXPECT_EQ(map->GetFgAnims().size(), 1u);
    EXPECT_TRUE(map->GetBgAnims().empty());
    EXPECT_EQ(map->GetPowerUpSpawns().size(), 1u);
    EXPECT_EQ(Points(map->GetShipSpawns()), (std::vector<XY>{{10, 20}, {50, 60}, {300, 300}, {500, 300}}));
}

TEST_F(MapEditor, TheLastFourShipSpawnPointsAreNotDeletedAndDeleteWithoutASelectionDoesNothing) {
    // Exactly four spawn points, the fewest the editor allows, so Delete must refuse.
    map->AddShipSpawn(300, 300);
    Sounds sounds;
    gui.DoAction(BUTTON_SPAWN_SELECT);
    Tap(KEY_DELETE);
    EXPECT_EQ(gui.GetSpawnMarkers().size(), 4u);
    // The refusal says why and plays one no-ammo sound.
    EXPECT_NE(byKeys.GetMessage().find("at least 4"), std::string::npos);
    EXPECT_EQ(sounds.Count(SOUND_SPEC_NOAMMO), 1);
    // With nothing selected DeleteSelected does nothing.
    gui.SetFocus(nullptr);
    gui.DeleteSelected();
    gui.DoAction(BUTTON_FG_SELECT);
    // With no selection, Delete neither deletes nor selects anything, and the foreground keeps its
    // object.
    gui.SetFocus(nullptr);
    Tap(KEY_DELETE);
    EXPECT_EQ(gui.GetFocus(), nullptr) << "nothing selected, nothing is selected by Delete either";
    Tap(KEY_DELETE);
    EXPECT_EQ(map->GetFgAnims().size(), 1u);
    gui.DoAction(BUTTON_MAP_EDITOR);
    EXPECT_EQ(map->GetShipSpawns().size(), 4u);
}

TEST_F(MapEditor, ADriftingObjectIsSavedAtItsHomeAndOneMovedByTheKeysWhereItWasMoved) {
    // Two moving foreground objects: the first with x and y velocity and BEHAVE_WRAP, the second
    // with x velocity alone.
    rig.folder.Write("maps/drift.xml",
                     "<map><name name=\"Drift\" description=\"d\" alpha=\"0\"/><image fg=\"drift.png\" bg=\"\" "
                     "alpha=\"0\"/><map_elements>"
                     "<fg_anim image=\"./maps/map_objects/fan.png\" width=\"192\" height=\"48\" framewidth=\"48\" "
                     "coordX=\"500\" coordY=\"300\" veloX=\"40\" veloY=\"-20\" behave=\"BEHAVE_WRAP\"/>"
                     "<fg_anim image=\"./maps/map_objects/fan.png\" width=\"192\" height=\"48\" framewidth=\"48\" "
                     "coordX=\"100\" coordY=\"100\" veloX=\"30\"/>"
                     "</map_elements></map>");
    engine.UnloadMap();
    Purge();
    engine.LoadMap("./maps/drift.png");
    map = engine.GetMap();
    // Reads the index-th fg_anim's coordX and coordY out of the saved file.
    const auto coords = [&](int index) {
        const std::string file = rig.folder.Read("maps/drift.xml");
        std::size_t at = 0;
        // Each search starts one past the last hit; the first from position 1, past the opening of
        // the file.
        for (int i = 0; i <= index; ++i) at = file.find("<fg_anim", at + 1);
        const auto number = [&](const char* name) {
            // Skips the attribute's name and the two characters =" after it; stoi then stops at
            // the closing quote.
            const std::size_t from = file.find(name, at) + std::string(name).size() + 2;
            return std::stoi(file.substr(from));
        };
        return XY(number("coordX"), number("coordY"));
    };
    // A second of frames lets the first object drift away from its start.
    for (int t = 0; t < 1000; t += 20) rig.Step(20);
    ASSERT_NE(At(map->GetFgAnims()[0]), XY(500, 300)) << "it drifts";
    // Saving writes each object's home, not where it has drifted to.
    gui.DoAction(BUTTON_SAVE_MAP);
    EXPECT_EQ(coords(0), XY(500, 300));
    EXPECT_EQ(coords(1), XY(100, 100));

    gui.DoAction(BUTTON_EDIT_FOREGROUND);
    gui.DoAction(BUTTON_FG_SELECT);
    Tap(KEY_PAGE_DOWN);
    ASSERT_EQ(gui.GetFocus(), map->GetFgAnims()[1]);
    // Two lefts and an up move the second object's home by (-2, -1): the next save writes (98, 99)
    // while the first still saves at its own home.
    Tap(KEY_LEFT);
    Tap(KEY_LEFT);
    Tap(KEY_UP);
    gui.DoAction(BUTTON_MAP_EDITOR);
    gui.DoAction(BUTTON_SAVE_MAP);
    EXPECT_EQ(coords(0), XY(500, 300));
    EXPECT_EQ(coords(1), XY(98, 99));
}

TEST_F(MapEditor, AMarkerPurgedFromUnderTheEditorIsForgotten) {
    gui.DoAction(BUTTON_SPAWN_SELECT);
    // A marker removed outside the editor and then purged drops out of the editor's list.
    engine.RemoveObject(gui.GetSpawnMarkers()[0]);
    Purge();
    EXPECT_EQ(gui.GetSpawnMarkers().size(), 2u);
    // Storing writes only the two markers left.
    gui.DoAction(BUTTON_MAP_EDITOR);
    EXPECT_EQ(Points(map->GetShipSpawns()), (std::vector<XY>{{30, 40}, {50, 60}}));
}

TEST_F(MapEditor, KeysMashedInEveryEditModeLeaveAMapThatStillPassesTheArenaRules) {
    // Five points well apart, so every mode starts from a map that passes the rules.
    const std::vector<Vec2i> good = {{100, 100}, {300, 100}, {500, 100}, {700, 100}, {100, 400}};
    map->GetShipSpawns() = good;
    // Every key the editor answers, plus a raw code, 30, that matches none of the named keys here.
    const std::uint32_t keys[] = {KEY_LEFT,   KEY_RIGHT,  KEY_UP,    KEY_DOWN,      KEY_PAGE_UP, KEY_PAGE_DOWN,
                                  KEY_TAB,    KEY_ENTER,  KEY_SPACE, KEY_DELETE,    KEY_ESCAPE,  KEY_BACKSPACE,
                                  KEY_R,      KEY_S,      KEY_L,     KEY_LEFT_BRACKET, KEY_MINUS, 30};
    const std::pair<std::int32_t, std::int32_t> modes[] = {
        {BUTTON_EDIT_FOREGROUND, BUTTON_FG_PLACE},  {BUTTON_EDIT_FOREGROUND, BUTTON_FG_SELECT},
        {BUTTON_EDIT_BACKGROUND, BUTTON_BG_PLACE},  {BUTTON_EDIT_BACKGROUND, BUTTON_BG_SELECT},
        {BUTTON_EDIT_POWERUPS, BUTTON_POWERUP_PLACE}, {BUTTON_EDIT_POWERUPS, BUTTON_POWERUP_SELECT},
        {BUTTON_EDIT_SPAWNS, BUTTON_SPAWN_PLACE},   {BUTTON_EDIT_SPAWNS, BUTTON_SPAWN_SELECT},
        {BUTTON_EDIT_MAP_DETAILS, BUTTON_NONE},
    };
    // A fixed seed makes the key sequence the same on every run, so a failure repeats.
    unsigned state = 20261213;
    const auto next = [&state](unsigned below) {
        // A linear congruential step; the low 16 bits are dropped and the rest taken modulo the
        // range asked for.
        state = state * 1103515245u + 12345u;
        return (state >> 16) % below;
    };
    for (const auto& [screen, mode] : modes) {
        SCOPED_TRACE(mode);
        for (int round = 0; round < 2; ++round) {
            // A previous round may have left the map unloaded through MAIN MENU, so it is loaded
            // again with the good points.
            if (!engine.GetMap()) {
                engine.LoadMap("./maps/edit.png");
                map = engine.GetMap();
                map->GetShipSpawns() = good;
            }
            gui.DoAction(BUTTON_MAP_EDITOR);
            gui.DoAction(screen);
            // The details screen has no mode to enter, marked by BUTTON_NONE.
            if (mode != BUTTON_NONE) gui.DoAction(mode);
            for (int i = 0; i < 120; ++i) {
                const std::uint32_t key = keys[next(std::size(keys))];
                Send(key, INPUT_PRESSED);
                // One time in four the key is held for 0 to 380 ms of frames before its release.
                if (next(4) == 0) rig.Step(20 * static_cast<int>(next(20)));  // now and then a hold
                Send(key, INPUT_RELEASED);
                if (!engine.GetMap()) break;  // MAIN MENU was hit on the editor's screen
            }
            // Back on the main screen every mode has stored its edits and removed its sprites,
            // which the checks below rely on.
            gui.DoAction(BUTTON_MAP_EDITOR);
            Purge();
            if (!engine.GetMap()) continue;
            map = engine.GetMap();
            // However the keys went, the map keeps at least the required number of spawn points
            // and no removed sprite in its lists, and no frame or strip is left behind.
            EXPECT_GE(map->GetShipSpawns().size(), GuiManager::kSpawnPointsNeeded);
            for (Sprite* sprite : map->GetFgAnims()) EXPECT_FALSE(sprite->IsRemoved());
            for (Sprite* sprite : map->GetBgAnims()) EXPECT_FALSE(sprite->IsRemoved());
            EXPECT_EQ(byKeys.GetSelectFrame(), nullptr);
            EXPECT_EQ(byKeys.GetHintStrip(), nullptr);
        }
    }
    // Every ship spawn point the keys made or moved fits, and none is too near another.
    if (!engine.GetMap()) {
        engine.LoadMap("./maps/edit.png");
        map = engine.GetMap();
        map->GetShipSpawns() = good;
    }
    // Finally every stored spawn point, shown as a marker, must sit where it has no placement
    // problem.
    gui.DoAction(BUTTON_SPAWN_SELECT);
    for (const Sprite* marker : gui.GetSpawnMarkers()) {
        EXPECT_EQ(byKeys.PlacementProblem(*marker, marker->GetPositionInt()), "") << At(marker).first << "," << At(marker).second;
    }
}

// ---- details ------------------------------------------------------------------------------------

TEST_F(MapEditor, ApplyCopiesTheTextBoxesOfTheDetailsBoxOnly) {
    // The details screen's root is the map-details box, holding the name text box and an apply
    // button.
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
    // Appending to "Edit" gives "Edited".
    name->Append("ed");
    gui.SetFocus(apply);
    Key(KEY_ENTER);
    // Apply copies the name box into the map; the description, untouched in its box, stays as
    // loaded.
    EXPECT_EQ(map->GetName(), "Edited");
    EXPECT_EQ(map->GetDescription(), "for the editor");
    // Back on the editor's main screen, the details' button focused and showing it.
    EXPECT_EQ(gui.GetMenuFile(), GuiManager::kEditorMainScreen);
    // Back on the main screen, focus is on the details button, drawn with its pressed image.
    const MenuButton* details = MenuButton::From(gui.GetFocus());
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->GetAction(), BUTTON_EDIT_MAP_DETAILS);
    EXPECT_EQ(details->GetName(), details->GetDownImage());

    // The editor's main screen is no details box: applying there changes nothing.
    gui.DoAction(BUTTON_MAP_EDITOR);
    gui.ApplyMapDetails();
    EXPECT_EQ(map->GetName(), "Edited");
}

// ---- saving -------------------------------------------------------------------------------------

TEST_F(MapEditor, AnEditedMapSavedReadsBackAsEdited) {
    // Three edits: a spawn marker moved, a beacon placed at (256, 128), and the first power-up
    // definition placed at (32, 64).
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
    // The return to the main screen before saving stores the spawn markers into the map.
    gui.DoAction(BUTTON_SAVE_MAP);

    // Unload, purge and reload read everything back from the saved file.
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
    // The first power-up definition in type order is HEALTH_BONUS here.
    EXPECT_EQ(again->GetPowerUpSpawns()[2].bonusType, HEALTH_BONUS);
    EXPECT_EQ(XY(again->GetPowerUpSpawns()[2].x, again->GetPowerUpSpawns()[2].y), XY(32, 64));
}

TEST_F(MapEditor, MarkersStillShownAreNotYetInTheFile) {
    gui.DoAction(BUTTON_SPAWN_SELECT);
    // The marker moved but never stored, since the spawn mode is still open.
    gui.GetSpawnMarkers()[0]->SetPositionInt(600, 400);
    // Saving while markers are still shown writes the map as it was, without the moved point.
    gui.SaveMap();
    EXPECT_EQ(rig.folder.Read("maps/edit.xml").find("600"), std::string::npos);
}

// Every failed save leaves the map file byte for byte as it was, writes no file at the folder
// root, and adds exactly the expected line to one log.
TEST_F(MapEditor, SavesThatCannotHappenLeaveTheFileWholeAndTheEditInMemory) {
    const std::string before = rig.folder.Read("maps/edit.xml");
    struct Case {
        const char* what;
        std::function<void()> setUp;
        const char* gameLog;    // the line expected in the game log, or ""
        std::string parserLog;  // in the parser log, or ""
    };
    // Each case reloads the map and changes its name first, so the in-memory edit can be checked
    // to survive the failure.
    const std::vector<Case> cases = {
        {"no map loaded", [&] { engine.UnloadMap(); }, "Map not saved: no map is loaded", ""},
        // The temporary file beside the map cannot be made: a folder has its name.
        {"the file cannot be written", [&] { fs::create_directory(fs::path(rig.folder.Path()) / "maps/edit.xml.tmp"); },
         "", "File failed to save: ./maps/edit.xml: " + std::string(std::strerror(EISDIR))},
        {"a path that leads out of the maps folder", [&] { map->Sprite::SetName("./maps/../edit.png"); }, "",
         "File failed to save: ./maps/../edit.png: not a file of the maps folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gui.DoAction(BUTTON_MAP_EDITOR);
        engine.UnloadMap();
        engine.LoadMap("./maps/edit.png");
        map = engine.GetMap();
        map->SetName("Changed");
        c.setUp();
        // Snapshots taken just before the save, so only what the save adds is compared.
        const std::string gameLog = GameLog();
        const std::string parserLog = ParserLog();
        gui.DoAction(BUTTON_SAVE_MAP);
        EXPECT_EQ(rig.folder.Read("maps/edit.xml"), before);
        // A path with .. would lead to edit.xml at the folder root; no such file may appear.
        EXPECT_FALSE(fs::exists(fs::path(rig.folder.Path()) / "edit.xml"));
        EXPECT_EQ(GameLog().substr(gameLog.size()), *c.gameLog ? std::string(c.gameLog) + "\n" : "");
        EXPECT_EQ(ParserLog().substr(parserLog.size()), c.parserLog.empty() ? "" : c.parserLog + "\n");
        // In the no-map case there is nothing in memory to check.
        if (engine.GetMap()) {
            EXPECT_EQ(engine.GetMap()->GetName(), "Changed");
        }
        // Removed after every case, so the blocking directory never affects a later one.
        fs::remove_all(fs::path(rig.folder.Path()) / "maps/edit.xml.tmp");
    }
}

TEST_F(MapEditor, TheHintLineSaysWhatSaveMapAndTheTasksDidAndTheFocusStillShows) {
    // Enter on the button of that action; answers what the hint line then says.
    const auto press = [&](std::int32_t action) {
        PressButton(action);
        return gui.GetHintLine() ? gui.GetHintLine()->GetText() : std::string("no hint line");
    };
    // Focus stays on the pressed button, drawn with its pressed image.
    const auto focusShows = [&](std::int32_t action) {
        const MenuButton* button = MenuButton::From(gui.GetFocus());
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetAction(), action);
        EXPECT_EQ(button->GetName(), button->GetDownImage());
    };
    gui.DoAction(BUTTON_MAP_EDITOR);
    EXPECT_EQ(press(BUTTON_SAVE_MAP), "Saved maps/edit.xml");
    focusShows(BUTTON_SAVE_MAP);
    // The same blocking directory as above, so the second save fails and says so on the hint line.
    fs::create_directory(fs::path(rig.folder.Path()) / "maps/edit.xml.tmp");
    EXPECT_EQ(press(BUTTON_SAVE_MAP).rfind("Not saved: maps/edit.xml could not be written", 0), 0u);
    fs::remove_all(fs::path(rig.folder.Path()) / "maps/edit.xml.tmp");
    // Without a map: SAVE MAP and every task say to choose one first, and nothing else happens.
    engine.UnloadMap();
    gui.DoAction(BUTTON_MAP_EDITOR);
    for (const std::int32_t action : {BUTTON_SAVE_MAP, BUTTON_EDIT_MAP_DETAILS, BUTTON_EDIT_SPAWNS}) {
        SCOPED_TRACE(action);
        EXPECT_EQ(press(action), "Choose a map first: CHOOSE MAP, then Enter.");
        EXPECT_EQ(gui.GetMenuFile(), GuiManager::kEditorMainScreen);
        focusShows(action);
    }

    // A full name box says so; a character erased, the line says its own words again.
    engine.LoadMap("./maps/edit.png");
    gui.DoAction(BUTTON_EDIT_MAP_DETAILS);
    ASSERT_NE(gui.GetHintLine(), nullptr);
    const std::string own = gui.GetHintLine()->GetText();
    EXPECT_FALSE(own.empty());
    // Down moves focus from the first button to the name box.
    Tap(KEY_DOWN);
    ASSERT_NE(TextBox::From(gui.GetFocus()), nullptr);
    // 40 characters into a 32-character box: the box fills and the hint line says it is full.
    gui.OnTextInput(std::string(40, 'x'));
    EXPECT_EQ(gui.GetHintLine()->GetText(), "The name is full: 32 characters at most. Backspace erases.");
    // After one Backspace the line goes back to its own words.
    Tap(KEY_BACKSPACE);
    EXPECT_EQ(gui.GetHintLine()->GetText(), own);
}

TEST_F(MapEditor, LeavingWithUnsavedEditsAsksFirstAndEachAnswerDoesWhatItSays) {
    const std::string file = "maps/edit.xml";
    const std::string before = rig.folder.Read(file);
    // Esc on the editor's main screen leaves the editor (that build's Esc never does: its MAIN
    // MENU does).
    const auto leave = [&] {
#ifdef QUORVEL_DEVELOPER
        gui.DoAction(BUTTON_MAIN_MENU);
#else
        Tap(KEY_ESCAPE);
#endif
    };
    const auto placeAnObject = [&] {
        gui.DoAction(BUTTON_EDIT_FOREGROUND);
        gui.DoAction(BUTTON_FG_PLACE);
        Tap(KEY_ENTER);
        gui.DoAction(BUTTON_MAP_EDITOR);
    };
    // Finds the question's text among the root's children by its opening words.
    const auto question = [&] {
        for (Widget* child : gui.GetScreenRoot()->GetChildren()) {
            if (child->GetText().rfind("Save the changes", 0) == 0) return child->GetText();
        }
        return std::string();
    };

    // Nothing changed: no question, the editor is left at once.
    gui.DoAction(BUTTON_MAP_EDITOR);
    // No edits yet: leaving goes straight out and unloads the map.
    leave();
    EXPECT_NE(gui.GetMenuFile(), GuiManager::kSaveQuestionScreen);
    EXPECT_EQ(engine.GetMap(), nullptr);

    // An edit, then Esc: the question, naming the map; Esc again is BACK, into the editor with
    // the edit still there.
    gui.DoAction(BUTTON_MAP_EDITOR);
    engine.LoadMap("./maps/edit.png");
    map = engine.GetMap();
    placeAnObject();
    ASSERT_TRUE(gui.HasUnsavedMapEdits());
    // With an object placed, leaving opens the question and keeps the map loaded while it waits.
    leave();
    ASSERT_EQ(gui.GetMenuFile(), GuiManager::kSaveQuestionScreen);
    EXPECT_EQ(question(), "Save the changes to Edit?");
    EXPECT_EQ(engine.GetMap(), map) << "the map waits for the answer";
    // Esc on the question is BACK: the main screen again, the map and the edit kept, still in the
    // editing state.
    Tap(KEY_ESCAPE);
    EXPECT_EQ(gui.GetMenuFile(), GuiManager::kEditorMainScreen);
    ASSERT_EQ(engine.GetMap(), map);
    EXPECT_EQ(map->GetFgAnims().size(), 2u);
    EXPECT_EQ(engine.GetGameState(), STATE_EDITING);

    // MAIN MENU asks the same; SAVE writes the map, then leaves.
    gui.DoAction(BUTTON_MAIN_MENU);
    ASSERT_EQ(gui.GetMenuFile(), GuiManager::kSaveQuestionScreen);
    // SAVE writes the map, with the placed beacon, and then leaves, unloading it.
    PressButton(BUTTON_SAVE_CHANGES);
    EXPECT_EQ(engine.GetMap(), nullptr);
    const std::string saved = rig.folder.Read(file);
    EXPECT_NE(saved, before);
    EXPECT_NE(saved.find("beacon.png"), std::string::npos) << "the placed object is in the file";

    // Choosing another map asks too; DISCARD leaves the file as it was, the map as its file has
    // it, and goes on to the map list.
    gui.DoAction(BUTTON_MAP_EDITOR);
    // Reloaded from the file just saved, which has two foreground objects; one more makes three.
    engine.LoadMap("./maps/edit.png");
    placeAnObject();
    ASSERT_EQ(engine.GetMap()->GetFgAnims().size(), 3u);
    gui.DoAction(BUTTON_SELECT_MAP);
    ASSERT_EQ(gui.GetMenuFile(), GuiManager::kSaveQuestionScreen);
    // DISCARD leaves the file as saved, reloads the map from it with two objects, clears the
    // unsaved flag and opens the map list.
    PressButton(BUTTON_DISCARD_CHANGES);
    EXPECT_EQ(rig.folder.Read(file), saved);
    ASSERT_NE(engine.GetMap(), nullptr);
    EXPECT_EQ(engine.GetMap()->GetFgAnims().size(), 2u);
    EXPECT_FALSE(gui.HasUnsavedMapEdits());
    EXPECT_EQ(gui.GetMenuFile(), "./data/GUI/menus/selectmap.xml");
}

TEST_F(MapEditor, ClosingTheWindowWithUnsavedEditsAsksFirstAndASecondCloseIsLetThrough) {
    const std::string before = rig.folder.Read("maps/edit.xml");
    // Nothing changed: the window closes at once.
    EXPECT_TRUE(engine.OnWindowClose());

    // A ship spawn point placed and still a marker: the question, with the point in the map.
    gui.DoAction(BUTTON_SPAWN_PLACE);
    Tap(KEY_ENTER);
    ASSERT_TRUE(gui.HasUnsavedMapEdits());
    // A placed point still shown as a marker counts as an edit: the close is held, the question
    // shown, and the mode's markers are stored into the map first.
    EXPECT_FALSE(engine.OnWindowClose());
    ASSERT_EQ(gui.GetMenuFile(), GuiManager::kSaveQuestionScreen);
    EXPECT_TRUE(gui.IsSaveQuestionShown());
    EXPECT_EQ(map->GetShipSpawns().size(), 4u) << "the mode's markers are stored before the question";
    EXPECT_TRUE(engine.IsRunning());

    // BACK (Esc) goes back to placing, with the edit; a close asks again, and a second close while
    // the question shows is let through, the file untouched.
    Tap(KEY_ESCAPE);
    EXPECT_EQ(gui.GetGuiMode(), GUI_PLACE_SPAWN);
    EXPECT_FALSE(gui.IsSaveQuestionShown());
    EXPECT_TRUE(gui.HasUnsavedMapEdits());
    // The first close asks again; a second while the question shows is let through without saving.
    EXPECT_FALSE(engine.OnWindowClose());
    EXPECT_TRUE(engine.OnWindowClose());
    EXPECT_EQ(rig.folder.Read("maps/edit.xml"), before);

    // DISCARD ends the game and leaves the file as it was.
    PressButton(BUTTON_DISCARD_CHANGES);
    EXPECT_FALSE(engine.IsRunning());
    EXPECT_EQ(rig.folder.Read("maps/edit.xml"), before);
}

// Words typed into MAP DETAILS and not yet applied are an edit: the screen left, they stay typed
// and show again when it opens; a window close asks first; BACK gives the screen back with the
// words in their box and the box in hand; SAVE applies and writes them.
TEST_F(MapEditor, DetailsTypedAndNotAppliedStayTypedAskBeforeAWindowCloseAndSaveAppliesThem) {
    // Finds the name box among the current screen root's children, or null.
    const auto nameBox = [&]() -> TextBox* {
        for (Widget* child : gui.GetScreenRoot()->GetChildren()) {
            if (TextBox* box = TextBox::From(child); box && box->GetBoxType() == TEXT_BOX_MAP_NAME) return box;
        }
        return nullptr;
    };
    gui.DoAction(BUTTON_EDIT_MAP_DETAILS);
    ASSERT_NE(nameBox(), nullptr);
    gui.SetFocus(nameBox());
    // Appended to the box's "Edit", giving "Edit Two", which is not yet applied to the map.
    gui.OnTextInput(" Two");
    EXPECT_EQ(map->GetName(), "Edit") << "not applied";
    ASSERT_TRUE(gui.HasUnsavedMapEdits());

    // Esc leaves the box, Esc again the screen: the words stay typed, and MAP DETAILS shows them.
    Tap(KEY_ESCAPE);
    Tap(KEY_ESCAPE);
    EXPECT_EQ(gui.GetMenuFile(), GuiManager::kEditorMainScreen);
    EXPECT_TRUE(gui.HasUnsavedMapEdits());
    PressButton(BUTTON_EDIT_MAP_DETAILS);
    ASSERT_NE(nameBox(), nullptr);
    // The reopened screen shows what was typed, not the map's name.
    EXPECT_EQ(nameBox()->GetText(), "Edit Two");
    EXPECT_EQ(map->GetName(), "Edit");
    gui.SetFocus(nameBox());

    // A close with typed words held asks first.
    EXPECT_FALSE(engine.OnWindowClose());
    EXPECT_EQ(gui.GetMenuFile(), GuiManager::kSaveQuestionScreen);

    // BACK from the question gives back the details screen, the typed words and focus on the box.
    Tap(KEY_ESCAPE);
    EXPECT_EQ(gui.GetMenuFile(), "./data/GUI/menus/map_edit_details.xml");
    ASSERT_NE(nameBox(), nullptr);
    EXPECT_EQ(nameBox()->GetText(), "Edit Two");
    EXPECT_EQ(gui.GetFocus(), nameBox()) << "typing goes on where it was";
    EXPECT_EQ(map->GetName(), "Edit");

    EXPECT_FALSE(engine.OnWindowClose());
    // SAVE applies the typed name, writes it, and ends the game the close asked to end.
    PressButton(BUTTON_SAVE_CHANGES);
    EXPECT_FALSE(engine.IsRunning());
    EXPECT_EQ(map->GetName(), "Edit Two");
    EXPECT_NE(rig.folder.Read("maps/edit.xml").find("name=\"Edit Two\""), std::string::npos);
}

// Every way in, each kind of edit and each way out are tried together: each must reach the save
// question, and BACK must give back what the player had.
TEST_F(MapEditor, HoweverTheEditorWasEnteredEveryWayOutOfAnEditAsksFirstAndBackReturnsThere) {
    // The ways in: MAP EDITOR, and the front end's first screen as the intro ends in it (the
    // main menu, whose MAP EDITOR leads on; the developer build's is the editor itself).
    const struct {
        const char* what;
        std::function<void()> enter;
    } waysIn[] = {
        {"MAP EDITOR", [&] { gui.DoAction(BUTTON_MAP_EDITOR); }},
        {"the first screen",
         [&] {
             // The first screen of the front end; outside the developer build MAP EDITOR on it
             // leads into the editor.
             gui.ShowMainMenu();
#ifndef QUORVEL_DEVELOPER
             PressButton(BUTTON_MAP_EDITOR);
#endif
         }},
    };
    Renderer& renderer = *engine.GetRenderer();
    // What the player has in hand in the edit mode, as BACK must give it again.
    struct InHand {
        GuiMode mode = GUI_MENU;
        std::int32_t entry = -1;
        XY entryAt{};
        std::string node;  // the selected node's id, "" for none
        XY cursor{};
        bool links = false;
    };
    const auto inHand = [&] {
        // Only the first two fields are set here; the rest keep their defaults until filled below.
        InHand now{gui.GetGuiMode(), gui.GetPaletteIndex()};
        if (const Sprite* entry = gui.ShownPaletteEntry()) now.entryAt = At(entry);
        const std::vector<Sprite*> nodes = byKeys.SelectableItems();
        // A node is recorded only in node-edit mode and only when focus is one of the selectable
        // items.
        if (now.mode == GUI_EDIT_AI_NODES && std::find(nodes.begin(), nodes.end(), gui.GetFocus()) != nodes.end())
            now.node = gui.GetFocus()->GetText();
        now.cursor = {byKeys.GetNodeCursor().x, byKeys.GetNodeCursor().y};
        now.links = renderer.GetShowLinks();
        return now;
    };
    // A name typed in MAP DETAILS, not applied, the box left for the buttons.
    const auto typeAName = [&] {
        gui.DoAction(BUTTON_EDIT_MAP_DETAILS);
        for (Widget* child : gui.GetScreenRoot()->GetChildren()) {
            if (TextBox* box = TextBox::From(child); box && box->GetBoxType() == TEXT_BOX_MAP_NAME) gui.SetFocus(box);
        }
        gui.OnTextInput(" New");
        Tap(KEY_ESCAPE);
    };
    const struct {
        const char* what;
        std::function<void()> make;
        std::function<void()> back;  // from the edit to the editor's screen, as a player goes
    } edits[] = {
        // Placed, then another object of the palette moved off where the first was placed.
        {"an object placed",
         [&] {
             gui.DoAction(BUTTON_EDIT_FOREGROUND);
             gui.DoAction(BUTTON_FG_PLACE);
             Tap(KEY_ENTER);
             // Page Down then seven pixels right moves the next entry off the placed copy's spot,
             // so BACK must give back that moved position.
             Tap(KEY_PAGE_DOWN);
             for (int k = 0; k < 7; ++k) Tap(KEY_RIGHT);
         },
         [&] { Tap(KEY_ESCAPE); }},
#ifdef QUORVEL_COMPUTER_PLAYERS
        // A node added, another selected, the links shown: they go with the node editor, not over
        // the question, and come back with it.
        {"a node added",
         [&] {
             gui.DoAction(BUTTON_EDIT_AI_NODES);
             Tap(KEY_ENTER);
             Tap(KEY_PAGE_DOWN);
             Tap(KEY_PAGE_DOWN);
             Tap(KEY_L);
             // Links are shown here; while the question shows they must be hidden, and BACK shows
             // them again.
             ASSERT_TRUE(renderer.GetShowLinks());
         },
         [&] { Tap(KEY_ESCAPE); }},
#endif
        {"a name typed, then Esc", typeAName, [&] { Tap(KEY_ESCAPE); }},
        {"a name typed, then BACK", typeAName, [&] { PressButton(BUTTON_MAP_EDITOR); }},
    };
    // From the edit mode itself, or back on the editor's screen as a player goes there.
    const struct {
        const char* what;
        std::function<void(const std::function<void()>& back)> leave;
        // The button left by, so BACK is expected to focus it; BUTTON_NONE marks a window close.
        std::int32_t button;  // the button the player left by, BUTTON_NONE: a window close
    } waysOut[] = {
        {"a window close", [&](const auto&) { EXPECT_FALSE(engine.OnWindowClose()); }, BUTTON_NONE},
        {"CHOOSE MAP",
         [&](const auto& back) {
             back();
             PressButton(BUTTON_SELECT_MAP);
         },
         BUTTON_SELECT_MAP},
        {"MAIN MENU",
         [&](const auto& back) {
             back();
             PressButton(BUTTON_MAIN_MENU);
         },
         BUTTON_MAIN_MENU},
    };
    const std::string file = rig.folder.Read("maps/edit.xml");
    for (const auto& in : waysIn) {
        for (const auto& edit : edits) {
            for (const auto& out : waysOut) {
                SCOPED_TRACE(std::string(in.what) + ", " + edit.what + ", " + out.what);
                in.enter();
                // The previous row ended with the map unloaded, so a way in that does not load one
                // is followed by a load.
                if (!engine.GetMap()) engine.LoadMap("./maps/edit.png");
                ASSERT_EQ(gui.GetMenuFile(), GuiManager::kEditorMainScreen);
                ASSERT_FALSE(gui.HasUnsavedMapEdits());
                edit.make();
                // What the player holds just before leaving, compared after BACK.
                const InHand before = inHand();
                out.leave(edit.back);
                EXPECT_EQ(gui.GetMenuFile(), GuiManager::kSaveQuestionScreen);
                EXPECT_TRUE(gui.IsSaveQuestionShown());
                EXPECT_TRUE(engine.IsRunning());
                EXPECT_NE(engine.GetMap(), nullptr);
                EXPECT_FALSE(renderer.GetShowLinks());
                // BACK (Esc): where the player was, with the same thing in hand and the edit kept.
                Tap(KEY_ESCAPE);
                EXPECT_FALSE(gui.IsSaveQuestionShown());
                EXPECT_TRUE(gui.HasUnsavedMapEdits());
                // After a close, BACK returns to the edit mode itself with everything in hand;
                // after a button, to the main screen on that button.
                if (out.button == BUTTON_NONE) {
                    const InHand after = inHand();
                    EXPECT_EQ(after.mode, before.mode);
                    EXPECT_EQ(after.entry, before.entry) << "the same palette entry";
                    EXPECT_EQ(after.entryAt, before.entryAt) << "where it stood";
                    EXPECT_EQ(after.node, before.node) << "the same node selected";
                    EXPECT_EQ(after.cursor, before.cursor);
                    EXPECT_EQ(after.links, before.links);
                } else {
                    EXPECT_EQ(gui.GetMenuFile(), GuiManager::kEditorMainScreen);
                    ASSERT_NE(MenuButton::From(gui.GetFocus()), nullptr);
                    EXPECT_EQ(MenuButton::From(gui.GetFocus())->GetAction(), out.button) << "on the button it left by";
                }
                // Out by MAIN MENU with the edit thrown away: the next row starts afresh.
                gui.DoAction(BUTTON_MAP_EDITOR);
                PressButton(BUTTON_MAIN_MENU);
                PressButton(BUTTON_DISCARD_CHANGES);
                ASSERT_EQ(engine.GetMap(), nullptr);
                EXPECT_EQ(rig.folder.Read("maps/edit.xml"), file) << "nothing written unasked";
                Purge();
            }
        }
    }
}

TEST_F(MapEditor, ASaveThatFailsOnTheQuestionSaysWhyThereAndTheQuestionStays) {
    const fs::path file = fs::path(rig.folder.Path()) / "maps/edit.xml";
    map->SetName("Changed");
    // Marks the map edited directly, as the name was set without the GUI.
    gui.MarkMapEdited();
    gui.DoAction(BUTTON_MAP_EDITOR);
    ASSERT_FALSE(engine.OnWindowClose());
    const std::string own = gui.GetHintLine() ? gui.GetHintLine()->GetText() : "no hint line";
    // The question's own hint line, before any save is tried.
    EXPECT_EQ(own, "BACK or Esc goes on editing, with every change kept.");

    // The map file is made read-only for the owner so the save fails; write permission is given
    // back right after the press so the next save can succeed.
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::remove);
    PressButton(BUTTON_SAVE_CHANGES);
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
    // A failed save stays on the question, says why on the hint line, keeps the edit and keeps the
    // game running.
    EXPECT_EQ(gui.GetMenuFile(), GuiManager::kSaveQuestionScreen);
    ASSERT_NE(gui.GetHintLine(), nullptr);
    EXPECT_EQ(gui.GetHintLine()->GetText(),
              "Not saved: maps/edit.xml could not be written (logs/XMLParserLog.txt says why).");
    EXPECT_TRUE(gui.HasUnsavedMapEdits());
    EXPECT_TRUE(engine.IsRunning());

    // Writable again, SAVE writes the map and ends the game the close asked to end.
    PressButton(BUTTON_SAVE_CHANGES);
    EXPECT_NE(rig.folder.Read("maps/edit.xml").find("name=\"Changed\""), std::string::npos);
    EXPECT_FALSE(engine.IsRunning());
}

TEST_F(MapEditor, TheEditorsMainScreenTellsOfTheMapChosenAndOffersAINodesOnlyWithComputerPlayers) {
    gui.DoAction(BUTTON_MAP_EDITOR);
    std::vector<std::int32_t> order;
    std::string hint;
    // Button actions in the order the screen lists them, and the line that mentions SAVE MAP,
    // which names the map being edited.
    for (Widget* child : gui.GetScreenRoot()->GetChildren()) {
        if (const MenuButton* button = MenuButton::From(child)) order.push_back(button->GetAction());
        if (child->GetText().find("SAVE MAP") != std::string::npos) hint = child->GetText();
    }
    EXPECT_NE(hint.find("Editing \"Edit\""), std::string::npos) << hint;
    // The AI node button is offered only when built with computer players.
    const bool offered = std::find(order.begin(), order.end(), BUTTON_EDIT_AI_NODES) != order.end();
#ifdef QUORVEL_COMPUTER_PLAYERS
    EXPECT_TRUE(offered);
#else
    EXPECT_FALSE(offered);
#endif
    // Down from the first button round the column comes back to it past every button offered.
    std::vector<std::int32_t> walked;
    // As many Downs as buttons goes round the column once and returns to CHOOSE MAP, passing each
    // button in screen order.
    for (std::size_t i = 0; i < order.size(); ++i) {
        walked.push_back(MenuButton::From(gui.GetFocus())->GetAction());
        gui.Navigate(NAVIGATE_DOWN);
    }
    EXPECT_EQ(MenuButton::From(gui.GetFocus())->GetAction(), BUTTON_SELECT_MAP);
    EXPECT_EQ(walked, order);
    // Up from the first wraps to the last button.
    gui.Navigate(NAVIGATE_UP);
    EXPECT_EQ(MenuButton::From(gui.GetFocus())->GetAction(), order.back());

    // Without a map the screen says to choose one.
    engine.UnloadMap();
    gui.DoAction(BUTTON_MAP_EDITOR);
    bool chooseFirst = false;
    for (Widget* child : gui.GetScreenRoot()->GetChildren()) chooseFirst |= child->GetText().rfind("Choose a map first", 0) == 0;
    EXPECT_TRUE(chooseFirst);
}

TEST_F(MapEditor, ChooseMapsArrowStopsWithTheLastMapInViewAndTheHighlightStaysOnMaps) {
    // The maps found at start, fewer than the list's six rows, and nine, more than it shows.
    const std::vector<std::string> found = engine.GetMapList();
    ASSERT_GE(found.size(), 2u);
    ASSERT_LT(found.size(), 6u) << "the list needs rows left over";
    std::vector<std::string> nine;
    for (int k = 1; k <= 9; ++k) nine.push_back("./maps/more" + std::to_string(k) + ".png");
    for (const std::vector<std::string>& maps : {found, nine}) {
        SCOPED_TRACE(std::to_string(maps.size()) + " maps");
        // The map list is replaced through its reference: first the found maps, then nine made-up
        // names.
        engine.GetMapList() = maps;
        const auto count = static_cast<std::int32_t>(maps.size());
        // Rows that show a map: all the maps when fewer than six, else six.
        const std::int32_t inView = std::min(count, 6);
        gui.DoAction(BUTTON_MAP_EDITOR);
        PressButton(BUTTON_SELECT_MAP);
        auto* list = dynamic_cast<ListSelector*>(gui.GetScreenRoot());
        ASSERT_NE(list, nullptr);
        // The down arrow, more times than there are maps: the list stops once its last map is in
        // the last row that shows one.
        for (int press = 0; press < 12; ++press) PressButton(BUTTON_MAP_LIST_NEXT);
        EXPECT_EQ(list->GetFirstIndex(), count - inView);
        // Down round the screen twice, then up: each button the highlight stands on does something,
        // and every map shown is passed.
        for (const std::uint32_t key : {KEY_DOWN, KEY_UP}) {
            std::set<std::int32_t> entries;
            // 24 steps go round the screen twice; each stop must be a button, and a list entry
            // must stand on a real map, never on an empty row.
            for (int step = 0; step < 24; ++step) {
                Tap(key);
                const MenuButton* button = MenuButton::From(gui.GetFocus());
                ASSERT_NE(button, nullptr);
                if (!IsListEntryAction(button->GetAction())) continue;
                EXPECT_LT(button->GetListIndex(), count) << "an empty row";
                entries.insert(button->GetAction());
            }
            // Every row that shows a map was passed once.
            EXPECT_EQ(static_cast<std::int32_t>(entries.size()), inView);
        }
        Purge();
    }
}

#ifndef QUORVEL_COMPUTER_PLAYERS
// Without computer players, the AI node action changes neither the mode nor the screen, and the
// screen is not removed.
TEST_F(MapEditor, WithoutComputerPlayersTheAINodeButtonLeavesTheScreenAlone) {
    const Widget* screen = gui.GetScreenRoot();
    ASSERT_NE(screen, nullptr);
    gui.DoAction(BUTTON_EDIT_AI_NODES);
    EXPECT_EQ(gui.GetGuiMode(), GUI_MENU);
    EXPECT_EQ(gui.GetScreenRoot(), screen);
    EXPECT_FALSE(screen->IsRemoved());
}
#endif
