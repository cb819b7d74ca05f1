/*
 * Derives a drivable car's catalogue values from its data: the price from its tier, a total from
 * its stats, the id from its object name and the picture size from the loaded sprite.
 */
#include "road/PlayableVehicle.h"

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "road/PlayableVehicleLibrary.h"

namespace Zandrix {

const char* ToString(VehicleRarity rarity) {
    switch (rarity) {
        case VehicleRarity::Common:
            return "Common";
        case VehicleRarity::Rare:
            return "Rare";
        case VehicleRarity::Custom:
            return "Custom";
    }
    // Reached only by a value outside the enumerators.
    return "Common";
}

int PlayableVehicleData::Price() const {
    const auto& prices = PlayableVehicleLibrary::VehicleRarityToVehicleUnlockPrice();
    auto it = prices.find(VehicleRarity);
    // A tier without an entry in the price table costs 0.
    return it != prices.end() ? it->second : 0;
}

int PlayableVehicleData::StatSum() const {
    float sum = static_cast<float>(Stats.bombs);
    sum += Stats.mass;
    sum += Stats.stability;
    sum += Stats.steering;
    sum += Stats.toughness;
    // Truncation comes after the sum: 3 + 1.5 + 2.5 + 0.75 + 1 is 8.75 and gives 8.
    return static_cast<int>(sum);
}

std::string PlayableVehicle::VehicleId() const {
    std::string n = name();
    constexpr std::string_view clone = "(Clone)";
    // Only one suffix at the very end is removed.
    if (n.size() >= clone.size() && n.compare(n.size() - clone.size(), clone.size(), clone) == 0)
        n.erase(n.size() - clone.size());
    return n;
}

void PlayableVehicle::PopulateUncompressedSpriteSize() {
    if (StoreSprite.empty())
        return;
    const auto* renderer = gameObject().engine().FindSystem<zx::Renderer>();
    // The old size stays when the renderer or the sprite is not found.
    if (const zx::Sprite* sprite = renderer ? renderer->sprites().Find(StoreSprite) : nullptr)
        UncompressedSpriteSize = {static_cast<float>(sprite->pixelWidth()),
                                  static_cast<float>(sprite->pixelHeight())};
}

}  // namespace Zandrix
