#pragma once
// One `particle` element of "./data/particles/particles.xml", as the data loader reads it, with
// the file's fall-backs already applied: a frame size of 0 is the whole picture, a pivot of 0 the
// middle of the frame (integer halves), a scale of 0 is 1.
#include <cstdint>
#include <string>

struct ParticleTemplate {
    std::string type;           // a ParticleType name; other names are skipped when built
    std::string image;          // picture file
    std::int32_t width = 0;     // size of the whole picture
    std::int32_t height = 0;
    std::int32_t centerx = 0;   // pivot: the point drawn at the particle's position
    std::int32_t centery = 0;
    float scalex = 1.0f;        // read, not used for drawing: a particle has its own scale
    float scaley = 1.0f;
    std::int32_t framewidth = 0;
    std::int32_t frameheight = 0;
    std::uint32_t alpha = 0;    // colour key of the picture (decimal ARGB); 0 keys nothing
    std::int32_t fps = 0;
};
