#include "core/PixelCollision.h"

#include <cmath>
#include <cstdint>

#include "core/DegreeTable.h"
#include "core/Sprite.h"
#include "interfaces/SpriteLayer.h"

namespace {
constexpr std::uint32_t kOutlineFill = 0xABABABAB;  // a fill pattern, never a picture's pixel
constexpr int kRaySamples = 33;
constexpr float kScreenHeight = static_cast<float>(CollisionMask::kHeight);
// A touch is up to this many outline points on obstacle pixels; more is an overlap.
constexpr int kMostTouchPoints = 3;
// A point lifted clear of a wall is lifted this little further, so that it lies in the free row
// whatever the rounding of its turn.
constexpr float kLiftMargin = 1.0f / 1024.0f;

Vec2 CentreOf(Vec2 position, Vec2i pivot) {
    return {position.x + static_cast<float>(pivot.x), position.y + static_cast<float>(pivot.y)};
}

// Where a sprite's outline points lie on the screen: turned by the sprite's whole degree about
// its centre.
class TurnedOutline {
public:
    explicit TurnedOutline(const Sprite& sprite)
        : table_(DegreeTable::Shared()),
          position_(sprite.GetPosition()),
          centre_(CentreOf(position_, sprite.GetPivot())),
          degree_(DegreeTable::WholeDegree(sprite.GetRotation())) {}
    Vec2 operator()(const Vec2i& p) const {
        return table_.Turn(Vec2{static_cast<float>(p.x) + position_.x, static_cast<float>(p.y) + position_.y}, centre_,
                           degree_);
    }

private:
    const DegreeTable& table_;
    Vec2 position_;
    Vec2 centre_;
    int degree_;
};

// The mask column under x, read across the side edges: a ship that leaves at one edge comes back
// at the other, so the screen's columns run on round it.
int WrappedColumn(float x) {
    // Nearly every point lies on the screen, and every wall test asks for each of its points.
    if (x >= 0.0f && x < static_cast<float>(CollisionMask::kWidth)) return static_cast<int>(x);
    int column = static_cast<int>(std::floor(x)) % CollisionMask::kWidth;
    if (column < 0) column += CollisionMask::kWidth;
    return column;
}
}  // namespace

PixelCollision::PixelCollision(const TexturePixels& textures) : textures_(textures) {}

void PixelCollision::BuildMask(Sprite* map, const std::vector<Sprite*>& obstacles) {
    mask_.Clear();
    if (map && map->GetTexture() != -1) StampMask(map);
    for (Sprite* obstacle : obstacles) StampMask(obstacle);
}

void PixelCollision::StampMask(Sprite* sprite) {
    if (!sprite || sprite->GetTexture() == -1) return;
    const Vec2i size = sprite->GetTextureSize();
    EdgeRect whole;
    whole.right = size.x;
    whole.bottom = size.y;
    const PixelView pixels = textures_.Pixels(sprite->GetTexture(), whole);
    if (!pixels.IsValid()) return;
    const Vec2i position = sprite->GetPositionInt();
    mask_.Stamp(pixels, position.x, position.y);
}

void PixelCollision::BuildOutline(Sprite& sprite) {
    const EdgeRect frame = sprite.FrameRect();
    const int w = frame.right - frame.left;
    const int h = frame.bottom - frame.top;
    if (w <= 0 || h <= 0) return;
    EdgeRect first;
    first.right = w;
    first.bottom = h;
    const PixelView pixels = textures_.Pixels(sprite.GetTexture(), first);
    if (!pixels.IsValid()) return;
    const std::uint32_t key = sprite.GetColourKey();
    const Vec2i pivot = sprite.GetPivot();
    const float px = static_cast<float>(pivot.x);
    const float py = static_cast<float>(pivot.y);

    auto cast = [&](int sx, int sy) {
        const float fx = static_cast<float>(sx);
        const float fy = static_cast<float>(sy);
        for (int k = 0; k < kRaySamples; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(kRaySamples);
            const int ix = static_cast<int>(fx + (px - fx) * t);
            const int iy = static_cast<int>(fy + (py - fy) * t);
            std::uint32_t argb = 0;
            // A sample off the frame or the picture (a pivot outside the image) is not solid.
            if (!pixels.Read(ix, iy, argb)) continue;
            if (argb != key && argb != 0 && argb != kOutlineFill) {
                sprite.AddOutlinePoint(ix, iy);
                return;
            }
        }
    };
    for (int i = 0; i < w; i += 3) cast(i, 0);
    for (int i = 0; i < w; i += 3) cast(i, h - 1);
    for (int k = 0; k < h; k += 2) cast(0, k);
    for (int k = 0; k < h; k += 2) cast(w - 1, k);
}

