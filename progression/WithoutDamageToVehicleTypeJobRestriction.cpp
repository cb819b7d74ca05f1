#include "progression/WithoutDamageToVehicleTypeJobRestriction.h"

#include "engine/core/Format.h"
#include "road/VehicleLibrary.h"

namespace Zandrix {

std::string WithoutDamageToVehicleTypeJobRestriction::GetOutline() const {
    const auto& plurals = VehicleLibrary::VehicleTypePlurals();
    auto it = plurals.find(vehicleType);
    return zx::Format("avoid {0}", it != plurals.end() ? it->second : std::string("vehicles"));
}

}  // namespace Zandrix
