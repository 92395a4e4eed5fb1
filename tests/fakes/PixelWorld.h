#pragma once
// The physics' pixel questions answered by the game's own pixel tests (PixelCollision) on
// pictures made in memory: a real collision mask the test paints with rectangles or stamps with
// sprites, and a picture for each texture id, from which outlines are built and against which
// sprites overlap. Also the map and the match start the physics asks for, and a record of every
// mask test.
#include <cstdint>
#include <map>
#include <vector>

#include "core/PixelCollision.h"
#include "core/TexturePixels.h"
#include "gameplay/PhysicsWorld.h"
#include "platform/ImageLoader.h"

namespace fakes {

class PixelWorld : public PhysicsWorld, public TexturePixels {
public:
    // Opaque grey: solid to the outline rays, the overlap test and the mask alike.
    static constexpr std::uint32_t kOpaque = 0xFF808080u;

    PixelWorld() = default;
    PixelWorld(const PixelWorld&) = delete;
    PixelWorld& operator=(const PixelWorld&) = delete;

    // Keeps the picture under a new texture id (0, 1, 2 ...) and returns the id.
    int AddPicture(platform::Image picture);
    // A width x height picture of one colour.
    int AddSolidPicture(int width, int height, std::uint32_t argb = kOpaque);

    // Marks the pixels x0 <= x < x1, y0 <= y < y1 as obstacles (clipped to the screen), by
    // stamping a solid picture of that size into the mask.
    void Fill(int x0, int y0, int x1, int y1);
    void Clear() { collision.Mask().Clear(); }
    bool IsObstacle(int x, int y) const { return collision.Mask().IsObstacle(x, y); }
    // Fills the sprite's outline from its picture, as the engine does for a ship it makes.
    void BuildOutline(Sprite& sprite) { collision.BuildOutline(sprite); }

    // --- PhysicsWorld ---
    MaskHit TestMaskCollision(Sprite& sprite, Sprite* map) override;
    bool TouchesMask(const Sprite& sprite) override;
    float DropRoom(const Sprite& sprite, float reach) override { return collision.DropRoom(sprite, reach); }
    float LiftRoom(const Sprite& sprite, float reach) override;
    std::uint32_t MaskRevision() override { return collision.Mask().Revision(); }
    bool SpritesOverlap(Sprite& a, Sprite& b) override { return collision.SpritesOverlap(a, b); }
    Sprite* GetMap() override { return map; }
    std::int32_t GetMatchStartTime() override { return matchStart; }

    // --- TexturePixels ---
    PixelView Pixels(std::int32_t textureId, const EdgeRect& rect) const override;

    Sprite* map = nullptr;
    std::int32_t matchStart = 0;
    // Every mask test and touch question (a lift asked for too): the object id, the position it was
    // tested at and the answer (a touch, or a lift needed, answered as MASK_TOUCH).
    struct MaskTest {
        int id;
        Vec2 position;
        MaskHit result;
    };
    std::vector<MaskTest> maskTests;
    // The game's pixel tests over this world's pictures; the mask is the world's walls.
    PixelCollision collision{*this};

private:
    std::map<std::int32_t, platform::Image> pictures_;
};

}  // namespace fakes
