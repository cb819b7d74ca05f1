/*
 * Names a powerup kind's icon and extends that kind's free use in the compendium held by the
 * shared Cache.
 */
#include "progression/PowerupReward.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "frame/Cache.h"
#include "frame/UserInterfaceResources.h"

namespace Zandrix {

std::string PowerupReward::GetTexture() const {
    const zx::Sprite* icon = UserInterfaceResources::Instance().GetPowerupTexture(PowerupType);
    return icon ? icon->name() : std::string();
}

void PowerupReward::GiveOut() {
    for (const auto& powerup : *Cache::Instance().PowerupCompendium()->Powerups) {
        // Null records are skipped, and the return below ends the search, so a second record of
        // the same kind is not extended.
        if (!powerup || powerup->Type() != PowerupType)
            continue;
        zx::Log::Error(zx::Format("TimeBonus: {0}", TimeBonus));
        powerup->ExtendInfiniteChargesExpiryDate(Duration());
        return;
    }
}

}  // namespace Zandrix
