#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Sprite.h"
#include "engine/media/Renderer.h"
#include "tests/fakes/EngineHarness.h"

namespace {

// Pixel tests on small pictures made in memory.
class RendererMaskTest : public ::testing::Test {
protected:
    Renderer& renderer() { return *f.engine.GetRenderer(); }

    // A sprite of the picture (one frame, the whole image) at (x, y), owned by the test.
    Sprite& Make(const std::string& name, const platform::Image& image, float x, float y, Vec2i pivot = {},
                 std::uint32_t key = 0) {
        f.media.images.images[name] = image;
        const TextureId id = renderer().LoadTexture(name, image.width, image.height, key);
        sprites.emplace_back(std::make_unique<Sprite>());
        Sprite& sprite = *sprites.back();
        sprite.Init(name, id, image.width, image.height, image.width, 0, 0, 0, pivot.x, pivot.y, 1.0f, 1.0f, key);
        sprite.SetPosition(x, y);
        return sprite;
    }
    static platform::Image Solid(int w, int h, std::uint32_t argb = 0xFF000000) {
        return fakes::MemoryImageLoader::Solid(w, h, argb);
    }
    std::vector<std::pair<int, int>> Outline(const Sprite& sprite) {
        std::vector<std::pair<int, int>> points;
        for (const Vec2i& p : sprite.GetOutline()) points.emplace_back(p.x, p.y);
        return points;
    }
    // A sprite whose outline is exactly the given points.
    Sprite& Probe(std::vector<Vec2i> points, float x, float y, Vec2i pivot = {}, float rotation = 0.0f) {
        Sprite& sprite = Make("probe" + std::to_string(sprites.size()) + ".png", Solid(4, 4), x, y, pivot);
        for (const Vec2i& p : points) sprite.AddOutlinePoint(p.x, p.y);
        sprite.SetRotation(rotation);
        return sprite;
    }

