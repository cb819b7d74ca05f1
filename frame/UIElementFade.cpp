/*
 * Runs alpha fades as routines that step once per frame. Both start operations set the shared flag
 * and launch the same routine, which looks the graphic up anew at each step and calls post after
 * the last one. Finishing a fade leaves the flag set, so a completed fade-in still blocks the next
 * AnimateIn.
 */
#include "frame/UIElementFade.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace Zandrix {

zx::Graphic* UIElementFade::Element() const {
    if (auto* text = GetComponent<zx::Text>())
        return text;
    return GetComponent<zx::UIImage>();
}

void UIElementFade::AnimateIn() {
    if (IsAnimating)
        return;
    IsAnimating = true;
    StartRoutine(Fade(true, nullptr));
}

void UIElementFade::AnimateOut(std::function<void()> post) {
    if (IsAnimating)
        StopAllRoutines();
    IsAnimating = true;
    StartRoutine(Fade(false, std::move(post)));
}

void UIElementFade::OnDisabled() {
    StopAllRoutines();
    IsAnimating = false;
}

zx::Routine UIElementFade::Fade(bool in, std::function<void()> post) {
    float elapsed = 0.0f;
    float fraction = 0.0f;
    while (fraction < 1.0f) {
        // Waiting first leaves the alpha untouched until the next frame, so even a Duration of 0
        // takes one frame.
        co_await zx::NextFrame{};
        zx::Graphic* element = Element();
        // Without a graphic the routine ends here and post is not run.
        if (!element) {
            zx::Log::Error(name() + " has no text or image to fade");
            co_return;
        }
        elapsed += zx::Time::unscaledDeltaTime();
        fraction = Duration > 0.0f ? elapsed / Duration : 1.0f;
        // The last step can overshoot: 1.1 s into a 1 s fade gives 1.1, capped to 1 so the curve
        // is read at its end.
        const auto eased = static_cast<float>(
            MathUtils::Easer::DoEquation(std::min(fraction, 1.0f), MovementEaser));
        element->SetAlpha(in ? eased : 1.0f - eased);
    }
    if (post)
        post();
}

}  // namespace Zandrix
