#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "frame/Easer.h"

namespace zx {
class RectTransform;
}

namespace Zandrix {

/// Moves an element back and forth between two markers, one leg per Duration seconds of game
/// time, until its object is switched off (it does not resume).
class AnimatedMoveBetweenRects : public zx::Component {
public:
    // Set in the editor.
    zx::Ref<zx::RectTransform> TargetRect;
    zx::Ref<zx::RectTransform> StartingPoint;
    zx::Ref<zx::RectTransform> FinishPoint;
    /// Animate when the component starts.
    bool PlayOnWake = false;
    /// Seconds of game time per leg.
    float Duration = 1.0f;
    MathUtils::Easer::Equations MovementEaser = MathUtils::Easer::Equations::Linear;

    // Run-time state.
    bool IsAnimating = false;
    /// The current leg goes from the start marker to the finish one.
    bool isMovingForward = false;

    /// Starts the back and forth unless animating.
    void Animate();

    void OnStart() override;
    void OnDisabled() override { StopAllRoutines(); }

private:
    zx::Routine BackAndForth();
};

}  // namespace Zandrix
