/*
 * Slides a rectangle back and forth between two markers until it is told to merge, then glides it
 * to the input area and switches its object off. Both routines advance elapsedTime in fixed steps,
 * so the sweep is stopped and the clock cleared before the merge starts.
 */
#include "frame/CallAttentionToMovement.h"

#include "engine/ui/RectTransform.h"
#include "frame/StepClock.h"

namespace Zandrix {

void CallAttentionToMovement::OnCreate() {
    if (!Rect)
        Rect = GetComponent<zx::RectTransform>();
}

void CallAttentionToMovement::OnStart() {
    elapsedTime = 0.0f;
    movement = StartRoutine(Sweep());
}

void CallAttentionToMovement::MergeIntoInputArea() {
    // The flag is not cleared here, so repeated calls cannot restart the glide.
    if (merging_)
        return;
    merging_ = true;
    movement.Stop();
    elapsedTime = 0.0f;
    if (Rect)
        positionWhereMovementStopped = Rect->anchoredPosition;
    merge = StartRoutine(Merge());
}

zx::Routine CallAttentionToMovement::Sweep() {
    for (;;) {
        co_await zx::NextFixedStep{};
        const float fraction = StepClock::Advance(elapsedTime, loopTime);
        if (Rect && FarLeftMarker && FarRightMaker) {
            const zx::Vec2 left = FarLeftMarker->anchoredPosition;
            const zx::Vec2 right = FarRightMaker->anchoredPosition;
            const float e = StepClock::Blend(fraction, MovementEaser);
            Rect->anchoredPosition =
                isMovingLeft ? zx::Vec2::Lerp(left, right, e) : zx::Vec2::Lerp(right, left, e);
        }
        // Clock and direction change together, so the next leg begins at the marker just reached
        // and the rectangle does not jump.
        if (fraction >= 1.0f) {
            elapsedTime = 0.0f;
            isMovingLeft = !isMovingLeft;
        }
    }
}

zx::Routine CallAttentionToMovement::Merge() {
    for (;;) {
        co_await zx::NextFixedStep{};
        elapsedTime += StepClock::Delta();
        // Doubling ends the glide at an elapsed time of 0.5; at 0.25 the fraction is 0.5.
        const float fraction = 2.0f * elapsedTime;
        if (Rect && InputAreaMaker)
            Rect->anchoredPosition =
                zx::Vec2::Lerp(positionWhereMovementStopped, InputAreaMaker->anchoredPosition,
                               StepClock::Blend(fraction, MovementEaser));
        if (fraction >= 1.0f) {
            gameObject().SetActive(false);
            co_return;
        }
    }
}

}  // namespace Zandrix
