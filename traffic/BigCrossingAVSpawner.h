#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "traffic/AutonomousVehicleLibrary.h"

namespace Zandrix {

/// The crossing traffic of a road piece with a crossroads: while enabled, every 0.75 s of game
/// time it sends a batch of traffic across the road, all one way at one speed, from the places
/// of its child objects (one vehicle a place). Speeds are world units per second.
class BigCrossingAVSpawner : public zx::Component {
public:
    /// Bounds of the batch size (within the number of child places).
    float MinNumberVehicles = 1.0f;
    float MaxNumberVehicles = 3.0f;
    /// This enable's direction (left or right), speed and vehicle turn (degrees).
    zx::Vec3 trafficDirection;
    float trafficSpeed = 0.0f;
    int angle = 0;
    /// The director's whole catalogue.
    std::vector<AutonomousVehicleTemplate> vehicles;
    /// The batch size (a fraction rounds up).
    float numberOfVehicles = 0.0f;

    void OnEnabled() override;

private:
    zx::Routine SpawnBatches();
    void SpawnBatch();
};

}  // namespace Zandrix
