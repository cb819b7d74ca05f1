#pragma once

#include <memory>

#include "engine/core/Engine.h"
#include "road/VehicleType.h"
#include "traffic/PoliceTier.h"

namespace Zandrix {

class PoliceVehicleLibrary;

/// Registers the police templates on the art's "Police_Car", "Police_Jeep" and "Police_Truck"
/// pictures, fitted and tagged like the traffic: a roadblock car (PoliceRodeBlock), a chaser
/// (PoliceChaser) and a stopper (PoliceFollower) of each size, and the busting police car.
void RegisterPoliceTemplates(zx::Engine& engine);

/// The library of those templates: every tier in RoadBlocks, Chasers and Followers, the car in
/// Busteds.
std::shared_ptr<PoliceVehicleLibrary> MakePoliceVehicleLibrary();

/// The kinds a police vehicle of the tier carries (PoliceVehicle and its size's kind).
VehicleType PoliceVehicleType(PoliceTier tier);

}  // namespace Zandrix
