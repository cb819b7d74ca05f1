#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "frame/Easer.h"

namespace zx {
class Graphic;
}

namespace Zandrix {

/// What the twin fades FadeInUIElement and FadeOutUIElement share: the alpha of the object's
/// own text (else its own image) runs between 0 and 1 over Duration seconds of real time, so a
/// fade keeps its pace in slow motion. Only the alpha changes.
class UIElementFade : public zx::Component {
public:
    /// Start when the object is enabled.
    bool PlayOnWake = false;
    /// Seconds of real time one fade takes.
    float Duration = 0.0f;
    /// Curve of the fade.
    MathUtils::Easer::Equations MovementEaser = MathUtils::Easer::Equations::Linear;
    /// Set by both start operations; cleared only by Stop and by disabling.
    bool IsAnimating = false;

    /// Fades the element in from 0, unless a fade already runs or ran (until Stop).
    void AnimateIn();
    /// Fades the element out from 1, then runs post. A fade that runs is cut off first, so a
    /// second call restarts the fade-out with its own post; the first post never runs.
    void AnimateOut(std::function<void()> post);
    /// Clears IsAnimating only; a running fade goes on.
    void Stop() { IsAnimating = false; }

    /// A disabled object stops its fade where it stands.
    void OnDisabled() override;

protected:
    zx::Routine Fade(bool in, std::function<void()> post);
    zx::Graphic* Element() const;
};

}  // namespace Zandrix
