/*
 * Starts and stops the touch hints by passing each request to the component that performs it. The
 * slow-motion and bomb-area hints share Pulse and FadeOutAfterPulse, the movement hint ends by
 * merging into the input area, and the magazine hint belongs to the driving screen's counter. A
 * hint that is not set is skipped.
 */
#include "screen/TouchAreaIndicator.h"

#include "engine/core/Log.h"
#include "frame/CallAttentionToMovement.h"
#include "frame/GrowAndShrinkUIElement.h"
#include "screen/ContextualBombCounter.h"
#include "screen/DrivingSceneCanvasController.h"

namespace Zandrix {
namespace {

void Pulse(GrowAndShrinkUIElement& hint) {
    // The active state set here is also what FadeOutAfterPulse reads to tell whether there is a
    // hint to stop.
    hint.gameObject().SetActive(true);
    hint.Animate();
}

void FadeOutAfterPulse(const zx::Ref<GrowAndShrinkUIElement>& hint) {
    if (!hint || !hint->gameObject().activeSelf())
        return;
    GrowAndShrinkUIElement* pulse = hint.Get();
    // The fade is handed to Stop instead of being called after it, so the pulse decides when
    // Disappear runs.
    pulse->Stop([pulse] { pulse->Disappear(); });
}

// Looked up afresh on every call. Null without a driving screen or when its counter is unset; the
// callers then do nothing.
ContextualBombCounter* NearCarCounter() {
    DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance();
    return screen ? screen->ContextualBombCounter.Get() : nullptr;
}

}  // namespace

void TouchAreaIndicator::CallAttentionToInputAreaMovement() {
    if (CallAttentionToMovement)
        CallAttentionToMovement->gameObject().SetActive(true);
}

void TouchAreaIndicator::StopCallUserAttentionToMovement() {
    // A hint whose object is off has nothing to merge, so stopping it has no effect.
    if (CallAttentionToMovement && CallAttentionToMovement->gameObject().activeSelf())
        CallAttentionToMovement->MergeIntoInputArea();
}

void TouchAreaIndicator::CallAttentionToInputAreaSlowMotion() {
    if (CallAttentionToSlowMotion)
        Pulse(*CallAttentionToSlowMotion);
}

void TouchAreaIndicator::StopCallUserAttentionToSlowMotion() {
    FadeOutAfterPulse(CallAttentionToSlowMotion);
}

void TouchAreaIndicator::CallUserAttentionToBombArea() {
    if (!CallAttentionToBomb) {
        zx::Log::Warning("Tried to call attention to inactive bomb thingy");
        return;
    }
    Pulse(*CallAttentionToBomb);
}

void TouchAreaIndicator::StopCallUserAttentionToBombArea() {
    FadeOutAfterPulse(CallAttentionToBomb);
}

void TouchAreaIndicator::CallUserAttentionToBombMagazine() {
    if (ContextualBombCounter* counter = NearCarCounter())
        counter->CallAttentionToBombs();
}

void TouchAreaIndicator::StopCallUserAttentionToBombMagazine() {
    if (ContextualBombCounter* counter = NearCarCounter())
        counter->StopCallAttentionToBombs();
}

}  // namespace Zandrix
