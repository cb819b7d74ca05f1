/*
 * Converts points between world, viewport and screen for an orthographic camera. Everything rests
 * on viewportToWorld, built from the transform and the view size; the opposite direction inverts
 * it, and the screen versions add the pixel rectangle. Nothing is cached, so changes to the
 * window, transform or fields show at the next call.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace zx {

Camera* Camera::main() {
    if (!Engine::HasCurrent())
        return nullptr;
    auto* r = Engine::Current().FindSystem<Renderer>();
    return r ? r->mainCamera() : nullptr;
}

Vec2 Camera::screenSize() const {
    const Renderer& r = gameObject().engine().GetSystem<Renderer>();
    return {static_cast<float>(r.screenWidth()), static_cast<float>(r.screenHeight())};
}

// Clamps the edges, not the width: x -0.25 with width 0.5 gives edges 0 and 0.25, a quarter of the
// window. A rectangle wholly outside gets zero size.
Rect Camera::pixelRect() const {
    const Vec2 s = screenSize();
    const float x0 = math::Clamp01(rect.x), y0 = math::Clamp01(rect.y);
    const float x1 = math::Clamp01(rect.x + rect.width), y1 = math::Clamp01(rect.y + rect.height);
    return {x0 * s.x, y0 * s.y, std::max(0.0f, x1 - x0) * s.x, std::max(0.0f, y1 - y0) * s.y};
}

float Camera::aspect() const {
    const Rect p = pixelRect();
    // An empty rectangle counts as square, avoiding a division by zero.
    return p.height > 0.0f ? p.width / p.height : 1.0f;
}

Vec2 Camera::viewSize() const {
    const float h = 2.0f * orthographicSize;
    return {h * aspect(), h};
}

Affine2 Camera::viewportToWorld() const {
    const Vec2 v = viewSize();
    const Vec3 p = transform().position();
    // Applied right to left: viewport (0.5, 0.5) moves to the origin, is scaled and rotated there,
    // then lands on the camera's position.
    return Affine2::Translate(p.xy()) * Affine2::Rotate(transform().rotation()) *
           Affine2::Scale(v) * Affine2::Translate({-0.5f, -0.5f});
}

Affine2 Camera::worldToClip() const {
    // Stretches 0..1 to -1..1, so the centre 0.5 becomes 0.5 x 2 - 1 = 0.
    return Affine2::Translate({-1.0f, -1.0f}) * Affine2::Scale({2.0f, 2.0f}) *
           viewportToWorld().Inverse();
}

Rect Camera::viewRect() const {
    const Affine2 m = viewportToWorld();
    const Vec2 c[4] = {m.Apply({0, 0}), m.Apply({1, 0}), m.Apply({1, 1}), m.Apply({0, 1})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec2 v = viewportToWorld().Inverse().Apply(world.xy());
    return {v, world.z - transform().position().z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    return {viewportToWorld().Apply(viewport.xy()), transform().position().z + viewport.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 v = WorldToViewportPoint(world);
    const Rect p = pixelRect();
    return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Rect p = pixelRect();
    // A rectangle without width or height maps to its left or bottom edge.
    const float vx = p.width > 0.0f ? (screen.x - p.x) / p.width : 0.0f;
    const float vy = p.height > 0.0f ? (screen.y - p.y) / p.height : 0.0f;
    return ViewportToWorldPoint({vx, vy, screen.z});
}

void Camera::OnEnabled() {
    gameObject().engine().GetSystem<Renderer>().Add(*this);
}

void Camera::OnDisabled() {
    if (auto* r = gameObject().engine().FindSystem<Renderer>())
        r->Remove(*this);
}

}  // namespace zx
