/*
 * Fades a graphic through a chain of half steps, each run as its own routine. AnimateIn sets the
 * limit in maxIndex and starts the first; each half step then schedules the opposite one while
 * index is below that limit.
 */
#include "frame/FadeUIElement.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "frame/CoroutineHelper.h"
#include "frame/StepClock.h"

namespace Zandrix {

void FadeUIElement::OnEnabled() {
    if (PlayOnWake)
        AnimateIn();
}

void FadeUIElement::OnDisabled() {
    StopAllRoutines();
    IsAnimating = false;
}

void FadeUIElement::AnimateIn() {
    if (IsAnimating)
        return;
    IsAnimating = true;
    // A text wins over an image, and the choice is kept for later runs.
    if (!Graphic) {
        if (auto* text = GetComponent<zx::Text>())
            Graphic = text;
        else
            Graphic = GetComponent<zx::UIImage>();
    }
    index = 0;
    switch (SequenceType) {
        case FadeSequenceType::HalfSequence:
            maxIndex = 0;
            break;
        case FadeSequenceType::FullSequence:
            maxIndex = 1;
            break;
        case FadeSequenceType::Loop:
            maxIndex = INT_MAX;
            break;
    }
    StartRoutine(HalfStep(StartFadingIn));
}

zx::Routine FadeUIElement::HalfStep(bool fadingIn) {
    elapsedTime = 0.0f;
    float fraction = 0.0f;
    while (fraction < 1.0f) {
        co_await zx::NextFixedStep{};
        if (!Graphic) {
            zx::Log::Error(name() + ": nothing to fade (no graphic)");
            co_return;
        }
        fraction = StepClock::Advance(elapsedTime, HalfStepDuration);
        const float e = StepClock::Blend(fraction, MovementEaser);
        // Fading out mirrors the eased value: 0.25 gives alpha 0.75.
        Graphic->SetAlpha(fadingIn ? e : 1.0f - e);
    }
    // For FullSequence, the first half step sees 0 < 1, schedules the reverse and raises index to
    // 1; the second sees 1 < 1 and ends the chain.
    if (index < maxIndex) {
        StartRoutine(CoroutineHelper::WaitAndDo(
            HoldTime, [this, fadingIn] { StartRoutine(HalfStep(!fadingIn)); }, false));
        ++index;
    }
}

}  // namespace Zandrix
