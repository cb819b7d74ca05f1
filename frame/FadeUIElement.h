#pragma once

#include <climits>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "frame/Easer.h"

namespace zx {
class Graphic;
}

namespace Zandrix {

/// How many half steps a FadeUIElement runs.
enum class FadeSequenceType {
    HalfSequence = 0,  ///< one half step
    FullSequence = 1,  ///< there and back
    Loop = 2,          ///< alternating without end
};

/// A fade that runs half steps (0 to 1 or 1 to 0 on the step clock, real speed) with a hold of
/// game time between them: once, there and back, or without end.
class FadeUIElement : public zx::Component {
public:
    // Set in the editor.
    /// Start when the object is enabled.
    bool PlayOnWake = false;
    /// The first half step fades in when set, else out.
    bool StartFadingIn = false;
    FadeSequenceType SequenceType = FadeSequenceType::HalfSequence;
    /// Length of one half step, in seconds.
    float HalfStepDuration = 0.0f;
    /// Pause between two half steps, in seconds of game time.
    float HoldTime = 0.0f;
    MathUtils::Easer::Equations MovementEaser = MathUtils::Easer::Equations::Linear;
    /// The graphic to fade; when empty at the start, the object's own text, else its image.
    zx::Ref<zx::Graphic> Graphic;

    // Run-time state.
    /// Set by AnimateIn; cleared by Stop and disabling.
    bool IsAnimating = false;
    /// Half steps completed in the current sequence.
    int index = 0;
    /// Half steps after which no further one is scheduled.
    int maxIndex = 0;
    /// Clock of the running half step, in seconds.
    float elapsedTime = 0.0f;

    /// Starts the sequence unless animating.
    void AnimateIn();
    /// Clears IsAnimating only.
    void Stop() { IsAnimating = false; }
    /// Does nothing.
    void Disappear() {}

    void OnEnabled() override;
    /// Ends the half step and a pending hold.
    void OnDisabled() override;

private:
    zx::Routine HalfStep(bool fadingIn);
};

}  // namespace Zandrix
