#pragma once

#include "progression/Job.h"
#include "road/VehicleType.h"

namespace Zandrix {

/// Damage a number of traffic vehicles (of some kinds, or any) in one run; the traffic
/// director spawns its target vehicles at intervals while it is active.
class DestroyVehiclesJob final : public Job {
public:
    static constexpr const char* outlineTemplate = "Damage {0} {1}";

    DestroyVehiclesJob() = default;
    DestroyVehiclesJob(int jobReward, int count, VehicleType type)
        : Job(jobReward), numberOfVehiclesToDestroy(count), vehicleType(type) {}

    std::string GetOutline() const override;
    /// The common start, the count reset (not in a police car), then the HUD.
    void Start() override;
    VehicleType GetVehicleType() const { return vehicleType; }
    /// One more target vehicle wrecked (by the player's bomb when destroyedByBomb); under
    /// "with bombs" only a blasted one counts. Reaching the target completes the job.
    void IncrementDestroyedVehicles(bool destroyedByBomb);

    /// Vehicles to wreck.
    int numberOfVehiclesToDestroy = 0;
    /// The kinds that count (bit flags); None counts every vehicle.
    VehicleType vehicleType = VehicleType::None;
    /// Vehicles wrecked so far in this job; not stored.
    int numberOfDestroyedVehicles = 0;
};

}  // namespace Zandrix
