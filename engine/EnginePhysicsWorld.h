#pragma once
// The engine's answers to the physics' questions beyond the host interface: the renderer's pixel
// tests, the map of the current match and the time the match started.
#include "gameplay/PhysicsWorld.h"

class GameEngine;

class EnginePhysicsWorld : public PhysicsWorld {
public:
    explicit EnginePhysicsWorld(GameEngine& engine) : engine_(engine) {}

    // The renderer's mask test; clear while the engine has no renderer (before Init).
    MaskHit TestMaskCollision(Sprite& sprite, Sprite* map) override;
    bool TouchesMask(const Sprite& sprite) override;
    float DropRoom(const Sprite& sprite, float reach) override;
    float LiftRoom(const Sprite& sprite, float reach) override;
    std::uint32_t MaskRevision() override;
    // The renderer's overlap test; false while the engine has no renderer.
    bool SpritesOverlap(Sprite& a, Sprite& b) override;
    // The engine's map, null outside a match.
    Sprite* GetMap() override;
    std::int32_t GetMatchStartTime() override;

private:
    GameEngine& engine_;
};