template <typename OnObstacle>
void PixelCollision::VisitMaskHits(const Sprite& sprite, OnObstacle onObstacle) const {
    const TurnedOutline turned(sprite);
    for (const Vec2i& p : sprite.GetOutline()) {
        const Vec2 q = turned(p);
        if (!(q.y > 0.0f && q.y < kScreenHeight)) continue;
        if (!mask_.IsObstacle(WrappedColumn(q.x), static_cast<int>(q.y))) continue;
        if (!onObstacle(p, q)) return;
    }
}

MaskHit PixelCollision::TestMask(Sprite& sprite) const {
    int count = 0;
    Vec2i lastPoint;
    Vec2 lastTurned;
    VisitMaskHits(sprite, [&](Vec2i p, Vec2 q) {
        ++count;
        lastPoint = p;
        lastTurned = q;
        return true;
    });
    if (count == 0) return MASK_CLEAR;
    // Each contact replaces the one before, so only the last is worth the mask around it.
    if (sprite.GetLayer() == LAYER_SHIP) {
        // Told where on the screen the point lies, across the wrap.
        const float onScreen = static_cast<float>(WrappedColumn(lastTurned.x)) + (lastTurned.x - std::floor(lastTurned.x));
        ContactGrid grid;
        mask_.FillContactGrid(onScreen, lastTurned.y, grid);
        sprite.OnWallContact(lastPoint, grid);
    }
    return count > kMostTouchPoints ? MASK_OVERLAP : MASK_TOUCH;
}

bool PixelCollision::TouchesMask(const Sprite& sprite) const {
    bool touches = false;
    VisitMaskHits(sprite, [&](Vec2i, Vec2) {
        touches = true;
        return false;
    });
    return touches;
}

float PixelCollision::DropRoom(const Sprite& sprite, float reach) const {
    const TurnedOutline turned(sprite);
    const std::vector<Vec2i>& outline = sprite.GetOutline();
    float room = reach + 1.0f;
    // The outline ends with its side columns, whose lowest points lie lowest: looked at first,
    // they bound how far down each other point needs to be looked at.
    for (auto p = outline.rbegin(); p != outline.rend() && room > 0.0f; ++p) {
        const Vec2 q = turned(*p);
        const int column = WrappedColumn(q.x);
        // A point lies on row r from the drop that brings it to r until the one that brings it
        // to r + 1; rows above the screen are never tested.
        for (int row = q.y > 0.0f ? static_cast<int>(q.y) : 0;
             row < CollisionMask::kHeight && static_cast<float>(row) < q.y + room; ++row) {
            if (!mask_.IsObstacle(column, row)) continue;
            const float drop = static_cast<float>(row) - q.y;
            room = drop > 0.0f ? drop : 0.0f;
            break;
        }
    }
    return room;
}

