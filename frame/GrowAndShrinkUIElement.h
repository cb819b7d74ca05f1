#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "frame/Easer.h"

namespace zx {
class RectTransform;
}

namespace Zandrix {

/// The pulse of an interface element: its local scale eases between a shrunk and a full size,
/// once or back and forth, with a stop that waits for the end of a shrinking half, a one-way
/// shrink with a callback and a fade-out. Each step of the pulse is a routine of its own that
/// starts its successor; the steps run on the driving screen's controller while one exists
/// (so they end with the driving scene), else on this component.
class GrowAndShrinkUIElement : public zx::Component {
public:
    /// The warning of a step that finds its element switched off.
    static constexpr const char* kDisabledWarning = "Trying to animate something that's disabled";

    // Set in the editor.
    /// Animate when the object is enabled.
    bool PlayOnWake = false;
    /// Local scale at the small end.
    zx::Vec3 shrinkedScale{};
    /// Local scale at the full end.
    zx::Vec3 fullSizedScale{};
    /// Every Animate begins with a growing half.
    bool AlwaysStartGrowing = false;
    /// The current half grows (small to full) when set, else shrinks.
    bool isGrowing = false;
    /// Halves alternate without end.
    bool isLoop = false;
    /// Length of one half, in seconds.
    float Duration = 0.0f;
    /// Easing curve of a half.
    MathUtils::Easer::Equations MovementEaser = MathUtils::Easer::Equations::Linear;
    /// The scaled element; this object's own when empty on creation.
    zx::Ref<zx::RectTransform> Rect;
    /// Steps follow the real frame clock (end of frame, unscaled time) instead of the physics
    /// step at real speed.
    bool IsRealtime = false;
    /// Opacity of the element's image at the start of Disappear.
    float baseOpacity = 0.0f;

    // Run-time state.
    /// Set by Animate; cleared by Stop, ResetAndAnimate and disabling.
    bool IsAnimating = false;
    /// The latest step routine: the one a stop must end.
    zx::RoutineHandle movement;
    /// Clock of the current half, in seconds.
    float elapsedTime = 0.0f;
    /// A stop was requested.
    bool stopBeforeGrowingAgain = false;
    /// Runs when a requested stop completes and at the end of a non-looping half.
    std::function<void()> postStopAction;

    /// Starts the pulse unless it is animating.
    void Animate();
    /// Ends every running step and starts the pulse afresh.
    void ResetAndAnimate();
    /// Ends a looping pulse when its current or next shrinking half completes, then runs
    /// action (nothing when empty). The running half is not cut.
    void Stop(std::function<void()> action = {});
    /// Shrinks once from full to small size (duration when above 0, easer unless Linear) and
    /// runs action after Duration seconds of real time.
    void Shrink(std::function<void()> action, float duration, MathUtils::Easer::Equations easer);
    /// Fades the element's image out over half a second of real time, continuing the pulse's
    /// clock: its alpha goes from baseOpacity to 0 along MovementEaser; then switches its object
    /// off. Needs the driving screen's controller: without one it logs an error and stays.
    void Disappear();
    /// One step of the pulse; step runs at the end of every completed looping half. A caller
    /// may start it on its own component.
    zx::Routine GrowAndShrink(std::function<void()> step);

    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    // Starts the next step on the host the pulse runs on.
    zx::RoutineHandle StartStep(std::function<void()> step);
    zx::Routine HideRoutine();
    void SetScale(float blend);
};

}  // namespace Zandrix
