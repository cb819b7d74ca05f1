#include "frame/UIElementFade.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "frame/StepClock.h"

namespace Zandrix {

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

zx::Graphic* UIElementFade::Element() const {
    if (auto* text = GetComponent<zx::Text>())
        return text;
    return GetComponent<zx::UIImage>();
}

zx::Routine UIElementFade::Fade(bool fadingIn, std::function<void()> post) {
    elapsedTime = 0.0f;
    float fraction = 0.0f;
    while (fraction < 1.0f) {
        co_await zx::NextFixedStep{};
        zx::Graphic* element = Element();
        if (!element) {
            zx::Log::Error(name() + ": nothing to fade (no text or image)");
            co_return;
        }
        fraction = StepClock::Advance(elapsedTime, Duration);
        const float e = StepClock::Blend(fraction, MovementEaser);
        element->SetAlpha(fadingIn ? e : 1.0f - e);
    }
    if (!fadingIn) {
        if (post)
            post();
    } else if (isLoop) {
        StartRoutine(Fade(false, [this] { StartRoutine(Fade(true, nullptr)); }));
    }
}

}  // namespace Zandrix
