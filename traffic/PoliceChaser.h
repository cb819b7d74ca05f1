#pragma once

#include "traffic/AutonomousVehicle.h"
#include "traffic/HeatLevelManager.h"

namespace Zandrix {

/// A police car that chases the player from behind; it stops when the player's car is wrecked.
class PoliceChaser : public AutonomousVehicle {
public:
    /// Its side, set by the chaser spawner.
    HeatLevelManager::ChaserType chaserType = HeatLevelManager::ChaserType::Rear;
    /// Stopped by the wreck.
    bool stopped = false;

    using AutonomousVehicle::Stop;

    void OnStart() override;
    /// Stands still from now on.
    void Stop();
};

}  // namespace Zandrix