    fakes::EngineHarness f{{.frontEnd = false}};
    std::vector<std::unique_ptr<Sprite>> sprites;
};

TEST_F(RendererMaskTest, TheMaskIsTheMapImageAndItsObstaclesAtTheirWholePixelPositions) {
    platform::Image wall = Solid(1024, 768, 0);
    for (int x = 0; x < 1024; ++x) wall.argb[700 * 1024 + x] = 0xFF808080;  // a floor at y = 700
    Sprite& map = Make("map.png", wall, 0, 0);
    Sprite& box = Make("box.png", Solid(10, 10), 100.9f, 200.2f);
    box.SetRotation(45.0f);  // neither turn nor scale matters to the mask
    box.SetScale(3.0f, 3.0f);
    Sprite& bare = Make("none.png", Solid(10, 10), 300, 300);
    renderer().ReleaseTexture(bare.GetTexture());
    bare.SetTexture(-1);

    renderer().BuildCollisionMask(&map, {&box, &bare, nullptr});
    const CollisionMask& mask = renderer().GetMask();
    EXPECT_TRUE(mask.IsObstacle(0, 700));
    EXPECT_TRUE(mask.IsObstacle(1023, 700));
    EXPECT_FALSE(mask.IsObstacle(5, 699));
    EXPECT_TRUE(mask.IsObstacle(100, 200));
    EXPECT_TRUE(mask.IsObstacle(109, 209));
    EXPECT_FALSE(mask.IsObstacle(110, 205));
    EXPECT_FALSE(mask.IsObstacle(300, 300)) << "a sprite without a texture stamps nothing";

    renderer().BuildCollisionMask(nullptr, {});
    EXPECT_FALSE(renderer().GetMask().IsObstacle(0, 700)) << "every build starts from a free mask";
}

TEST_F(RendererMaskTest, StampingCoversEveryFrameOfTheImage) {
    Sprite& strip = Make("strip.png", Solid(40, 10), 10, 10);
    strip.SetFrameWidth(10);  // four frames side by side; all of them are stamped
    renderer().StampMask(&strip);
    EXPECT_TRUE(renderer().GetMask().IsObstacle(49, 15));
    renderer().StampMask(nullptr);
}

TEST_F(RendererMaskTest, OutlineRaysRunTopBottomLeftRightAndKeepEachPointOnce) {
    Sprite& square = Make("square.png", Solid(6, 6), 0, 0, {3, 3});
    renderer().BuildOutline(square);
    EXPECT_EQ(Outline(square), (std::vector<std::pair<int, int>>{
                                   {0, 0}, {3, 0}, {0, 5}, {3, 5}, {0, 2}, {0, 4}, {5, 0}, {5, 2}, {5, 4}}));
}

TEST_F(RendererMaskTest, AColumnOnTheRightEdgeIsFoundByTheRightEdgeRays) {
    platform::Image image = Solid(12, 10, 0);
    for (int y = 0; y < 10; ++y) image.argb[y * 12 + 11] = 0xFF00FF00;
    Sprite& column = Make("column.png", image, 0, 0, {6, 5});
    renderer().BuildOutline(column);
    EXPECT_EQ(Outline(column), (std::vector<std::pair<int, int>>{{11, 0}, {11, 2}, {11, 4}, {11, 6}, {11, 8}}));
}

TEST_F(RendererMaskTest, TheKeyAndTheFillPatternAreNotSolid) {
    platform::Image image = Solid(9, 3, 0xFF123456);  // the key, but kept: loaded with key 0
    image.argb[1 * 9 + 4] = 0xFFFFFFFF;
    image.argb[0 * 9 + 6] = 0xABABABAB;
    Sprite& sprite = Make("keyed.png", image, 0, 0, {4, 1});
    sprite.SetColourKey(0xFF123456);
    renderer().BuildOutline(sprite);
    // Only the rays that pass the one white pixel add a point; key and fill pixels stop none.
    for (const auto& [x, y] : Outline(sprite)) {
        EXPECT_EQ(x, 4);
        EXPECT_EQ(y, 1);
    }
    EXPECT_EQ(Outline(sprite).size(), 1u);
}

TEST_F(RendererMaskTest, AFrameOrPivotOutsideThePictureReadsNothingOutside) {
    Sprite& sprite = Make("small.png", Solid(4, 4), 0, 0, {50, -30});
    sprite.SetTextureSize(64, 64);  // the sprite believes in a bigger picture than was loaded
    sprite.SetFrameWidth(64);
    sprite.SetFrameHeight(64);
    renderer().BuildOutline(sprite);
    for (const auto& [x, y] : Outline(sprite)) {
        EXPECT_LT(x, 4);
        EXPECT_LT(y, 4);
    }
    renderer().StampMask(&sprite);
    EXPECT_FALSE(renderer().GetMask().IsObstacle(10, 10));
    Sprite& other = Make("other.png", Solid(8, 8), 0, 0);
    other.AddOutlinePoint(2, 2);
    EXPECT_TRUE(renderer().SpritesOverlap(other, sprite));
    other.AddOutlinePoint(10, 10);
    Sprite& beyond = Make("other2.png", Solid(8, 8), 0, 0);
    beyond.AddOutlinePoint(10, 10);
    EXPECT_FALSE(renderer().SpritesOverlap(beyond, sprite)) << "inside the frame, outside the picture: nothing read";
}

TEST_F(RendererMaskTest, ThreeContactsTouchFourOverlap) {
    Sprite& wall = Make("wall.png", Solid(10, 100), 500, 300);
    renderer().BuildCollisionMask(nullptr, {&wall});
    EXPECT_EQ(renderer().TestMaskCollision(Probe({{0, 0}, {0, 1}, {0, 2}, {50, 0}}, 505, 310), nullptr), MASK_TOUCH);
    EXPECT_EQ(renderer().TestMaskCollision(Probe({{0, 0}, {0, 1}, {0, 2}, {0, 3}}, 505, 310), nullptr), MASK_OVERLAP);
    EXPECT_EQ(renderer().TestMaskCollision(Probe({{0, 0}}, 400, 310), nullptr), MASK_CLEAR);
    EXPECT_EQ(renderer().TestMaskCollision(Probe({}, 505, 310), nullptr), MASK_CLEAR) << "no outline, no contact";
}

// A ship that leaves at one side edge comes back at the other, so the walls run on across the
// side edges; above and below the screen there are none. Every question about the walls reads
// them so.
TEST_F(RendererMaskTest, PointsBeyondASideEdgeReadTheWallsAcrossItAndNoneAboveOrBelow) {
    Sprite& edges = Make("edges.png", Solid(1, 768), 0, 0);
    Sprite& right = Make("right.png", Solid(1, 768), 1023, 0);
    renderer().BuildCollisionMask(nullptr, {&edges, &right});
    const struct {
        Vec2 at;
        MaskHit hit;
    } cases[] = {
        {{0.0f, 100.0f}, MASK_TOUCH},     {{0.5f, 100.0f}, MASK_TOUCH},  {{1023.5f, 100.0f}, MASK_TOUCH},
        {{1024.0f, 100.0f}, MASK_TOUCH},  // column 0
        {{-0.5f, 100.0f}, MASK_TOUCH},    // column 1023
        {{-3.0f, 100.0f}, MASK_CLEAR},    // column 1021
        {{1030.0f, 100.0f}, MASK_CLEAR},  // column 6
        {{0.5f, -3.0f}, MASK_CLEAR},      {{0.5f, 768.0f}, MASK_CLEAR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x) + ", " + std::to_string(c.at.y));
        Sprite& probe = Probe({{0, 0}}, c.at.x, c.at.y);
        EXPECT_EQ(renderer().TestMaskCollision(probe, nullptr), c.hit);
        EXPECT_EQ(renderer().TouchesMask(probe), c.hit != MASK_CLEAR);
    }
}

