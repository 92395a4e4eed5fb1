#pragma once
// The pixel tests of the game: the collision mask built from the map and its obstacles, the
// outline a sprite gets from its picture, and the two questions the physics asks every step -
// how many of a sprite's turned outline points lie on obstacle pixels, and whether a sprite's
// outline lies on an opaque pixel of another sprite's current frame. Turns use the shared
// whole-degree table. The renderer holds the game's one, reading its texture cache; tests hold
// their own over pictures made in memory.
#include <vector>

#include "common/MathUtils.h"
#include "core/CollisionMask.h"
#include "core/TexturePixels.h"

class Sprite;

class PixelCollision {
public:
    // Reads pictures from textures, which must outlive this object; the mask starts free.
    explicit PixelCollision(const TexturePixels& textures);

    CollisionMask& Mask() { return mask_; }
    const CollisionMask& Mask() const { return mask_; }

    // Rebuilds the mask: all free, then the map's own picture when it has one, then each
    // obstacle in order.
    void BuildMask(Sprite* map, const std::vector<Sprite*>& obstacles);
    // Adds the sprite's whole picture (all frames) at its whole-pixel position: every pixel whose
    // alpha is not 0. Rotation and scale play no part. Sprites without a texture are skipped.
    void StampMask(Sprite* sprite);

    // Fills the sprite's outline from frame 0 of its picture: rays from the frame's edges
    // toward the pivot (every third column of the top and bottom rows, every second row of the
    // side columns, in that order), each adding the first solid pixel of its 33 samples. Solid:
    // not the sprite's colour key, not 0 and not the fill pattern 0xABABABAB.
    void BuildOutline(Sprite& sprite);

    // How many of the sprite's turned outline points lie on obstacle pixels: none, one to three
    // (touch) or more (overlap). The walls are read across the screen's side edges, as a ship
    // passes them: a point beyond one edge reads the column as far in from the other, so a floor
    // that runs across the edge is one floor; rows above and below the screen hold no walls. A
    // sprite on the ship layer is told the last contact in outline order (Sprite::OnWallContact)
    // with the mask around it, where on the screen it lies.
    MaskHit TestMask(Sprite& sprite) const;
    // Whether any turned outline point lies on an obstacle pixel, read as TestMask reads them; it
    // stops at the first and tells the sprite nothing.
    bool TouchesMask(const Sprite& sprite) const;
    // How far the sprite can be let straight down, up to reach pixels, before one of its turned
    // outline points lies on an obstacle pixel as TouchesMask counts them: exactly, wherever
    // inside a pixel the sprite stands; 0 when it touches already, more than reach when nothing
    // lies within reach beneath it.
    float DropRoom(const Sprite& sprite, float reach) const;
    // How far the sprite must be lifted straight up, up to reach pixels, before none of its turned
    // outline points lies on an obstacle pixel as TouchesMask counts them: the least such lift,
    // exact to a small fraction of a pixel (at that lift it touches nothing); 0 when it touches
    // nothing already, more than reach when no lift within reach frees it (walls above it too).
    float LiftRoom(const Sprite& sprite, float reach) const;

    // Whether a turned outline point of a lies on a solid pixel of b's current frame (alpha not
    // 0, not b's key, not 0), found by undoing b's turn. No pixel test is made while a turned
    // frame corner of either lies at -1 or less on either axis.
    bool SpritesOverlap(Sprite& a, Sprite& b) const;

    // Lowers the running minimums by the sprite's frame corners turned by the degree about its
    // centre (position plus pivot), each corner cut toward zero.
    static void LowerCornerBounds(Sprite& sprite, int& minX, int& minY, int degree);

private:
    // Calls onObstacle(outline point, turned point) for each turned outline point that lies on an
    // obstacle pixel, read across the side edges (WrappedColumn), in outline order, while it
    // answers true. Points above or below the screen are not tested.
    template <typename OnObstacle>
    void VisitMaskHits(const Sprite& sprite, OnObstacle onObstacle) const;

    const TexturePixels& textures_;
    CollisionMask mask_;
};
