/*
 * Turns damage events into floating labels drawn from a fixed pool of children. A label that is
 * switched off is free, and since each one switches itself off after its rise, nothing has to be
 * handed back. The two tutorial events only open and close the gate that ShowDamage tests first.
 */
#include "screen/DamageTextDispatcher.h"

#include <string>

#include "engine/ui/RectTransform.h"
#include "frame/Bus.h"
#include "frame/GameManager.h"
#include "screen/DamageText.h"

namespace Zandrix {

void DamageTextDispatcher::OnCreate() {
    for (DamageText* label : gameObject().GetComponentsInChildren<DamageText>(true))
        damageGameObject.emplace_back(label);
    showDamage = true;
    Bus& bus = Bus::Instance();
    bus.DamageTaken.Add(*this,
                        [this](zx::Vec3 position, int amount) { ShowDamage(position, amount); });
    bus.TutorialVideoStarted.Add(*this, [this] { showDamage = false; });
    bus.ShowDamageBar.Add(*this, [this] { showDamage = true; });
}

void DamageTextDispatcher::ShowDamage(zx::Vec3 position, int amount) {
    if (!showDamage)
        return;
    for (const zx::Ref<DamageText>& label : damageGameObject) {
        if (!label || label->gameObject().activeSelf())
            continue;
        if (!GameManager::Instance().ActiveVehicle())
            return;
        label->UpdateText(std::to_string(amount) + "%");
        // The label's pivot goes to (x, y + 100) on the screen; the rise then starts from its
        // own InitialHeight, keeping x.
        if (zx::RectTransform* rect = label->GetComponent<zx::RectTransform>()) {
            const zx::Affine2 toScreen = rect->localToScreen();
            const zx::Vec2 pivot = toScreen.Apply({0.0f, 0.0f});
            const zx::Vec2 unit = toScreen.ApplyVector({1.0f, 1.0f});
            if (unit.x != 0.0f && unit.y != 0.0f) {
                // The screen distance is divided by the canvas scale: a pivot at 300, a target at
                // 500 and 2 pixels per unit move the anchor by 100.
                rect->anchoredPosition.x += (position.x - pivot.x) / unit.x;
                rect->anchoredPosition.y += (position.y + 100.0f - pivot.y) / unit.y;
            }
        }
        // Enabling comes last, because the label copies its pending text when it is enabled.
        label->gameObject().SetActive(true);
        return;
    }
}

}  // namespace Zandrix
