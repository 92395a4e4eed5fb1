// The arenas we ship, loaded by the engine from a copy of the built run folder as a match loads
// them: each is listed, reads without a parser-log line, and places what a versus match needs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "gameplay/Map.h"
#include "tests/fakes/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

// Whether the run folder holds the picture a sprite of the map names.
bool PictureExists(const std::string& image) { return !image.empty() && fs::is_regular_file(image); }

}  // namespace

TEST(ShippedMaps, EveryArenaLoadsCleanlyWithWhatAVersusMatchNeeds) {
    fakes::EngineFixture fixture;
    GameEngine& engine = fixture.engine;
    const std::vector<std::string> maps = engine.GetMapList();
    ASSERT_GE(maps.size(), 4u) << "the arenas are listed";
    EXPECT_EQ(engine.GetSelectedMap(), maps.front());
    EXPECT_EQ(fixture.folder.Read("logs/XMLParserLog.txt"), "") << "start-up";

    for (const std::string& path : maps) {
        SCOPED_TRACE(path);
        engine.LoadMap(path);
        Map* map = engine.GetMap();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(fixture.folder.Read("logs/XMLParserLog.txt"), "");
        EXPECT_NE(map->GetName(), "user map");
        EXPECT_NE(map->GetDescription(), "no description");
        EXPECT_TRUE(PictureExists(map->Sprite::GetName()));
        ASSERT_NE(map->GetBackground(), nullptr);
        EXPECT_TRUE(PictureExists(map->GetBackground()->GetName()));
        for (const std::vector<Sprite*>* list : {&map->GetFgAnims(), &map->GetBgAnims(), &map->GetObstacles()}) {
            for (Sprite* sprite : *list) EXPECT_TRUE(PictureExists(sprite->GetName())) << sprite->GetName();
        }
        EXPECT_FALSE(map->GetFgAnims().empty());
        EXPECT_FALSE(map->GetBgAnims().empty());
        EXPECT_GE(map->GetShipSpawns().size(), 4u) << "four players";
        EXPECT_GE(map->GetPowerUpSpawns().size(), 4u);
        engine.UnloadMap();
        engine.PurgeRemovedObjects();
        EXPECT_EQ(engine.GetMap(), nullptr);
    }
}
