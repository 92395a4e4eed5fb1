// The map list, the map reader with its defaults and the map writer, on map files written here.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/GameEngine.h"
#include "core/Sprite.h"
#include "engine/XMLDataLoader.h"
#include "gameplay/Map.h"
#include "interfaces/BonusType.h"
#include "tests/fakes/Fakes.h"

namespace {

namespace fs = std::filesystem;

// Path of the loader's log relative to the run folder; the tests compare its whole text, so any
// extra line the loader writes makes them fail.
const char* const kLog = "logs/XMLParserLog.txt";

// A loader on an engine that was never started, inside an empty temporary run folder.
class MapFiles : public ::testing::Test {
protected:
    // Returns the log's full text; the tests expect an empty result wherever the loader should
    // have reported nothing.
    std::string Log() const { return folder.Read(kLog); }

    // A map file of the given elements under ./maps.
    void WriteMap(const std::string& name, const std::string& elements,
                  const std::string& head = "<name name=\"Test\" description=\"d\" alpha=\"0\"/>"
                                            "<image fg=\"t.png\" bg=\"./maps/t_bg.png\" alpha=\"0\"/>") {
        // Wraps the head and elements in a <map> root, with the elements inside <map_elements>.
        // The default head gives a name, a description, colour key 0, foreground t.png and
        // background ./maps/t_bg.png. Passing "" as the head gives a map with neither a name nor
        // an image element.
        folder.Write("maps/" + name, "<map>" + head + "<map_elements>" + elements + "</map_elements></map>\n");
    }

    // A new map of that path in the engine's object list, filled by the reader.
    Map* Load(const std::string& path) {
        // The map joins the engine before loading, so GetObjects() lists it ahead of every sprite
        // the reader adds (checked at 133 and 236).
        Map* map = new Map();
        engine.AddObject(map);
        // The Sprite:: qualifier sets the sprite name, the .png path the reader turns into the
        // .xml path (./maps/t.png becomes ./maps/t.xml in the log lines). Map's own SetName is the
        // display name.
        map->Sprite::SetName(path);
        loader.LoadMap(map);
        return map;
    }

    // Declared before engine and loader, so it is built before them and destroyed after them.
    fakes::TempRunFolder folder{false};
    GameEngine engine;
    // The loader puts every sprite it reads into this engine's object list.
    XMLDataLoader loader{engine};
};

// What the reader makes of one animation or obstacle.
struct Expected {
    std::int32_t frameWidth;
    float scaleX, scaleY;
    std::uint32_t colourKey;
};

// ASSERT_NE inside a void helper returns only from the helper. A null sprite skips its remaining
// checks but not the rest of the test; `what` labels each failure.
void ExpectSprite(Sprite* sprite, const Expected& e, const char* what) {
    ASSERT_NE(sprite, nullptr) << what;
    EXPECT_EQ(sprite->GetFrameWidth(), e.frameWidth) << what;
    EXPECT_EQ(sprite->GetScale().x, e.scaleX) << what;
    EXPECT_EQ(sprite->GetScale().y, e.scaleY) << what;
    EXPECT_EQ(sprite->GetColourKey(), e.colourKey) << what;
}

}  // namespace

// ---- the map list -------------------------------------------------------------------------------

TEST_F(MapFiles, ListHoldsTheForegroundOfEachMapInFileNameOrder) {
    // ListMaps must leave the process in the directory it started in; checked at 83.
    const std::string before = fs::current_path().string();
    // Written out of order: the list follows the file names, not the directory.
    folder.Write("maps/d.XML", "<map><image fg=\"d.png\"/></map>");
    folder.Write("maps/b.xml", "<map><name name=\"no image\"/></map>");
    folder.Write("maps/a.xml", "<map><image fg=\"a.png\" bg=\"x\"/></map>");
    folder.Write("maps/c.xml", "<map><image fg=\"\"/></map>");
    folder.Write("maps/e.xml", "<map><image fg=\"e.png\"></map>");  // does not load
    folder.Write("maps/f.xml", "<maps><image fg=\"f.png\"/></maps>");
    folder.Write("maps/notes.txt", "<map><image fg=\"n.png\"/></map>");
    folder.Write("maps/map_objects/map_objects.xml", "<map><image fg=\"o.png\"/></map>");
    // A directory whose name ends in .xml must be skipped, not opened.
    fs::create_directories("maps/folder.xml");

    // The stale entry shows the list is cleared before it is filled.
    std::vector<std::string> list = {"stale"};
    loader.ListMaps(list);
    // Each entry is "./maps/" plus the fg attribute, sorted by file name, so a comes before d. a's
    // bg attribute plays no part.
    EXPECT_EQ(list, (std::vector<std::string>{"./maps/a.png", "./maps/d.png"}));
    EXPECT_EQ(fs::current_path().string(), before);
    // Only the malformed e.xml logs a line. f.xml, whose root is not <map>, is dropped silently,
    // and the file appears without its folder, unlike the reader's lines at 310.
    EXPECT_EQ(Log(), "File failed to load:e.xml\n\n") << "logged under its bare name";
}

