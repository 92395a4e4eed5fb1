#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "common/MathUtils.h"

namespace {

constexpr float kPi = 3.14159265359f;

struct AngleCase {
    float x, y, expected;
};

}  // namespace

TEST(MathUtils, ArithmeticKeepsComponentsApart) {
    Vec2 v = AddVec2({1, 2}, {10, 20});
    EXPECT_EQ(v.x, 11);
    EXPECT_EQ(v.y, 22);
    Vec2i vi = SubVec2i({1, 2}, {10, 30});
    EXPECT_EQ(vi.x, -9);
    EXPECT_EQ(vi.y, -28);
    v = AddVec2fi({0.5f, 0.25f}, Vec2i{3, -4});
    EXPECT_EQ(v.x, 3.5f);
    EXPECT_EQ(v.y, -3.75f);
    Vec3 v3 = ScaleVec3(AddVec3({1, 2, 3}, {1, 1, 1}), 0.5f);
    EXPECT_EQ(v3.x, 1);
    EXPECT_EQ(v3.y, 1.5f);
    EXPECT_EQ(v3.z, 2);
    // Fed (degrees, sin, cos) it gives (cos, -sin).
    v = Perpendicular(999.0f, 1.0f, 2.0f);
    EXPECT_EQ(v.x, 2.0f);
    EXPECT_EQ(v.y, -1.0f);
}

TEST(MathUtils, NormaliseAndClampLength) {
    Vec2 zero{0, 0};
    Normalise(zero);
    EXPECT_EQ(zero.x, 0.0f);
    EXPECT_EQ(zero.y, 0.0f);
    Vec2 v{3, 4};
    Normalise(v);
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.y, 0.8f);

    struct {
        Vec2 v;
        float max;
        Vec2 expected;
    } const cases[] = {
        {{3, 4}, 5, {3, 4}},    // exactly at the limit: unchanged
        {{6, 8}, 5, {3, 4}},
        {{-6, 8}, 5, {-3, 4}},
        {{0, 0}, -1, {0, 0}},   // no direction to scale: stays zero, not NaN
    };
    for (const auto& c : cases) {
        Vec2 r = ClampLength(c.v, c.max);
        EXPECT_FLOAT_EQ(r.x, c.expected.x) << c.v.x << "," << c.v.y << " max " << c.max;
        EXPECT_FLOAT_EQ(r.y, c.expected.y) << c.v.x << "," << c.v.y << " max " << c.max;
    }
}

TEST(MathUtils, DotSnapsTinyResultsButCross2DoesNot) {
    struct {
        Vec2 a, b;
        float expected;
    } const cases[] = {
        {{1, 0}, {0.000001f, 5}, 0.0f},
        {{1, 0}, {-0.000009f, 5}, 0.0f},
        {{1, 0}, {0.00002f, 5}, 0.00002f},
        {{2, 3}, {4, -1}, 5.0f},
    };
    for (const auto& c : cases) EXPECT_EQ(Dot2(c.a, c.b), c.expected) << c.b.x;

    EXPECT_EQ(Dot3({1, 0, 0}, {0.000001f, 5, 5}), 0.0f);
    EXPECT_EQ(Dot3({1, 2, 3}, {4, 5, 6}), 32.0f);
    EXPECT_EQ(Cross2({1, 0}, {0, 0.000001f}), 0.000001f);
}

TEST(MathUtils, Cross3OfParallelVectorsIsExactlyZero) {
    const Vec3 a{0.1f, 0.7f, 0.3f};
    const Vec3 b = ScaleVec3(a, 3.3f);
    // Make sure the unsnapped products really leave rounding residue, or the check below proves nothing.
    const float rawX = a.y * b.z - a.z * b.y;
    const float rawY = a.z * b.x - a.x * b.z;
    const float rawZ = a.x * b.y - a.y * b.x;
    ASSERT_TRUE(rawX != 0.0f || rawY != 0.0f || rawZ != 0.0f);

    Vec3 c = Cross3(a, b);
    EXPECT_EQ(c.x, 0.0f);
    EXPECT_EQ(c.y, 0.0f);
    EXPECT_EQ(c.z, 0.0f);

    c = Cross3({1, 0, 0}, {0, 1, 0});
    EXPECT_EQ(c.x, 0.0f);
    EXPECT_EQ(c.y, 0.0f);
    EXPECT_EQ(c.z, 1.0f);
}

