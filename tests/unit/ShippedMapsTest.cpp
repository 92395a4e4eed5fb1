// The arenas we ship, loaded by the engine from a copy of the built run folder as a match loads
// them: each is listed, reads without a parser-log line, loads every picture it names, places
// what a versus match needs on free pixels of its collision mask; and one of them, drawn by the
// real SDL software renderer, matches its golden image (block means, kept as text in
// tests/golden/arena_hangar.txt).
//
// Regenerating the golden image, only on purpose after a deliberate change of the arena or of
// the renderer, on the same drivers as the tests (ctest sets them):
//   cd build && QUORVEL_UPDATE_GOLDEN=1 ctest -R ShippedMaps
// It rewrites the file in the source tree and leaves build/tests/arena_hangar.png for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/fakes/Golden.h"
#include "core/Sprite.h"
#include "engine/media/Renderer.h"
#include "gameplay/Map.h"
#include "platform/sdl/SdlImageLoader.h"
#include "tests/fakes/EngineHarness.h"

namespace {

const char* const kGoldenArena = "./maps/hangar.png";
constexpr int kBlock = 16;


// Block means of the whole screen as lines of RRGGBB.

}  // namespace

TEST(ShippedMaps, EveryArenaLoadsCleanlyWithItsSpawnPointsOnFreePixels) {
    fakes::EngineHarness fixture{{.frontEnd = false}};  // the built run folder; pictures from its files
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
        // Every picture it names loads.
        EXPECT_NE(map->GetTexture(), -1) << "the collision image";
        ASSERT_NE(map->GetBackground(), nullptr);
        EXPECT_NE(map->GetBackground()->GetTexture(), -1) << map->GetBackground()->GetName();
        for (const std::vector<Sprite*>* list : {&map->GetFgAnims(), &map->GetBgAnims(), &map->GetObstacles()}) {
            for (Sprite* sprite : *list) EXPECT_NE(sprite->GetTexture(), -1) << sprite->GetName();
        }
        EXPECT_FALSE(map->GetFgAnims().empty());
        EXPECT_FALSE(map->GetBgAnims().empty());

        // Walls there are, and every spawn point lies off them.
        const CollisionMask& mask = engine.GetRenderer()->GetMask();
        int walls = 0;
        for (int x = 0; x < CollisionMask::kWidth; x += 4)
            for (int y = 0; y < CollisionMask::kHeight; y += 4) walls += mask.IsObstacle(x, y);
        EXPECT_GT(walls, 0);
        EXPECT_GE(map->GetShipSpawns().size(), 4u) << "four players";
        for (const Vec2i& spawn : map->GetShipSpawns()) {
            EXPECT_FALSE(mask.IsObstacle(spawn.x, spawn.y)) << "ship spawn " << spawn.x << "," << spawn.y;
        }
        EXPECT_GE(map->GetPowerUpSpawns().size(), 4u);
        for (const PowerUpSpawn& spawn : map->GetPowerUpSpawns()) {
            EXPECT_FALSE(mask.IsObstacle(spawn.x, spawn.y)) << "power-up spawn " << spawn.x << "," << spawn.y;
        }

        engine.UnloadMap();
        engine.PurgeRemovedObjects();
        EXPECT_EQ(engine.GetMap(), nullptr);
    }
}

TEST(ShippedMaps, AnArenaDrawnByTheSoftwareRendererMatchesItsGoldenImage) {
    fakes::EngineHarness rig({.screen = fakes::Piece::Sdl, .input = fakes::Piece::None, .sound = fakes::Piece::None,
                              .frontEnd = false});
    ASSERT_TRUE(rig.Ready()) << "no SDL video driver";
    GameEngine& engine = rig.engine;
    const std::vector<std::string>& maps = engine.GetMapList();
    ASSERT_NE(std::find(maps.begin(), maps.end(), kGoldenArena), maps.end());
    engine.LoadMap(kGoldenArena);
    // Every animation shows its first frame, whatever frame chance gave it; the manual clock
    // stands still, so none steps on. The mouse cursor stays out of the picture.
    for (Sprite* sprite : engine.GetObjects()) sprite->SetFrame(0);
    if (Sprite* cursor = engine.GetCursorSprite()) cursor->SetPosition(-1000.0f, -1000.0f);
    rig.GetRenderer().RenderFrame();
    platform::Image canvas;
    ASSERT_TRUE(rig.ReadCanvas(canvas));
    ASSERT_EQ(canvas.width, 1024);
    ASSERT_EQ(canvas.height, 768);
    if (fakes::CompareWithGolden(canvas, 1024, 768, kBlock, "arena_hangar",
                                 std::string("the whole screen with ") + kGoldenArena + " loaded"))
        GTEST_SKIP() << "golden image rewritten";
}
