#pragma once

#include "traffic/PoliceVehicle.h"

namespace Zandrix {

/// A stopper: spawned ahead, it follows the player's lane and keeps a short way in front of the
/// car, faster than the road when close and nearly standing a screen height away. Any contact
/// stops it and pays the player; it never honks.
class PoliceFollower : public PoliceVehicle {
public:
    /// Its first speed, a fraction of the road's for 0.7 s, in [0.5, 0.6].
    float followerInitialSpeedModifier = 0.0f;
    /// Its speed after those 0.7 s, in [0.85, 0.95] of the road's.
    float followerSpeedModifier = 0.0f;
    /// How much faster than the road it drives beside the player's car, in [0.1, 0.2].
    float maxSpeedRandomModifier = 0.0f;
    /// Its fraction of the road speed a screen height away, in [-0.1, 0.1].
    float minSpeedRandomModifier = 0.0f;

    /// The traffic start, an armed lane change, the drawn modifiers and the first speeds.
    void OnStart() override;
    /// The lane change toward the wanted lane, then the speed by the distance to the car.
    void OnFrame() override;
    /// After waitTime, brings a wrecked stopper to a halt over 0.5 s.
    zx::Routine Stop(float waitTime) override;
    /// Asks the traffic lane change for the side of the wanted lane, unforced.
    void LaneSwitchIfNeed(bool leftWanted, bool rightWanted, bool moveAnyWay) override;
    /// Wrecked and stopped at once, and the player is paid.
    void OnCollisionEnter(const zx::Collision& collision) override;
    /// Stoppers never honk.
    void Hock() override {}
    /// The lane it wants: the player's.
    virtual int GetWantedLocation();

protected:
    /// Distance to the player's car in world units, 0 without one.
    float DistanceToPlayer();
    /// The player's lane, its own without a car.
    int PlayerLane();

private:
    zx::Routine RaiseSpeedLater();
};

}  // namespace Zandrix
