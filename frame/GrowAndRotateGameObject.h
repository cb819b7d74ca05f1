#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Zandrix {

/// A burst that grows from nothing and then spins (flash effects). Growth runs in game time,
/// the spin per physics step without end.
class GrowAndRotateGameObject : public zx::Component {
public:
    // Set in the editor.
    /// Spin while growing instead of after.
    bool RotateAndGrowAtTheSameTime = false;
    zx::Vec3 InitialScale{};
    zx::Vec3 FinalScale{1.0f, 1.0f, 1.0f};
    /// Growth fraction per second of game time: the growth lasts 1 / GrowingSpeed seconds.
    float GrowingSpeed = 1.0f;
    /// Degrees turned per physics step.
    float RotationSpeed = 0.0f;

    /// Game time when the growth began, in seconds.
    float startTime = 0.0f;

    /// Grows from zero scale; then postAnimationAction, by default FadeObject(0.5). A growth or
    /// spin already running goes on beside it.
    void Grow(std::function<void()> postAnimationAction);
    /// The object's own image from white to clear over duration seconds of game time.
    /// postAnimationAction is not used.
    void FadeObject(float duration, std::function<void()> postAnimationAction);

    /// Grows with an ending that does nothing.
    void OnEnabled() override;

private:
    zx::Routine Growth(std::function<void()> after);
    zx::Routine Spin();
};

}  // namespace Zandrix
