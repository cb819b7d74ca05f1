#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "frame/Easer.h"

namespace zx {
class Graphic;
}

namespace Zandrix {

/// The shared body of the twin fades FadeInUIElement and FadeOutUIElement: the opacity of
/// the object's own text (else its own image) eases in or out on the step clock (real speed
/// also in slow motion), optionally looping in and out without end. Only the alpha changes,
/// limited to 0..1.
class UIElementFade : public zx::Component {
public:
    // Set in the editor.
    /// Start when the object is enabled.
    bool PlayOnWake = false;
    /// After a fade-in, fade out and in again without end.
    bool isLoop = false;
    /// Length of one fade, in seconds.
    float Duration = 0.0f;
    /// Easing curve.
    MathUtils::Easer::Equations MovementEaser = MathUtils::Easer::Equations::Linear;

    // Run-time state.
    /// Set by both start operations; cleared only by Stop and by disabling.
    bool IsAnimating = false;
    /// Clock of the running fade, in seconds, shared by the component's routines.
    float elapsedTime = 0.0f;

    /// Fades in unless animating.
    void AnimateIn();
    /// Fades out, cutting off any fade or loop of this component, then runs post.
    void AnimateOut(std::function<void()> post);
    /// Clears IsAnimating only; a fade under way goes on.
    void Stop() { IsAnimating = false; }
    /// Does nothing.
    void Disappear() {}

    /// Ends every fade; the opacity stays where it was.
    void OnDisabled() override;

private:
    zx::Routine Fade(bool fadingIn, std::function<void()> post);
    zx::Graphic* Element() const;
};

}  // namespace Zandrix
