#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "progression/Powerup.h"
#include "progression/PowerupType.h"

namespace Zandrix {

class PowerupCompendium;

/// The pregame powerup panel of the driving screen.
class PregamePowerupPanel : public zx::Component {
public:
    /// The powerup records the panel switches (none: no powerup is active).
    std::shared_ptr<PowerupCompendium> Compendium;
    /// The panel shows its buttons.
    bool isShowing = false;
    /// The popup the panel opened, if any.
    zx::Ref<zx::GameObject> popup;

    /// Its popup exists and is active.
    bool HasActivePopup() const { return popup && popup->activeInHierarchy(); }
    /// The compendium holds a powerup of exactly that kind with Active set.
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
