#pragma once

#include <string>
#include <vector>

#include "road/VehicleLibrary.h"
#include "road/VehicleType.h"

namespace Zandrix {

/// A traffic template as the catalogue lists it: its name and the kinds of the vehicle it
/// builds (the same Type its AutonomousVehicle carries), so that jobs can choose without
/// building one.
struct AutonomousVehicleTemplate {
    std::string name;
    VehicleType Type = VehicleType::None;
};

/// The traffic director's catalogue of traffic templates: the civilian vehicles and the
/// roadblock police cars (told apart by the police library's RoadBlocks).
class AutonomousVehicleLibrary : public VehicleLibrary {
public:
    std::vector<AutonomousVehicleTemplate> AutonomousVehicles;
};

}  // namespace Zandrix
