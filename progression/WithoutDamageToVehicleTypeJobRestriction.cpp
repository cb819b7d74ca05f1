/*
 * Words the restriction as "avoid" followed by the plural that JobNouns gives for the vehicle
 * kinds.
 */
#include "progression/WithoutDamageToVehicleTypeJobRestriction.h"

#include "engine/core/Format.h"
#include "progression/JobNouns.h"

namespace Zandrix {

std::string WithoutDamageToVehicleTypeJobRestriction::GetOutline() const {
    return zx::Format("avoid {0}", JobNouns::VehiclePlural(vehicleType));
}

}  // namespace Zandrix