TEST(MathUtils, Distances) {
    EXPECT_FLOAT_EQ(Distance({1, 1}, {4, 5}), 5.0f);
    EXPECT_FLOAT_EQ(Length({-3, 4}), 5.0f);
    EXPECT_FLOAT_EQ(DistanceSq({1, 1}, {4, 5}), 25.0f);
    EXPECT_FLOAT_EQ(DistanceSqi({1, 1}, {4, 5}), 25.0f);
    EXPECT_FLOAT_EQ(ChebyshevDistance({1, 2}, {4, -6}), 8.0f);
    // Far-apart points do not wrap around.
    EXPECT_FLOAT_EQ(DistanceSqi({-30000, 0}, {30000, 0}), 3.6e9f);
}

TEST(MathUtils, DegreesAndRadians) {
    EXPECT_NEAR(DegToRad(180.0f), kPi, 1e-6f);
    EXPECT_NEAR(RadToDeg(kPi / 2.0f), 90.0f, 1e-4f);
}

TEST(MathUtils, VectorAngleDegFollowsScreenConvention) {
    const AngleCase cases[] = {
        {1, -1, 315},  {-1, -1, 45}, {-1, 1, 135}, {1, 1, 225},   // diagonals
        {0, -5, 0},    {3, 0, 270},  {0, 2, 180},  {-3, 0, 90},   // axes
        {1, -3, 341.565051f},  // arc tangent of |x| / |y|, not the other way round
        {-3, 1, 180.0f - 71.565051f},
    };
    for (const auto& c : cases) EXPECT_NEAR(VectorAngleDeg(c.x, c.y), c.expected, 1e-3f) << c.x << "," << c.y;
    EXPECT_EQ(VectorAngleDeg(0, 0), 0.0f);
}

TEST(MathUtils, VectorAngleRunsFromAboveMinusHalfPiToThreeHalvesPi) {
    const AngleCase cases[] = {
        {1, -1, -kPi / 4},       // up-right keeps the plain arc tangent: negative
        {-1, -1, kPi / 4},
        {0, -1, 0},
        {-1, 0, kPi / 2},        // left
        {1, 0, 3 * kPi / 2},     // right
        {1, -0.0f, 3 * kPi / 2}, // a negative zero y is still right, not left
        {0, 1, kPi},             // down
        {1, 1, 5 * kPi / 4},
        {-1, 1, 3 * kPi / 4},
        {0, 0, 0},               // no direction: a plain number, not NaN
    };
    for (const auto& c : cases) EXPECT_NEAR(VectorAngle(c.x, c.y), c.expected, 1e-6f) << c.x << "," << c.y;
}

