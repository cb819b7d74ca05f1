#include "frame/Cache.h"

#include "engine/platform/Files.h"
#include "frame/ProcessStatics.h"

namespace Zandrix {
namespace {

template <class T>
std::shared_ptr<Powerup> Record(const char* name, int jobToUnlock) {
    auto powerup = std::make_shared<T>();
    powerup->Name = name;
    powerup->JobToUnlock = jobToUnlock;
    return powerup;
}

std::shared_ptr<Zandrix::PowerupCompendium> BuiltIn() {
    auto compendium = std::make_shared<Zandrix::PowerupCompendium>();
    *compendium->Powerups = {
        Record<ShieldDeflectorPowerup>("Shield", 3),   Record<SuperBombPowerup>("Super Bomb", 4),
        Record<SuperTiresPowerup>("Super Tires", 5),   Record<BombMagnetPowerup>("Bomb Magnet", 6),
        Record<CoinDoublerPowerup>("Coin Doubler", 7),
    };
    return compendium;
}

}  // namespace

std::shared_ptr<Zandrix::PowerupCompendium> Cache::PowerupCompendium() {
    struct Slot {
        std::shared_ptr<Zandrix::PowerupCompendium> live;
    };
    Slot& slot = ProcessStatics::Get<Slot>();
    if (!slot.live) {
        slot.live = BuiltIn();
        // A damaged copy is reported by Deserialize and leaves the built-in records in use.
        if (const auto saved = zx::ReadFileText(slot.live->SerializedPath()))
            slot.live->Deserialize(*saved);
    }
    return slot.live;
}

}  // namespace Zandrix