// Covers both an empty maps folder and a missing one; neither may log anything.
TEST_F(MapFiles, ListWithoutMapFilesIsEmptyAndLeavesTheDirectory) {
    const std::string before = fs::current_path().string();
    std::vector<std::string> list = {"stale"};
    loader.ListMaps(list);
    EXPECT_TRUE(list.empty());
    // Removes the folder so the second call sees no maps directory at all.
    fs::remove_all("maps");
    list = {"stale"};
    loader.ListMaps(list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(fs::current_path().string(), before);
    EXPECT_EQ(Log(), "");
}

TEST_F(MapFiles, ListSkipsForegroundNamesThatAreNoPlainFileName) {
    // Parent references, slashes of either kind, names the test treats as no plain file name, and
    // an extension that is turned away. Each must be skipped with a log line. z.bmp below shows
    // .bmp is accepted.
    const char* const bad[] = {"../up.png", "sub/in.png", "..\\up.png", "..", "ab", "abc", "nodot", "x.jpeg"};
    int n = 0;
    for (const char* fg : bad) {
        // m0.xml to m7.xml all sort before z.xml, so z.bmp is the only entry left.
        folder.Write("maps/m" + std::to_string(n++) + ".xml", std::string("<map><image fg=\"") + fg + "\"/></map>");
    }
    folder.Write("maps/z.xml", "<map><image fg=\"z.bmp\"/></map>");
    std::vector<std::string> list;
    loader.ListMaps(list);
    EXPECT_EQ(list, (std::vector<std::string>{"./maps/z.bmp"}));
    const std::string log = Log();
    // Only checks that each rejected name follows a colon and ends a log line; the text before the
    // colon is not checked.
    for (const char* fg : bad) EXPECT_NE(log.find(std::string(":") + fg + "\n"), std::string::npos) << fg;
}

// ---- reading a map ------------------------------------------------------------------------------

TEST_F(MapFiles, NameAndBackgroundAreReadWithTheirDefaults) {
    // The empty name attribute becomes "user map" and the missing description becomes "no
    // description". The name element has no alpha, so the map's key is 0. The image element's
    // decimal alpha becomes the background's key.
    WriteMap("t.xml", "", "<name name=\"\"/><image fg=\"t.png\" bg=\"./maps/t_bg.png\" alpha=\"4278255360\"/>");
    Map* map = Load("./maps/t.png");
    EXPECT_EQ(map->GetName(), "user map");
    EXPECT_EQ(map->GetDescription(), "no description");
    EXPECT_EQ(map->GetColourKey(), 0u);
    Sprite* background = map->GetBackground();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->GetName(), "./maps/t_bg.png");
    EXPECT_EQ(background->GetLayer(), LAYER_BACKGROUND);
    // None of these background values come from the file: 1024 x 768 is the arena size that bounds
    // the spawn points at 267. The frame is the full width, fps is 0, the position is the origin
    // and the scale is 1.
    EXPECT_EQ(background->GetTextureSize().x, 1024);
    EXPECT_EQ(background->GetTextureSize().y, 768);
    EXPECT_EQ(background->GetFrameWidth(), 1024);
    EXPECT_EQ(background->GetFps(), 0);
    EXPECT_EQ(background->GetPosition().x, 0.0f);
    EXPECT_EQ(background->GetScale().x, 1.0f);
    EXPECT_EQ(background->GetColourKey(), 0xFF00FF00u);
    // The reader adds the background right after the map.
    EXPECT_EQ(engine.GetObjects(), (std::vector<Sprite*>{map, background}));
    EXPECT_EQ(Log(), "");

    // This head overrides the default one, so it has no image element and no background. Its
    // decimal alpha is read as a full 32-bit unsigned key.
    WriteMap("u.xml", "", "<name name=\"Pit\" description=\"deep\" alpha=\"4294967295\"/>");
    map = Load("./maps/u.png");
    EXPECT_EQ(map->GetName(), "Pit");
    EXPECT_EQ(map->GetDescription(), "deep");
    EXPECT_EQ(map->GetColourKey(), 0xFFFFFFFFu);
    EXPECT_EQ(map->GetBackground(), nullptr) << "no image element, no background";
}

