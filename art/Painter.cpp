/*
 * Draws anti-aliased shapes straight into the pixels of an image that the caller owns. A typical
 * shape method converts its units to pixels, works out a bounding box and gives FillPixels a
 * signed distance function; FillPixels clips the box, resolves the paint through MakeShader, and
 * sends covered pixels to FillSpan and edge pixels to Blend. SoftDot and Grain walk the pixels
 * themselves and do their own clipping. Each call changes the image at once, so later calls lie on
 * top of earlier ones. Packed pixels hold red in the lowest byte and alpha in the highest.
 */
#include "art/Painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Zandrix::Art {

using zx::Color;
using zx::Vec2;

// Does not clamp: a channel of 0.9 with factor 1.3 becomes 1.17.
Color Shade(Color c, float factor) {
    return {c.r * factor, c.g * factor, c.b * factor, c.a};
}

// Moves each channel the fraction t of its way to 1: 0.6 with t = 0.25 becomes 0.7.
Color Tint(Color c, float t) {
    return {c.r + (1.0f - c.r) * t, c.g + (1.0f - c.g) * t, c.b + (1.0f - c.b) * t, c.a};
}

Color Hex(uint32_t rgb, float alpha) {
    // The casts keep the low 8 bits of each shift, so 0xf5c518 splits into f5, c5 and 18. Bits
    // above the lowest 24 are ignored; alpha comes only from its own argument.
    return Color::FromBytes(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                            static_cast<uint8_t>(rgb), 255)
        .WithAlpha(alpha);
}

