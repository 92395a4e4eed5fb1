#pragma once
// What the particle system needs of its engine beyond the host interface: its template file read
// by the data loader, and pictures from the renderer's texture cache for its template sprites.
// The engine answers through its data loader and renderer; tests answer with records and
// pictures of their own.
#include <vector>

#include "core/SpriteDef.h"
#include "gameplay/ParticleTemplate.h"

class Sprite;

class ParticleWorld {
public:
    virtual ~ParticleWorld() = default;

    // Appends the records of the template file in file order; a file that does not load adds
    // none (and is logged by the reader).
    virtual void LoadParticles(std::vector<ParticleTemplate>& templates) = 0;
    // Gives a sprite that nobody else owns its picture (through the texture cache), frames and
    // pose; a picture that does not load leaves it without a texture, otherwise as asked.
    virtual void SetUpSprite(Sprite& sprite, const SpriteDef& def) = 0;
    // Lets go of a picture taken by SetUpSprite; -1 is ignored.
    virtual void ReleaseTexture(int textureId) = 0;
};
