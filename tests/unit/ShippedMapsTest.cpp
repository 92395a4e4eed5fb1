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
//
// The map files are shipped as the game's own writer writes them, so that the map editor's SAVE
// MAP of an untouched map changes no byte and an edit changes only its own lines. After a change
// of a map's source (or of the writer), the game's writer writes the sources anew with
//   cd build && QUORVEL_UPDATE_MAPS=1 ctest -R ShippedMaps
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
#include "engine/XMLDataLoader.h"
#include "engine/media/Renderer.h"
#include "gameplay/Map.h"
#include "platform/sdl/SdlImageLoader.h"
#include "tests/fakes/EngineHarness.h"

namespace {

const char* const kGoldenArena = "./maps/hangar.png";
constexpr int kBlock = 16;


// The lines of a text.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', from)) {
        lines.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    lines.push_back(text.substr(from));
    return lines;
}

// The lines of b that differ from a, line by line ("+n: line" for lines past a's end).
std::vector<std::string> Changed(const std::string& a, const std::string& b) {
    const std::vector<std::string> before = Lines(a);
    const std::vector<std::string> after = Lines(b);
    std::vector<std::string> changed;
    for (std::size_t i = 0; i < std::max(before.size(), after.size()); ++i) {
        const std::string was = i < before.size() ? before[i] : std::string();
        const std::string is = i < after.size() ? after[i] : std::string();
        if (was != is) changed.push_back(std::to_string(i + 1) + ": " + is);
    }
    return changed;
}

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

TEST(ShippedMaps, EveryArenaSavedUntouchedIsTheSameFileAndAnEditChangesOnlyItsOwnLine) {
    fakes::EngineHarness fixture{{.frontEnd = false}};
    GameEngine& engine = fixture.engine;
    XMLDataLoader* loader = engine.GetDataLoader();
    ASSERT_NE(loader, nullptr);
    const bool update = std::getenv("QUORVEL_UPDATE_MAPS") != nullptr;
    ASSERT_GE(engine.GetMapList().size(), 4u);
    for (const std::string& path : engine.GetMapList()) {
        SCOPED_TRACE(path);
        std::string xml;
        ASSERT_TRUE(XMLDataLoader::MapXmlPath(path, xml));
        const std::string file = xml.substr(2);  // "maps/<name>.xml" in the run folder
        const std::string shipped = fixture.folder.Read(file);
        engine.LoadMap(path);
        Map* map = engine.GetMap();
        ASSERT_NE(map, nullptr);
        ASSERT_TRUE(loader->SaveMap(map));
        const std::string saved = fixture.folder.Read(file);
        if (update) {
            std::ofstream(std::string(QUORVEL_SOURCE_DIR) + "/content/" + file, std::ios::binary) << saved;
        } else {
            EXPECT_EQ(Changed(shipped, saved), std::vector<std::string>{})
                << "not as the game writes it; QUORVEL_UPDATE_MAPS=1 writes the source anew";
            EXPECT_EQ(saved, shipped);
        }
        // A ship spawn point moved by a pixel: its line, and only its line, changes.
        ASSERT_FALSE(map->GetShipSpawns().empty());
        map->GetShipSpawns()[0].x += 1;
        ASSERT_TRUE(loader->SaveMap(map));
        const std::vector<std::string> changed = Changed(saved, fixture.folder.Read(file));
        ASSERT_EQ(changed.size(), 1u) << ::testing::PrintToString(changed);
        EXPECT_NE(changed[0].find("<spawn_point coordX=\"" + std::to_string(map->GetShipSpawns()[0].x) + "\""),
                  std::string::npos)
            << changed[0];
        engine.UnloadMap();
        engine.PurgeRemovedObjects();
    }
    if (update) GTEST_SKIP() << "map sources written anew";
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
