#pragma once
// One live particle: where its template's pivot is drawn, how it moves and how long it has left.
// The particle system keeps them newest first.
#include <cstdint>

#include "common/MathUtils.h"

struct Particle {
    std::int32_t type = 0;             // a ParticleType
    Vec2 position;                     // screen point of the template's pivot
    Vec2 velocity;                     // pixels per second
    float life = 0.0f;                 // seconds left
    float initialLife = 0.0f;          // seconds at birth
    float scale = 1.0f;                // uniform scale of the template's picture
    std::uint32_t baseColour = 0xFFFFFFFF;  // ARGB at birth
    std::uint32_t colour = 0xFFFFFFFF;      // ARGB modulation drawn: the base faded by age
    float angle = 0.0f;                // degrees, counter-clockwise on screen
    std::int32_t frame = 0;            // frame of the template's grid; 0 unless the type animates
};
