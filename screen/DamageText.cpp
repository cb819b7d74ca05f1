/*
 * Plays one label's life from enabling to switching itself off: enabling resets height, colours
 * and clock and starts a routine that repaints after each fixed step. Text given to UpdateText
 * while the label is showing waits for the next enable.
 */
#include "screen/DamageText.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace Zandrix {

void DamageText::OnCreate() {
    rectTransform = GetComponent<zx::RectTransform>();
    if (!Text)
        zx::Log::Error("cenas " + gameObject().name);
}

void DamageText::UpdateText(const std::string& s) {
    str = "-" + s;
}

void DamageText::OnEnabled() {
    if (rectTransform)
        rectTransform->anchoredPosition.y = InitialHeight;
    if (Text)
        Text->color = InitialColor;
    if (Token)
        Token->color = InitialColor;
    if (Text && !str.empty())
        Text->text = str;
    startTime = zx::Time::time();
    // A rise left over from an earlier enable is stopped first, so that two routines never move
    // the same label.
    StopAllRoutines();
    StartRoutine(Rise());
}

zx::Routine DamageText::Rise() {
    for (;;) {
        const float f = zx::Time::time() - startTime;
        co_await zx::NextFixedStep{};
        // The age was taken before the wait; the clamp makes the last paint land exactly on the
        // final height and colour.
        Paint(std::clamp(f, 0.0f, 1.0f));
        if (f >= 1.0f) {
            gameObject().SetActive(false);
            co_return;
        }
    }
}

void DamageText::Paint(float f) {
    if (rectTransform)
        rectTransform->anchoredPosition.y = InitialHeight + (FinalHeight - InitialHeight) * f;
    const zx::Color color = zx::Color::Lerp(InitialColor, FinalColor, f);
    if (Token)
        Token->color = color;
    if (!Text)
        return;
    Text->color = color;
    // The coin icon beside the number, when the text carries one.
    for (zx::Transform* child : Text->gameObject().transform().children())
        if (auto* icon = child->gameObject().GetComponent<zx::UIImage>()) {
            icon->color = color;
            if (auto* rect = child->gameObject().GetComponent<zx::RectTransform>())
                rect->anchoredPosition = {90.0f, 1.8f};
            // The first child with an image is the one tinted and placed; later ones keep their
            // look.
            break;
        }
}

}  // namespace Zandrix
