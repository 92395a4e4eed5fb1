/*
 * Gives the particle system the engine's data loader, sprite setup and texture release.
 */
#include "engine/EngineParticleWorld.h"

#include "engine/GameEngine.h"
#include "engine/media/Renderer.h"

void EngineParticleWorld::LoadParticles(std::vector<ParticleTemplate>& templates) {
    // Without a data loader the templates are left as they were.
    if (XMLDataLoader* loader = engine_.GetDataLoader()) loader->LoadParticles(templates);
}

void EngineParticleWorld::SetUpSprite(Sprite& sprite, const SpriteDef& def) { engine_.SetUpSprite(sprite, def); }

void EngineParticleWorld::ReleaseTexture(int textureId) {
    // Without a renderer nothing is released.
    if (Renderer* renderer = engine_.GetRenderer()) renderer->ReleaseTexture(textureId);
}
