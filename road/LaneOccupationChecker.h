#pragma once

#include "engine/core/Component.h"

namespace Zandrix {

/// An occupancy trigger: reports whether a lane spot is free of vehicles and walls. It watches
/// colliders tagged "EnemyCar", "Car" or "Wall"; other tags change nothing. There is no count:
/// when one of two leaves, the flag reads true until the next step's stay report of the other.
/// Sits on an object with a trigger shape (and a kinematic body, so that walls moved by
/// transform are reported too).
class LaneOccupationChecker : public zx::Component {
public:
    /// True when nothing that blocks a spawn is inside the trigger.
    bool canSpawnCar = true;

    /// Start-up: the spot counts as free.
    void OnStart() override { canSpawnCar = true; }
    void OnTriggerEnter(zx::BoxShape& other) override;
    void OnTriggerStay(zx::BoxShape& other) override;
    void OnTriggerExit(zx::BoxShape& other) override;

    /// Whether a collider of this tag occupies a lane.
    static bool IsBlockingTag(std::string_view tag);
};

/// An occupancy trigger that reports its spot as taken until the first vehicle or wall leaves.
class LaneOccupationAvoider : public LaneOccupationChecker {
public:
    void OnStart() override { canSpawnCar = false; }
};

}  // namespace Zandrix
