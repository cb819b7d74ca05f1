/*
 * Counts down from the moment the object is enabled: OnEnabled fills the ring and notes the start,
 * and the routine works out the time left from that start at each fixed step, so step lengths do
 * not add up to an error. When the time is up, the driving screen is told, if there is one.
 */
#include "screen/UICountdown.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "screen/DrivingSceneCanvasController.h"

namespace Zandrix {
namespace {

float Fill(const zx::Ref<zx::UIImage>& ring) {
    return ring ? ring->fillAmount : 0.0f;
}

void SetFill(const zx::Ref<zx::UIImage>& ring, float fill) {
    if (ring)
        ring->fillAmount = std::clamp(fill, 0.0f, 1.0f);
}

void SetText(const zx::Ref<zx::Text>& text, std::string value) {
    if (text)
        text->text = std::move(value);
}

}  // namespace

void UICountdown::OnEnabled() {
    SetFill(OuterCounter, 1.0f);
    startTime = zx::Time::time();
    SetText(TimeText, zx::ToText(Duration));
    StartRoutine(Countdown());
}

zx::Routine UICountdown::Countdown() {
    // Without a ring the time alone decides.
    float fill = 1.0f;
    while (fill > 0.0f) {
        co_await zx::NextFixedStep{};
        const float left = Duration - (zx::Time::time() - startTime);
        // Cutting off the fraction and adding one turns 3.2 s left into 4. A last pass just below
        // zero gives 1, which the line after the loop replaces with 0.
        SetText(TimeText, std::to_string(static_cast<int>(left) + 1));
        SetFill(OuterCounter, Duration > 0.0f ? left / Duration : 0.0f);
        // The fill is read back after clamping, so a time left below zero gives exactly 0 and ends
        // the loop.
        fill = OuterCounter ? Fill(OuterCounter) : std::max(left, 0.0f);
    }
    SetText(TimeText, "0");
    co_await zx::WaitSeconds{0.1f};
    if (DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance())
        screen->ContinueTimerRanOut();
}

}  // namespace Zandrix
