#pragma once

#include <memory>
#include <vector>

#include "engine/render/Drawable.h"

namespace zx {

/// A polyline through given points, in world space or local to the object.
class LineRenderer : public Drawable {
public:
    /// Points are world positions (true) or local to the object (false).
    bool useWorldSpace = true;
    /// Joins the last point back to the first.
    bool loop = false;
    float startWidth = 0.1f;  ///< world units at the first point
    float endWidth = 0.1f;    ///< at the last point
    Color startColor = Color::White();
    Color endColor = Color::White();

    int positionCount() const { return static_cast<int>(positions_.size()); }
    /// Resizes the point list; new points are at the origin.
    void SetPositionCount(int count);
    void SetPosition(int index, Vec3 position);
    Vec3 GetPosition(int index) const { return positions_.at(index); }
    void SetPositions(std::vector<Vec3> positions) { positions_ = std::move(positions); }
    const std::vector<Vec3>& positions() const { return positions_; }

    void Draw(DrawContext& context) const override;
    bool WorldBounds(Rect& out) const override;
    std::unique_ptr<Component> Clone() const override;

private:
    std::vector<Vec3> positions_;
};

}  // namespace zx
