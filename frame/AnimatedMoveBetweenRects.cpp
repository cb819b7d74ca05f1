/*
 * Moves an element between two markers with one endless routine that flips its direction after
 * each leg. The direction flag starts false, so by default the first leg runs from the finish
 * marker to the start marker.
 */
#include "frame/AnimatedMoveBetweenRects.h"

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "frame/StepClock.h"

namespace Zandrix {

void AnimatedMoveBetweenRects::OnStart() {
    if (PlayOnWake)
        Animate();
}

void AnimatedMoveBetweenRects::Animate() {
    // Nothing in this class clears the flag, so Animate does nothing once a first call has set it,
    // even after the routine was stopped.
    if (IsAnimating)
        return;
    IsAnimating = true;
    StartRoutine(BackAndForth());
}

zx::Routine AnimatedMoveBetweenRects::BackAndForth() {
    for (;;) {
        float elapsed = 0.0f;
        while (elapsed < Duration) {
            // Time is added before placing, so the last step can pass the end: 0.99 + 0.02 gives a
            // ratio of 1.01 for a one-second leg.
            elapsed += zx::Time::deltaTime();
            if (TargetRect && StartingPoint && FinishPoint) {
                // The markers are read on each step, so the path follows them if they move.
                const zx::Vec2 a = StartingPoint->anchoredPosition;
                const zx::Vec2 b = FinishPoint->anchoredPosition;
                const float e = StepClock::Blend(elapsed / Duration, MovementEaser);
                TargetRect->anchoredPosition =
                    isMovingForward ? zx::Vec2::Lerp(a, b, e) : zx::Vec2::Lerp(b, a, e);
            }
            co_await zx::NextFixedStep{};
        }
        isMovingForward = !isMovingForward;
        if (Duration <= 0.0f)  // a leg of no length would spin here without waiting
            co_await zx::NextFixedStep{};
    }
}

}  // namespace Zandrix