// How far a sprite can be let down before it touches the mask, exactly, wherever inside a pixel
// it stands: its lowest point first meets a row when it is let down onto that row's top.
TEST_F(RendererMaskTest, TheRoomToDropIsExactToAFractionOfAPixel) {
    Sprite& floor = Make("floor.png", Solid(400, 10), 100, 500);  // rows 500..509 of columns 100..499
    Sprite& step = Make("step.png", Solid(10, 10), 300, 480);     // columns 300..309 rise to 480
    renderer().BuildCollisionMask(nullptr, {&floor, &step});
    const struct {
        const char* name;
        std::vector<Vec2i> outline;
        Vec2 at;
        float reach;
        float room;  // more than reach: nothing within it
    } cases[] = {
        {"a point 10.25 above the floor", {{0, 0}}, {200.0f, 489.75f}, 50.0f, 10.25f},
        {"a point 0.9 above it", {{0, 0}}, {200.0f, 499.1f}, 50.0f, 0.9f},
        {"a point on the floor's top row", {{0, 0}}, {200.0f, 500.0f}, 50.0f, 0.0f},
        {"a point inside it", {{0, 0}}, {200.7f, 505.5f}, 50.0f, 0.0f},
        {"the lowest of three points decides", {{0, 0}, {0, 5}, {20, 3}}, {200.0f, 480.5f}, 50.0f, 14.5f},
        {"a point over the step meets it first", {{0, 0}, {115, 0}}, {190.0f, 470.3f}, 50.0f, 9.7f},
        {"beyond reach", {{0, 0}}, {200.0f, 449.5f}, 50.0f, 51.0f},
        {"over no wall at all", {{0, 0}}, {600.0f, 100.0f}, 50.0f, 51.0f},
        {"a point off the screen is not tested", {{0, 0}}, {-3.0f, 495.0f}, 50.0f, 51.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite& probe = Probe(c.outline, c.at.x, c.at.y);
        const float room = renderer().DropRoom(probe, c.reach);
        if (c.room > c.reach) {
            EXPECT_GT(room, c.reach);
            continue;
        }
        EXPECT_NEAR(room, c.room, 1e-3f);
        // Let down by the room it touches; by a hair less it does not.
        probe.SetPosition(c.at.x, c.at.y + room);
        EXPECT_TRUE(renderer().TouchesMask(probe));
        if (room > 0.0f) {
            probe.SetPosition(c.at.x, c.at.y + room - 1.0f / 64.0f);
            EXPECT_FALSE(renderer().TouchesMask(probe));
        }
    }
}

// How far a sprite must be lifted before it touches the mask no more, exactly, wherever inside a
// pixel it stands: its lowest point on a wall is lifted just over the top of the wall it lies in,
// and a wall above the lifted point asks for more, or more than the reach.
TEST_F(RendererMaskTest, TheLiftThatFreesASpriteIsTheLeastThatClearsEveryPoint) {
    Sprite& floor = Make("floor.png", Solid(400, 10), 100, 500);  // rows 500..509 of columns 100..499
    Sprite& shelf = Make("shelf.png", Solid(10, 3), 300, 490);    // columns 300..309, rows 490..492
    renderer().BuildCollisionMask(nullptr, {&floor, &shelf});
    const struct {
        const char* name;
        std::vector<Vec2i> outline;
        Vec2 at;
        float reach;
        float lift;  // more than reach: none within it
    } cases[] = {
        {"a point free of the walls", {{0, 0}}, {200.0f, 480.5f}, 20.0f, 0.0f},
        {"a point on the floor's top row", {{0, 0}}, {200.25f, 500.0f}, 20.0f, 0.0f},
        {"a point 5.5 deep in the floor", {{0, 0}}, {200.0f, 505.5f}, 20.0f, 5.5f},
        {"the deepest of two points decides", {{0, 0}, {10, -2}}, {200.0f, 503.25f}, 20.0f, 3.25f},
        // Freed from the floor (7), its upper point meets the shelf and asks a pixel more.
        {"under the shelf, lifted into it", {{0, 0}, {0, -9}}, {305.0f, 507.0f}, 20.0f, 8.0f},
        {"under the shelf, beyond reach", {{0, 0}, {0, -9}}, {305.0f, 507.0f}, 7.5f, 8.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite& probe = Probe(c.outline, c.at.x, c.at.y);
        const float lift = renderer().LiftRoom(probe, c.reach);
        if (c.lift > c.reach) {
            EXPECT_GT(lift, c.reach);
            continue;
        }
        EXPECT_NEAR(lift, c.lift, 2e-3f);
        // Lifted so far it touches nothing; by a hair less it still does.
        probe.SetPosition(c.at.x, c.at.y - lift);
        EXPECT_FALSE(renderer().TouchesMask(probe));
        if (lift > 0.0f) {
            probe.SetPosition(c.at.x, c.at.y - lift + 1.0f / 64.0f);
            EXPECT_TRUE(renderer().TouchesMask(probe));
        }
    }
}

TEST_F(RendererMaskTest, OutlinePointsAreTurnedAboutThePivotBeforeTheTest) {
    Sprite& block = Make("block.png", Solid(5, 5), 200, 190);  // covers 200..204 x 190..194
    renderer().BuildCollisionMask(nullptr, {&block});
    // A point 10 right of the centre (200, 200) turns to 10 above it at 90 degrees.
    EXPECT_EQ(renderer().TestMaskCollision(Probe({{10, 0}}, 190, 200, {10, 0}, 0.0f), nullptr), MASK_CLEAR);
    EXPECT_EQ(renderer().TestMaskCollision(Probe({{20, 0}}, 190, 200, {10, 0}, 90.0f), nullptr), MASK_TOUCH);
    EXPECT_EQ(renderer().TestMaskCollision(Probe({{20, 0}}, 190, 200, {10, 0}, -270.0f), nullptr), MASK_TOUCH)
        << "a negative rotation is the same whole degree";
    EXPECT_EQ(renderer().TestMaskCollision(Probe({{20, 0}}, 190, 200, {10, 0}, 270.0f), nullptr), MASK_CLEAR);
}

TEST_F(RendererMaskTest, OverlapFindsAnOutlinePointOnAnOpaquePixelOfTheOther) {
    platform::Image half = Solid(20, 10, 0);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) half.argb[y * 20 + x] = 0xFF0000FF;
    Sprite& b = Make("half.png", half, 100, 100, {10, 5});
    EXPECT_TRUE(renderer().SpritesOverlap(Probe({{0, 0}}, 105, 104), b));
    EXPECT_FALSE(renderer().SpritesOverlap(Probe({{0, 0}}, 115, 104), b)) << "the transparent half";
    EXPECT_FALSE(renderer().SpritesOverlap(Probe({{0, 0}}, 100, 104), b)) << "x = 0 of b's frame is not tested";
    EXPECT_FALSE(renderer().SpritesOverlap(Probe({}, 105, 104), b)) << "an empty outline overlaps nothing";
    b.SetColourKey(0xFF0000FF);
    EXPECT_FALSE(renderer().SpritesOverlap(Probe({{0, 0}}, 105, 104), b)) << "pixels of b's key are not solid";
}

TEST_F(RendererMaskTest, TheOtherSpritesTurnIsUndoneToFindItsPixel) {
    // b's opaque left half, turned a quarter about its pivot (110, 105), shows below the pivot.
    platform::Image half = Solid(20, 10, 0);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) half.argb[y * 20 + x] = 0xFF0000FF;
    Sprite& b = Make("half.png", half, 100, 100, {10, 5});
    b.SetRotation(90.0f);
    EXPECT_TRUE(renderer().SpritesOverlap(Probe({{0, 0}}, 110, 112), b));
    EXPECT_FALSE(renderer().SpritesOverlap(Probe({{0, 0}}, 110, 98), b));
}