// With head "" there is no name element, so the display name and key set before loading survive
// and the "user map" defaults are not applied. A spawn point still loads.
TEST_F(MapFiles, MapWithoutNameElementKeepsWhatItWasMadeWith) {
    WriteMap("t.xml", "<spawn_point coordX=\"1\" coordY=\"2\"/>", "");
    Map map;
    map.Sprite::SetName("./maps/t.png");
    map.SetName("kept");
    map.SetColourKey(0x12345678u);
    loader.LoadMap(&map);
    EXPECT_EQ(map.GetName(), "kept");
    EXPECT_EQ(map.GetDescription(), "");
    EXPECT_EQ(map.GetColourKey(), 0x12345678u);
    EXPECT_EQ(map.GetShipSpawns().size(), 1u);
    EXPECT_EQ(map.GetBackground(), nullptr);
}

// The three kinds read identical attributes differently; the second fg_anim and obstacle add a
// full scale, a frame width, an unknown key name and a numeric key.
TEST_F(MapFiles, AnimationsAndObstaclesTakeTheDefaultsOfTheirKind) {
    // The same attributes on each kind: scaleX only, no frame width, a key that is no name.
    const std::string attrs = "image=\"./maps/x.png\" width=\"64\" height=\"32\" scaleX=\"2\" alpha=\"WHITE\"";
    WriteMap("t.xml", "<fg_anim " + attrs + "/><bg_anim " + attrs + "/><obsticle " + attrs + "/>" +
                          "<fg_anim image=\"./maps/y.png\" width=\"64\" framewidth=\"16\" scaleX=\"3\" scaleY=\"2\" "
                          "alpha=\"PURPLE\"/>" +
                          "<obsticle image=\"./maps/o.png\" width=\"10\" height=\"10\" alpha=\"4278190080\"/>");
    Map* map = Load("./maps/t.png");
    ASSERT_EQ(map->GetFgAnims().size(), 2u);
    ASSERT_EQ(map->GetBgAnims().size(), 1u);
    ASSERT_EQ(map->GetObstacles().size(), 2u);
    // The first fg_anim has scaleX but no scaleY and no frame width, and comes out 1 x 1 with one
    // 64-wide frame. The second, with both scales and a frame width of 16, keeps 3 x 2.
    ExpectSprite(map->GetFgAnims()[0], {64, 1.0f, 1.0f, 0xFFFFFFFFu}, "fg_anim: one frame, scale 1 x 1");
    // The bg_anim keeps scaleX 2, reads the missing scaleY as 0 and gets frame width 0. It still
    // accepts the WHITE key name.
    ExpectSprite(map->GetBgAnims()[0], {0, 2.0f, 0.0f, 0xFFFFFFFFu}, "bg_anim: as read");
    // The obstacle reads the key name WHITE as 0, so only the animation kinds take key names.
    ExpectSprite(map->GetObstacles()[0], {64, 1.0f, 1.0f, 0u}, "obsticle: a name is no number");
    ExpectSprite(map->GetFgAnims()[1], {16, 3.0f, 2.0f, 0xFF000000u}, "fg_anim: unknown key is black");
    ExpectSprite(map->GetObstacles()[1], {10, 1.0f, 1.0f, 0xFF000000u}, "obsticle: numeric key");

    for (Sprite* sprite : map->GetFgAnims()) {
        EXPECT_EQ(sprite->GetLayer(), LAYER_FG_ANIM);
        EXPECT_EQ(sprite->GetBehaviour(), BEHAVE_WAIT);
        EXPECT_EQ(sprite->GetVelocity().x, 0.0f);
    }
    EXPECT_EQ(map->GetBgAnims()[0]->GetLayer(), LAYER_BG_ANIM);
    // A frame width of 0 gives 0 frames, so this sprite does not animate.
    EXPECT_EQ(map->GetBgAnims()[0]->GetFrameCount(), 0) << "no frame width: does not animate";
    EXPECT_EQ(map->GetObstacles()[0]->GetLayer(), LAYER_OBSTACLE);
    EXPECT_EQ(map->GetObstacles()[0]->GetPivot().x, 0);
    // Without frameheight, the frame height falls back to the image height, 32.
    EXPECT_EQ(map->GetObstacles()[0]->GetFrameHeight(), 32) << "one row when no frame height is given";
    EXPECT_EQ(Log(), "");
}

