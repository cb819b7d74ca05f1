#pragma once

#include <map>
#include <string>

#include "road/VehicleType.h"

namespace Zandrix {

/// Base of the two vehicle catalogues (the drivable cars and the traffic). It carries the plural
/// nouns of the traffic kinds that the job texts insert.
class VehicleLibrary {
public:
    virtual ~VehicleLibrary() = default;

    /// Kind -> plural noun ("vehicles" for 0, "cops" for PoliceVehicle...); single bits only.
    static const std::map<VehicleType, std::string>& VehicleTypePlurals();
};

}  // namespace Zandrix
