#pragma once

#include "engine/core/Component.h"

namespace Zandrix {

/// The building of a chicken coop: the first time the player's car drives into its trigger
/// the car is shaken (and, without the shield, hurt).
class ChickenCoopBuilding : public zx::Component {
public:
    /// Hit points the building takes from an unshielded car.
    static constexpr int kDamage = 15;

    /// The car has been in already.
    bool hitByPlayer = false;

    void OnTriggerEnter(zx::BoxShape& other) override;
};

}  // namespace Zandrix
