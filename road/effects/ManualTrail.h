#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace zx {
class LineRenderer;
}

namespace Zandrix {

/// A smoothed streak behind an object: point 0 sits on the object and every later point
/// chases the one before it through a critically damped spring, so the line bends and lags as
/// the object moves. The spacing between points grows to its full value or shrinks to none.
class ManualTrail : public zx::Component {
public:
    /// The object's own axis the spacing is laid along.
    enum class LocalDirections : int { XAxis = 0, YAxis = 1, ZAxis = 2 };

    /// Number of trail points.
    int trailResolution = 0;
    /// The line renderer on the same object, found at start.
    zx::Ref<zx::LineRenderer> lineRenderer;
    /// Point positions (world) and the springs' velocities (world units per second).
    std::vector<zx::Vec3> lineSegmentPositions;
    std::vector<zx::Vec3> lineSegmentVelocities;
    /// Current spacing between points (world units); its set value is the full spacing, moved
    /// to savedOffset at start.
    float offset = 0.0f;
    float savedOffset = 0.0f;
    /// The axis of localDirectionToUse in world space, taken every frame.
    zx::Vec3 facingDirection;
    /// +1 opens the spacing to its full value, -1 closes it.
    float GrowDirection = -1.0f;
    LocalDirections localDirectionToUse = LocalDirections::YAxis;
    /// Smoothing time of each point's spring, in seconds.
    float lagTime = 0.0f;

    /// Sets GrowDirection.
    void ChangeDirection(float newDirection) { GrowDirection = newDirection; }
    /// The object's right, up or forward in world space; the zero vector (and an error) for
    /// any other value of localDirectionToUse.
    zx::Vec3 GetDirection() const;

    void OnStart() override;
    void OnFrame() override;
};

}  // namespace Zandrix
