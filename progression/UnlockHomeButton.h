#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zx {
class AudioSource;
class UIImage;
}  // namespace zx

namespace Zandrix {

/// The reveal of a newly unlocked home button: a mask over it clears in real time after a
/// wait of game time (1 s instead of Delay once the scene has been loaded for over 2 s).
class UnlockHomeButton : public zx::Component {
public:
    // Set in the editor.
    /// The image laid over the button.
    zx::Ref<zx::UIImage> ButtonMask;
    /// Seconds of game time before the reveal.
    float Delay = 0.0f;
    /// Seconds of real time the mask takes to clear.
    float Duration = 1.0f;
    /// May be empty.
    zx::Ref<zx::AudioSource> UnlockSound;

    /// Sets the time scale to 1.
    void OnCreate() override;
    void OnEnabled() override;

private:
    zx::Routine WaitThenHide();
    zx::Routine HideButton();
};

}  // namespace Zandrix