float PixelCollision::LiftRoom(const Sprite& sprite, float reach) const {
    const TurnedOutline turned(sprite);
    const std::vector<Vec2i>& outline = sprite.GetOutline();
    // Each point on a wall needs the lift that brings it just above the run of wall pixels it lies
    // in; the most any point needs is tried next, since lifted so far a point may meet a wall
    // above it, until a lift frees every point or passes the reach.
    float lift = 0.0f;
    for (;;) {
        float needed = lift;
        for (const Vec2i& p : outline) {
            const Vec2 q = turned(p);
            const float y = q.y - lift;
            if (!(y > 0.0f && y < kScreenHeight)) continue;
            const int column = WrappedColumn(q.x);
            int top = static_cast<int>(y);
            if (!mask_.IsObstacle(column, top)) continue;
            while (top > 0 && mask_.IsObstacle(column, top - 1)) --top;
            // Free once it lies above the run's top row: in the row above, or above the screen.
            const float clear = lift + (y - static_cast<float>(top)) + kLiftMargin;
            if (clear > needed) needed = clear;
        }
        if (needed == lift) return lift;
        lift = needed;
        if (lift > reach) return reach + 1.0f;
    }
}

void PixelCollision::LowerCornerBounds(Sprite& sprite, int& minX, int& minY, int degree) {
    const DegreeTable& table = DegreeTable::Shared();
    const int whole = DegreeTable::WholeDegree(static_cast<float>(degree));
    const Vec2 position = sprite.GetPosition();
    const Vec2 centre = CentreOf(position, sprite.GetPivot());
    const EdgeRect frame = sprite.FrameRect();
    const float w = static_cast<float>(frame.right - frame.left);
    const float h = static_cast<float>(frame.bottom - frame.top);
    const Vec2 corners[4] = {{position.x, position.y},
                             {position.x + w, position.y},
                             {position.x + w, position.y + h},
                             {position.x, position.y + h}};
    for (const Vec2& corner : corners) {
        const Vec2 turned = table.Turn(corner, centre, whole);
        if (static_cast<float>(minX) > turned.x) minX = static_cast<int>(turned.x);
        if (static_cast<float>(minY) > turned.y) minY = static_cast<int>(turned.y);
    }
}

bool PixelCollision::SpritesOverlap(Sprite& a, Sprite& b) const {
    const DegreeTable& table = DegreeTable::Shared();
    const Vec2i aInt = a.GetPositionInt();
    const Vec2i bInt = b.GetPositionInt();
    const Vec2 aPosition{static_cast<float>(aInt.x), static_cast<float>(aInt.y)};
    const Vec2 bPosition{static_cast<float>(bInt.x), static_cast<float>(bInt.y)};
    const int aDegree = DegreeTable::WholeDegree(a.GetRotation());
    const int bDegree = DegreeTable::WholeDegree(b.GetRotation());
    const Vec2 aCentre = CentreOf(aPosition, a.GetPivot());
    const Vec2 bCentre = CentreOf(bPosition, b.GetPivot());

    int minX = CollisionMask::kWidth;
    int minY = CollisionMask::kHeight;
    LowerCornerBounds(a, minX, minY, aDegree);
    LowerCornerBounds(b, minX, minY, bDegree);
    if (minX < 0 || minY < 0) return false;

    const EdgeRect frame = b.FrameRect();
    const PixelView pixels = textures_.Pixels(b.GetTexture(), frame);
    if (!pixels.IsValid()) return false;
    const float wb = static_cast<float>(frame.right - frame.left);
    const float hb = static_cast<float>(frame.bottom - frame.top);
    const std::uint32_t keyB = b.GetColourKey();

    for (const Vec2i& p : a.GetOutline()) {
        const Vec2 onScreen = table.Turn(
            Vec2{static_cast<float>(p.x) + aPosition.x, static_cast<float>(p.y) + aPosition.y}, aCentre, aDegree);
        // Into b's own picture: the inverse of the turn b's image was drawn with.
        const Vec2 inB = table.TurnBack(onScreen, bCentre, bDegree);
        const Vec2 q{inB.x - bPosition.x, inB.y - bPosition.y};
        if (!(q.x > 0.0f && q.x < wb && q.y > 0.0f && q.y < hb)) continue;
        std::uint32_t argb = 0;
        if (!pixels.Read(static_cast<int>(q.x), static_cast<int>(q.y), argb)) continue;
        if ((argb >> 24) != 0 && argb != keyB && argb != 0) return true;
    }
    return false;
}
