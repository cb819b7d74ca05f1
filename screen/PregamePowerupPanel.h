#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "progression/Powerup.h"
#include "progression/PowerupType.h"

namespace Zandrix {

/// The pregame powerup panel of the driving screen, over the live compendium
/// (Cache::PowerupCompendium).
class PregamePowerupPanel : public zx::Component {
public:
    /// The powerups chosen for the run, in compendium order.
    std::vector<std::shared_ptr<Powerup>> ActivePowerups;
    /// The panel is up: from Show until Hide.
    bool isShowing = false;
    /// The popup the panel opened, if any.
    zx::Ref<zx::GameObject> popup;

    /// Shows the panel and lists the compendium's active powerups as chosen.
    void Show();
    /// Hides the panel at once.
    void Hide();
    /// Hides the panel 0.1 s of game time later; nothing when it is not showing.
    void FadeOut();
    /// Its popup exists and is active.
    bool HasActivePopup() const { return popup && popup->activeInHierarchy(); }
    /// The live compendium holds a powerup of exactly that kind with Active set.
    bool IsPowerupTypeActive(PowerupType kind) const;
    /// The same by the powerup's class (exactly T, as BombMagnetPowerup).
    template <class T>
    bool IsPowerupTypeActive() const {
        return AnyActive([](const Powerup& p) { return p.IsOfPowerupType<T>(); });
    }

private:
    bool AnyActive(const std::function<bool(const Powerup&)>& matches) const;
};

}  // namespace Zandrix