// One fg_anim and one obstacle, each with every attribute set, so each value can be traced from
// file to sprite.
TEST_F(MapFiles, EveryAttributeOfAnAnimationIsRead) {
    WriteMap("t.xml",
             "<fg_anim image=\"./maps/bird.png\" width=\"128\" height=\"64\" framewidth=\"32\" frameheight=\"32\" "
             "fps=\"12\" coordX=\"100\" coordY=\"-20\" centerX=\"16\" centerY=\"8\" scaleX=\"2\" scaleY=\"3\" "
             "alpha=\"ICE\" veloX=\"-12.5\" veloY=\"3\" behave=\"BEHAVE_WRAP\" waitanimate=\"2.5\" waitspread=\"1\"/>"
             "<obsticle image=\"./maps/gate.png\" width=\"40\" height=\"80\" framewidth=\"20\" frameheight=\"40\" "
             "fps=\"4\" coordX=\"300\" coordY=\"200\" centerX=\"10\" centerY=\"20\" scaleX=\"1\" scaleY=\"1\" "
             "alpha=\"4294902015\" veloX=\"9\" behave=\"BEHAVE_DESTROY\" waitanimate=\"0.5\"/>");
    Map* map = Load("./maps/t.png");
    ASSERT_EQ(map->GetFgAnims().size(), 1u);
    Sprite* bird = map->GetFgAnims()[0];
    EXPECT_EQ(bird->GetName(), "./maps/bird.png");
    EXPECT_EQ(bird->GetTextureSize().x, 128);
    EXPECT_EQ(bird->GetTextureSize().y, 64);
    EXPECT_EQ(bird->GetFrameWidth(), 32);
    EXPECT_EQ(bird->GetFrameHeight(), 32);
    // A 128 x 64 image in 32 x 32 frames has 4 columns by 2 rows, which is 8 frames.
    EXPECT_EQ(bird->GetFrameCount(), 8);
    EXPECT_EQ(bird->GetFps(), 12);
    EXPECT_EQ(bird->GetPosition().x, 100.0f);
    EXPECT_EQ(bird->GetPosition().y, -20.0f);
    EXPECT_EQ(bird->GetPivot().x, 16);
    EXPECT_EQ(bird->GetPivot().y, 8);
    EXPECT_EQ(bird->GetScale().x, 2.0f);
    EXPECT_EQ(bird->GetScale().y, 3.0f);
    EXPECT_EQ(bird->GetColourKey(), 0xFFB7BCD1u);
    EXPECT_EQ(bird->GetVelocity().x, -12.5f);
    EXPECT_EQ(bird->GetVelocity().y, 3.0f);
    EXPECT_EQ(bird->GetBehaviour(), BEHAVE_WRAP);
    EXPECT_EQ(bird->GetLoopPauseBase(), 2.5f);
    EXPECT_EQ(bird->GetLoopPauseSpread(), 1.0f);

    ASSERT_EQ(map->GetObstacles().size(), 1u);
    Sprite* gate = map->GetObstacles()[0];
    EXPECT_EQ(gate->GetFrameHeight(), 40);
    EXPECT_EQ(gate->GetPivot().y, 20);
    EXPECT_EQ(gate->GetColourKey(), 0xFFFF00FFu);
    EXPECT_EQ(gate->GetLoopPauseBase(), 0.5f);
    // The gate's veloX 9 and BEHAVE_DESTROY are ignored for obstacles, so it has velocity 0 and
    // BEHAVE_WAIT.
    EXPECT_EQ(gate->GetVelocity().x, 0.0f) << "an obstacle does not drift";
    EXPECT_EQ(gate->GetBehaviour(), BEHAVE_WAIT);
}

// The elements are interleaved in the file. None of the image files exist, yet each element still
// gives a sprite.
TEST_F(MapFiles, KindsAreReadOneAfterAnotherEachInDocumentOrder) {
    WriteMap("t.xml",
             "<obsticle image=\"o1\"/><fg_anim image=\"f1\"/><bg_anim image=\"b1\"/><fg_anim image=\"f2\"/>"
             "<obsticle image=\"o2\"/><bg_anim image=\"b2\"/>");
    Map* map = Load("./maps/t.png");
    std::vector<std::string> order;
    for (Sprite* sprite : engine.GetObjects()) order.push_back(sprite->GetName());
    // The engine gets the map, then the background, then all fg_anims, all bg_anims and all
    // obstacles, each kind in file order, whatever the interleaving.
    EXPECT_EQ(order, (std::vector<std::string>{"./maps/t.png", "./maps/t_bg.png", "f1", "f2", "b1", "b2", "o1", "o2"}));
    EXPECT_EQ(map->GetFgAnims()[1]->GetName(), "f2");
    EXPECT_EQ(map->GetObstacles()[0]->GetName(), "o1");
}

