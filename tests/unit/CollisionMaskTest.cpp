/*
 * Tests a screen-sized collision mask of 1024 by 768. Stamp marks each pixel of a row-major ARGB
 * picture whose top byte is non-zero, clipped to the screen, and the bytes are laid out column by
 * column. FillContactGrid copies a 25 by 25 window around a point into cells of 1 for obstacle and
 * -1 for free or off-screen.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/CollisionMask.h"

namespace {

// Wraps the whole vector as a width by height view; the holes test below shows that index 1 is x =
// 1, y = 0.
PixelView View(const std::vector<std::uint32_t>& pixels, int width, int height) {
    return PixelView::Whole(pixels.data(), width, height);
}

std::vector<int> ObstacleColumns(const CollisionMask& mask, int y) {
    std::vector<int> columns;
    for (int x = 0; x < CollisionMask::kWidth; ++x)
        if (mask.IsObstacle(x, y)) columns.push_back(x);
    return columns;
}

// At x = 1020 only four of the ten columns land, 1020 to 1023, while rows 100 to 109 span the
// square's full height.
TEST(CollisionMaskTest, StampsOnlyTheOpaquePixelsThatFallOnTheScreen) {
    const std::vector<std::uint32_t> square(100, 0xFF000000);
    CollisionMask mask;
    mask.Stamp(View(square, 10, 10), 1020, 100);
    EXPECT_EQ(ObstacleColumns(mask, 105), std::vector<int>({1020, 1021, 1022, 1023}));
    EXPECT_TRUE(mask.IsObstacle(1020, 109));
    EXPECT_FALSE(mask.IsObstacle(1020, 110));

    mask.Clear();
    mask.Stamp(View(square, 10, 10), -5, 0);
    EXPECT_EQ(ObstacleColumns(mask, 0), std::vector<int>({0, 1, 2, 3, 4}));

    mask.Clear();
    mask.Stamp(View(square, 10, 10), 1030, -20);  // wholly off the screen
    mask.Stamp(View(square, 10, 10), 500, 764);
    EXPECT_TRUE(mask.IsObstacle(500, 767));
    EXPECT_FALSE(mask.IsObstacle(500, 768)) << "reads off the screen are free";

    std::vector<std::uint32_t> holes(4, 0x01000000);
    holes[1] = 0x00FFFFFF;  // alpha 0, however bright
    mask.Clear();
    mask.Stamp(View(holes, 2, 2), 10, 10);
    EXPECT_TRUE(mask.IsObstacle(10, 10)) << "any alpha above 0 is solid";
    EXPECT_FALSE(mask.IsObstacle(11, 10));
}

TEST(CollisionMaskTest, BytesAreColumnsOfTheScreenHeight) {
    const std::vector<std::uint32_t> dot(1, 0xFF000000);
    CollisionMask mask;
    mask.Stamp(View(dot, 1, 1), 3, 5);
    // Column-major: (3, 5) is byte 3 × 768 + 5 = 2309, and the sum shows that only that one byte
    // is set.
    EXPECT_EQ(mask.Data()[3 * 768 + 5], 1);
    int set = 0;
    for (int i = 0; i < 1024 * 768; ++i) set += mask.Data()[i];
    EXPECT_EQ(set, 1);
}

TEST(CollisionMaskTest, ContactGridIsXMajorAndOffTheScreenCountsFree) {
    // An obstacle column at x = 2 from the top of the screen down to y = 30.
    const std::vector<std::uint32_t> column(31, 0xFF000000);
    CollisionMask mask;
    mask.Stamp(View(column, 1, 31), 2, 0);
    ContactGrid grid;
    mask.FillContactGrid(5.5f, 20.25f, grid);
    // Cell (j, i) is pixel ((int)(5.5 - 12 + j), (int)(20.25 - 12 + i)).
    for (int j = 0; j < 25; ++j) {
        for (int i = 0; i < 25; ++i) {
            // Truncation runs toward zero: j = 6 gives -0.5, read as column 0, while j = 0 gives
            // -6.5, read as -6 and so off the screen.
            const int gx = static_cast<int>(5.5f - 12 + j);
            const int gy = static_cast<int>(20.25f - 12 + i);
            const int expected = (gx == 2 && gy >= 0 && gy <= 30) ? 1 : -1;
            ASSERT_EQ(grid.cells[j][i], expected) << j << ", " << i;
        }
    }
    EXPECT_EQ(grid.cells[9][12], 1) << "x = (int)2.5, y = (int)20.25: the column";
    EXPECT_EQ(grid.cells[9][23], -1) << "y = 31: below the column";
    EXPECT_EQ(grid.cells[0][12], -1) << "x below 0 is off the screen";
}

}  // namespace
