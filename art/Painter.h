#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace Zandrix::Art {

/// A fill: a flat colour, or a linear blend from colour `a` at `from` to colour `b` at `to`
/// (points in the painter's units).
struct Paint {
    zx::Color a;
    zx::Color b;
    zx::Vec2 from;
    zx::Vec2 to;
    bool linear = false;

    Paint(zx::Color c) : a(c), b(c) {}  // NOLINT: a colour paints flat
    static Paint Linear(zx::Color a, zx::Color b, zx::Vec2 from, zx::Vec2 to) {
        Paint p(a);
        p.b = b;
        p.from = from;
        p.to = to;
        p.linear = true;
        return p;
    }
};

/// The colour scaled toward black (factor < 1) or brightened (factor > 1), alpha kept.
zx::Color Shade(zx::Color c, float factor);
/// The colour blended toward white by t (0..1), alpha kept.
zx::Color Tint(zx::Color c, float t);
/// A colour from 0xRRGGBB.
zx::Color Hex(uint32_t rgb, float alpha = 1.0f);

/// Draws anti-aliased shapes into an image. Coordinates are in units of the painter: a point
/// p lands on pixel origin + p x scale (y up, row 0 at the bottom, as zx::Image stores it).
/// Edges get coverage-based alpha from each shape's signed distance, one pixel wide; colours
/// are blended over what is there ("source over", straight alpha).
class Painter {
public:
    /// Pixel units with the origin at the image's lower-left corner.
    explicit Painter(zx::Image& image) : image_(image) {}
    /// Units of scale pixels with the origin at the given pixel position.
    Painter(zx::Image& image, zx::Vec2 originPx, float scale)
        : image_(image), origin_(originPx), scale_(scale) {}

    zx::Image& image() { return image_; }
    float scale() const { return scale_; }

    /// An axis-aligned rectangle from (x0, y0) to (x1, y1).
    void Rect(float x0, float y0, float x1, float y1, const Paint& paint);
    /// A rectangle with round corners; the radius of the two corners at the top (larger y)
    /// and at the bottom may differ.
    void RoundedRect(float x0, float y0, float x1, float y1, float radius, const Paint& paint);
    void RoundedRect(float x0, float y0, float x1, float y1, float topRadius, float bottomRadius,
                     const Paint& paint);
    void Circle(zx::Vec2 centre, float radius, const Paint& paint);
    void Ellipse(zx::Vec2 centre, float rx, float ry, const Paint& paint);
    /// A thick line with round ends.
    void Line(zx::Vec2 a, zx::Vec2 b, float width, const Paint& paint);
    /// A closed polygon (convex or not, not self-crossing).
    void Polygon(std::span<const zx::Vec2> points, const Paint& paint);
    void Polygon(std::initializer_list<zx::Vec2> points, const Paint& paint) {
        Polygon(std::span<const zx::Vec2>(points.begin(), points.size()), paint);
    }
    /// A circle's outline of the given width, centred on the radius.
    void Ring(zx::Vec2 centre, float radius, float width, const Paint& paint);
    /// A rounded rectangle's outline of the given width, inside its edge.
    void RoundedRectOutline(float x0, float y0, float x1, float y1, float radius, float width,
                            const Paint& paint);

    /// The same shapes with a darker outline: the outline colour fills the shape and the
    /// fill is laid on it inset by the width.
    void OutlinedRoundedRect(float x0, float y0, float x1, float y1, float radius,
                             const Paint& fill, zx::Color outline, float width);
    void OutlinedRoundedRect(float x0, float y0, float x1, float y1, float topRadius,
                             float bottomRadius, const Paint& fill, zx::Color outline, float width);
    void OutlinedCircle(zx::Vec2 centre, float radius, const Paint& fill, zx::Color outline,
                        float width);
    void OutlinedEllipse(zx::Vec2 centre, float rx, float ry, const Paint& fill, zx::Color outline,
                         float width);

    /// A soft round spot: alpha falls from the colour's alpha at the centre to 0 at the radius,
    /// as (1 - d / radius) ^ falloff.
    void SoftDot(zx::Vec2 centre, float radius, zx::Color color, float falloff = 2.0f);

