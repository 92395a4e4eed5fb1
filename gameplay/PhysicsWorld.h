#pragma once
// What the physics needs of its engine beyond the host interface: the pixel questions, the
// loaded map and the time the current match started. The engine answers them with the renderer's
// pixel tests; tests answer them with the same PixelCollision on pictures made in memory.
#include <cstdint>

#include "core/CollisionMask.h"

class Sprite;

class PhysicsWorld {
public:
    virtual ~PhysicsWorld() = default;

    // How many of the sprite's turned outline points lie on obstacle pixels, the walls read across
    // the screen's side edges as a ship passes them (PixelCollision::TestMask). A ship keeps the
    // last contact point and the mask around it. The map argument is not used.
    virtual MaskHit TestMaskCollision(Sprite& sprite, Sprite* map) = 0;
    // Whether any of the sprite's turned outline points lies on an obstacle pixel, read as
    // TestMaskCollision reads them; the sprite is told nothing. The cheap question of whether a
    // pose meets the walls at all.
    virtual bool TouchesMask(const Sprite& sprite) = 0;
    // How far the sprite can be let straight down, up to reach pixels, before it touches the
    // walls as TouchesMask asks: exact to a fraction of a pixel; 0 when it touches already, more
    // than reach when nothing lies within reach beneath it.
    virtual float DropRoom(const Sprite& sprite, float reach) = 0;
    // How far the sprite must be lifted straight up, up to reach pixels, before it touches the
    // walls no more, as TouchesMask asks: the least such lift, to a small fraction of a pixel; 0
    // when it touches nothing, more than reach when no lift within reach frees it.
    virtual float LiftRoom(const Sprite& sprite, float reach) = 0;
    // Changes whenever the walls change (CollisionMask::Revision).
    virtual std::uint32_t MaskRevision() = 0;
    // Whether a turned outline point of a lies on a solid pixel of b's current frame.
    virtual bool SpritesOverlap(Sprite& a, Sprite& b) = 0;
    // The map sprite of the current match, null when none is loaded.
    virtual Sprite* GetMap() = 0;
    // Game time (ms) at which the current match started.
    virtual std::int32_t GetMatchStartTime() = 0;
};
