#pragma once
// The engine's answers to the particle system: the template file through the data loader, the
// template pictures through the renderer's texture cache.
#include "gameplay/ParticleWorld.h"

class GameEngine;

class EngineParticleWorld : public ParticleWorld {
public:
    explicit EngineParticleWorld(GameEngine& engine) : engine_(engine) {}

    // XMLDataLoader::LoadParticles; nothing while the engine has no data loader.
    void LoadParticles(std::vector<ParticleTemplate>& templates) override;
    // GameEngine::SetUpSprite: the sprite stays out of the object list.
    void SetUpSprite(Sprite& sprite, const SpriteDef& def) override;
    // The renderer's release; nothing while the engine has no renderer.
    void ReleaseTexture(int textureId) override;

private:
    GameEngine& engine_;
};
