#pragma once

#include <memory>

#include "engine/core/Engine.h"

namespace Zandrix {

class AutonomousVehicle;
class AutonomousVehicleLibrary;
class PoliceVehicleLibrary;

/// Registers the civilian traffic templates, small cars to semis, tankers and buses, each fitted
/// to its picture like the drivable cars: tagged "EnemyCar", a dynamic body and its trigger on
/// the root, the "body", "front" and "back" colliders on child objects, and an occupancy trigger
/// one lane to each side. Returns the catalogue that lists them with their kinds, followed by
/// the roadblock police cars of the police library when one is given.
std::shared_ptr<AutonomousVehicleLibrary> RegisterTrafficTemplates(
    zx::Engine& engine, const PoliceVehicleLibrary* police = nullptr);

/// Occupancy triggers one lane to each side of the vehicle, length units long, as its LeftSide
/// and RightSide.
void AddLaneSideTriggers(zx::GameObject& root, AutonomousVehicle& vehicle, float length);

}  // namespace Zandrix
