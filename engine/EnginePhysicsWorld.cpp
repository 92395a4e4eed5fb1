/*
 * Forwards the physics' pixel and overlap questions to the engine's renderer, and its questions
 * about the map and the match start to the engine itself. While the engine has no renderer, each
 * renderer question gets a fixed answer: clear, not touching, no overlap, no lift room, revision
 * 0.
 */
#include "engine/EnginePhysicsWorld.h"

#include "engine/GameEngine.h"
#include "engine/media/Renderer.h"
#include "gameplay/Map.h"

MaskHit EnginePhysicsWorld::TestMaskCollision(Sprite& sprite, Sprite* map) {
    Renderer* renderer = engine_.GetRenderer();
    return renderer ? renderer->TestMaskCollision(sprite, map) : MASK_CLEAR;
}

bool EnginePhysicsWorld::TouchesMask(const Sprite& sprite) {
    const Renderer* renderer = engine_.GetRenderer();
    return renderer && renderer->TouchesMask(sprite);
}

// Without a renderer the answer is one more than the reach: a reach of 8 gives 9.
float EnginePhysicsWorld::DropRoom(const Sprite& sprite, float reach) {
    const Renderer* renderer = engine_.GetRenderer();
    return renderer ? renderer->DropRoom(sprite, reach) : reach + 1.0f;
}

float EnginePhysicsWorld::LiftRoom(const Sprite& sprite, float reach) {
    const Renderer* renderer = engine_.GetRenderer();
    return renderer ? renderer->LiftRoom(sprite, reach) : 0.0f;
}

std::uint32_t EnginePhysicsWorld::MaskRevision() {
    const Renderer* renderer = engine_.GetRenderer();
    return renderer ? renderer->MaskRevision() : 0;
}

bool EnginePhysicsWorld::SpritesOverlap(Sprite& a, Sprite& b) {
    Renderer* renderer = engine_.GetRenderer();
    return renderer && renderer->SpritesOverlap(a, b);
}

Sprite* EnginePhysicsWorld::GetMap() { return engine_.GetMap(); }

// The engine's 64-bit game time in milliseconds, narrowed to the 32 bits the physics takes.
std::int32_t EnginePhysicsWorld::GetMatchStartTime() { return static_cast<std::int32_t>(engine_.GetMatchStartTime()); }