// Power-ups and ship spawns are interleaved; the check is the order within each kind and the type
// fallback.
TEST_F(MapFiles, SpawnPointsAreReadInOrderAndUnknownBonusTypesGiveHealth) {
    WriteMap("t.xml",
             "<powerup type=\"STAR_BONUS\" coordX=\"10\" coordY=\"20\"/>"
             "<spawn_point coordX=\"100\" coordY=\"200\"/>"
             "<powerup type=\"BLANK_BONUS\" coordX=\"30\" coordY=\"40\"/>"
             "<powerup coordX=\"50\"/>"
             "<spawn_point coordX=\"0\" coordY=\"0\"/>"
             "<spawn_point coordX=\"1023\" coordY=\"767\"/>");
    Map* map = Load("./maps/t.png");
    const std::vector<PowerUpSpawn>& powerUps = map->GetPowerUpSpawns();
    ASSERT_EQ(powerUps.size(), 3u);
    // STAR_BONUS is kept. BLANK_BONUS and a missing type both become HEALTH_BONUS.
    const std::int32_t types[] = {STAR_BONUS, HEALTH_BONUS, HEALTH_BONUS};
    for (std::size_t i = 0; i < powerUps.size(); ++i) {
        EXPECT_EQ(powerUps[i].bonusType, types[i]) << i;
        // Ids count the power-ups from 0 in file order, and each starts unoccupied.
        EXPECT_EQ(powerUps[i].id, static_cast<std::int32_t>(i));
        EXPECT_EQ(powerUps[i].occupied, 0);
    }
    EXPECT_EQ(powerUps[1].x, 30);
    // The third power-up has no coordY, which is read as 0.
    EXPECT_EQ(powerUps[2].y, 0);
    const std::vector<Vec2i>& ships = map->GetShipSpawns();
    ASSERT_EQ(ships.size(), 3u);
    EXPECT_EQ(ships[0].x, 100);
    // 1023, 767 is the last in-arena point and is kept.
    EXPECT_EQ(ships[2].y, 767);
    EXPECT_EQ(engine.GetObjects().size(), 2u) << "spawn points make no sprites";
}

// The arena is x 0 to 1023 and y 0 to 767. Four ship spawns are tested: one past each edge and one
// inside. Two power-ups are tested: one with a negative y and one without a y.
TEST_F(MapFiles, SpawnPointsOffTheArenaAreLeftOutWithALogLine) {
    WriteMap("t.xml",
             "<spawn_point coordX=\"1024\" coordY=\"10\"/><spawn_point coordX=\"-1\" coordY=\"10\"/>"
             "<spawn_point coordX=\"10\" coordY=\"768\"/><spawn_point coordX=\"512\" coordY=\"384\"/>"
             "<powerup type=\"FUEL_BONUS\" coordX=\"5\" coordY=\"-3\"/><powerup type=\"FUEL_BONUS\" coordX=\"5\"/>");
    Map* map = Load("./maps/t.png");
    ASSERT_EQ(map->GetShipSpawns().size(), 1u);
    EXPECT_EQ(map->GetShipSpawns()[0].x, 512);
    ASSERT_EQ(map->GetPowerUpSpawns().size(), 1u);
    // The power-up with the missing coordY is read as 5,0 and kept. Its id is 0 because the
    // rejected one used up no number.
    EXPECT_EQ(map->GetPowerUpSpawns()[0].id, 0);
    // The power-up line comes first although that element is last in the file, so power-ups are
    // read before ship spawns. Each line names the .xml path and the rejected coordinates.
    EXPECT_EQ(Log(),
              "Power-up spawn point off the arena in ./maps/t.xml: 5,-3\n"
              "Ship spawn point off the arena in ./maps/t.xml: 1024,10\n"
              "Ship spawn point off the arena in ./maps/t.xml: -1,10\n"
              "Ship spawn point off the arena in ./maps/t.xml: 10,768\n");
}

