// The engine's maps: the map list at start-up, selecting, loading and unloading the map of a match.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/GameEngine.h"
#include "core/Sprite.h"
#include "engine/media/Renderer.h"
#include "gameplay/Map.h"
#include "interfaces/BonusType.h"
#include "tests/fakes/EngineHarness.h"

namespace {

const char* const kArena =
    "<map><name name=\"Arena\" description=\"walls\" alpha=\"4278190081\"/>"
    "<image fg=\"arena.png\" bg=\"./maps/arena_bg.png\" alpha=\"0\"/><map_elements>"
    "<fg_anim image=\"./maps/f.png\" width=\"8\" height=\"8\"/><bg_anim image=\"./maps/b.png\"/>"
    "<obsticle image=\"./maps/o.png\" width=\"4\" height=\"4\" coordX=\"600\" coordY=\"500\"/>"
    "<powerup type=\"FUEL_BONUS\" coordX=\"1\" coordY=\"2\"/><spawn_point coordX=\"3\" coordY=\"4\"/>"
    "</map_elements></map>";

// The engine started on the platform fakes in an empty run folder; the maps are written after.
class EngineMaps : public ::testing::Test {
protected:
    bool Listed(const Sprite* sprite) const {
        const std::vector<Sprite*>& objects = engine.GetObjects();
        return std::find(objects.begin(), objects.end(), sprite) != objects.end();
    }

    fakes::EngineHarness fixture{{.copyRunFolder = false, .frontEnd = false}};
    GameEngine& engine = fixture.engine;
    fakes::TempRunFolder& folder = fixture.folder;
    // The engine's own sprites made at start-up (cursor, time font).
    const std::vector<Sprite*> own = engine.GetObjects();
};

}  // namespace

TEST(EngineMapList, StartUpListsTheMapsAndSelectsTheFirst) {
    fakes::EngineHarness fixture{{.frontEnd = false}};  // the built run folder, with the shipped maps
    GameEngine& engine = fixture.engine;
    std::vector<std::string> listed;
    engine.GetDataLoader()->ListMaps(listed);
    ASSERT_GE(listed.size(), 2u);
    EXPECT_EQ(engine.GetMapList(), listed);
    EXPECT_EQ(engine.GetSelectedMap(), listed.front());
    EXPECT_EQ(engine.GetMap(), nullptr);

    engine.SelectMap(1);
    EXPECT_EQ(engine.GetSelectedMap(), listed[1]);
    engine.SelectMap(static_cast<int>(listed.size()));
    engine.SelectMap(-1);
    EXPECT_EQ(engine.GetSelectedMap(), listed[1]) << "an index outside the list selects nothing";
}

TEST_F(EngineMaps, StartUpWithoutMapsSelectsNone) {
    EXPECT_TRUE(engine.GetMapList().empty());
    EXPECT_EQ(engine.GetSelectedMap(), "");
    engine.SelectMap(0);
    EXPECT_EQ(engine.GetSelectedMap(), "");
}

TEST_F(EngineMaps, LoadedMapCarriesItsOwnCollisionImage) {
    folder.Write("maps/arena.xml", kArena);
    // The foreground: free (transparent) but for a wall along the top and a patch in the map's
    // colour key, which loads transparent; the obstacle is solid.
    platform::Image foreground = fakes::MemoryImageLoader::Solid(1024, 768, 0x00000000u);
    for (int y = 0; y < 768; ++y) {
        for (int x = 0; x < 1024; ++x) {
            std::uint32_t& pixel = foreground.argb[static_cast<std::size_t>(y) * 1024 + static_cast<std::size_t>(x)];
            if (y < 10) pixel = 0xFF808080u;
            if (y >= 100 && y < 110 && x < 10) pixel = 0xFF000001u;
        }
    }
    fixture.media.images.images["./maps/arena.png"] = foreground;
    fixture.media.images.images["./maps/o.png"] = fakes::MemoryImageLoader::Solid(4, 4, 0xFF404040u);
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
    EXPECT_EQ(engine.GetObjects().size(), own.size() + 5) << "map, background, two animations and an obstacle";

    EXPECT_NE(map->GetTexture(), -1);
    const CollisionMask& mask = engine.GetRenderer()->GetMask();
    EXPECT_TRUE(mask.IsObstacle(0, 0));
    EXPECT_TRUE(mask.IsObstacle(1023, 9));
    EXPECT_FALSE(mask.IsObstacle(500, 10));
    EXPECT_FALSE(mask.IsObstacle(5, 105)) << "the map's colour key is free space";
    EXPECT_TRUE(mask.IsObstacle(600, 500));
    EXPECT_TRUE(mask.IsObstacle(603, 503));
    EXPECT_FALSE(mask.IsObstacle(604, 500));
}

TEST_F(EngineMaps, MapWhoseFileDoesNotLoadRunsEmpty) {
    engine.LoadMap("./maps/missing.png");
    Map* map = engine.GetMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetBackground(), nullptr);
    EXPECT_TRUE(map->GetShipSpawns().empty());
    EXPECT_EQ(map->GetLayer(), LAYER_OBSTACLE);
    EXPECT_EQ(engine.GetObjects().size(), own.size() + 1);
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
    EXPECT_EQ(engine.GetObjects().size(), own.size() + 7) << "removal waits for the purge";

    engine.PurgeRemovedObjects();
    std::vector<Sprite*> left = own;
    left.push_back(other);
    EXPECT_EQ(engine.GetObjects(), left);
    engine.UnloadMap();  // no map: nothing
    EXPECT_EQ(engine.GetObjects().size(), own.size() + 1);
}

TEST_F(EngineMaps, SpriteOfTheMapDeletedOnItsOwnLeavesTheMapsLists) {
    folder.Write("maps/arena.xml", kArena);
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
    EXPECT_EQ(engine.GetObjects(), own);

    // The map itself removed that way is no longer the engine's map.
    engine.LoadMap("./maps/arena.png");
    engine.RemoveObject(engine.GetMap());
    engine.PurgeRemovedObjects();
    EXPECT_EQ(engine.GetMap(), nullptr);
}

TEST_F(EngineMaps, HostHandsOutTheLoadedMapsSpawnPoints) {
    folder.Write("maps/arena.xml", kArena);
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
