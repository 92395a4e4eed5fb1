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

#include "engine/Sprite.h"
#include "engine/media/Renderer.h"
#include "gameplay/Map.h"
#include "platform/sdl/SdlImageLoader.h"
#include "tests/fakes/EngineFixture.h"
#include "tests/fakes/SdlEngine.h"

namespace {

const char* const kGoldenArena = "./maps/hangar.png";
const std::string kGoldenPath = std::string(QUORVEL_SOURCE_DIR) + "/tests/golden/arena_hangar.txt";
constexpr int kBlock = 16;

int Channel(std::uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

// Block means of the whole screen as lines of RRGGBB.
std::vector<std::string> BlockMeans(const platform::Image& image) {
    std::vector<std::string> lines;
    for (int by = 0; by < image.height / kBlock; ++by) {
        std::string line;
        for (int bx = 0; bx < image.width / kBlock; ++bx) {
            int sum[3] = {0, 0, 0};
            for (int y = by * kBlock; y < (by + 1) * kBlock; ++y) {
                for (int x = bx * kBlock; x < (bx + 1) * kBlock; ++x) {
                    const std::uint32_t p = image.argb[static_cast<std::size_t>(y) * image.width + x];
                    for (int c = 0; c < 3; ++c) sum[c] += Channel(p, 16 - 8 * c);
                }
            }
            const int n = kBlock * kBlock;
            char cell[8];
            std::snprintf(cell, sizeof cell, "%02X%02X%02X", sum[0] / n, sum[1] / n, sum[2] / n);
            line += cell;
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

TEST(ShippedMaps, EveryArenaLoadsCleanlyWithItsSpawnPointsOnFreePixels) {
    fakes::EngineFixture fixture;  // the built run folder; pictures from its files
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
    fakes::SdlEngine rig;
    ASSERT_TRUE(rig.Ready()) << "no SDL video driver";
    GameEngine& engine = *rig.engine;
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
    const std::vector<std::string> actual = BlockMeans(canvas);

    if (std::getenv("QUORVEL_UPDATE_GOLDEN")) {
        std::ofstream out(kGoldenPath);
        out << "# Block means (16 x 16) of the whole screen with " << kGoldenArena << " loaded, RRGGBB.\n";
        for (const std::string& line : actual) out << line << "\n";
        platform::sdl::SavePng(std::string(QUORVEL_RUN_DIR) + "/../tests/arena_hangar.png", canvas);
        GTEST_SKIP() << "golden image rewritten: " << kGoldenPath;
    }

    std::ifstream in(kGoldenPath);
    ASSERT_TRUE(in) << kGoldenPath;
    std::vector<std::string> expected;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') expected.push_back(line);
    ASSERT_EQ(expected.size(), actual.size());

    // Picture renderers differ a little between versions at the edges of shapes: every block
    // within 24 per channel, and no more than 2% of the blocks off by more than 4.
    int off = 0;
    int worst = 0;
    for (std::size_t row = 0; row < actual.size(); ++row) {
        ASSERT_EQ(expected[row].size(), actual[row].size());
        for (std::size_t cell = 0; cell + 6 <= actual[row].size(); cell += 6) {
            const auto a = static_cast<std::uint32_t>(std::stoul(actual[row].substr(cell, 6), nullptr, 16));
            const auto e = static_cast<std::uint32_t>(std::stoul(expected[row].substr(cell, 6), nullptr, 16));
            int difference = 0;
            for (int shift : {16, 8, 0}) difference = std::max(difference, std::abs(Channel(a, shift) - Channel(e, shift)));
            worst = std::max(worst, difference);
            if (difference > 4) ++off;
        }
    }
    const int blocks = (1024 / kBlock) * (768 / kBlock);
    EXPECT_LE(worst, 24);
    EXPECT_LE(off, blocks / 50);
}
