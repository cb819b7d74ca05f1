#pragma once

#include <vector>

#include "engine/render/QuadBatch.h"
#include "engine/render/Sprite.h"

namespace zx {

/// One point of a drawn strip: where, how wide (world units) and in which colour.
struct StripPoint {
    Vec2 position;
    float width;
    Color color;
};

/// Adds a strip through the points as one quad per segment; neighbouring quads share their
/// edge (the average of the two segment normals), so the strip has no gaps at bends.
/// The sprite's picture runs along the strip.
void AddStrip(QuadBatch& batch, const Sprite& sprite, const std::vector<StripPoint>& points);

/// Points along a polyline whose width and colour blend from the first point to the last.
std::vector<StripPoint> BlendedStrip(const std::vector<Vec3>& positions, float startWidth,
                                     float endWidth, Color startColor, Color endColor);

/// Bounds of the points grown by half the widest width.
Rect StripBounds(const std::vector<StripPoint>& points);

}  // namespace zx
