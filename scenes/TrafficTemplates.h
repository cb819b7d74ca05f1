#pragma once

#include <memory>

#include "engine/core/Engine.h"

namespace Zandrix {

class AutonomousVehicleLibrary;

/// Registers the civilian traffic templates, small cars to semis, tankers and buses, each fitted
/// to its picture like the drivable cars: tagged "EnemyCar", a dynamic body and its trigger on
/// the root, the "body", "front" and "back" colliders on child objects, and an occupancy trigger
/// one lane to each side. Returns the catalogue that lists them with their kinds.
std::shared_ptr<AutonomousVehicleLibrary> RegisterTrafficTemplates(zx::Engine& engine);

}  // namespace Zandrix