TEST_F(MapFiles, MapThatDoesNotLoadStaysEmptyWithOneLogLine) {
    struct Case {
        const char* what;
        const char* path;
        const char* text;  // the file ./maps/t.xml, null for none
        const char* log;
    };
    // The missing and malformed files log the derived .xml path. "" and "ab" are logged unchanged,
    // as they are too short to swap the extension. A file with another root loads but gives
    // nothing and logs nothing.
    const Case cases[] = {
        {"missing", "./maps/t.png", nullptr, "File failed to load:./maps/t.xml\n\n"},
        {"malformed", "./maps/t.png", "<map><name name=\"x\"></map>", "File failed to load:./maps/t.xml\n\n"},
        {"empty path", "", nullptr, "File failed to load:\n\n"},
        {"path too short for the rename", "ab", nullptr, "File failed to load:ab\n\n"},
        {"other root", "./maps/t.png", "<level><name name=\"x\"/></level>", ""},
    };
    // Each case gets its own run folder, engine and reader, so the log and object list start
    // empty.
    for (const Case& c : cases) {
        fakes::TempRunFolder inner(false);
        if (c.text) inner.Write("maps/t.xml", c.text);
        GameEngine fresh;
        XMLDataLoader reader(fresh);
        Map map;
        map.Sprite::SetName(c.path);
        reader.LoadMap(&map);
        EXPECT_EQ(map.GetName(), "") << c.what;
        EXPECT_EQ(map.GetBackground(), nullptr) << c.what;
        EXPECT_TRUE(map.GetShipSpawns().empty()) << c.what;
        EXPECT_TRUE(fresh.GetObjects().empty()) << c.what;
        EXPECT_EQ(inner.Read(kLog), c.log) << c.what;
        // When the case provides no file, the reader must not have created maps/t.xml.
        EXPECT_FALSE(fs::exists("maps/t.xml") && !c.text) << c.what << ": the reader never writes";
    }
}

// Neither image file exists.
TEST_F(MapFiles, ImagesThatDoNotExistStillGiveUsableSprites) {
    WriteMap("t.xml", "<fg_anim image=\"./maps/none.png\" width=\"32\" height=\"32\" fps=\"5\"/>",
             "<image fg=\"t.png\" bg=\"./maps/missing_bg.png\"/>");
    Map* map = Load("./maps/t.png");
    ASSERT_EQ(map->GetFgAnims().size(), 1u);
    // A missing image gives texture -1 and turns drawing off, but the sprite stays in the map's
    // lists.
    EXPECT_EQ(map->GetFgAnims()[0]->GetTexture(), -1);
    EXPECT_FALSE(map->GetFgAnims()[0]->IsDrawImage());
    ASSERT_NE(map->GetBackground(), nullptr);
    EXPECT_EQ(map->GetBackground()->GetTexture(), -1);
}

// ---- writing a map ------------------------------------------------------------------------------

