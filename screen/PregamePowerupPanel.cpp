#include "screen/PregamePowerupPanel.h"

#include "progression/PowerupCompendium.h"

namespace Zandrix {

bool PregamePowerupPanel::IsPowerupTypeActive(PowerupType kind) const {
    return AnyActive([kind](const Powerup& p) { return p.Type() == kind; });
}

bool PregamePowerupPanel::AnyActive(const std::function<bool(const Powerup&)>& matches) const {
    if (!Compendium || !Compendium->Powerups)
        return false;
    for (const auto& powerup : *Compendium->Powerups)
        if (powerup && powerup->Active && matches(*powerup))
            return true;
    return false;
}

}  // namespace Zandrix
