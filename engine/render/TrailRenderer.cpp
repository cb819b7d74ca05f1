/*
 * Records where the object has been and draws a ribbon through those places. The late frame step
 * drops expired points and lays new ones; drawing adds the object's current position in front, so
 * the ribbon stays attached between laid points.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/Strip.h"

namespace zx {

void TrailRenderer::OnEnabled() {
    Drawable::OnEnabled();
    points_.clear();  // no streak across the gap while it was off
}

void TrailRenderer::OnLateFrame() {
    const double now = gameObject().engine().time().time;
    // Runs before the emitting check, so a trail that stopped emitting still runs out.
    std::erase_if(points_, [&](const Point& p) { return now - p.born >= time; });
    if (!emitting)
        return;
    const Vec3 here = transform().position();
    // Only the xy distance counts; moving in z alone lays no point until the list is empty.
    if (points_.empty() ||
        Vec2::Distance(points_.back().position.xy(), here.xy()) >= minVertexDistance)
        points_.push_back({here, now});
}

void TrailRenderer::Draw(DrawContext& context) const {
    // From the object (start) back to the oldest point (end).
    std::vector<Vec3> ps;
    ps.reserve(points_.size() + 1);
    const Vec3 here = transform().position();
    ps.push_back(here);
    // Leaves out the newest points while they coincide with the object, since a zero-length first
    // segment has no direction to take a normal from.
    for (auto it = points_.rbegin(); it != points_.rend(); ++it)
        if (ps.size() > 1 || Vec2::Distance(it->position.xy(), here.xy()) > 1e-5f)
            ps.push_back(it->position);
    if (ps.size() < 2)
        return;
    AddStrip(context.batch, context.sprites.white(),
             BlendedStrip(ps, startWidth, endWidth, startColor, endColor));
}

bool TrailRenderer::WorldBounds(Rect& out) const {
    std::vector<StripPoint> pts;
    // The object's own place is included, so the list is never empty.
    pts.push_back({transform().position().xy(), std::max(startWidth, endWidth), {}});
    for (const Point& p : points_)
        pts.push_back({p.position.xy(), std::max(startWidth, endWidth), {}});
    out = StripBounds(pts);
    return true;
}

std::unique_ptr<Component> TrailRenderer::Clone() const {
    auto copy = std::make_unique<TrailRenderer>();
    // The laid points are not copied; the clone starts with no trail.
    CopySortingTo(*copy);
    copy->time = time;
    copy->startWidth = startWidth;
    copy->endWidth = endWidth;
    copy->startColor = startColor;
    copy->endColor = endColor;
    copy->minVertexDistance = minVertexDistance;
    copy->emitting = emitting;
    return copy;
}

}  // namespace zx
