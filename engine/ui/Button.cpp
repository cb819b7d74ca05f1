/*
 * Keeps the pressed state behind the button's tint, and passes a click to its listeners only while
 * its own switch and the groups above allow it.
 */
#include "engine/ui/Button.h"

#include "engine/ui/UiNode.h"

namespace zx {

bool Button::IsInteractable() const {
    return interactable && ComputeUiNode(gameObject()).interactable;
}

Color Button::currentTint(bool groupsAllow) const {
    if (!interactable || !groupsAllow)
        return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

void Button::OnPointerDown(const PointerEvent& /*event*/) {
    if (IsInteractable())
        pressed_ = true;
}

// Clears without asking IsInteractable, so a button locked while held does not stay pressed.
void Button::OnPointerUp(const PointerEvent& /*event*/) {
    pressed_ = false;
}

void Button::OnPointerClick(const PointerEvent& /*event*/) {
    if (IsInteractable())
        onClick.Invoke();
}

}  // namespace zx