namespace {

inline float Channel(uint32_t v, int shift) {
    return static_cast<float>((v >> shift) & 0xffu) * (1.0f / 255.0f);
}

inline uint32_t Byte(float v) {
    // Clamps before scaling, so out-of-range colours saturate instead of spilling into the
    // neighbouring byte. Adding 0.5 rounds: 0.5 becomes 128.
    return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Depends only on the position and seed, with unsigned wrap-around, so Grain gives the same
// texture on every run.
inline uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

// Signed distance to a box with round corners, centre (cx, cy), half size (hx, hy).
inline float RoundBoxDistance(float px, float py, float cx, float cy, float hx, float hy,
                              float rTop, float rBottom) {
    // Each half of the box uses its own corner radius; larger y is the top. The radius must not
    // exceed either half size, which the callers ensure by clamping.
    const float r = py > cy ? rTop : rBottom;
    // Measures against a box shrunk by r and subtracts r at the end, which rounds the corners.
    // With hx = 10 and r = 3, a point 12 right of the centre gives 12 - 7 = 5, then 5 - 3 = 2
    // pixels outside.
    const float qx = std::fabs(px - cx) - (hx - r);
    const float qy = std::fabs(py - cy) - (hy - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    const float outside = (ox > 0.0f || oy > 0.0f) ? std::sqrt(ox * ox + oy * oy) : 0.0f;
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

}  // namespace

Painter::Shader Painter::MakeShader(const Paint& paint) const {
    Shader s;
    s.linear = paint.linear;
    if (s.linear) {
        const Vec2 a = ToPixels(paint.from), b = ToPixels(paint.to);
        const Vec2 ab = b - a;
        const float len2 = ab.LengthSquared();
        s.ox = a.x;
        s.oy = a.y;
        // Dividing by the squared length makes the dot product in At run from 0 at the start to 1
        // at the end: over 10 pixels dx is 0.1, so pixel 5 gives 0.5. If both points coincide, the
        // direction stays zero and the whole shape takes colour a.
        if (len2 > 0.0f) {
            s.dx = ab.x / len2;
            s.dy = ab.y / len2;
        }
        for (size_t i = 0; i < s.ramp.size(); ++i)
            s.ramp[i] = Color::Lerp(paint.a, paint.b, static_cast<float>(i) / 255.0f).ToRgba32();
        // Checking the two ends is enough, as alpha in between is interpolated from them. Opaque
        // paints let FillSpan overwrite pixels instead of blending.
        s.opaque = paint.a.a >= 0.999f && paint.b.a >= 0.999f;
    } else {
        s.packed = paint.a.ToRgba32();
        s.opaque = paint.a.a >= 0.999f;
    }
    return s;
}

// Covers x0 up to but not including x1, at full coverage. There is no bounds check here;
// FillPixels has already clipped the range to the image.
void Painter::FillSpan(int x0, int x1, int y, const Shader& shader) {
    uint32_t* row = image_.pixels.data() + static_cast<size_t>(y) * image_.width;
    if (!shader.linear) {
        if (shader.opaque) {
            std::fill(row + x0, row + x1, shader.packed);
            return;
        }
        const uint32_t a = shader.packed >> 24, rgb = shader.packed & 0xffffffu;
        if (a == 0)
            return;
        for (int x = x0; x < x1; ++x)
            BlendPacked(row[x], rgb, a);
        return;
    }
    // Samples the gradient at pixel centres, as FillPixels does for edge pixels, so the colours
    // match where the two meet.
    const float fy = static_cast<float>(y) + 0.5f;
    for (int x = x0; x < x1; ++x) {
        const uint32_t c = shader.At(static_cast<float>(x) + 0.5f, fy);
        if (shader.opaque)
            row[x] = c;
        else
            BlendPacked(row[x], c & 0xffffffu, c >> 24);
    }
}

void Painter::Blend(int x, int y, uint32_t rgba, float coverage) {
    // Coverage scales the paint's own alpha: 200 at 0.25 coverage gives 50. Like the overload
    // below, this relies on the caller to keep x and y inside the image.
    const uint32_t a = static_cast<uint32_t>(static_cast<float>(rgba >> 24) * coverage + 0.5f);
    if (a == 0)
        return;
    BlendPacked(image_.pixels[static_cast<size_t>(y) * image_.width + x], rgba & 0xffffffu, a);
}

void Painter::Blend(int x, int y, const Color& c, float coverage) {
    // Serves SoftDot, which passes its falloff as the coverage.
    const uint32_t a = Byte(zx::math::Clamp01(c.a) * coverage);
    if (a == 0)
        return;
    BlendPacked(image_.pixels[static_cast<size_t>(y) * image_.width + x],
                Byte(c.r) | Byte(c.g) << 8 | Byte(c.b) << 16, a);
}

void Painter::BlendPacked(uint32_t& dst, uint32_t rgb, uint32_t a) {
    const uint32_t da = dst >> 24;
    // An opaque source hides the old pixel, and a fully transparent pixel has no colour worth
    // mixing, so both cases simply store the source with its alpha.
    if (a >= 255 || da == 0) {
        dst = rgb | a << 24;
        return;
    }
    const uint32_t k = 255 - a;
    if (da == 255) {
        auto mix = [&](int shift) {
            // Adding 128 and then folding in the high byte divides by 255 with rounding and no
            // real division. White at alpha 128 over black: 32640 + 128 = 32768, plus 128, shifted
            // by 8, gives 128.
            const uint32_t v = ((rgb >> shift) & 0xffu) * a + ((dst >> shift) & 0xffu) * k + 128;
            return ((v + (v >> 8)) >> 8) << shift;  // v / 255, rounded
        };
        dst = mix(0) | mix(8) | mix(16) | 0xff000000u;
        return;
    }
    // Neither weight alone decides the colour when the old pixel is translucent. With both alphas
    // at 128, keep is 16256 and total is 48896, so the new alpha is 192. The total cannot be zero,
    // as da is above 0 and a is below 255 here.
    const uint32_t keep = da * k;  // destination weight, in 255ths squared
    const uint32_t total = a * 255 + keep;
    auto mix = [&](int shift) {
        // The sum stays below 255 cubed, about 16.6 million, so it fits in 32 bits. Dividing by
        // total brings the colour back to straight alpha.
        const uint32_t v = ((rgb >> shift) & 0xffu) * a * 255 + ((dst >> shift) & 0xffu) * keep;
        return ((v + total / 2) / total) << shift;
    };
    dst = mix(0) | mix(8) | mix(16) | ((total + 127) / 255) << 24;
}

void Painter::Rect(float x0, float y0, float x1, float y1, const Paint& paint) {
    RoundedRect(x0, y0, x1, y1, 0.0f, 0.0f, paint);
}

void Painter::RoundedRect(float x0, float y0, float x1, float y1, float radius,
                          const Paint& paint) {
    RoundedRect(x0, y0, x1, y1, radius, radius, paint);
}

void Painter::RoundedRect(float x0, float y0, float x1, float y1, float topRadius,
                          float bottomRadius, const Paint& paint) {
    // Sorting the corners lets callers give them in any order.
    const Vec2 a = ToPixels({std::min(x0, x1), std::min(y0, y1)});
    const Vec2 b = ToPixels({std::max(x0, x1), std::max(y0, y1)});
    const float cx = (a.x + b.x) * 0.5f, cy = (a.y + b.y) * 0.5f;
    const float hx = (b.x - a.x) * 0.5f, hy = (b.y - a.y) * 0.5f;
    // A radius beyond half the shorter side would break RoundBoxDistance, so larger ones are cut
    // to that limit.
    const float limit = std::min(hx, hy);
    const float rt = std::clamp(topRadius * scale_, 0.0f, limit);
    const float rb = std::clamp(bottomRadius * scale_, 0.0f, limit);
    // The box is one pixel larger than the shape because partial coverage reaches half a pixel
    // past the edge; a tight box could cut off the soft rim.
    FillPixels(
        static_cast<int>(std::floor(a.x - 1)), static_cast<int>(std::floor(a.y - 1)),
        static_cast<int>(std::ceil(b.x + 1)), static_cast<int>(std::ceil(b.y + 1)),
        [=](float px, float py) { return RoundBoxDistance(px, py, cx, cy, hx, hy, rt, rb); },
        paint);
}

void Painter::Circle(Vec2 centre, float radius, const Paint& paint) {
    const Vec2 c = ToPixels(centre);
    const float r = radius * scale_;
    FillPixels(
        static_cast<int>(std::floor(c.x - r - 1)), static_cast<int>(std::floor(c.y - r - 1)),
        static_cast<int>(std::ceil(c.x + r + 1)), static_cast<int>(std::ceil(c.y + r + 1)),
        [=](float px, float py) {
            const float dx = px - c.x, dy = py - c.y;
            return std::sqrt(dx * dx + dy * dy) - r;
        },
        paint);
}

void Painter::Ellipse(Vec2 centre, float rx, float ry, const Paint& paint) {
    const Vec2 c = ToPixels(centre);
    // The lower limit keeps the divisions below valid when a radius is zero or negative.
    const float ax = std::max(rx * scale_, 0.01f), ay = std::max(ry * scale_, 0.01f);
    // The final false turns off FillPixels' tile shortcut, which needs a true distance; with this
    // estimate, whole tiles could be filled or skipped wrongly.
    FillPixels(
        static_cast<int>(std::floor(c.x - ax - 1)), static_cast<int>(std::floor(c.y - ay - 1)),
        static_cast<int>(std::ceil(c.x + ax + 1)), static_cast<int>(std::ceil(c.y + ay + 1)),
        [=](float px, float py) {
            // A close distance estimate: exact on the axes, good enough for one-pixel edges.
            const float ux = (px - c.x) / ax, uy = (py - c.y) / ay;
            // k0 is 1 on the edge, and k1 turns the scaled offset back into pixels. With ax = 10,
            // a point 12 along the x axis gives 1.2 * 0.2 / 0.12 = 2.
            const float k0 = std::sqrt(ux * ux + uy * uy);
            const float vx = ux / ax, vy = uy / ay;
            const float k1 = std::sqrt(vx * vx + vy * vy);
            // At the exact centre k1 is zero, so the distance to the nearest edge is returned
            // directly.
            return k1 > 0.0f ? k0 * (k0 - 1.0f) / k1 : -std::min(ax, ay);
        },
        paint, false);
}

void Painter::Line(Vec2 from, Vec2 to, float width, const Paint& paint) {
    const Vec2 a = ToPixels(from), b = ToPixels(to);
    const float r = width * scale_ * 0.5f;
    const Vec2 ab = b - a;
    // Keeps the division valid when both ends coincide; such a line is drawn as a round dot.
    const float len2 = std::max(ab.LengthSquared(), 1e-6f);
    FillPixels(
        static_cast<int>(std::floor(std::min(a.x, b.x) - r - 1)),
        static_cast<int>(std::floor(std::min(a.y, b.y) - r - 1)),
        static_cast<int>(std::ceil(std::max(a.x, b.x) + r + 1)),
        static_cast<int>(std::ceil(std::max(a.y, b.y) + r + 1)),
        [=](float px, float py) {
            const float apx = px - a.x, apy = py - a.y;
            // The position of the nearest point along the line, 0 to 1. The clamp holds it at the
            // ends, which is what makes them round.
            const float h = std::clamp((apx * ab.x + apy * ab.y) / len2, 0.0f, 1.0f);
            const float dx = apx - ab.x * h, dy = apy - ab.y * h;
            return std::sqrt(dx * dx + dy * dy) - r;
        },
        paint);
}

void Painter::Polygon(std::span<const Vec2> points, const Paint& paint) {
    if (points.size() < 3)
        return;
    std::vector<Vec2> v(points.size());
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (size_t i = 0; i < points.size(); ++i) {
        v[i] = ToPixels(points[i]);
        minX = std::min(minX, v[i].x);
        minY = std::min(minY, v[i].y);
        maxX = std::max(maxX, v[i].x);
        maxY = std::max(maxY, v[i].y);
    }
    const size_t n = v.size();
    // Capturing by reference avoids copying the points, and is valid because FillPixels finishes
    // before v goes out of scope.
    FillPixels(
        static_cast<int>(std::floor(minX - 1)), static_cast<int>(std::floor(minY - 1)),
        static_cast<int>(std::ceil(maxX + 1)), static_cast<int>(std::ceil(maxY + 1)),
        [&](float px, float py) {
            // Distance to the nearest edge, negative inside by the crossing count.
            float d2 = 1e30f;
            bool inside = false;
            // j trails i and starts at the last vertex, so the closing edge is included without
            // repeating the first point.
            for (size_t i = 0, j = n - 1; i < n; j = i++) {
                const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
                const float wx = px - v[i].x, wy = py - v[i].y;
                const float h =
                    std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey + 1e-12f), 0.0f, 1.0f);
                const float bx = wx - ex * h, by = wy - ey * h;
                d2 = std::min(d2, bx * bx + by * by);
                // Counts edges crossed by a ray to the right. Using the same strict test at both
                // ends counts a shared vertex once and skips horizontal edges, so the division
                // never meets a zero height.
                if ((v[i].y > py) != (v[j].y > py) &&
                    px < (v[j].x - v[i].x) * (py - v[i].y) / (v[j].y - v[i].y) + v[i].x)
                    inside = !inside;
            }
            const float d = std::sqrt(d2);
            return inside ? -d : d;
        },
        paint);
}

void Painter::Ring(Vec2 centre, float radius, float width, const Paint& paint) {
    const Vec2 c = ToPixels(centre);
    const float r = radius * scale_, hw = width * scale_ * 0.5f;
    FillPixels(
        static_cast<int>(std::floor(c.x - r - hw - 1)),
        static_cast<int>(std::floor(c.y - r - hw - 1)),
        static_cast<int>(std::ceil(c.x + r + hw + 1)),
        static_cast<int>(std::ceil(c.y + r + hw + 1)),
        [=](float px, float py) {
            const float dx = px - c.x, dy = py - c.y;
            // The distance from the middle of the band, less half its width: with r = 10 and hw =
            // 2, a point at 11 gives -1 (inside) and one at 13 gives 1.
            return std::fabs(std::sqrt(dx * dx + dy * dy) - r) - hw;
        },
        paint);
}

void Painter::RoundedRectOutline(float x0, float y0, float x1, float y1, float radius, float width,
                                 const Paint& paint) {
    const Vec2 a = ToPixels({std::min(x0, x1), std::min(y0, y1)});
    const Vec2 b = ToPixels({std::max(x0, x1), std::max(y0, y1)});
    const float cx = (a.x + b.x) * 0.5f, cy = (a.y + b.y) * 0.5f;
    const float hx = (b.x - a.x) * 0.5f, hy = (b.y - a.y) * 0.5f;
    const float r = std::clamp(radius * scale_, 0.0f, std::min(hx, hy));
    const float w = width * scale_;
    FillPixels(
        static_cast<int>(std::floor(a.x - 1)), static_cast<int>(std::floor(a.y - 1)),
        static_cast<int>(std::ceil(b.x + 1)), static_cast<int>(std::ceil(b.y + 1)),
        [=](float px, float py) {
            const float d = RoundBoxDistance(px, py, cx, cy, hx, hy, r, r);
            // Cuts the interior out of the shape. With w = 3, a point 1 pixel inside gives max(-1,
            // -2) = -1 and is painted; one 5 pixels inside gives max(-5, 2) = 2 and is left alone.
            return std::max(d, -(d + w));
        },
        paint);
}

void Painter::OutlinedRoundedRect(float x0, float y0, float x1, float y1, float radius,
                                  const Paint& fill, Color outline, float width) {
    OutlinedRoundedRect(x0, y0, x1, y1, radius, radius, fill, outline, width);
}

void Painter::OutlinedRoundedRect(float x0, float y0, float x1, float y1, float topRadius,
                                  float bottomRadius, const Paint& fill, Color outline,
                                  float width) {
    // The outline colour fills the whole shape first, so a translucent fill would let it show
    // through.
    RoundedRect(x0, y0, x1, y1, topRadius, bottomRadius, outline);
    const float lx = std::min(x0, x1) + width, hx = std::max(x0, x1) - width;
    const float ly = std::min(y0, y1) + width, hy = std::max(y0, y1) - width;
    // With no room left for the fill, the shape stays entirely in the outline colour. Without this
    // check, the sorting in RoundedRect would turn the crossed corners into a rectangle again.
    if (hx <= lx || hy <= ly)
        return;
    // Reducing the radii by the width keeps both corner arcs on the same centre, so the border is
    // equally thick around them.
    RoundedRect(lx, ly, hx, hy, std::max(topRadius - width, 0.0f),
                std::max(bottomRadius - width, 0.0f), fill);
}

void Painter::OutlinedCircle(Vec2 centre, float radius, const Paint& fill, Color outline,
                             float width) {
    Circle(centre, radius, outline);
    if (radius > width)
        Circle(centre, radius - width, fill);
}

void Painter::OutlinedEllipse(Vec2 centre, float rx, float ry, const Paint& fill, Color outline,
                              float width) {
    Ellipse(centre, rx, ry, outline);
    // Both radii must exceed the width. The border is exactly that wide on the axes and only
    // roughly so between them.
    if (rx > width && ry > width)
        Ellipse(centre, rx - width, ry - width, fill);
}

void Painter::SoftDot(Vec2 centre, float radius, Color color, float falloff) {
    const Vec2 c = ToPixels(centre);
    const float r = radius * scale_;
    // Must come before the division by r below.
    if (r <= 0.0f)
        return;
    // Clips here because Blend has no bounds check. No extra pixel is needed around the box, as
    // the alpha has already dropped to 0 at the radius.
    const int x0 = std::max(0, static_cast<int>(std::floor(c.x - r)));
    const int y0 = std::max(0, static_cast<int>(std::floor(c.y - r)));
    const int x1 = std::min(image_.width, static_cast<int>(std::ceil(c.x + r)));
    const int y1 = std::min(image_.height, static_cast<int>(std::ceil(c.y + r)));
    const float inv = 1.0f / r;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - c.x;
            const float dy = static_cast<float>(y) + 0.5f - c.y;
            const float t = 1.0f - std::sqrt(dx * dx + dy * dy) * inv;
            // Skips the corners of the box and also keeps negative values out of pow.
            if (t <= 0.0f)
                continue;
            Blend(x, y, color, falloff == 1.0f ? t : std::pow(t, falloff));
        }
}

