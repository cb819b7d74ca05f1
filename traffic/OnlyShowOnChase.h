#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace zx {
class UIImage;
}

namespace Zandrix {

/// The chase vignette of the driving screen: its image fades in when a police chase starts
/// and out a set delay after the chase ends.
class OnlyShowOnChase : public zx::Component {
public:
    /// The image whose alpha fades.
    zx::Ref<zx::UIImage> VignetteImage;
    /// Seconds of game time from the chase's end to the fade-out.
    float DelayAfterChaseEnds = 0.0f;
    /// A fade-in was asked for and no fade-out since.
    bool isShowing = false;
    /// A fade-out was asked for and no fade-in since.
    bool isHiding = false;
    /// The running fade-in.
    zx::RoutineHandle showFade;

    /// Fades the alpha from its value to 1 over 1 s of game time, unless already showing.
    void Show();
    /// Ends the fade-in and fades the alpha to 0 over 1 s of game time, unless already
    /// hiding. A later Show does not end this fade: both write the alpha until it ends.
    void Hide();

    /// Listens to the chase's start and end.
    void OnStart() override;

private:
    void SetAlpha(float alpha);
    float Alpha() const;
};

}  // namespace Zandrix
