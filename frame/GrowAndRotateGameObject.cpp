/*
 * Two routines animate the transform: Growth sets the scale from the time elapsed since startTime,
 * and Spin adds a rotation every physics step. Growth starts Spin before its loop or after it,
 * then runs the ending that Grow handed over.
 */
#include "frame/GrowAndRotateGameObject.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/UIImage.h"
#include "frame/CoroutineHelper.h"

namespace Zandrix {

void GrowAndRotateGameObject::OnEnabled() {
    // An empty lambda still counts as a set function, so Grow keeps it and does not substitute the
    // fade.
    Grow([] {});
}

void GrowAndRotateGameObject::Grow(std::function<void()> postAnimationAction) {
    startTime = zx::Time::time();
    transform().SetLocalScale({});
    if (!postAnimationAction)
        postAnimationAction = [this] { FadeObject(0.5f, nullptr); };
    StartRoutine(Growth(std::move(postAnimationAction)));
}

void GrowAndRotateGameObject::FadeObject(float duration, std::function<void()> /*unused*/) {
    StartRoutine(CoroutineHelper::ChangeFloatBetween(
        duration, 1.0f, 0.0f,
        [this](float a) {
            if (auto* image = GetComponent<zx::UIImage>())
                image->color = zx::Color(1.0f, 1.0f, 1.0f, a);
        },
        MathUtils::Easer::Equations::Linear, false, 0.0f));
}

zx::Routine GrowAndRotateGameObject::Growth(std::function<void()> after) {
    if (RotateAndGrowAtTheSameTime)
        StartRoutine(Spin());
    float fraction = 0.0f;
    do {
        // With GrowingSpeed 2 the fraction reaches 1 after 0.5 seconds. The speed must be above 0
        // for the loop to end; the clamp below stops overshoot.
        fraction = (zx::Time::time() - startTime) * GrowingSpeed;
        transform().SetLocalScale(
            zx::Vec3::Lerp(InitialScale, FinalScale, std::clamp(fraction, 0.0f, 1.0f)));
        co_await zx::NextFixedStep{};
    } while (fraction < 1.0f);
    if (!RotateAndGrowAtTheSameTime)
        StartRoutine(Spin());
    if (after)
        after();
}

zx::Routine GrowAndRotateGameObject::Spin() {
    for (;;) {
        co_await zx::NextFixedStep{};
        transform().SetLocalRotation(transform().localRotation() + RotationSpeed);
    }
}

}  // namespace Zandrix
