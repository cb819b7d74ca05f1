#pragma once

#include <cmath>

#include "engine/core/Math.h"

namespace zx {

/// A rectangle in the world plane that may be turned: centre, unit x axis and half extents.
struct OrientedBox {
    Vec2 centre;             ///< world position of the middle, in world units
    Vec2 axisX{1.0f, 0.0f};  ///< unit vector of the box's own x axis
    Vec2 half{0.5f, 0.5f};   ///< half the width and height along the box's own axes

    /// Unit vector of the box's own y axis.
    Vec2 axisY() const { return {-axisX.y, axisX.x}; }

    /// Half the size of the axis-aligned rectangle that holds the box.
    Vec2 boundsHalf() const {
        return {std::fabs(axisX.x) * half.x + std::fabs(axisX.y) * half.y,
                std::fabs(axisX.y) * half.x + std::fabs(axisX.x) * half.y};
    }

    /// Whether p lies inside or on the edge.
    bool Contains(Vec2 p) const {
        Vec2 d = p - centre;
        return std::fabs(Vec2::Dot(d, axisX)) <= half.x &&
               std::fabs(Vec2::Dot(d, axisY())) <= half.y;
    }

    /// The point of the box nearest to p (p itself when inside).
    Vec2 ClosestPoint(Vec2 p) const {
        Vec2 d = p - centre;
        float u = math::Clamp(Vec2::Dot(d, axisX), -half.x, half.x);
        float v = math::Clamp(Vec2::Dot(d, axisY()), -half.y, half.y);
        return centre + axisX * u + axisY() * v;
    }

    /// Whether two boxes share an area; boxes that only touch along an edge do not.
    static bool Overlap(const OrientedBox& a, const OrientedBox& b) {
        const Vec2 d = b.centre - a.centre;
        const Vec2 axes[4] = {a.axisX, a.axisY(), b.axisX, b.axisY()};
        for (Vec2 l : axes) {
            float ra = a.half.x * std::fabs(Vec2::Dot(a.axisX, l)) +
                       a.half.y * std::fabs(Vec2::Dot(a.axisY(), l));
            float rb = b.half.x * std::fabs(Vec2::Dot(b.axisX, l)) +
                       b.half.y * std::fabs(Vec2::Dot(b.axisY(), l));
            if (std::fabs(Vec2::Dot(d, l)) >= ra + rb)
                return false;
        }
        return true;
    }
};

/// A closed range of depths (world z); ranges that do not overlap keep shapes apart.
struct DepthRange {
    float min = -0.5f;  ///< nearest z, in world units
    float max = 0.5f;   ///< farthest z, in world units

    bool Overlaps(DepthRange o) const { return min <= o.max && o.min <= max; }
    bool operator==(const DepthRange&) const = default;
};

}  // namespace zx
