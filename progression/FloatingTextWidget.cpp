/*
 * Flies a signed number between two set positions while fading it. OnStart records the text's
 * resting place, Change sets text and start point, and Fly moves it frame by frame.
 */
#include "progression/FloatingTextWidget.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Zandrix {

zx::RectTransform* FloatingTextWidget::TextRect() const {
    return TargetText ? TargetText->gameObject().GetComponent<zx::RectTransform>() : nullptr;
}

void FloatingTextWidget::OnStart() {
    if (TargetText)
        TargetText->text.clear();
    if (zx::RectTransform* rect = TextRect()) {
        anchoredPosition = {rect->anchoredPosition.x, rect->anchoredPosition.y, 0.0f};
        isInitialized = true;
    }
}

void FloatingTextWidget::OnEnabled() {
    ResetToRest();
}

void FloatingTextWidget::ResetToRest() {
    // Enabling can come before OnStart; until the resting place is known, moving the text would
    // put it at the origin.
    if (!isInitialized)
        return;
    if (zx::RectTransform* rect = TextRect())
        rect->anchoredPosition = {anchoredPosition.x, anchoredPosition.y};
}

void FloatingTextWidget::Change(int i) {
    ResetToRest();
    // Losses and gains fly in opposite directions: -50 goes from initial to final as "-50", 50
    // from final to initial as "+50".
    isMovingFromInitialToFinal = i < 0;
    const zx::Vec2 initial = InitialPosition ? InitialPosition->anchoredPosition : zx::Vec2{};
    const zx::Vec2 final = FinalPosition ? FinalPosition->anchoredPosition : zx::Vec2{};
    const zx::Vec2 from = isMovingFromInitialToFinal ? initial : final;
    const zx::Vec2 to = isMovingFromInitialToFinal ? final : initial;
    if (TargetText)
        TargetText->text = (i <= 0 ? "-" : "+") + std::to_string(std::abs(i));
    if (zx::RectTransform* rect = TextRect())
        rect->anchoredPosition = from;
    StartRoutine(Fly(from, to));
}

void FloatingTextWidget::SetColor(zx::Color color) {
    if (TargetText)
        TargetText->color = color;
}

zx::Routine FloatingTextWidget::Fly(zx::Vec2 from, zx::Vec2 to) {
    // Without a duration there is no flight, and the text stays at the start point Change gave it.
    if (!TargetText || Duration <= 0.0f)
        co_return;
    // Read once per flight, so a colour must be set before it; each step writes this one back with
    // a new alpha.
    const zx::Color full = TargetText->color;
    float elapsed = 0.0f;
    while (elapsed < Duration) {
        co_await zx::EndOfFrame{};
        // Checked again after each wait, since the text may have gone in the meantime.
        if (!TargetText)
            co_return;
        // Unscaled time keeps the flight moving when the game's time scale is zero.
        elapsed += zx::Time::unscaledDeltaTime();
        const float t = elapsed / Duration;
        const float along = std::clamp(t, 0.0f, 1.0f);
        if (zx::RectTransform* rect = TextRect())
            rect->anchoredPosition = {from.x + (to.x - from.x) * along,
                                      from.y + (to.y - from.y) * along};
        // The curve is read past 1 on the last step, as the flight overshoots it.
        TargetText->color = zx::Color(full.r, full.g, full.b, FadeCurve.Evaluate(t));
    }
}

}  // namespace Zandrix
