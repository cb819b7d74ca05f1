#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UiEvent.h"

namespace zx {

/// A pressable element: a click (press and release over it) calls its listeners while it is
/// interactable. Its object's graphics are tinted by its state.
class Button : public Component, public IPointerHandler {
public:
    /// Whether it responds; canvas groups above can switch it off too.
    bool interactable = true;
    /// Called on each click.
    UiEvent<> onClick;
    /// Tints of the object's graphics at rest, while pressed and when not interactable.
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    /// Its own switch and every canvas group above allow it.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    /// The tint for drawing, given whether the groups above allow interaction.
    Color currentTint(bool groupsAllow) const;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    void OnDisabled() override { pressed_ = false; }

private:
    bool pressed_ = false;
};

}  // namespace zx
