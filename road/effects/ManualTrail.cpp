/*
 * Draws a trailing line by simulating a chain of points and copying them to a line renderer.
 * OnStart sizes the arrays and collapses the chain onto the object; OnFrame then moves the points
 * from front to back and adjusts their spacing for the next frame. The simulation runs even
 * without a renderer.
 */
#include "road/effects/ManualTrail.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"

namespace Zandrix {

zx::Vec3 ManualTrail::GetDirection() const {
    switch (localDirectionToUse) {
        case LocalDirections::XAxis:
            return zx::Vec3(transform().right());
        case LocalDirections::YAxis:
            return zx::Vec3(transform().up());
        case LocalDirections::ZAxis:
            return {0.0f, 0.0f, 1.0f};  // the flat world's depth never turns
    }
    zx::Log::Error(
        "The variable 'localDirectionToUse' on the 'ManualTrail' script, located on object " +
        gameObject().name + ", was somehow invalid. Please investigate!");
    return {};
}

void ManualTrail::OnStart() {
    // A negative resolution counts as zero, which leaves the arrays empty and the loops idle.
    const size_t count = static_cast<size_t>(std::max(0, trailResolution));
    lineRenderer = GetComponent<zx::LineRenderer>();
    if (zx::LineRenderer* line = lineRenderer.Get())
        line->SetPositionCount(static_cast<int>(count));
    lineSegmentPositions.assign(count, {});
    lineSegmentVelocities.assign(count, {});
    facingDirection = GetDirection();
    // The configured spacing becomes the limit, and the live spacing starts at zero, so every
    // point below is placed on the object itself.
    savedOffset = offset;
    offset = 0.0f;
    const zx::Vec3 origin = transform().position();
    for (size_t i = 0; i < count; ++i) {
        lineSegmentPositions[i] = origin + facingDirection * (offset * static_cast<float>(i));
        if (zx::LineRenderer* line = lineRenderer.Get())
            line->SetPosition(static_cast<int>(i), lineSegmentPositions[i]);
    }
}

void ManualTrail::OnFrame() {
    const float dt = zx::Time::deltaTime();
    // Read again each frame so that the spacing turns with the object.
    facingDirection = GetDirection();
    zx::LineRenderer* line = lineRenderer.Get();
    for (size_t i = 0; i < lineSegmentPositions.size(); ++i) {
        if (i == 0) {
            lineSegmentPositions[i] = transform().position();
        } else {
            // Each point chases where its predecessor got to in this same frame.
            const zx::Vec3 target = lineSegmentPositions[i - 1] + facingDirection * offset;
            // SmoothDamp updates the velocity it is given, so each point needs its own, kept from
            // frame to frame.
            lineSegmentPositions[i] = zx::math::SmoothDamp(lineSegmentPositions[i], target,
                                                           lineSegmentVelocities[i], lagTime, dt);
        }
        if (line)
            line->SetPosition(static_cast<int>(i), lineSegmentPositions[i]);
    }
    // Bounds as given: with a negative full spacing savedOffset is the low end.
    const float lo = std::min(savedOffset, 0.0f), hi = std::max(savedOffset, 0.0f);
    // The rate scales with the full spacing, so opening from zero takes half a second at any size:
    // with savedOffset 0.5, direction 1 and dt 0.02, a frame adds 0.02. A negative savedOffset
    // flips the step's sign too, so +1 still opens.
    offset = zx::math::Clamp(offset + GrowDirection * savedOffset * dt * 2.0f, lo, hi);
}

}  // namespace Zandrix