    /// Changes the brightness of every visible pixel in a rectangle by a random amount up to
    /// +-amount (0..1), reproducibly from the seed: texture for asphalt, grass and concrete.
    void Grain(float x0, float y0, float x1, float y1, float amount, uint32_t seed);

    /// Fills any shape given by its signed distance (negative inside, in pixels) over the
    /// pixel box [px0, px1) x [py0, py1).
    template <class Sdf>
    void FillPixels(int px0, int py0, int px1, int py1, Sdf&& sdf, const Paint& paint,
                    bool exactDistance = true);

    /// Pixel position of a point in units.
    zx::Vec2 ToPixels(zx::Vec2 p) const { return origin_ + p * scale_; }

private:
    // A paint resolved to pixel space.
    struct Shader {
        float ox = 0, oy = 0, dx = 0, dy = 0;  // gradient position t = (p - o) . d
        bool linear = false;
        bool opaque = false;               // every colour fully opaque
        uint32_t packed = 0;               // the colour, when flat
        std::array<uint32_t, 256> ramp{};  // the gradient's colours by t, when linear
        uint32_t At(float px, float py) const {
            if (!linear)
                return packed;
            const float t = zx::math::Clamp01((px - ox) * dx + (py - oy) * dy);
            return ramp[static_cast<size_t>(t * 255.0f + 0.5f)];
        }
    };
    Shader MakeShader(const Paint& paint) const;
    void FillSpan(int x0, int x1, int y, const Shader& shader);
    void Blend(int x, int y, const zx::Color& c, float coverage);
    void Blend(int x, int y, uint32_t rgba, float coverage);
    static void BlendPacked(uint32_t& dst, uint32_t rgb, uint32_t alpha);

    zx::Image& image_;
    zx::Vec2 origin_{0.0f, 0.0f};
    float scale_ = 1.0f;
};

/// A copy of an image mirrored left to right.
zx::Image MirrorX(const zx::Image& image);

template <class Sdf>
void Painter::FillPixels(int px0, int py0, int px1, int py1, Sdf&& sdf, const Paint& paint,
                         bool exactDistance) {
    px0 = std::max(px0, 0);
    py0 = std::max(py0, 0);
    px1 = std::min(px1, image_.width);
    py1 = std::min(py1, image_.height);
    if (px0 >= px1 || py0 >= py1)
        return;
    const Shader shader = MakeShader(paint);
    // Whole tiles far inside or outside the shape are settled from the distance at their
    // centre: a true distance changes by at most the distance moved.
    constexpr int kTile = 4;
    for (int ty = py0; ty < py1; ty += kTile) {
        const int ty1 = std::min(ty + kTile, py1);
        const float h = static_cast<float>(ty1 - ty);
        int run = -1;  // first tile of a run of tiles wholly inside, filled together
        auto flush = [&](int end) {
            if (run < 0)
                return;
            for (int y = ty; y < ty1; ++y)
                FillSpan(run, end, y, shader);
            run = -1;
        };
        for (int tx = px0; tx < px1; tx += kTile) {
            const int tx1 = std::min(tx + kTile, px1);
            if (exactDistance) {
                const float w = static_cast<float>(tx1 - tx);
                const float reach = 0.5f * std::sqrt(w * w + h * h) + 0.5f;
                const float d =
                    sdf(static_cast<float>(tx) + w * 0.5f, static_cast<float>(ty) + h * 0.5f);
                if (d <= -reach) {
                    if (run < 0)
                        run = tx;
                    continue;
                }
                flush(tx);
                if (d >= reach)
                    continue;
            }
            for (int y = ty; y < ty1; ++y) {
                const float fy = static_cast<float>(y) + 0.5f;
                for (int x = tx; x < tx1; ++x) {
                    const float fx = static_cast<float>(x) + 0.5f;
                    const float d = sdf(fx, fy);
                    if (d >= 0.5f)
                        continue;
                    if (d <= -0.5f)
                        FillSpan(x, x + 1, y, shader);
                    else
                        Blend(x, y, shader.At(fx, fy), 0.5f - d);
                }
            }
        }
        flush(px1);
    }
}

}  // namespace Zandrix::Art
