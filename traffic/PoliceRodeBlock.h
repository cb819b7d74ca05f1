#pragma once

#include "traffic/AutonomousVehicle.h"

namespace Zandrix {

/// The police car standing in a roadblock; the road only asks whether one exists.
class PoliceRodeBlock : public AutonomousVehicle {};

}  // namespace Zandrix
