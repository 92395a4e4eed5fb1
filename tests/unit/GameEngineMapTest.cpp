// The engine's maps: the map list at start-up, selecting, loading and unloading the map of a match.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/EngineError.h"
#include "engine/GameClock.h"
#include "engine/GameEngine.h"
#include "engine/Sprite.h"
#include "gameplay/Map.h"
#include "interfaces/BonusType.h"
#include "platform/Services.h"
#include "tests/fakes/Fakes.h"

namespace {

const char* const kArena =
    "<map><name name=\"Arena\" description=\"walls\" alpha=\"4278190081\"/>"
    "<image fg=\"arena.png\" bg=\"./maps/arena_bg.png\" alpha=\"0\"/><map_elements>"
    "<fg_anim image=\"./maps/f.png\" width=\"8\" height=\"8\"/><bg_anim image=\"./maps/b.png\"/>"
    "<obsticle image=\"./maps/o.png\" width=\"4\" height=\"4\"/>"
    "<powerup type=\"FUEL_BONUS\" coordX=\"1\" coordY=\"2\"/><spawn_point coordX=\"3\" coordY=\"4\"/>"
    "</map_elements></map>";

// The engine started on the platform fakes in a run folder whose maps the test writes first.
class EngineMaps : public ::testing::Test {
protected:
    void Start() {
        GameClock::Instance().Reset();
        GameClock::Instance().SetSource(clock);
        ResetEngineErrors();
        services.window = &window;
        services.clock = &clock;
        services.messages = &sink;
        engine.Init(services, 1024, 768, 16, 0);
        started = true;
    }
    void TearDown() override {
        if (started) engine.Shutdown();
        SetMessageSink(nullptr);
        ResetEngineErrors();
        GameClock::Instance().SetSource(platform::SystemClock());
        GameClock::Instance().Reset();
    }
    bool Listed(const Sprite* sprite) const {
        const std::vector<Sprite*>& objects = engine.GetObjects();
        return std::find(objects.begin(), objects.end(), sprite) != objects.end();
    }

    fakes::TempRunFolder folder{false};
    fakes::ManualClock clock;
    fakes::ScriptedWindow window;
    fakes::RecordingSink sink;
    platform::Services services;
    GameEngine engine;
    bool started = false;
};

}  // namespace

TEST_F(EngineMaps, StartUpListsTheMapsAndSelectsTheFirst) {
    folder.Write("maps/zebra.xml", "<map><image fg=\"zebra.png\"/></map>");
    folder.Write("maps/arena.xml", kArena);
    Start();
    EXPECT_EQ(engine.GetMapList(), (std::vector<std::string>{"./maps/arena.png", "./maps/zebra.png"}));
    EXPECT_EQ(engine.GetSelectedMap(), "./maps/arena.png");
    EXPECT_EQ(engine.GetMap(), nullptr);

    engine.SelectMap(1);
    EXPECT_EQ(engine.GetSelectedMap(), "./maps/zebra.png");
    engine.SelectMap(2);
    engine.SelectMap(-1);
    EXPECT_EQ(engine.GetSelectedMap(), "./maps/zebra.png") << "an index outside the list selects nothing";
}

TEST_F(EngineMaps, StartUpWithoutMapsSelectsNone) {
    Start();
    EXPECT_TRUE(engine.GetMapList().empty());
    EXPECT_EQ(engine.GetSelectedMap(), "");
    engine.SelectMap(0);
    EXPECT_EQ(engine.GetSelectedMap(), "");
}

TEST_F(EngineMaps, LoadedMapCarriesItsOwnCollisionImage) {
    folder.Write("maps/arena.xml", kArena);
    Start();
    engine.LoadMap("./maps/arena.png");
    Map* map = engine.GetMap();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(Listed(map));
    EXPECT_EQ(engine.GetSelectedMap(), "./maps/arena.png");
    EXPECT_EQ(map->GetName(), "Arena");
    // The sprite is the map's foreground picture over the whole arena, keyed as the file says.
    EXPECT_EQ(map->Sprite::GetName(), "./maps/arena.png");
    EXPECT_EQ(map->GetTextureSize().x, 1024);
    EXPECT_EQ(map->GetTextureSize().y, 768);
    EXPECT_EQ(map->GetFrameWidth(), 1024);
    EXPECT_EQ(map->GetFps(), 0);
    EXPECT_EQ(map->GetPosition().x, 0.0f);
    EXPECT_EQ(map->GetPivot().x, 0);
    EXPECT_EQ(map->GetScale().x, 1.0f);
    EXPECT_EQ(map->GetColourKey(), 0xFF000001u);
    EXPECT_EQ(map->GetLayer(), LAYER_OBSTACLE);
    EXPECT_EQ(map->GetFgAnims().size(), 1u);
    EXPECT_EQ(map->GetShipSpawns().size(), 1u);
    EXPECT_EQ(engine.GetObjects().size(), 5u) << "map, background, two animations and an obstacle";
}

