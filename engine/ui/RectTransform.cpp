/*
 * Answers where an interface element lies, in its own units, in canvas units or in screen pixels.
 * Nothing is cached: each query has ComputeUiNode work out the element's rectangle and its map to
 * the screen. The bounds are built from the four screen corners, while scale and rotation are read
 * from and written to the object's transform.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/UiNode.h"

namespace zx {

Vec2 RectTransform::scale() const {
    const Vec3 s = transform().localScale();
    return {s.x, s.y};
}

void RectTransform::SetScale(Vec2 s) {
    // Keeps the present z scale, as only x and y belong to the interface.
    transform().SetLocalScale({s.x, s.y, transform().localScale().z});
}

float RectTransform::rotation() const {
    return transform().localRotation();
}

void RectTransform::SetRotation(float degrees) {
    transform().SetLocalRotation(degrees);
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
}

Rect RectTransform::rect() const {
    return ComputeUiNode(gameObject()).rect;
}

Vec2 RectTransform::size() const {
    const Rect r = rect();
    return {r.width, r.height};
}

Affine2 RectTransform::localToScreen() const {
    return ComputeUiNode(gameObject()).toScreen;
}

void RectTransform::GetScreenCorners(Vec2 (&out)[4]) const {
    // One node serves all four corners, which avoids computing the placement again through rect
    // and localToScreen.
    const UiNode n = ComputeUiNode(gameObject());
    const Rect& r = n.rect;
    out[0] = n.toScreen.Apply({r.x, r.y});
    out[1] = n.toScreen.Apply({r.xMax(), r.y});
    out[2] = n.toScreen.Apply({r.xMax(), r.yMax()});
    out[3] = n.toScreen.Apply({r.x, r.yMax()});
}

namespace {
// Upright box around the four mapped corners. For a turned element it is larger than the element:
// a square of side 100 turned by 45 degrees gives about 141 x 141.
Rect BoundsOf(const Vec2 (&c)[4], const Affine2& m) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vec2& p0 : c) {
        const Vec2 p = m.Apply(p0);
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

Rect RectTransform::screenRect() const {
    Vec2 c[4];
    GetScreenCorners(c);
    return BoundsOf(c, {});
}

Rect RectTransform::canvasRect() const {
    Vec2 c[4];
    GetScreenCorners(c);
    const Canvas* cv = canvas();
    // Takes the corners from the screen back to canvas units; without a canvas they stay in screen
    // pixels.
    return BoundsOf(c, cv ? cv->canvasToScreen().Inverse() : Affine2{});
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    const UiNode n = ComputeUiNode(gameObject());
    // Moves the point into local units instead of testing screen bounds, so the empty corners
    // around a turned element do not count as hits.
    return n.rect.Contains(n.toScreen.Inverse().Apply(screen));
}

Canvas* RectTransform::canvas() const {
    return GetComponentInParent<Canvas>();
}

// Scale and rotation are not copied here, since they live in the object's transform.
std::unique_ptr<Component> RectTransform::Clone() const {
    auto c = std::make_unique<RectTransform>();
    c->anchorMin = anchorMin;
    c->anchorMax = anchorMax;
    c->pivot = pivot;
    c->anchoredPosition = anchoredPosition;
    c->sizeDelta = sizeDelta;
    return c;
}

}  // namespace zx
