#include "engine/EnginePhysicsWorld.h"

#include "engine/GameEngine.h"
#include "engine/media/Renderer.h"

MaskHit EnginePhysicsWorld::TestMaskCollision(Sprite& sprite, Sprite* map) {
    Renderer* renderer = engine_.GetRenderer();
    return renderer ? renderer->TestMaskCollision(sprite, map) : MASK_CLEAR;
}

bool EnginePhysicsWorld::SpritesOverlap(Sprite& a, Sprite& b) {
    Renderer* renderer = engine_.GetRenderer();
    return renderer && renderer->SpritesOverlap(a, b);
}

// The map joins the engine with the map loader.
Sprite* EnginePhysicsWorld::GetMap() { return nullptr; }

std::int32_t EnginePhysicsWorld::GetMatchStartTime() { return static_cast<std::int32_t>(engine_.GetMatchStartTime()); }