TEST_F(EngineMaps, MapWhoseFileDoesNotLoadRunsEmpty) {
    Start();
    engine.LoadMap("./maps/missing.png");
    Map* map = engine.GetMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetBackground(), nullptr);
    EXPECT_TRUE(map->GetShipSpawns().empty());
    EXPECT_EQ(map->GetLayer(), LAYER_OBSTACLE);
    EXPECT_EQ(engine.GetObjects().size(), 1u);
    const std::string log = folder.Read("logs/XMLParserLog.txt");  // the empty run folder's data files too
    EXPECT_NE(log.find("File failed to load:./maps/missing.xml\n"), std::string::npos) << log;

    // No map listed: the empty selection loads an empty map, with nothing worse than a log line.
    engine.UnloadMap();
    engine.LoadMap(engine.GetSelectedMap());
    ASSERT_NE(engine.GetMap(), nullptr);
    EXPECT_TRUE(engine.GetMap()->GetFgAnims().empty());
}

TEST_F(EngineMaps, UnloadRemovesEverySpriteOfTheMapAtTheNextPurge) {
    folder.Write("maps/arena.xml", kArena);
    Start();
    Sprite* other = new Sprite();
    engine.AddObject(other);
    engine.LoadMap("./maps/arena.png");
    Map* map = engine.GetMap();
    Sprite* inPlay = new Sprite();
    engine.AddObject(inPlay);
    map->AddPowerUp(inPlay);
    std::vector<Sprite*> ofTheMap = {map, map->GetBackground(), map->GetFgAnims()[0], map->GetBgAnims()[0],
                                     map->GetObstacles()[0], inPlay};

    engine.UnloadMap();
    EXPECT_EQ(engine.GetMap(), nullptr);
    for (Sprite* sprite : ofTheMap) EXPECT_TRUE(sprite->IsRemoved());
    EXPECT_FALSE(other->IsRemoved());
    EXPECT_TRUE(map->GetFgAnims().empty());
    EXPECT_TRUE(map->GetPowerUps().empty());
    EXPECT_TRUE(map->GetPowerUpSpawns().empty());
    EXPECT_TRUE(map->GetShipSpawns().empty());
    EXPECT_EQ(map->GetBackground(), nullptr);
    EXPECT_EQ(engine.GetObjects().size(), 7u) << "removal waits for the purge";

    engine.PurgeRemovedObjects();
    EXPECT_EQ(engine.GetObjects(), (std::vector<Sprite*>{other}));
    engine.UnloadMap();  // no map: nothing
    EXPECT_EQ(engine.GetObjects().size(), 1u);
}

TEST_F(EngineMaps, SpriteOfTheMapDeletedOnItsOwnLeavesTheMapsLists) {
    folder.Write("maps/arena.xml", kArena);
    Start();
    engine.LoadMap("./maps/arena.png");
    Map* map = engine.GetMap();
    // Removed by a game mode through its object id, outside any unload.
    engine.RemoveObject(map->GetFgAnims()[0]);
    engine.RemoveObject(map->GetBackground());
    engine.PurgeRemovedObjects();
    EXPECT_TRUE(map->GetFgAnims().empty());
    EXPECT_EQ(map->GetBackground(), nullptr);
    EXPECT_EQ(map->GetBgAnims().size(), 1u);
    // Unloading now touches no deleted sprite (the sanitizer build would report it).
    engine.UnloadMap();
    engine.PurgeRemovedObjects();
    EXPECT_TRUE(engine.GetObjects().empty());

    // The map itself removed that way is no longer the engine's map.
    engine.LoadMap("./maps/arena.png");
    engine.RemoveObject(engine.GetMap());
    engine.PurgeRemovedObjects();
    EXPECT_EQ(engine.GetMap(), nullptr);
}

TEST_F(EngineMaps, HostHandsOutTheLoadedMapsSpawnPoints) {
    folder.Write("maps/arena.xml", kArena);
    Start();
    HostInterface& host = engine;
    EXPECT_EQ(host.GetShipSpawnCount(), 0);
    engine.LoadMap("./maps/arena.png");
    EXPECT_EQ(&host.GetShipSpawnList(), &engine.GetMap()->GetShipSpawns());
    EXPECT_EQ(&host.GetPowerUpSpawnList(), &engine.GetMap()->GetPowerUpSpawns());
    EXPECT_EQ(host.GetShipSpawnCount(), 1);
    EXPECT_EQ(host.GetShipSpawnPoint(0).y, 4);
    EXPECT_EQ(host.GetPowerUpSpawnPoint(0).bonusType, FUEL_BONUS);
    engine.UnloadMap();
    EXPECT_TRUE(host.GetShipSpawnList().empty());
    EXPECT_EQ(host.GetPowerUpSpawnCount(), 0);
}
