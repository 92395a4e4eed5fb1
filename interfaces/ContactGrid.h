#pragma once
// The collision mask around a ship's last wall contact: 25 x 25 cells centred on the contact
// point. cells[j][i] is the pixel at offset (j - 12, i - 12), j along x and i along y, so the
// flat index is j * 25 + i, x-major like the mask itself. 1 marks an obstacle pixel, -1 a free
// pixel or one off the screen. Copied whole between the program and the plug-ins.
#include <cstdint>

struct ContactGrid {
    static constexpr int SIZE = 25;    // cells along each side
    static constexpr int CENTRE = 12;  // index of the contact point along each side

    std::int32_t cells[SIZE][SIZE] = {};  // all 0 until a wall contact fills it
};
