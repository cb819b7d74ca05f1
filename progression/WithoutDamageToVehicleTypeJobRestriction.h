#pragma once

#include "progression/JobRestriction.h"
#include "road/VehicleType.h"

namespace Zandrix {

/// The restriction that the player must not damage vehicles of some kinds.
class WithoutDamageToVehicleTypeJobRestriction final : public JobRestriction {
public:
    WithoutDamageToVehicleTypeJobRestriction() = default;
    explicit WithoutDamageToVehicleTypeJobRestriction(VehicleType type) : vehicleType(type) {}

    /// "avoid {0}" with the plural noun of the vehicle kinds (several joined by " or ").
    std::string GetOutline() const override;
    /// The vehicle kinds the player must not damage.
    VehicleType GetVehicleType() const { return vehicleType; }

    /// The vehicle kinds the player must not damage (bit flags).
    VehicleType vehicleType = VehicleType::None;
};

}  // namespace Zandrix
