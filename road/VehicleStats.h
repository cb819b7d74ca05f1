#pragma once

namespace Zandrix {

/// Tier of a drivable car: sets its price and the story job that opens it.
enum class VehicleRarity : int { Common = 0, Rare = 1, Custom = 2 };

/// Member name of a rarity ("Common", "Rare", "Custom"), as logs and keys spell it.
const char* ToString(VehicleRarity rarity);

/// A drivable car's handling figures. The player's car derives its handling, weight, hit points
/// and bomb capacity from them.
struct VehicleStats {
    float steering = 0.0f;   ///< how quickly the car follows the finger
    float stability = 0.0f;  ///< shortens the loss of control after a hit
    float mass = 0.0f;       ///< weight in the car's own scale
    float toughness = 0.0f;  ///< hit points are toughness x 60
    int bombs = 0;           ///< bomb capacity
};

}  // namespace Zandrix
