#include "engine/EnginePhysicsWorld.h"

#include "engine/GameEngine.h"

// The collision mask and the pixel tests are the renderer's; they answer here once it joins.
MaskHit EnginePhysicsWorld::TestMaskCollision(Sprite& sprite, Sprite* map) {
    (void)sprite;
    (void)map;
    return MASK_CLEAR;
}

bool EnginePhysicsWorld::SpritesOverlap(Sprite& a, Sprite& b) {
    (void)a;
    (void)b;
    return false;
}

// The map joins the engine with the map loader.
Sprite* EnginePhysicsWorld::GetMap() { return nullptr; }

std::int32_t EnginePhysicsWorld::GetMatchStartTime() { return static_cast<std::int32_t>(engine_.GetMatchStartTime()); }
