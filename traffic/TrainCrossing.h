#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Zandrix {

/// The train-crossing set piece: warning lights and bells for a while, one of its two trains
/// waiting for the player's car, gone 10 s after it appeared unless the car is wrecked then.
class TrainCrossing : public zx::Component {
public:
    /// Seconds of game time a crossing stands before it removes itself.
    static constexpr float kLifetime = 10.0f;
    /// Road speed used when the player's car is already wrecked, in world units per second.
    static constexpr float kWreckedSpeed = 20.0f;

    /// The train that comes from the left, moving right.
    zx::Ref<zx::GameObject> LeftTrain;
    /// The train that comes from the right, moving left.
    zx::Ref<zx::GameObject> RightTrain;
    /// The train's speed per unit of road speed.
    float speed = 2.0f;
    /// Seconds the warnings run.
    float delayUntilDisableGateWarnings = 9.0f;
    /// The warning bells and lights, switched off after the delay.
    std::vector<zx::Ref<zx::GameObject>> GateSounds;
    std::vector<zx::Ref<zx::GameObject>> GateLights;
    /// The road's speed when the crossing appeared, world units per second (runtime).
    float speedModifier = 0.0f;
    /// The left train is the one in use (runtime).
    bool isLeft = false;

    /// Starts the train across the road once; later calls start nothing, so several car
    /// colliders entering the proxy trigger cannot stack movers.
    void StartTrain();
    /// The mover: set up, one physics step, then direction x step x speed x speedModifier a
    /// step until the crossing stops it.
    zx::Routine WaitAndContinuallyMoveTrain();
    /// The train is moving.
    bool IsTrainMoving() const { return mover_.IsRunning(); }

    void OnEnabled() override;
    void OnDisabled() override;

private:
    zx::RoutineHandle mover_;
};

/// The trigger that starts its crossing's train; it sits between two marks by the run speed.
class ProxyTrainTrigger : public zx::Component {
public:
    zx::Ref<Zandrix::TrainCrossing> TrainCrossing;
    /// Where the trigger sits at the lowest and at the highest run speed.
    zx::Ref<zx::GameObject> MinTriggerPosition;
    zx::Ref<zx::GameObject> MaxTriggerPosition;

    /// Blend of the two marks by the run speed between PlayerMinimumSpeed and PlayerMaxSpeed;
    /// with equal bounds the minimum mark below that speed, the maximum at or above it.
    void OnEnabled() override;
    void OnTriggerEnter(zx::BoxShape& other) override;
};

/// A trigger in front of the crossing where civilian cars stop and stay.
class PreTrainCrossingTrigger : public zx::Component {
public:
    void OnTriggerEnter(zx::BoxShape& other) override;
    void OnTriggerStay(zx::BoxShape& other) override;

private:
    static void StopCivilian(zx::BoxShape& other);
};

/// The pole that holds a gate arm: the player's car sends it flying along the contact normal.
class TrainCrossingFlyingPole : public zx::Component {
public:
    /// Units per second of the pole's flight.
    static constexpr float kFlightSpeed = 10.0f;
    /// It is flying (runtime).
    bool IsFlying = false;

    /// Moves the pole by direction x step x 10 after every physics step while it exists.
    zx::Routine PoleFlight(zx::Vec3 direction);
    /// The player's car's solid contact starts the one flight.
    void OnCollisionEnter(const zx::Collision& collision) override;
};

/// The trains' solid contacts do nothing of their own: the cars they hit handle them.
class zTrain : public zx::Component {
public:
    void OnCollisionEnter(const zx::Collision& /*collision*/) override {}
};

}  // namespace Zandrix
