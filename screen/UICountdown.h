#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace zx {
class Text;
class UIImage;
}  // namespace zx

namespace Zandrix {

/// The continue offer's countdown: a radial fill and a number that run down over Duration
/// seconds of game time, then report to the driving screen that the offer ran out. It restarts
/// from full whenever its object is switched on.
class UICountdown : public zx::Component {
public:
    /// The ring, its fill the share of the time left.
    zx::Ref<zx::UIImage> OuterCounter;
    /// The whole seconds left, rounded up.
    zx::Ref<zx::Text> TimeText;
    /// Game time of the start.
    float startTime = 0.0f;
    /// Seconds the offer lasts.
    float Duration = 5.0f;

    /// Full ring, Duration shown at once, then the countdown; 0 shows for 0.1 s at the end.
    void OnEnabled() override;

private:
    zx::Routine Countdown();
};

}  // namespace Zandrix
