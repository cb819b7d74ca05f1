#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zx {

/// A 2D vector in world units (x across, y forward) or in pixels, by context.
struct Vec2 {
    float x = 0.0f;  ///< across
    float y = 0.0f;  ///< forward

    constexpr Vec2() = default;
    constexpr Vec2(float ax, float ay) : x(ax), y(ay) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    Vec2& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec2&) const = default;

    /// Length of the vector.
    float Length() const { return std::sqrt(x * x + y * y); }
    /// Squared length; cheaper when only comparing.
    constexpr float LengthSquared() const { return x * x + y * y; }
    /// Unit vector in the same direction, or zero for a (near) zero vector.
    Vec2 Normalized() const {
        float l = Length();
        return l > 1e-5f ? Vec2{x / l, y / l} : Vec2{};
    }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

/// A 3D vector; z is depth (sorting and layering only: the world is a plane).
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float ax, float ay, float az = 0.0f) : x(ax), y(ay), z(az) {}
    constexpr Vec3(Vec2 v, float az = 0.0f) : x(v.x), y(v.y), z(az) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec3&) const = default;

    /// The x and y components.
    constexpr Vec2 xy() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static constexpr Vec3 One() { return {1.0f, 1.0f, 1.0f}; }
};

/// A colour with components from 0 to 1 (values outside are kept until converted to 8 bits).
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float ar, float ag, float ab, float aa = 1.0f) : r(ar), g(ag), b(ab), a(aa) {}
    constexpr bool operator==(const Color&) const = default;

    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    /// Same colour with another alpha.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
    /// A colour from 8-bit components.
    static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    /// One component clamped to 0..1 and rounded to 8 bits.
    static uint8_t ToByte(float v) {
        if (!(v > 0.0f))
            return 0;  // NaN reads as 0
        if (v >= 1.0f)
            return 255;
        return static_cast<uint8_t>(std::lround(v * 255.0f));
    }
    /// Packed RGBA, 8 bits each, red in the lowest byte.
    uint32_t ToRgba32() const {
        return uint32_t(ToByte(r)) | uint32_t(ToByte(g)) << 8 | uint32_t(ToByte(b)) << 16 |
               uint32_t(ToByte(a)) << 24;
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

/// An axis-aligned rectangle given by its lower-left corner and size.
struct Rect {
    float x = 0.0f;       ///< left
    float y = 0.0f;       ///< bottom
    float width = 0.0f;   ///< extent along x
    float height = 0.0f;  ///< extent along y

    constexpr bool operator==(const Rect&) const = default;
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
};

/// Small numeric helpers.
namespace math {
inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

constexpr float Clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}
constexpr float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
/// Where v lies between a and b, 0..1; 0 when a equals b.
constexpr float InverseLerp(float a, float b, float v) {
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}
/// Turns from a toward b (degrees) by the fraction t (0..1) of the shorter way round.
inline float LerpAngle(float a, float b, float t) {
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f)
        d -= 360.0f;
    else if (d < -180.0f)
        d += 360.0f;
    return a + d * Clamp01(t);
}
/// The z component of the quaternion of a turn of the given degrees about z: sin of half the
/// angle.
inline float QuaternionZ(float degrees) {
    return std::sin(degrees * kDegToRad * 0.5f);
}
/// Moves current toward target by at most maxDelta.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta)
        return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-35f);
}
/// Moves current toward target like a critically damped spring that takes about smoothTime
/// seconds (at least 0.0001) to arrive, over a step of deltaTime seconds, with no speed limit.
/// velocity is the spring's state between calls (units per second); it never overshoots.
inline Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime,
                       float deltaTime) {
    const float omega = 2.0f / std::max(0.0001f, smoothTime);
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vec3 change = current - target;
    const Vec3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vec3 out = target + (change + temp) * decay;
    const Vec3 toTarget = target - current;
    const Vec3 past = out - target;
    if (toTarget.x * past.x + toTarget.y * past.y + toTarget.z * past.z > 0.0f) {
        out = target;
        velocity = {};
    }
    return out;
}
/// Rotates v by angle degrees counter-clockwise.
inline Vec2 Rotate(Vec2 v, float degrees) {
    if (degrees == 0.0f)
        return v;  // the common case: most objects never turn
    float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace math

}  // namespace zx