TEST(MathUtils, RotatePointTurnsCounterClockwiseOnScreen) {
    // A point right of the centre turned a quarter turn (cos 0, sin 1) ends up above it.
    Vec2 p{11, 5};
    RotatePoint(p, 10, 5, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(p.x, 10.0f);
    EXPECT_FLOAT_EQ(p.y, 4.0f);
}

TEST(MathUtils, RotatePointiTruncatesTowardZeroBeforeAddingTheCentre) {
    // c 0.5 and s -0.75 are exact in binary, so every rotated offset is known exactly.
    struct {
        Vec2i p, centre, expected;
    } const cases[] = {
        {{12, 7}, {10, 5}, {10, 7}},        // offsets (-0.5, 2.5) -> (0, 2)
        {{-8, -8}, {-10, -10}, {-10, -8}},  // same offsets around a negative centre
        {{8, 3}, {10, 5}, {10, 3}},         // offsets (0.5, -2.5) -> (0, -2)
    };
    for (const auto& c : cases) {
        Vec2i p = c.p;
        RotatePointi(p, c.centre.x, c.centre.y, 0.5f, -0.75f);
        EXPECT_EQ(p.x, c.expected.x) << c.p.x << "," << c.p.y;
        EXPECT_EQ(p.y, c.expected.y) << c.p.x << "," << c.p.y;
    }
}

TEST(MathUtils, PointInRectIncludesEveryEdge) {
    const EdgeRect r{10, 20, 30, 40};  // top, bottom, left, right
    struct {
        std::int32_t x, y;
        bool inside;
    } const cases[] = {
        {30, 10, true},  {40, 10, true},  {30, 20, true}, {40, 20, true},  // corners
        {35, 10, true},  {35, 20, true},  {30, 15, true}, {40, 15, true},  // edges
        {35, 15, true},
        {29, 15, false}, {41, 15, false}, {35, 9, false}, {35, 21, false},
    };
    for (const auto& c : cases) EXPECT_EQ(PointInRect(c.x, c.y, r), c.inside) << c.x << "," << c.y;
}

TEST(MathUtils, PackAndUnpackARGB) {
    std::uint32_t word = 0;
    PackARGB(word, 0xF1, 0x82, 0x43, 0x04);
    EXPECT_EQ(word, 0xF1824304u);
    std::uint8_t a, r, g, b;
    UnpackARGB(0x10203040u, a, r, g, b);
    EXPECT_EQ(a, 0x10);
    EXPECT_EQ(r, 0x20);
    EXPECT_EQ(g, 0x30);
    EXPECT_EQ(b, 0x40);
}

TEST(MathUtils, ScaleColour) {
    struct {
        float red, green, blue, alpha;
        std::uint8_t a, r, g, b;
    } const cases[] = {
        // green's 2.0 counts as 1.0; blue's negative factor keeps dest's 68.
        {0.5f, 2.0f, -1.0f, 1.0f, 255, 64, 64, 68},
        // a zero factor clears the channel; products are truncated.
        {0.0f, 0.999f, 1.0f, -0.5f, 17, 0, 63, 32},
    };
    std::uint32_t src;
    PackARGB(src, 255, 128, 64, 32);
    for (const auto& c : cases) {
        std::uint32_t dest;
        PackARGB(dest, 17, 34, 51, 68);
        ScaleColour(dest, src, c.red, c.green, c.blue, c.alpha);
        std::uint32_t expected;
        PackARGB(expected, c.a, c.r, c.g, c.b);
        EXPECT_EQ(dest, expected) << std::hex << dest;
    }
    // dest and src may be one word.
    std::uint32_t same = src;
    ScaleColour(same, same, 0.5f, -1.0f, 0.5f, 1.0f);
    std::uint32_t expected;
    PackARGB(expected, 255, 64, 64, 16);
    EXPECT_EQ(same, expected);
}

namespace {

// Fills each quadrant of a contact grid with free (-1) or obstacle (+1) cells; the centre row and
// column are all free so that counting them in any quadrant would change the outcome.
// Bits of freeQuadrants: 1 up-left, 2 up-right, 4 down-left, 8 down-right.
struct ContactGridFixture {
    explicit ContactGridFixture(unsigned freeQuadrants) {
        for (int x = 0; x < 25; ++x)
            for (int y = 0; y < 25; ++y) {
                if (x == 12 || y == 12) {
                    cells[x][y] = -1;
                    continue;
                }
                unsigned quadrant = (x > 12 ? 1u : 0u) | (y > 12 ? 2u : 0u);
                cells[x][y] = (freeQuadrants >> quadrant) & 1u ? -1 : 1;
            }
    }
    std::int32_t cells[25][25];
};

}  // namespace

TEST(MathUtils, QuadrantDirectionPointsTowardTheFreestQuadrants) {
    struct {
        unsigned freeQuadrants;
        float x, y;
    } const cases[] = {
        {1, -1, -1}, {2, 1, -1},  {4, -1, 1},  {8, 1, 1},     // one quadrant lowest
        {3, 0, -1},  {12, 0, 1},  {5, -1, 0},  {10, 1, 0},    // two side by side
        {9, -1, 0},  {6, -1, 0},                              // two diagonal
        {7, -1, -1}, {11, 1, -1}, {13, -1, 1}, {14, 1, 1},    // three: corner opposite the fourth
        {0, -1, 0},  {15, -1, 0},                             // all four equal
    };
    for (const auto& c : cases) {
        ContactGridFixture grid(c.freeQuadrants);
        Vec2 d = QuadrantDirection(grid.cells);
        EXPECT_EQ(d.x, c.x) << "free quadrants " << c.freeQuadrants;
        EXPECT_EQ(d.y, c.y) << "free quadrants " << c.freeQuadrants;
    }
}

TEST(MathUtils, QuadrantDirectionOfHalfAndSingleCellGrids) {
    // Left half free, right half blocked.
    std::int32_t grid[25][25];
    for (int x = 0; x < 25; ++x)
        for (int y = 0; y < 25; ++y) grid[x][y] = x <= 12 ? -1 : 1;
    Vec2 d = QuadrantDirection(grid);
    EXPECT_EQ(d.x, -1.0f);
    EXPECT_EQ(d.y, 0.0f);

    // All blocked but one free cell: one cell decides, but not on the centre row or column.
    ContactGridFixture blocked(0);
    blocked.cells[13][0] = -1;
    d = QuadrantDirection(blocked.cells);
    EXPECT_EQ(d.x, 1.0f);
    EXPECT_EQ(d.y, -1.0f);
    blocked.cells[11][24] = -3;
    d = QuadrantDirection(blocked.cells);
    EXPECT_EQ(d.x, -1.0f);
    EXPECT_EQ(d.y, 1.0f);
}
