#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Affine2.h"

namespace zx {

class Canvas;

/// Placement of an interface element within its parent's rectangle, in canvas units. The
/// anchors are fractions of the parent's rectangle; the pivot is a fraction of this one. Scale
/// and rotation are the object's own transform (local scale x, y and rotation about z).
class RectTransform : public Component {
public:
    /// Lower-left and upper-right anchors, 0..1 of the parent's rectangle.
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    /// The point the element is placed, scaled and turned by, 0..1 of its own rectangle.
    Vec2 pivot{0.5f, 0.5f};
    /// Position of the pivot from the anchors' reference point, in canvas units.
    Vec2 anchoredPosition{};
    /// Size beyond the distance between the anchors, in canvas units (the size itself when
    /// both anchors are at one point).
    Vec2 sizeDelta{100.0f, 100.0f};

    /// The object's local scale (x, y) and rotation (degrees).
    Vec2 scale() const;
    void SetScale(Vec2 s);
    float rotation() const;
    void SetRotation(float degrees);

    /// Sets both anchors to one point.
    void SetAnchors(Vec2 point) { anchorMin = anchorMax = point; }
    /// Stretches over the whole parent with no margin.
    void Stretch();

    /// The element's rectangle relative to its pivot, in canvas units.
    Rect rect() const;
    /// Its size in canvas units.
    Vec2 size() const;
    /// Bounds in the canvas's units (origin at the canvas's bottom left) and in screen pixels.
    Rect canvasRect() const;
    Rect screenRect() const;
    /// Corners in screen pixels, counter-clockwise from the bottom left.
    void GetScreenCorners(Vec2 (&out)[4]) const;
    /// Map from this element's local units (pivot at the origin) to screen pixels.
    Affine2 localToScreen() const;
    /// Whether a screen point falls inside the element (rotation and scale included).
    bool ContainsScreenPoint(Vec2 screen) const;
    /// The canvas this element is drawn on, or null.
    Canvas* canvas() const;

    std::unique_ptr<Component> Clone() const override;
};

}  // namespace zx
