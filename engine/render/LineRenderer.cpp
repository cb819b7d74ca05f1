/*
 * Turns a list of points into one strip of quads for the batch, and reports a world box from the
 * same points for culling. Draw and WorldBounds each apply the transform only when the points are
 * local, so the two must stay in step.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/render/Strip.h"

namespace zx {

void LineRenderer::SetPositionCount(int count) {
    // The clamp matters because a negative count cast to size_t would ask for a huge list.
    positions_.resize(static_cast<size_t>(std::max(0, count)));
}

void LineRenderer::SetPosition(int index, Vec3 position) {
    if (index >= 0 && index < positionCount())
        positions_[static_cast<size_t>(index)] = position;
}

void LineRenderer::Draw(DrawContext& context) const {
    if (positions_.size() < 2)
        return;
    std::vector<Vec3> ps = positions_;
    if (!useWorldSpace)
        for (Vec3& p : ps)
            p = transform().TransformPoint(p);
    // Closes after the transform, so the repeated point is already in world space: points 0, 1, 2
    // become 0, 1, 2, 0.
    if (loop)
        ps.push_back(ps.front());
    AddStrip(context.batch, context.sprites.white(),
             BlendedStrip(ps, startWidth, endWidth, startColor, endColor));
}

bool LineRenderer::WorldBounds(Rect& out) const {
    std::vector<StripPoint> pts;
    for (Vec3 p : positions_)
        pts.push_back({(useWorldSpace ? p : transform().TransformPoint(p)).xy(),
                       std::max(startWidth, endWidth),
                       {}});
    out = StripBounds(pts);
    return !pts.empty();
}

std::unique_ptr<Component> LineRenderer::Clone() const {
    auto copy = std::make_unique<LineRenderer>();
    CopySortingTo(*copy);
    copy->useWorldSpace = useWorldSpace;
    copy->loop = loop;
    copy->startWidth = startWidth;
    copy->endWidth = endWidth;
    copy->startColor = startColor;
    copy->endColor = endColor;
    copy->positions_ = positions_;
    return copy;
}

}  // namespace zx
