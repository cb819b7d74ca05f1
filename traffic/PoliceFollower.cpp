/*
 * Keeps a police car just ahead of the player by recomputing its forward speed each frame from the
 * distance between them and by asking for lane changes toward a wanted lane. That lane comes from
 * a virtual method, so a subclass can aim elsewhere without touching the speed rule. A contact
 * sets the drift and wreck flags, which switch the speed rule off so that the stop routine's
 * slowdown is not overwritten.
 */
#include "traffic/PoliceFollower.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "frame/GameManager.h"
#include "road/player/VehicleController.h"

namespace Zandrix {

namespace {

constexpr float kLaneTimerMin = 0.2f;
constexpr float kLaneTimerMax = 0.4f;

}  // namespace

void PoliceFollower::OnStart() {
    AutonomousVehicle::OnStart();
    switchLane = true;
    timeToLaneSwitch = zx::Random::Range(kLaneTimerMin, kLaneTimerMax);
    followerInitialSpeedModifier = zx::Random::Range(0.5f, 0.6f);
    followerSpeedModifier = zx::Random::Range(0.85f, 0.95f);
    maxSpeedRandomModifier = zx::Random::Range(0.1f, 0.2f);
    minSpeedRandomModifier = zx::Random::Range(-0.1f, 0.1f);
    VehicleForwardSpeed = RoadSpeed() * followerInitialSpeedModifier;
    StartRoutine(RaiseSpeedLater());
}

zx::Routine PoliceFollower::RaiseSpeedLater() {
    co_await zx::WaitSeconds{0.7f};
    // A stopper wrecked meanwhile stays at a halt.
    if (!isWrecked)
        VehicleForwardSpeed = RoadSpeed() * followerSpeedModifier;
}

float PoliceFollower::DistanceToPlayer() {
    if (!playerVehicle)
        return 0.0f;
    return (playerVehicle->transform().position() - transform().position()).Length();
}

// Falling back to its own lane makes the wanted lane equal the current one, so without a player no
// change is requested.
int PoliceFollower::PlayerLane() {
    return playerVehicle ? playerVehicle->CarLane() : Lane;
}

int PoliceFollower::GetWantedLocation() {
    return PlayerLane();
}

void PoliceFollower::LaneSwitchIfNeed(bool, bool, bool) {
    const int wanted = GetWantedLocation();
    if (Lane != wanted)
        AutonomousVehicle::LaneSwitchIfNeed(wanted<Lane, wanted> Lane, false);
}

void PoliceFollower::OnFrame() {
    AutonomousVehicle::OnFrame();
    if (!isDriftingFromCollision && !isWrecked) {
        // Faster than the road beside the car, nearly standing a screen height away: it settles
        // a little ahead of the player.
        const float screen = GameManager::Instance().WorldScreenHeight();
        // With a screen height of 10, a distance of 2 and modifiers 0.15 and 0.05, the fraction is
        // 0.2 and the speed 1.15 - 1.1 * 0.2 = 0.93 of the road's. Road speed is matched at a
        // fraction of about 0.14. A height of 0 counts as a full screen away.
        const float fraction = screen > 0.0f ? DistanceToPlayer() / screen : 1.0f;
        VehicleForwardSpeed = RoadSpeed() * zx::math::Lerp(1.0f + maxSpeedRandomModifier,
                                                           minSpeedRandomModifier, fraction);
    }
    // Clearing the flag makes each finished change re-arm the next one only once, with a freshly
    // drawn delay.
    if (laneSwitchOver) {
        laneSwitchOver = false;
        switchLane = true;
        timeToLaneSwitch = zx::Random::Range(kLaneTimerMin, kLaneTimerMax);
    }
}

// Both flags are set before the routine starts, because OnFrame and RaiseSpeedLater check
// isWrecked before writing a speed.
void PoliceFollower::OnCollisionEnter(const zx::Collision&) {
    isDriftingFromCollision = true;
    isWrecked = true;
    StartRoutine(Stop(0.0f));
    RewardOnCollision();
}

zx::Routine PoliceFollower::Stop(float waitTime) {
    // The traffic's own stop: a wrecked stopper is brought to a halt over 0.5 s.
    return AutonomousVehicle::Stop(waitTime);
}

}  // namespace Zandrix
