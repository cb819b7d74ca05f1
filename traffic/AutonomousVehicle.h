#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "road/Vehicle.h"
#include "road/VehicleType.h"

namespace zx {
class RigidBody;
}

namespace Zandrix {

/// Base of the traffic and police vehicles: a car on the road with its own forward speed, which
/// pays the player once when wrecked. Tagged "EnemyCar", with colliders tagged "back", "front"
/// and "body". Every one destroyed, for whatever reason, counts in CarsDestroyed.
class AutonomousVehicle : public Vehicle {
public:
    /// Its rigid body (found on the object when not set).
    zx::Ref<zx::RigidBody> Body;
    /// Its kinds.
    VehicleType Type = VehicleType::None;
    /// Forward speed in world units per second (the road scrolls under it).
    float VehicleForwardSpeed = 0.0f;
    /// Sideways speed in world units per second.
    float vehicleLateralSpeed = 0.0f;
    /// What wrecking it pays: score or coins, as the mode flags allow.
    int ScoreEarned = 10;
    /// The payout has not been made yet.
    bool ProcessCollisionOnce = true;
    /// It was hit by a bomb blast.
    bool affectedByExplosion = false;
    /// Side sensor objects whose occupancy checkers its lane changes read.
    zx::Ref<zx::GameObject> LeftSide;
    zx::Ref<zx::GameObject> RightSide;

    /// |VehicleForwardSpeed| < 0.01.
    bool IsStopped() const;
    /// (road speed - VehicleForwardSpeed) x its body's mass: how hard a rear-end hit is;
    /// negative when it is faster than the road.
    float getDamageModifier();
    /// The push of being rear-ended: the impulse (-normal x mass x 1.5) x 1.5 - normal.
    void Bump(zx::Vec3 normal);
    /// The bomb-blast reaction: free to spin, marked as hit by an explosion.
    void resetSpeedByBomb();
    /// Pays its wreck reward once: score and coins as the mode flags allow.
    virtual void RewardOnCollision();

    /// The vehicle base's start step, then its body is found.
    void OnStart() override;
    /// Counts one destroyed car.
    void OnDestroyed() override;

protected:
    zx::RigidBody* FindBody();
};

}  // namespace Zandrix