void Painter::Grain(float x0, float y0, float x1, float y1, float amount, uint32_t seed) {
    const Vec2 a = ToPixels({std::min(x0, x1), std::min(y0, y1)});
    const Vec2 b = ToPixels({std::max(x0, x1), std::max(y0, y1)});
    const int px0 = std::max(0, static_cast<int>(std::floor(a.x)));
    const int py0 = std::max(0, static_cast<int>(std::floor(a.y)));
    const int px1 = std::min(image_.width, static_cast<int>(std::ceil(b.x)));
    const int py1 = std::min(image_.height, static_cast<int>(std::ceil(b.y)));
    // The largest change in byte steps: an amount of 0.1 gives 25. Amounts below 1/255 truncate to
    // 0 and leave the image as it is.
    const int spread = static_cast<int>(amount * 255.0f);
    if (spread <= 0)
        return;
    for (int y = py0; y < py1; ++y) {
        uint32_t* row = image_.pixels.data() + static_cast<size_t>(y) * image_.width;
        for (int x = px0; x < px1; ++x) {
            const uint32_t v = row[x];
            if ((v >> 24) == 0)
                continue;
            // The remainder is 0 to 2 * spread, so for a spread of 25 the change is -25 to 25. The
            // hash uses image coordinates, so the pattern does not move with the rectangle, and
            // repeating a call with the same seed adds the same change again.
            const int delta =
                static_cast<int>(Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed) %
                                 static_cast<uint32_t>(2 * spread + 1)) -
                spread;
            auto ch = [&](int shift) {
                // Works in signed int so that a dark channel can go below zero and be clamped,
                // where unsigned arithmetic would wrap to a bright value.
                const int c = static_cast<int>((v >> shift) & 0xffu) + delta;
                return static_cast<uint32_t>(std::clamp(c, 0, 255)) << shift;
            };
            row[x] = ch(0) | ch(8) | ch(16) | (v & 0xff000000u);
        }
    }
}

zx::Image MirrorX(const zx::Image& image) {
    // A separate image is needed, as writing in place would overwrite columns not yet read. In a
    // 4-pixel row, column 0 goes to 3 and 1 to 2.
    zx::Image out(image.width, image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            out.pixels[static_cast<size_t>(y) * image.width + (image.width - 1 - x)] =
                image.pixels[static_cast<size_t>(y) * image.width + x];
    return out;
}

}  // namespace Zandrix::Art