TEST_F(MapFiles, SavedMapReadsBackAsItWas) {
    // Covers all three sprite kinds, both spawn kinds, a named key (ICE), a numeric key and the
    // bg_anim's missing scaleY.
    WriteMap("t.xml",
             "<fg_anim image=\"./maps/bird.png\" width=\"128\" height=\"64\" framewidth=\"32\" frameheight=\"32\" "
             "fps=\"12\" coordX=\"100\" coordY=\"-20\" centerX=\"16\" centerY=\"8\" scaleX=\"2\" scaleY=\"3\" "
             "alpha=\"ICE\" veloX=\"-12.5\" veloY=\"3\" behave=\"BEHAVE_WRAP\" waitanimate=\"2.5\" waitspread=\"1\"/>"
             "<fg_anim image=\"./maps/flag.png\" width=\"48\" height=\"16\" framewidth=\"16\" fps=\"3\"/>"
             "<bg_anim image=\"./maps/cloud.png\" width=\"200\" height=\"100\" coordX=\"5\" coordY=\"6\" "
             "scaleX=\"2\" veloX=\"4.25\" behave=\"BEHAVE_RESPAWN\" alpha=\"RED\" centerX=\"100\" centerY=\"50\"/>"
             "<powerup type=\"BOMB_BONUS\" coordX=\"10\" coordY=\"20\"/><powerup type=\"COIN_GOLD_BONUS\" "
             "coordX=\"30\" coordY=\"40\"/><spawn_point coordX=\"100\" coordY=\"200\"/>"
             "<spawn_point coordX=\"300\" coordY=\"400\"/>"
             "<obsticle image=\"./maps/gate.png\" width=\"40\" height=\"80\" alpha=\"7\"/>");
    Map* first = Load("./maps/t.png");
    // Writes to ./maps/t.xml, the path derived from the map's sprite name, so the next Load reads
    // the saved file into a new Map.
    loader.SaveMap(first);
    Map* second = Load("./maps/t.png");

    EXPECT_EQ(second->GetName(), first->GetName());
    EXPECT_EQ(second->GetDescription(), first->GetDescription());
    auto sameSprites = [](const std::vector<Sprite*>& a, const std::vector<Sprite*>& b, const char* what) {
        ASSERT_EQ(a.size(), b.size()) << what;
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i]->GetName(), b[i]->GetName()) << what << i;
            EXPECT_EQ(a[i]->GetTextureSize().x, b[i]->GetTextureSize().x) << what << i;
            EXPECT_EQ(a[i]->GetTextureSize().y, b[i]->GetTextureSize().y) << what << i;
            EXPECT_EQ(a[i]->GetFrameWidth(), b[i]->GetFrameWidth()) << what << i;
            EXPECT_EQ(a[i]->GetFrameHeight(), b[i]->GetFrameHeight()) << what << i;
            EXPECT_EQ(a[i]->GetFrameCount(), b[i]->GetFrameCount()) << what << i;
            EXPECT_EQ(a[i]->GetFps(), b[i]->GetFps()) << what << i;
            EXPECT_EQ(a[i]->GetPosition().x, b[i]->GetPosition().x) << what << i;
            EXPECT_EQ(a[i]->GetPosition().y, b[i]->GetPosition().y) << what << i;
            EXPECT_EQ(a[i]->GetPivot().x, b[i]->GetPivot().x) << what << i;
            EXPECT_EQ(a[i]->GetPivot().y, b[i]->GetPivot().y) << what << i;
            EXPECT_EQ(a[i]->GetScale().x, b[i]->GetScale().x) << what << i;
            EXPECT_EQ(a[i]->GetScale().y, b[i]->GetScale().y) << what << i;
            EXPECT_EQ(a[i]->GetColourKey(), b[i]->GetColourKey()) << what << i;
            EXPECT_EQ(a[i]->GetVelocity().x, b[i]->GetVelocity().x) << what << i;
            EXPECT_EQ(a[i]->GetVelocity().y, b[i]->GetVelocity().y) << what << i;
            EXPECT_EQ(a[i]->GetBehaviour(), b[i]->GetBehaviour()) << what << i;
            EXPECT_EQ(a[i]->GetLoopPauseBase(), b[i]->GetLoopPauseBase()) << what << i;
            EXPECT_EQ(a[i]->GetLoopPauseSpread(), b[i]->GetLoopPauseSpread()) << what << i;
        }
    };
    sameSprites(first->GetFgAnims(), second->GetFgAnims(), "fg_anim ");
    sameSprites(first->GetBgAnims(), second->GetBgAnims(), "bg_anim ");
    sameSprites(first->GetObstacles(), second->GetObstacles(), "obsticle ");
    // The values that a save used to lose, checked on their own so a reader that ignores them
    // does not pass by comparing two defaults.
    EXPECT_EQ(second->GetFgAnims()[0]->GetPivot().x, 16);
    EXPECT_EQ(second->GetFgAnims()[0]->GetFrameHeight(), 32);
    EXPECT_EQ(second->GetFgAnims()[0]->GetVelocity().x, -12.5f);
    EXPECT_EQ(second->GetFgAnims()[0]->GetBehaviour(), BEHAVE_WRAP);
    EXPECT_EQ(second->GetBgAnims()[0]->GetBehaviour(), BEHAVE_RESPAWN);
    // The missing scaleY read as 0 must survive the save, not be written back as a default.
    EXPECT_EQ(second->GetBgAnims()[0]->GetScale().y, 0.0f);

    ASSERT_EQ(second->GetPowerUpSpawns().size(), 2u);
    EXPECT_EQ(second->GetPowerUpSpawns()[1].bonusType, COIN_GOLD_BONUS);
    EXPECT_EQ(second->GetPowerUpSpawns()[1].x, 30);
    ASSERT_EQ(second->GetShipSpawns().size(), 2u);
    EXPECT_EQ(second->GetShipSpawns()[1].y, 400);
    EXPECT_EQ(Log(), "");
}

