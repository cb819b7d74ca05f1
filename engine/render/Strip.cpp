/*
 * Builds ribbons of textured quads along a line of points. BlendedStrip turns bare positions into
 * points with width and colour, AddStrip turns those into quads, and StripBounds gives their
 * extent. AddStrip first computes one offset direction per point, then emits the segments, so both
 * quads at a joint use the same two edge positions.
 */
#include "engine/render/Strip.h"

#include <algorithm>

namespace zx {

void AddStrip(QuadBatch& batch, const Sprite& sprite, const std::vector<StripPoint>& points) {
    const size_t n = points.size();
    if (n < 2)
        return;
    // Unit normal to the left of the direction from a to b: direction (1, 0) gives (0, 1).
    auto normal = [&](size_t a, size_t b) {
        const Vec2 d = (points[b].position - points[a].position).Normalized();
        return Vec2{-d.y, d.x};
    };
    const Vec2 lo = sprite.uvMin(), hi = sprite.uvMax();
    // At least 1 here, since fewer than two points returned above; the division for u relies on
    // it.
    const auto last = static_cast<float>(n - 1);
    std::vector<Vec2> normals(n);
    for (size_t i = 0; i < n; ++i) {
        // An inner point sums the normals of both its segments; the first and last have just one.
        Vec2 sum;
        if (i > 0)
            sum += normal(i - 1, i);
        if (i + 1 < n)
            sum += normal(i, i + 1);
        Vec2 m = sum.Normalized();
        // Keep the strip's width at bends up to a limit, as a miter would.
        const Vec2 seg = i + 1 < n ? normal(i, i + 1) : normal(i - 1, i);
        // Cosine of half the turn. A right-angle bend gives about 0.707, so the offset grows to
        // about 1.414. From a 120 degree turn on, where the cosine is 0.5 or less, the factor
        // stays at 2, so a sharp bend can't throw out a long spike.
        const float cosine = Vec2::Dot(m, seg);
        normals[i] = m * (cosine > 0.5f ? 1.0f / cosine : 2.0f);
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        const StripPoint& a = points[i];
        const StripPoint& b = points[i + 1];
        const Vec2 na = normals[i] * (a.width * 0.5f);
        const Vec2 nb = normals[i + 1] * (b.width * 0.5f);
        // u follows the point's index, not the distance: with 5 points the second quad covers 0.25
        // to 0.5 of the picture's width, however long that segment is.
        const float u0 = math::LerpUnclamped(lo.x, hi.x, static_cast<float>(i) / last);
        const float u1 = math::LerpUnclamped(lo.x, hi.x, static_cast<float>(i + 1) / last);
        QuadVertex* v = batch.AddQuad(&sprite.texture());
        const uint32_t ca = a.color.ToRgba32(), cb = b.color.ToRgba32();
        v[0] = {a.position.x - na.x, a.position.y - na.y, u0, lo.y, ca, 1, 1, 1};
        v[1] = {b.position.x - nb.x, b.position.y - nb.y, u1, lo.y, cb, 1, 1, 1};
        v[2] = {b.position.x + nb.x, b.position.y + nb.y, u1, hi.y, cb, 1, 1, 1};
        v[3] = {a.position.x + na.x, a.position.y + na.y, u0, hi.y, ca, 1, 1, 1};
    }
}

std::vector<StripPoint> BlendedStrip(const std::vector<Vec3>& positions, float startWidth,
                                     float endWidth, Color startColor, Color endColor) {
    std::vector<StripPoint> out;
    out.reserve(positions.size());
    const size_t n = positions.size();
    for (size_t i = 0; i < n; ++i) {
        // A single position takes the start values, avoiding a division by zero.
        const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        out.push_back({positions[i].xy(), math::LerpUnclamped(startWidth, endWidth, t),
                       Color::Lerp(startColor, endColor, t)});
    }
    return out;
}

Rect StripBounds(const std::vector<StripPoint>& points) {
    if (points.empty())
        return {};
    float x0 = points[0].position.x, x1 = x0, y0 = points[0].position.y, y1 = y0, w = 0;
    for (const StripPoint& p : points) {
        x0 = std::min(x0, p.position.x);
        x1 = std::max(x1, p.position.x);
        y0 = std::min(y0, p.position.y);
        y1 = std::max(y1, p.position.y);
        w = std::max(w, p.width);
    }
    w *= 0.5f;
    // Points (0, 0) and (4, 0) with widths 1 and 2 give w = 1 and the rectangle {-1, -1, 6, 2}.
    return {x0 - w, y0 - w, x1 - x0 + 2 * w, y1 - y0 + 2 * w};
}

}  // namespace zx