TEST_F(RendererMaskTest, NoPixelTestWhileAFrameCornerIsAtMinusOneOrLess) {
    Sprite& target = Make("t.png", Solid(20, 20), 0, 40);
    // Corners at x = -0.5 truncate to 0: still tested; the point lands on (2, 12) of the target.
    Sprite& nearEdge = Make("near.png", Solid(4, 4), -0.5f, 50);
    nearEdge.AddOutlinePoint(2, 2);
    EXPECT_TRUE(renderer().SpritesOverlap(nearEdge, target));
    // At -1.0 no pixel is tested, though the point would land on (1, 12).
    Sprite& pastEdge = Make("past.png", Solid(4, 4), -1.0f, 50);
    pastEdge.AddOutlinePoint(2, 2);
    EXPECT_FALSE(renderer().SpritesOverlap(pastEdge, target));
    // The guard looks at both sprites' corners.
    target.SetPosition(0, -1.0f);
    nearEdge.SetPosition(0, 5);
    EXPECT_FALSE(renderer().SpritesOverlap(nearEdge, target));
}

TEST_F(RendererMaskTest, CornerBoundsLowerTheRunningMinimumsByTheTurnedFrame) {
    Sprite& sprite = Make("c.png", Solid(20, 10), 100, 100, {10, 5});
    int minX = 1024;
    int minY = 768;
    renderer().LowerCornerBounds(sprite, minX, minY, 0);
    EXPECT_EQ(minX, 100);
    EXPECT_EQ(minY, 100);
    renderer().LowerCornerBounds(sprite, minX, minY, 90);  // turned upright: 10 wide, 20 tall
    EXPECT_EQ(minX, 100);
    EXPECT_EQ(minY, 95);
    Sprite& left = Make("l.png", Solid(4, 4), -0.5f, 10);
    renderer().LowerCornerBounds(left, minX, minY, 0);
    EXPECT_EQ(minX, 0) << "-0.5 truncates to 0";
}

}  // namespace
