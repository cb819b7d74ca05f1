#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "frame/Easer.h"

namespace zx {
class RectTransform;
}

namespace Zandrix {

/// The tutorial's steering hint: sweeps between two markers on the step clock (real speed)
/// until told to glide into the touch area, which it does in half a second and then hides.
class CallAttentionToMovement : public zx::Component {
public:
    // Set in the editor; the markers' anchored positions are read at every step.
    zx::Ref<zx::RectTransform> FarLeftMarker;
    zx::Ref<zx::RectTransform> FarRightMaker;
    zx::Ref<zx::RectTransform> InputAreaMaker;
    /// Seconds per sweep.
    float loopTime = 1.0f;
    MathUtils::Easer::Equations MovementEaser = MathUtils::Easer::Equations::Linear;
    /// The moving hint; this object's own when empty on creation.
    zx::Ref<zx::RectTransform> Rect;

    // Run-time state.
    /// The sweep heads for the left marker.
    bool isMovingLeft = false;
    zx::RoutineHandle movement;
    zx::RoutineHandle merge;
    /// Clock of the current sweep or of the merge, in seconds.
    float elapsedTime = 0.0f;
    /// Where the hint stood when the merge began.
    zx::Vec2 positionWhereMovementStopped{};

    /// Ends the sweep and glides into the input area; ignored once a merge began.
    void MergeIntoInputArea();

    void OnCreate() override;
    void OnStart() override;

private:
    zx::Routine Sweep();
    zx::Routine Merge();
    bool merging_ = false;
};

}  // namespace Zandrix
