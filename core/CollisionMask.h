#pragma once
// The screen's obstacle pixels: 1024 x 768 bytes, the byte of pixel (x, y) at x * 768 + y
// (columns of 768, x-major), 1 for an obstacle and 0 for free. Built from the map's collision
// image and its obstacles at every map load; read by the pixel tests every physics step.
// Nothing outside the screen is ever written or read.
#include <cstdint>
#include <vector>

#include "core/PixelView.h"
#include "interfaces/ArenaGeometry.h"
#include "interfaces/ContactGrid.h"

// What a sprite's outline found on the mask.
enum MaskHit : int {
    MASK_CLEAR = 0,    // no outline point on an obstacle pixel
    MASK_TOUCH = 1,    // one to three
    MASK_OVERLAP = 2,  // more than three
};

class CollisionMask {
public:
    // The arena's, whose every pixel has its byte.
    static constexpr int kWidth = kArenaWidth;
    static constexpr int kHeight = kArenaHeight;

    CollisionMask();

    // Every pixel free.
    void Clear();
    // Marks the screen pixel under every pixel of image whose alpha is not 0, the image's
    // top-left corner at (x, y); pixels off the screen are dropped.
    void Stamp(const PixelView& image, int x, int y);
    // Whether (x, y) is an obstacle pixel; false off the screen.
    bool IsObstacle(int x, int y) const;
    // The 25 x 25 pixels around (x, y): cell (j, i) is the pixel ((int)(x - 12 + j),
    // (int)(y - 12 + i)), 1 for an obstacle, -1 for free or off the screen.
    void FillContactGrid(float x, float y, ContactGrid& grid) const;

    // The raw bytes, x-major (the computer players' graph builder reads them).
    const std::uint8_t* Data() const { return bytes_.data(); }
    // Counts the changes to the mask: whoever keeps what it read of the mask keeps it only as
    // long as this stays the same.
    std::uint32_t Revision() const { return revision_; }

private:
    std::vector<std::uint8_t> bytes_;
    std::uint32_t revision_ = 0;
};
