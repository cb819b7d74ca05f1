/*
 * Turns the states of one powerup button into colours, icons and child objects switched on or off.
 * SetActive, SetInactive and SetLocked choose the look, Activate and Deactivate can also change
 * the shown count, and the two mode methods swap the charge and timer widgets. The count lives in
 * the charge widget's text: it is parsed, changed by one and written back. Parts that are not
 * assigned are skipped.
 */
#include "screen/PregamePowerupButton.h"

#include <charconv>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "frame/ColorHelper.h"
#include "frame/FadeGraphics.h"
#include "frame/GraphicExtensions.h"
#include "screen/PowerupButtonChargesWidget.h"
#include "screen/PowerupButtonTimerWidget.h"

namespace Zandrix {
namespace {

template <class Widget>
void Show(const zx::Ref<Widget>& widget, bool on) {
    if (widget)
        widget->gameObject().SetActive(on);
}

// The plain overload wins over the template for a GameObject reference, whose SetActive is called
// directly.
void Show(const zx::Ref<zx::GameObject>& object, bool on) {
    if (object)
        object->SetActive(on);
}

}  // namespace

PregamePowerupButton::PregamePowerupButton()
    : activeColor(ColorHelper::HexToColor("cc6633")),
      lockedColor(ColorHelper::HexToColor("999999")) {}

// Resets the look but not IsActive, so the state, the icons and the mode have to be set after the
// object is enabled.
void PregamePowerupButton::OnEnabled() {
    Show(PowerupButtonChargesWidget, false);
    Show(PowerupButtonTimerWidget, false);
    Show(Rays, false);
    Show(Lock, false);
    ShowIcon(spriteLocked);
}

void PregamePowerupButton::ShowIcon(const zx::Sprite* sprite) {
    if (Icon)
        Icon->SetSprite(sprite);
}

void PregamePowerupButton::SetIcons(const zx::Sprite* on, const zx::Sprite* off,
                                    const zx::Sprite* locked) {
    spriteOn = on;
    spriteOff = off;
    spriteLocked = locked;
    ShowIcon(spriteLocked);
}

void PregamePowerupButton::SetActive() {
    if (PowerupBoxBackground)
        GraphicExtensions::SetBaseColor(*PowerupBoxBackground, activeColor);
    Show(Rays, true);
    IsActive = true;
    // On a new button spriteOn is still null here, and a SetIcons that follows shows the locked
    // picture; the routine below puts the On picture back. It takes this as an argument because a
    // capture would be gone with the temporary lambda.
    ShowIcon(spriteOn);
    // An icon set later in this frame (the panel sets the pictures after the state) gives way.
    StartRoutine([](PregamePowerupButton* self) -> zx::Routine {
        co_await zx::EndOfFrame{};
        // A button turned off again in the same frame keeps its locked picture.
        if (self->IsActive)
            self->ShowIcon(self->spriteOn);
    }(this));
}

void PregamePowerupButton::SetInactive() {
    if (PowerupBoxBackground)
        GraphicExtensions::SetBaseColor(*PowerupBoxBackground, lockedColor);
    Show(Rays, false);
    IsActive = false;
    ShowIcon(spriteLocked);
}

void PregamePowerupButton::SetLocked() {
    Show(PowerupButtonChargesWidget, false);
    SetInactive();
    Show(Lock, true);
}

void PregamePowerupButton::Activate(bool decrementCount) {
    SetActive();
    if (decrementCount)
        DecrementCount();
}

void PregamePowerupButton::Deactivate(bool incrementCount) {
    SetInactive();
    if (incrementCount)
        IncrementCount();
}

void PregamePowerupButton::SetCharges(int n) {
    if (PowerupButtonChargesWidget && PowerupButtonChargesWidget->Text)
        PowerupButtonChargesWidget->Text->text = std::to_string(n);
}

int PregamePowerupButton::ShownCount() const {
    if (!PowerupButtonChargesWidget || !PowerupButtonChargesWidget->Text)
        return 0;
    const std::string& text = PowerupButtonChargesWidget->Text->text;
    int n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The whole text has to be a number: "3" gives 3, while "3x" and an empty text give 0.
    return error == std::errc() && end == text.data() + text.size() ? n : 0;
}

void PregamePowerupButton::DecrementCount() {
    // There is no lower limit: a shown 0 becomes -1, which IncrementCount then refuses to raise.
    SetCharges(ShownCount() - 1);
}

void PregamePowerupButton::IncrementCount() {
    const int n = ShownCount();
    if (n < 0) {
        zx::Log::Error("Can't activate powerup UI, not enough powerups on UI");
        return;
    }
    SetCharges(n + 1);
}

void PregamePowerupButton::EnableChargedMode() {
    Show(PowerupButtonChargesWidget, true);
    Show(PowerupButtonTimerWidget, false);
}

void PregamePowerupButton::EnableTimedMode() {
    Show(PowerupButtonChargesWidget, false);
    Show(PowerupButtonTimerWidget, true);
}

void PregamePowerupButton::SetTimerText(const std::string& text) {
    if (PowerupButtonTimerWidget && PowerupButtonTimerWidget->Text)
        PowerupButtonTimerWidget->Text->text = text;
}

void PregamePowerupButton::SetClickEvent(std::function<void()> action) {
    if (Button)
        Button->onClick.AddListener(*this, std::move(action));
}

}  // namespace Zandrix
