#pragma once

#include "traffic/AutonomousVehicle.h"

namespace Zandrix {

/// Civilian traffic: an autonomous vehicle that also reports hits on the player's car, and
/// queues behind a slower vehicle that meets one of its triggers.
class CivilianVehicle : public AutonomousVehicle {
public:
    void OnCollisionEnter(const zx::Collision& collision) override;
    /// A slower autonomous vehicle entering a trigger lends it its speed.
    void OnTriggerEnter(zx::BoxShape& other) override;
};

}  // namespace Zandrix