// The file has a name alpha, an image element, a spawn point, an obstacle with an extra attribute,
// an fg_anim and an unknown <note>.
TEST_F(MapFiles, SaveRewritesOnlyItsKindsAtTheEndAndKeepsTheRest) {
    folder.Write("maps/t.xml",
                 "<map>\n"
                 "    <name name=\"Old\" description=\"old\" alpha=\"123\"/>\n"
                 "    <image fg=\"t.png\" bg=\"./maps/bg.png\" alpha=\"0\"/>\n"
                 "    <map_elements>\n"
                 "        <spawn_point coordX=\"1\" coordY=\"1\"/>\n"
                 "        <obsticle image=\"./maps/o.png\" width=\"9\" keep=\"me\"/>\n"
                 "        <fg_anim image=\"./maps/gone.png\"/>\n"
                 "        <note text=\"kept\"/>\n"
                 "    </map_elements>\n"
                 "</map>\n");
    Map map;
    map.Sprite::SetName("./maps/t.png");
    map.SetName("New");
    map.SetDescription("A & B");
    Sprite anim;
    // The sprite lives on the stack and is only referenced by the map, not by the engine.
    anim.Init("./maps/a.png", -1, 64, 32, 32, 5, 0, 0, 4, 2, 1.0f, 1.0f, 0xFF000000u);
    // Gives fractional coordinates to show how they are written: 10.9 is written as 10 and -0.5 as
    // 0.
    anim.SetPosition(10.9f, -0.5f);
    map.AddFgAnim(&anim);
    map.AddShipSpawn(7, 8);
    loader.SaveMap(&map);
    // The name and description are rewritten, with & escaped, while the name's alpha, the image
    // element, the obstacle and the note are left untouched. The old fg_anim and spawn point are
    // removed, and the map's own fg_anim and spawn point are appended at the end in this attribute
    // order. Key 0xFF000000 is written as BLACK.
    EXPECT_EQ(folder.Read("maps/t.xml"),
              "<map>\n"
              "    <name name=\"New\" description=\"A &amp; B\" alpha=\"123\"/>\n"
              "    <image fg=\"t.png\" bg=\"./maps/bg.png\" alpha=\"0\"/>\n"
              "    <map_elements>\n"
              "        <obsticle image=\"./maps/o.png\" width=\"9\" keep=\"me\"/>\n"
              "        <note text=\"kept\"/>\n"
              "        <fg_anim image=\"./maps/a.png\" width=\"64\" height=\"32\" framewidth=\"32\" fps=\"5\" "
              "coordX=\"10\" coordY=\"0\" scaleX=\"1\" scaleY=\"1\" alpha=\"BLACK\" waitanimate=\"0\" waitspread=\"0\" "
              "centerX=\"4\" centerY=\"2\" frameheight=\"32\" veloX=\"0\" veloY=\"0\" behave=\"BEHAVE_WAIT\"/>\n"
              "        <spawn_point coordX=\"7\" coordY=\"8\"/>\n"
              "    </map_elements>\n"
              "</map>\n");
}

// No maps/new.xml exists before the save.
TEST_F(MapFiles, SaveCreatesAMissingFileWithItsElements) {
    Map map;
    map.Sprite::SetName("./maps/new.png");
    map.SetName("Fresh");
    map.AddShipSpawn(1, 2);
    // A default-built spawn, so its coordinates are written as 0,0.
    PowerUpSpawn spawn;
    spawn.bonusType = BLANK_BONUS;  // no word for it in the file
    map.AddPowerUpSpawn(spawn);
    loader.SaveMap(&map);
    // The new file has only a name element (no alpha, no image) and map_elements, with power-ups
    // written before ship spawns and BLANK_BONUS written as HEALTH_BONUS.
    EXPECT_EQ(folder.Read("maps/new.xml"),
              "<map>\n"
              "    <name name=\"Fresh\" description=\"\"/>\n"
              "    <map_elements>\n"
              "        <powerup type=\"HEALTH_BONUS\" coordX=\"0\" coordY=\"0\"/>\n"
              "        <spawn_point coordX=\"1\" coordY=\"2\"/>\n"
              "    </map_elements>\n"
              "</map>\n");
}

TEST_F(MapFiles, SaveWritesNothingOutsideTheMapsFolder) {
    // The tutorial folder exists, so a refused save there cannot be put down to a missing
    // directory.
    fs::create_directories("data/gamemodes/tut_maps");
    // Empty, too short, another folder, a parent escape, a subfolder, no leading "./", and the
    // maps folder itself: each must be refused.
    const char* const paths[] = {"", "ab", "./data/gamemodes/tut_maps/tut2.png", "./maps/../evil.png",
                                 "./maps/sub/x.png", "maps/t.png", "./maps/.."};
    for (const char* path : paths) {
        Map map;
        map.Sprite::SetName(path);
        map.AddShipSpawn(1, 2);
        loader.SaveMap(&map);
    }
    std::vector<std::string> written;
    // Walks the whole run folder and ignores only the log file, so any file written anywhere shows
    // up.
    for (const auto& entry : fs::recursive_directory_iterator(folder.Path())) {
        if (entry.is_regular_file() && entry.path().filename() != "XMLParserLog.txt") {
            written.push_back(entry.path().string());
        }
    }
    // gtest evaluates the streamed message only when the check fails, so front() is called only on
    // a non-empty list.
    EXPECT_TRUE(written.empty()) << written.front();
    std::string expected;
    // Each refused path gives exactly one log line in call order, with the path quoted unchanged.
    for (const char* path : paths) expected += std::string("File failed to save: ") + path + ": not a file of the maps folder\n";
    EXPECT_EQ(Log(), expected);
}
