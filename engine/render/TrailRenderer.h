#pragma once

#include <memory>
#include <vector>

#include "engine/render/Drawable.h"

namespace zx {

class Sprite;

/// A ribbon left behind a moving object: points are laid as it moves and fade out after a
/// time. The start of the ribbon is at the object, its end is the oldest point.
class TrailRenderer : public Drawable {
public:
    /// Seconds of game time a point lives.
    float time = 0.5f;
    /// Width at the object and at the oldest point, in world units.
    float startWidth = 0.2f;
    float endWidth = 0.0f;
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0.0f);
    /// A new point is laid once the object moved this far from the last one (world units).
    float minVertexDistance = 0.1f;
    /// Whether new points are laid.
    bool emitting = true;

    /// Forgets every point.
    void Clear() { points_.clear(); }
    /// Points laid and still alive (the object's own place not counted).
    int positionCount() const { return static_cast<int>(points_.size()); }
    Vec3 GetPosition(int index) const { return points_.at(index).position; }

    void OnEnabled() override;
    void OnLateFrame() override;
    void Draw(DrawContext& context) const override;
    bool WorldBounds(Rect& out) const override;
    std::unique_ptr<Component> Clone() const override;

private:
    struct Point {
        Vec3 position;
        double born;  // game time
    };
    std::vector<Point> points_;  // oldest first
};

}  // namespace zx
