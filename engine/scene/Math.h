// Small value types shared by every engine module: 2D/3D vectors, rectangles, colours; and
// saturating 32-bit addition.
// World units are canvas units with y up; screen pixels have y down (see Camera).
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

struct Vec2 {
    float x = 0;
    float y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2 a, Vec2 b) = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3 a, Vec3 b) = default;
    // Component-wise product (scaling by a parent's scale).
    Vec3 Scaled(Vec3 s) const { return {x * s.x, y * s.y, z * s.z}; }
    Vec2 XY() const { return {x, y}; }
};

// Axis-aligned rectangle: x, y is the minimum corner (bottom left in world units).
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= XMax() && p.y >= y && p.y <= YMax(); }
    bool Overlaps(const Rect &o) const {
        return x <= o.XMax() && o.x <= XMax() && y <= o.YMax() && o.y <= YMax();
    }
    friend bool operator==(const Rect &a, const Rect &b) = default;
};

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
    friend bool operator==(const Color &a, const Color &b) = default;
};

// a + b held at the 32-bit edges instead of overflowing: stored counters stop at their largest
// value rather than wrap negative.
constexpr std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = std::int64_t{a} + b;
    if (sum > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (sum < std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(sum);
}
