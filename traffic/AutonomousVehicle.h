#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "road/Vehicle.h"
#include "road/VehicleType.h"

namespace zx {
class RigidBody;
}

namespace Zandrix {

class DestroyVehiclesJob;
class Road;
class VehicleController;

/// Base of the traffic and police vehicles: a car on the road at its own forward speed, a
/// random fraction of the road speed at its birth, while the world scrolls down under it. It
/// may change lane once; a contact wrecks it, lets it drift and brings it to a halt; its first
/// paying contact pays the player score or coins as the mode flags allow and counts for the
/// active job. Tagged "EnemyCar", with colliders tagged "back", "front" and "body". Every one
/// destroyed, for whatever reason, counts in CarsDestroyed.
///
/// Speeds are world units per second over the ground (forward +y, lateral +x to the right);
/// times are seconds of game time.
class AutonomousVehicle : public Vehicle {
public:
    /// The highest lane index.
    static constexpr int maxLane = 4;

    /// Its kinds, matched against jobs and restrictions.
    VehicleType Type = VehicleType::None;
    /// What a paying hit is worth: score or coins, as the mode flags allow.
    int ScoreEarned = 10;
    /// Occupancy triggers one lane to each side (each with a LaneOccupationChecker).
    zx::Ref<zx::GameObject> LeftSide;
    zx::Ref<zx::GameObject> RightSide;
    /// Its lane: the index of a LaneSpawnsAhead point of the traffic director, 0 leftmost.
    int Lane = 0;
    /// Its rigid body (found on the object when not set).
    zx::Ref<zx::RigidBody> Body;
    /// Set when a lane change completes; the police follower reads and clears it.
    bool laneSwitchOver = false;
    /// A lane change is armed.
    bool switchLane = false;
    /// Time left before the armed lane change may start.
    float timeToLaneSwitch = 0.0f;
    /// The scene's road.
    zx::Ref<Zandrix::Road> road;
    /// Between a contact and the end of the stop wait: physics moves the vehicle.
    bool isDriftingFromCollision = false;
    /// It has been hit (never cleared).
    bool isWrecked = false;
    /// It was caught by a bomb blast.
    bool affectedByExplosion = false;
    /// Own speed over the ground, forward; 10 until it starts.
    float VehicleForwardSpeed = 10.0f;
    /// Sideways speed, positive to the right.
    float vehicleLateralSpeed = 0.0f;
    /// A lane change is moving it.
    bool inLaneSwitching = false;
    /// It may still pay; true whenever its object is enabled.
    bool ProcessCollisionOnce = true;
    /// The player's car.
    zx::Ref<VehicleController> playerVehicle;
    /// Nothing reads it.
    bool isHeavyVehicle = false;
    /// Set by the sideways crossing move; nothing reads them.
    bool IsMovingOnRoadCrossing = false;
    bool IsNotMovingOnStandardVector = false;
    /// The fraction of the road speed drawn when it started.
    float randomSpeedModifier = 1.0f;
    /// The running movement routine.
    zx::RoutineHandle movingCoroutine;
    /// The running sideways crossing move, if any.
    zx::RoutineHandle roadCrossingMovement;

    // Virtual operations, in their slot order (the hooks are the engine's callbacks).
    /// The vehicle base's start, then its speed, the armed lane change, the movement.
    void OnStart() override;
    /// LaneSwitchIfNeed(true, true, false).
    void OnFrame() override;
    /// After waitTime, the halt: at once when not wrecked, else over 0.5 s.
    virtual zx::Routine Stop(float waitTime);
    /// Starts the armed lane change toward a wanted side whose neighbour is free (either
    /// when moveAnyWay), once its wait has passed.
    virtual void LaneSwitchIfNeed(bool leftWanted, bool rightWanted, bool moveAnyWay);
    /// The lane change, one step a frame.
    virtual zx::Routine moveLane(bool left);
    /// A fraction of the road speed in the tuning's AutonomousVehicleMinSpeed..MaxSpeed.
    virtual float getRandomSpeedModifier();
    /// Wrecks it; the player's body or front pays, so does another car's side contact.
    void OnCollisionEnter(const zx::Collision& collision) override;
    /// Now and then, unless drifting, a horn.
    virtual void Hock();
    /// Pays its wreck reward once: carsHit, score and coins as the mode flags allow, the job.
    virtual void RewardOnCollision();
    /// Counts one destroyed car.
    void OnDestroyed() override;

    /// ProcessCollisionOnce again.
    void OnEnabled() override;

    /// |VehicleForwardSpeed| < 0.01.
    bool IsStopped() const;
    /// (road speed - VehicleForwardSpeed) x its body's mass: how hard a rear-end hit is;
    /// negative when it is faster than the road.
    float getDamageModifier();
    /// The push of being rear-ended: the impulse (-normal x mass x 1.5) x 1.5 - normal.
    void Bump(zx::Vec3 normal);
    /// Starts the movement routine unless it runs.
    void Move();
    /// Wrecks it and starts its drift and stop, of 0.2..maxTimeToStop s.
    void ProcessCollision(float maxTimeToStop);
    /// The bomb-blast reaction: free to spin (damped from 1 s later), marked, wrecked.
    void resetSpeedByBomb();
    /// Runs action with the active vehicle-destroying job when this vehicle is one of its
    /// targets.
    void DoIfVehicleIsOfJobType(const std::function<void(DestroyVehiclesJob&)>& action);
    /// A pulsing highlight for duration seconds (a job target).
    void HighlightFor(float duration);
    /// The crossing move: after every physics step, direction x speed x step, for its life.
    void MoveVehicleSideways(zx::Vec3 trafficDirection, float trafficSpeed);
    /// Hides the driving screen's plus labels (1 s after a scoring hit).
    void diablePlusOne();

protected:
    zx::RigidBody* FindBody();
    float RoadSpeed();

private:
    zx::Routine MovementRoutine();
    zx::Routine OutOfBoundsCheck();
    zx::Routine DampSpin();
    zx::Routine CrossingMove(zx::Vec3 direction, float speed);
    void CheckTypeRestriction();
};

}  // namespace Zandrix
