/*
 * Pulses the scale through a chain of one-tick routines: GrowAndShrink waits, advances
 * elapsedTime, applies the scale and has StartStep launch its successor on the right host. When a
 * half completes, the chain either ends with postStopAction or flips isGrowing and restarts the
 * clock. Stop only raises a flag for the chain to read, whereas ResetAndAnimate and disabling cut
 * it at once. HideRoutine fades the image on that same clock.
 */
#include "frame/GrowAndShrinkUIElement.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "frame/CoroutineHelper.h"
#include "frame/GraphicExtensions.h"
#include "frame/StepClock.h"
#include "screen/DrivingSceneCanvasController.h"

namespace Zandrix {
void GrowAndShrinkUIElement::OnCreate() {
    if (!Rect)
        Rect = GetComponent<zx::RectTransform>();
}

void GrowAndShrinkUIElement::OnEnabled() {
    // A stop request outlives disabling: enabling the object switches it straight off again until
    // Animate clears the flag.
    if (stopBeforeGrowingAgain) {
        gameObject().SetActive(false);
        return;
    }
    if (PlayOnWake)
        Animate();
}

void GrowAndShrinkUIElement::OnDisabled() {
    StopAllRoutines();
    // Steps hosted by the driving screen are not this component's routines, so they are ended
    // through the handle.
    if (DrivingSceneCanvasController::Instance())
        movement.Stop();
    IsAnimating = false;
}

void GrowAndShrinkUIElement::Animate() {
    if (IsAnimating)
        return;
    stopBeforeGrowingAgain = false;
    if (AlwaysStartGrowing)
        isGrowing = true;
    IsAnimating = true;
    elapsedTime = 0.0f;
    movement = StartStep(nullptr);
}

void GrowAndShrinkUIElement::ResetAndAnimate() {
    StopAllRoutines();
    if (DrivingSceneCanvasController::Instance())
        movement.Stop();
    IsAnimating = false;
    Animate();
}

void GrowAndShrinkUIElement::Stop(std::function<void()> action) {
    // An empty action becomes a no-op, which also replaces the callback of an earlier stop.
    postStopAction = action ? std::move(action) : [] {};
    stopBeforeGrowingAgain = true;
    IsAnimating = false;
}

void GrowAndShrinkUIElement::Shrink(std::function<void()> action, float duration,
                                    MathUtils::Easer::Equations easer) {
    if (duration > 0.0f)
        Duration = duration;
    // Linear means "keep the current curve". A duration or curve given here stays in force for
    // later pulses.
    if (easer != MathUtils::Easer::Equations::Linear)
        MovementEaser = easer;
    // Left on, this flag would make Animate turn the shrink back into a growing half.
    AlwaysStartGrowing = false;
    isGrowing = false;
    ResetAndAnimate();
    // Started after ResetAndAnimate, whose StopAllRoutines would otherwise end this wait too.
    if (action)
        StartRoutine(CoroutineHelper::WaitAndDo(Duration, std::move(action), true));
}

void GrowAndShrinkUIElement::Disappear() {
    DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance();
    if (!screen) {
        zx::Log::Error("Disappear needs the driving screen: " + name() + " stays");
        return;
    }
    screen->StartRoutine(HideRoutine());
}

zx::RoutineHandle GrowAndShrinkUIElement::StartStep(std::function<void()> step) {
    if (DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance())
        return screen->StartRoutine(GrowAndShrink(std::move(step)));
    // A switched-off element cannot host its own steps; the step would only warn and end.
    if (!gameObject().activeInHierarchy()) {
        zx::Log::Warning(kDisabledWarning);
        return {};
    }
    return StartRoutine(GrowAndShrink(std::move(step)));
}

void GrowAndShrinkUIElement::SetScale(float blend) {
    zx::Transform& target = Rect ? Rect->transform() : transform();
    // For scales 0 and 1, a blend of 0.25 gives 0.25 while growing and 0.75 while shrinking.
    target.SetLocalScale(isGrowing ? zx::Vec3::Lerp(shrinkedScale, fullSizedScale, blend)
                                   : zx::Vec3::Lerp(fullSizedScale, shrinkedScale, blend));
}

zx::Routine GrowAndShrinkUIElement::GrowAndShrink(std::function<void()> step) {
    // The step may run on another host and outlive this element.
    const zx::Ref<GrowAndShrinkUIElement> self = this;
    if (!gameObject().activeSelf()) {
        zx::Log::Warning(kDisabledWarning);
        co_return;
    }
    if (IsRealtime) {
        co_await zx::EndOfFrame{};
        if (!self)
            co_return;
        elapsedTime += zx::Time::unscaledDeltaTime();
    } else {
        co_await zx::NextFixedStep{};
        if (!self)
            co_return;
        elapsedTime += StepClock::Delta();
    }
    // A Duration of 0 or less completes the half in its first step and avoids the division.
    const float fraction = Duration > 0.0f ? elapsedTime / Duration : 1.0f;
    SetScale(StepClock::Blend(fraction, MovementEaser));
    if (fraction < 1.0f) {
        movement = StartStep(std::move(step));
        co_return;
    }
    // isGrowing still describes the half just finished. A stop requested while growing therefore
    // lets the element reach full size and shrink before the loop ends.
    if (!isLoop || (stopBeforeGrowingAgain && !isGrowing)) {
        if (postStopAction)
            postStopAction();
        co_return;
    }
    // The successor waits a tick before it reads the clock or direction, so both can be reset
    // after it starts. step is copied because it is still called below.
    movement = StartStep(step);
    elapsedTime = 0.0f;
    isGrowing = !isGrowing;
    if (step)
        step();
}

zx::Routine GrowAndShrinkUIElement::HideRoutine() {
    const zx::Ref<GrowAndShrinkUIElement> self = this;
    for (;;) {
        co_await zx::NextFixedStep{};
        if (!self)
            co_return;
        elapsedTime += StepClock::Delta();
        // A full fade takes 0.5 seconds, but the clock is not reset: starting at 0.2 leaves 0.3
        // seconds.
        const float fraction = 2.0f * elapsedTime;
        if (zx::UIImage* image = GetComponent<zx::UIImage>())
            GraphicExtensions::SetTransparency(
                *image, baseOpacity * (1.0f - StepClock::Blend(fraction, MovementEaser)));
        if (fraction >= 1.0f) {
            gameObject().SetActive(false);
            co_return;
        }
    }
}

}  // namespace Zandrix
