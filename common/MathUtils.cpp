#include "common/MathUtils.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr float kSnap = 0.00001f;
constexpr float kPi = 3.14159265359f;
constexpr float kTwoPi = 2.0f * kPi;

float Snap(float value) { return std::fabs(value) < kSnap ? 0.0f : value; }

std::uint8_t ScaledChannel(std::uint8_t destChannel, std::uint8_t srcChannel, float factor) {
    if (factor > 1.0f) factor = 1.0f;
    // A negative factor (or NaN) marks a channel the caller wants left alone.
    if (!(factor >= 0.0f)) return destChannel;
    return static_cast<std::uint8_t>(static_cast<int>(static_cast<float>(srcChannel) * factor));
}

}  // namespace

Vec2 AddVec2(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
Vec2i AddVec2i(Vec2i a, Vec2i b) { return {a.x + b.x, a.y + b.y}; }
Vec2 AddVec2fi(Vec2 a, Vec2i b) { return {a.x + static_cast<float>(b.x), a.y + static_cast<float>(b.y)}; }
Vec3 AddVec3(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec2 SubVec2(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
Vec2i SubVec2i(Vec2i a, Vec2i b) { return {a.x - b.x, a.y - b.y}; }
Vec2 ScaleVec2(Vec2 v, float k) { return {v.x * k, v.y * k}; }
Vec3 ScaleVec3(Vec3 v, float k) { return {v.x * k, v.y * k, v.z * k}; }

void Normalise(Vec2& v) {
    float length = Length(v);
    if (length == 0.0f) return;
    v.x /= length;
    v.y /= length;
}

Vec2 ClampLength(Vec2 v, float max) {
    float length = Length(v);
    // A zero vector only gets here with a negative max; it has no direction to scale along.
    if (length <= max || length == 0.0f) return v;
    return {v.x / length * max, v.y / length * max};
}

Vec2 Perpendicular(float ignoredDegrees, float x, float y) { return {y, -x}; }

float Cross2(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

Vec3 Cross3(Vec3 a, Vec3 b) {
    return {Snap(a.y * b.z - a.z * b.y), Snap(a.z * b.x - a.x * b.z), Snap(a.x * b.y - a.y * b.x)};
}

float Dot2(Vec2 a, Vec2 b) { return Snap(a.x * b.x + a.y * b.y); }
float Dot3(Vec3 a, Vec3 b) { return Snap(a.x * b.x + a.y * b.y + a.z * b.z); }

float Distance(Vec2 a, Vec2 b) { return std::sqrt(DistanceSq(a, b)); }
float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

float DistanceSq(Vec2 a, Vec2 b) {
    float dx = a.x - b.x;
    float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// Wide integers so far-apart points give their true distance instead of overflowing.
float DistanceSqi(Vec2i a, Vec2i b) {
    std::int64_t dx = static_cast<std::int64_t>(a.x) - b.x;
    std::int64_t dy = static_cast<std::int64_t>(a.y) - b.y;
    return static_cast<float>(dx * dx + dy * dy);
}

float ChebyshevDistance(Vec2i a, Vec2i b) {
    std::int64_t dx = std::llabs(static_cast<std::int64_t>(a.x) - b.x);
    std::int64_t dy = std::llabs(static_cast<std::int64_t>(a.y) - b.y);
    return static_cast<float>(dx > dy ? dx : dy);
}

float DegToRad(float degrees) { return degrees * 0.017453292f; }
float RadToDeg(float radians) { return radians * 57.29578f; }

float VectorAngle(float x, float y) {
    float angle;
    if (y == 0.0f) {
        // x / 0 is an infinite quotient whose arc tangent is +-pi/2; decided by x's sign alone so
        // that a negative zero y cannot flip a rightward vector to the left.
        if (x == 0.0f) return 0.0f;
        angle = (x > 0.0f ? kPi / 2.0f : -kPi / 2.0f) + kPi;
    } else {
        angle = std::atan(x / y);
        if (y > 0.0f) angle += kPi;
    }
    if (angle > kTwoPi) angle -= kTwoPi;
    return angle;
}

float VectorAngleDeg(float x, float y) {
    if (x == 0.0f && y < 0.0f) return 0.0f;
    if (x > 0.0f && y == 0.0f) return 270.0f;
    if (x == 0.0f && y > 0.0f) return 180.0f;
    if (x < 0.0f && y == 0.0f) return 90.0f;
    if (x == 0.0f || y == 0.0f) return 0.0f;  // (0, 0): no direction at all

    float a = RadToDeg(std::atan(std::fabs(x) / std::fabs(y)));
    if (x > 0.0f && y < 0.0f) return 360.0f - a;
    if (x > 0.0f && y > 0.0f) return 180.0f + a;
    if (x < 0.0f && y > 0.0f) return 180.0f - a;
    return a;
}

void RotatePointi(Vec2i& p, std::int32_t centreX, std::int32_t centreY, float c, float s) {
    float dx = static_cast<float>(p.x - centreX);
    float dy = static_cast<float>(p.y - centreY);
    p.x = static_cast<std::int32_t>(dx * c + dy * s) + centreX;
    p.y = static_cast<std::int32_t>(-dx * s + dy * c) + centreY;
}

bool PointInRect(std::int32_t x, std::int32_t y, EdgeRect r) {
    return r.left <= x && x <= r.right && r.top <= y && y <= r.bottom;
}

void PackARGB(std::uint32_t& out, std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    out = static_cast<std::uint32_t>(a) << 24 | static_cast<std::uint32_t>(r) << 16 |
          static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b);
}

void UnpackARGB(std::uint32_t argb, std::uint8_t& a, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b) {
    a = static_cast<std::uint8_t>(argb >> 24);
    r = static_cast<std::uint8_t>(argb >> 16);
    g = static_cast<std::uint8_t>(argb >> 8);
    b = static_cast<std::uint8_t>(argb);
}

void ScaleColour(std::uint32_t& dest, const std::uint32_t& src, float red, float green, float blue, float alpha) {
    // Both are unpacked before dest is written, so dest and src may be the same word.
    std::uint8_t da, dr, dg, db, sa, sr, sg, sb;
    UnpackARGB(dest, da, dr, dg, db);
    UnpackARGB(src, sa, sr, sg, sb);
    PackARGB(dest, ScaledChannel(da, sa, alpha), ScaledChannel(dr, sr, red), ScaledChannel(dg, sg, green),
             ScaledChannel(db, sb, blue));
}

Vec2 QuadrantDirection(const std::int32_t grid[25][25]) {
    // Quadrants as bits: 1 up-left, 2 up-right, 4 down-left, 8 down-right. The centre row and
    // column (index 12) belong to none.
    auto sum = [grid](int x0, int y0) {
        std::int32_t total = 0;
        for (int x = x0; x < x0 + 12; ++x)
            for (int y = y0; y < y0 + 12; ++y) total += grid[x][y];
        return total;
    };
    const std::int32_t sums[4] = {sum(0, 0), sum(13, 0), sum(0, 13), sum(13, 13)};
    std::int32_t lowest = sums[0];
    for (std::int32_t s : sums)
        if (s < lowest) lowest = s;
    unsigned set = 0;
    for (unsigned q = 0; q < 4; ++q)
        if (sums[q] == lowest) set |= 1u << q;

    // Indexed by the set of lowest quadrants. Three lowest point at the corner opposite the fourth;
    // two diagonal ones and all four fall back to left.
    static constexpr Vec2 kDirection[16] = {
        {-1, 0},   // (never empty)
        {-1, -1},  // Q1
        {1, -1},   // Q2
        {0, -1},   // Q1 Q2
        {-1, 1},   // Q3
        {-1, 0},   // Q1 Q3
        {-1, 0},   // Q2 Q3
        {-1, -1},  // Q1 Q2 Q3
        {1, 1},    // Q4
        {-1, 0},   // Q1 Q4
        {1, 0},    // Q2 Q4
        {1, -1},   // Q1 Q2 Q4
        {0, 1},    // Q3 Q4
        {-1, 1},   // Q1 Q3 Q4
        {1, 1},    // Q2 Q3 Q4
        {-1, 0},   // all four
    };
    return kDirection[set];
}
