#pragma once

#include "traffic/AutonomousVehicle.h"

namespace Zandrix {

/// A police car that blocks the lane ahead of the player; for now it drives as traffic does.
class PoliceFollower : public AutonomousVehicle {};

}  // namespace Zandrix
