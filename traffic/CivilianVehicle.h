#pragma once

#include "traffic/AutonomousVehicle.h"

namespace Zandrix {

/// Civilian traffic: an autonomous vehicle that also reports hits on the player's car.
class CivilianVehicle : public AutonomousVehicle {
public:
    void OnCollisionEnter(const zx::Collision& collision) override;
};

}  // namespace Zandrix
