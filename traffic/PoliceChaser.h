#pragma once

#include "traffic/AutonomousVehicle.h"

namespace Zandrix {

/// A police car that chases the player from behind; it stops when the player's car is wrecked.
class PoliceChaser : public AutonomousVehicle {
public:
    /// Stopped by the wreck.
    bool stopped = false;

    using AutonomousVehicle::Stop;

    void OnStart() override;
    /// Stands still from now on.
    void Stop();
};

}  // namespace Zandrix
