#pragma once

#include <cmath>

#include "engine/core/Math.h"

namespace zx {

/// A 2D affine map: p' = (a x + c y + tx, b x + d y + ty). Used for sprite, camera and
/// interface placement.
struct Affine2 {
    float a = 1.0f, b = 0.0f;    ///< image of the x axis
    float c = 0.0f, d = 1.0f;    ///< image of the y axis
    float tx = 0.0f, ty = 0.0f;  ///< translation

    static constexpr Affine2 Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Affine2 Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    /// Counter-clockwise rotation by degrees.
    static Affine2 Rotate(float degrees) {
        const float r = degrees * math::kDegToRad;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    /// Translation, then rotation, then scale applied to a local point (the usual TRS order).
    static Affine2 TRS(Vec2 t, float degrees, Vec2 s) {
        Affine2 m = Rotate(degrees);
        m.a *= s.x;
        m.b *= s.x;
        m.c *= s.y;
        m.d *= s.y;
        m.tx = t.x;
        m.ty = t.y;
        return m;
    }

    /// The map that applies o first, then this.
    constexpr Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// A direction: the linear part only.
    constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    constexpr float Determinant() const { return a * d - b * c; }
    /// The inverse map; the identity for a singular (zero scale) map.
    constexpr Affine2 Inverse() const {
        const float det = Determinant();
        if (det == 0.0f)
            return {};
        const float inv = 1.0f / det;
        const float ia = d * inv, ib = -b * inv, ic = -c * inv, id = a * inv;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

}  // namespace zx
