#include "screen/PregamePowerupPanel.h"

#include "engine/core/Engine.h"
#include "frame/Cache.h"
#include "frame/Extensions.h"
#include "progression/PowerupCompendium.h"
#include "screen/DrivingSceneCanvasController.h"

namespace Zandrix {

void PregamePowerupPanel::Show() {
    isShowing = true;
    ActivePowerups.clear();
    for (const auto& powerup : *Cache::PowerupCompendium()->Powerups)
        if (powerup && powerup->Active)
            ActivePowerups.push_back(powerup);
    gameObject().SetActive(true);
}

void PregamePowerupPanel::Hide() {
    isShowing = false;
    gameObject().SetActive(false);
}

void PregamePowerupPanel::FadeOut() {
    if (!isShowing)
        return;
    // The fade runs on the screen's controller: this object may be hidden meanwhile.
    zx::Ref<PregamePowerupPanel> self = this;
    auto hide = [self] {
        if (self && self->isShowing)
            self->Hide();
    };
    if (auto* host = gameObject().engine().FindFirstOfType<DrivingSceneCanvasController>())
        Extensions::WaitAndDo(*host, 0.1f, hide);
    else
        hide();
}

bool PregamePowerupPanel::IsPowerupTypeActive(PowerupType kind) const {
    return AnyActive([kind](const Powerup& p) { return p.Type() == kind; });
}

bool PregamePowerupPanel::AnyActive(const std::function<bool(const Powerup&)>& matches) const {
    for (const auto& powerup : *Cache::PowerupCompendium()->Powerups)
        if (powerup && powerup->Active && matches(*powerup))
            return true;
    return false;
}

}  // namespace Zandrix
