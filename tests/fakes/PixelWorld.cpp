/*
 * Keeps in-memory pictures by texture id, paints obstacle rectangles into the collision mask, and
 * forwards the physics' mask questions to the game's PixelCollision, logging each question in
 * maskTests. Pictures added here are what Pixels serves for outline and overlap tests.
 */
#include "tests/fakes/PixelWorld.h"

#include <algorithm>
#include <utility>

#include "core/Sprite.h"

namespace fakes {

int PixelWorld::AddPicture(platform::Image picture) {
    // Ids are the picture count so far, so they run 0, 1, 2 in order of adding.
    const int id = static_cast<int>(pictures_.size());
    pictures_[id] = std::move(picture);
    return id;
}

int PixelWorld::AddSolidPicture(int width, int height, std::uint32_t argb) {
    platform::Image picture;
    // A negative size clamps to zero and gives an empty picture.
    picture.width = std::max(0, width);
    picture.height = std::max(0, height);
    picture.argb.assign(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height), argb);
    return AddPicture(std::move(picture));
}

void PixelWorld::Fill(int x0, int y0, int x1, int y1) {
    // An inverted rectangle, such as x1 < x0, gets width 0 here.
    const int width = std::max(0, x1 - x0);
    const int height = std::max(0, y1 - y0);
    const std::vector<std::uint32_t> solid(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), kOpaque);
    collision.Mask().Stamp(PixelView::Whole(solid.data(), width, height), x0, y0);
}

MaskHit PixelWorld::TestMaskCollision(Sprite& sprite, Sprite*) {
    const MaskHit result = collision.TestMask(sprite);
    maskTests.push_back({sprite.GetId(), sprite.GetPosition(), result});
    return result;
}

bool PixelWorld::TouchesMask(const Sprite& sprite) {
    const bool touches = collision.TouchesMask(sprite);
    maskTests.push_back({sprite.GetId(), sprite.GetPosition(), touches ? MASK_TOUCH : MASK_CLEAR});
    return touches;
}

float PixelWorld::LiftRoom(const Sprite& sprite, float reach) {
    const float lift = collision.LiftRoom(sprite, reach);
    // A lift of 0.0 is logged as MASK_CLEAR; any positive lift, such as 3.5, is logged as
    // MASK_TOUCH.
    maskTests.push_back({sprite.GetId(), sprite.GetPosition(), lift > 0.0f ? MASK_TOUCH : MASK_CLEAR});
    return lift;
}

PixelView PixelWorld::Pixels(std::int32_t textureId, const EdgeRect& rect) const {
    const auto found = pictures_.find(textureId);
    // A texture id with no picture answers an empty view.
    if (found == pictures_.end()) return {};
    const platform::Image& picture = found->second;
    return PixelView::Whole(picture.argb.data(), picture.width, picture.height).Region(rect);
}

}  // namespace fakes
