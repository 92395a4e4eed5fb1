#pragma once
// Small vector, angle, rectangle and colour helpers linked by the program and every plug-in.
// Screen convention: x grows right, y grows down. Angles measure from straight up (0, -1) and
// grow counter-clockwise on screen: up 0, left 90, down 180, right 270 degrees.
// Nothing here holds state or allocates.
#include <cstdint>

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
};

struct Vec2i {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// Frame and text rectangles use this too; the field order is part of the record layout.
struct EdgeRect {
    std::int32_t top = 0;
    std::int32_t bottom = 0;
    std::int32_t left = 0;
    std::int32_t right = 0;
};

// Vector arithmetic
Vec2 AddVec2(Vec2 a, Vec2 b);
Vec2i AddVec2i(Vec2i a, Vec2i b);
Vec2 AddVec2fi(Vec2 a, Vec2i b);
Vec3 AddVec3(Vec3 a, Vec3 b);
Vec2 SubVec2(Vec2 a, Vec2 b);
Vec2i SubVec2i(Vec2i a, Vec2i b);
Vec2 ScaleVec2(Vec2 v, float k);
Vec3 ScaleVec3(Vec3 v, float k);
void Normalise(Vec2& v);                      // (0, 0) stays (0, 0)
Vec2 ClampLength(Vec2 v, float max);
Vec2 Perpendicular(float ignoredDegrees, float x, float y);  // (y, -x): fed (sin, cos) it yields (cos, -sin)
float Cross2(Vec2 a, Vec2 b);
Vec3 Cross3(Vec3 a, Vec3 b);                  // components below 0.00001 in magnitude snap to 0
float Dot2(Vec2 a, Vec2 b);                   // a result below 0.00001 in magnitude snaps to 0
float Dot3(Vec3 a, Vec3 b);

// Distances and lengths
float Distance(Vec2 a, Vec2 b);
float Length(Vec2 v);
float DistanceSq(Vec2 a, Vec2 b);
float DistanceSqi(Vec2i a, Vec2i b);
float ChebyshevDistance(Vec2i a, Vec2i b);

// Angles
float DegToRad(float degrees);
float RadToDeg(float radians);
float VectorAngle(float x, float y);          // radians, from above -pi/2 to 3pi/2
float VectorAngleDeg(float x, float y);       // degrees, 0 to below 360

// Rotation about a point; c and s are the cosine and sine of the angle. Defined here to be inlined:
// the pixel tests turn every outline point of every sprite with it, each physics step.
inline void RotatePoint(Vec2& p, float centreX, float centreY, float c, float s) {
    float dx = p.x - centreX;
    float dy = p.y - centreY;
    p.x = dx * c + dy * s + centreX;
    p.y = -dx * s + dy * c + centreY;
}
void RotatePointi(Vec2i& p, std::int32_t centreX, std::int32_t centreY, float c, float s);

// Rectangles: every bound inclusive.
bool PointInRect(std::int32_t x, std::int32_t y, EdgeRect r);

// ARGB colours: alpha in bits 24-31, red 16-23, green 8-15, blue 0-7.
void PackARGB(std::uint32_t& out, std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b);
void UnpackARGB(std::uint32_t argb, std::uint8_t& a, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b);
// Factors above 1 count as 1; a channel whose factor is negative keeps dest's own value.
void ScaleColour(std::uint32_t& dest, const std::uint32_t& src, float red, float green, float blue, float alpha);

// Direction from the centre of a 25 x 25 contact grid (x-major; +1 obstacle, -1 free) toward
// the part of the grid with the smallest sum. Components are -1, 0 or 1.
Vec2 QuadrantDirection(const std::int32_t grid[25][25]);
