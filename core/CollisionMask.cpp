/*
 * Keeps the obstacle mask as one byte per screen pixel in x-major columns. Stamp fills it from
 * images, and IsObstacle and FillContactGrid read it. Clear and every Stamp bump the revision, so
 * a reader holding what it read of the bytes knows to reread.
 */
#include "core/CollisionMask.h"

#include <algorithm>

CollisionMask::CollisionMask() : bytes_(static_cast<std::size_t>(kWidth) * kHeight, 0) {}

void CollisionMask::Clear() {
    std::fill(bytes_.begin(), bytes_.end(), 0);
    ++revision_;
}

void CollisionMask::Stamp(const PixelView& image, int x, int y) {
    if (!image.IsValid()) return;
    // The revision moves even when clipping leaves no pixel to visit.
    ++revision_;
    // Only the part of the picture that is inside both the view and the image, and over the
    // screen, is visited; rows are read in memory order.
    const int firstX = std::max({0, -x, -image.left});
    // For example, x = -10 with image.left = 0 gives firstX = 10, so the first column written is
    // screen column 0.
    const int firstY = std::max({0, -y, -image.top});
    const int endX = std::min({image.width, kWidth - x, image.imageWidth - image.left});
    const int endY = std::min({image.height, kHeight - y, image.imageHeight - image.top});
    for (int iy = firstY; iy < endY; ++iy) {
        const std::uint32_t* row =
            image.pixels + static_cast<std::size_t>(image.top + iy) * image.imageWidth + image.left;
        // This points at row y + iy of screen column 0. Each next column lies kHeight bytes
        // further on.
        std::uint8_t* target = bytes_.data() + static_cast<std::size_t>(y + iy);
        // Stamp only sets bytes, so stamps add up until Clear.
        for (int ix = firstX; ix < endX; ++ix)
            if ((row[ix] >> 24) != 0) target[static_cast<std::size_t>(x + ix) * kHeight] = 1;
    }
}

bool CollisionMask::IsObstacle(int x, int y) const {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return false;
    return bytes_[static_cast<std::size_t>(x) * kHeight + y] == 1;
}

void CollisionMask::FillContactGrid(float x, float y, ContactGrid& grid) const {
    for (int j = 0; j < ContactGrid::SIZE; ++j) {
        for (int i = 0; i < ContactGrid::SIZE; ++i) {
            // Cell [12][12] is the pixel under (x, y). The index j moves along x and i along y, so
            // cells are indexed [column][row].
            const int gx = static_cast<int>(x - ContactGrid::CENTRE + j);
            const int gy = static_cast<int>(y - ContactGrid::CENTRE + i);
            grid.cells[j][i] = IsObstacle(gx, gy) ? 1 : -1;
        }
    }
}
