/*
 * Steers a police car that holds a place beside or behind the player and at intervals rams it.
 * Each frame OnFrame runs the follower's step, sets the speed and opens or closes the ram window
 * through crashTime. While that flag is set, the wanted lane is the player's own and a lane move
 * becomes Ram. A collision ends the ram and starts Stop, which starts Recovery; that either rights
 * the car to chase on or, once hitToStop is used up, stops it for good and gives the reward.
 */
#include "traffic/PoliceChaser.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "frame/Bus.h"
#include "frame/Easer.h"
#include "frame/GameManager.h"
#include "road/Road.h"
#include "road/RoadServices.h"
#include "road/player/VehicleController.h"

namespace Zandrix {

namespace {

using Side = HeatLevelManager::ChaserType;
using MathUtils::Easer;

constexpr float kRamSpeed = 5.0f;
constexpr float kRamAcceleration = 5.0f;
constexpr float kDegreesPerUnit = 10.0f;
constexpr float kTurnRate = 4.0f;
// Compared with the quaternion's z, the sine of half the tilt, so 0.009 is about one degree. A
// tolerance is needed because LerpAngle closes just a share of the gap each frame.
constexpr float kUprightZ = 0.009f;
constexpr float kRecoveryTime = 1.3f;
constexpr float kBoundTop = 13.0f;
constexpr float kBoundSide = 7.0f;
constexpr float kRoadEdge = 5.0f;

float Ease(float t, Easer::Equations equation) {
    return static_cast<float>(Easer::DoEquation(zx::math::Clamp01(t), equation));
}

}  // namespace

void PoliceChaser::OnStart() {
    PoliceFollower::OnStart();
    lastCrashTime = zx::Time::time();
    VehicleForwardSpeed = 1.3f + zx::Random::Range(0.1f, 0.3f);
    timeToLaneSwitch = 2.0f;
    stop = false;
    Bus::Instance().Wrecked.Add(*this, [this] { stop = true; });
    // Each finished Recovery takes one off, so the tenth ends the chase for this car.
    hitToStop = 10;
    isStopingAlready = false;
    speedRandomModifier = zx::Random::Range(-0.1f, 0.1f);
}

// With the player in lane 2, a Right chaser wants lane 3 and a Left one lane 1. Where no lane
// exists on that side, and for a Rear chaser, the player's own lane is wanted.
int PoliceChaser::GetWantedLocation() {
    const int player = PlayerLane();
    if (crashTime)
        return player;
    if (chaserType == Side::Right && player < maxLane)
        return player + 1;
    if (chaserType == Side::Left && player > 0)
        return player - 1;
    return player;
}

void PoliceChaser::OnFrame() {
    const Road* r = road.Get();
    // A road halted outside a cutscene holds the car still and skips the rest of the frame. During
    // a cutscene stop the chase goes on.
    if (r && !r->shouldMove && !r->stoppingDueToCutscene()) {
        if (zx::RigidBody* body = FindBody()) {
            body->SetVelocity({});
            body->SetAngularVelocity(0.0f);
        }
        return;
    }
    if (stop || affectedByExplosion) {
        VehicleForwardSpeed = 0.0f;
        return;
    }
    PoliceFollower::OnFrame();
    // Runs after the follower's step so that this speed is the one in force at the end of the
    // frame.
    ChaseSpeed();
    UpdateRamWindow();

    zx::Vec3 at = transform().position();
    // Only the top and the sides are bounds; falling behind does not remove the car here. The
    // reward is given before the object is destroyed.
    if (at.y > kBoundTop || at.x < -kBoundSide || at.x > kBoundSide) {
        RewardOnCollision();
        gameObject().engine().Destroy(gameObject());
        return;
    }
    // Pushed off the road it slides on out, to be taken at the side bounds.
    if (std::fabs(at.x) > kRoadEdge) {
        at.x += (at.x < 0.0f ? -1.0f : 1.0f) * zx::Time::deltaTime();
        transform().SetPosition(at);
    }
}

void PoliceChaser::ChaseSpeed() {
    const bool cutscene = road && road->stoppingDueToCutscene();
    // In a cutscene stop the road speed is no measure for the chase, so the player's starting
    // speed stands in.
    const float base = cutscene ? road::CurrentTweaks().PlayerStartingSpeed : RoadSpeed();
    const float playerY = playerVehicle ? playerVehicle->transform().position().y : 0.0f;
    // The line to hold lies 1.2 units below the player for a Rear chaser and 0.2 for the others.
    // With the player at y = -2, a Rear chaser matches the base speed between -3.4 and -3.0.
    const float line = playerY - (chaserType == Side::Rear ? 1.2f : 0.2f);
    const float y = transform().position().y;
    const float screen = GameManager::Instance().WorldScreenHeight();
    const float fraction = screen > 0.0f ? DistanceToPlayer() / screen : 1.0f;
    // Off the line, distance sets the factor. With a modifier of 0.1 and a full screen between
    // them, a car below the line gets 1.7 times the base and one above it -0.9 times.
    if (std::fabs(y - line) < 0.2f)
        VehicleForwardSpeed = base;
    else if (line > y)
        VehicleForwardSpeed = base * zx::math::Lerp(0.98f, speedRandomModifier + 1.6f,
                                                    Ease(fraction, Easer::Equations::QuadEaseOut));
    else
        VehicleForwardSpeed = base * zx::math::Lerp(0.98f, speedRandomModifier - 1.0f,
                                                    Ease(fraction, Easer::Equations::QuadEaseIn));
}

void PoliceChaser::UpdateRamWindow() {
    const float y = transform().position().y;
    const float bottom = chaserType == Side::Rear ? -5.0f : -3.0f;
    const float now = zx::Time::time();
    // The flag lasts until the next call: lastCrashTime has just been set, so a cooldown longer
    // than a frame sends that call to the other branch. The cooldown is spent even when no ram
    // follows.
    if (y > bottom && y < 0.2f && now - lastCrashTime > crashTimeCooldown) {
        lastCrashTime = now;
        crashTime = true;
    } else {
        crashTime = false;
    }
}

void PoliceChaser::LaneSwitchIfNeed(bool leftWanted, bool rightWanted, bool moveAnyWay) {
    if (!crashTime) {
        PoliceFollower::LaneSwitchIfNeed(leftWanted, rightWanted, moveAnyWay);
        return;
    }
    const int player = PlayerLane();
    // Clearing switchLane keeps further calls from starting a second move. A car already in the
    // player's lane does not ram.
    if (switchLane && Lane != player) {
        switchLane = false;
        StartRoutine(moveLane(player < Lane));
    }
}

// Chooses the routine at the moment of the call, so a ram that has begun runs on after crashTime
// is cleared.
zx::Routine PoliceChaser::moveLane(bool left) {
    if (!crashTime)
        return AutonomousVehicle::moveLane(left);
    return Ram();
}

zx::Routine PoliceChaser::Ram() {
    if (inLaneSwitching)
        co_return;
    inLaneSwitching = true;
    float s = 0.0f;
    // Steers by x only, into the player's car, until a contact or the wreck ends it.
    while (!isDriftingFromCollision && !affectedByExplosion && !stop) {
        const float dt = zx::Time::deltaTime();
        const float target = playerVehicle ? playerVehicle->transform().position().x : 0.0f;
        const float dx = transform().position().x - target;
        // With the player 1.5 units to the left, dx is 1.5: the car leans toward 15 degrees and
        // its sideways speed falls from 0 to -5 within a second.
        float tilt = std::fabs(dx) * kDegreesPerUnit;
        if (dx > 0.0f) {
            s = std::max(s - kRamAcceleration * dt, -kRamSpeed);
        } else {
            s = std::min(s + kRamAcceleration * dt, kRamSpeed);
            tilt = -tilt;
        }
        transform().SetRotation(zx::math::LerpAngle(transform().rotation(), tilt, kTurnRate * dt));
        if (zx::RigidBody* body = FindBody())
            body->SetVelocity({s, body->velocity().y});
        co_await zx::NextFrame{};
    }
    while (std::fabs(zx::math::QuaternionZ(transform().rotation())) > kUprightZ) {
        transform().SetRotation(
            zx::math::LerpAngle(transform().rotation(), 0.0f, kTurnRate * zx::Time::deltaTime()));
        co_await zx::NextFrame{};
    }
    laneSwitchOver = true;
    inLaneSwitching = false;
}

void PoliceChaser::OnCollisionEnter(const zx::Collision& collision) {
    // Recovery takes this 0 to -1, so a wall's start ends the chase whatever count was left.
    if (collision.otherObject && collision.otherObject->tag == "StartOfWall")
        hitToStop = 0;
    if (collision.contactCount() > 0)
        if (zx::RigidBody* body = FindBody())
            body->AddForce({collision.GetContact(0).normal.x * 0.5f, 0.0f}, zx::ForceMode::Impulse);
    crashTime = false;
    Hock();
    // Ends the steering loop in Ram, which would otherwise keep overwriting the sideways speed the
    // impulse has just changed.
    isDriftingFromCollision = true;
    isWrecked = true;
    StartRoutine(Stop(0.0f));
}

zx::Routine PoliceChaser::Stop(float) {
    if (zx::RigidBody* body = FindBody())
        body->SetAngularVelocity(0.0f);
    StartRoutine(Recovery());
    // On a standing road the slide is damped by hand; on a moving one physics carries it
    // until the recovery ends.
    for (;;) {
        const bool roadMoves = road && road->shouldMove;
        if (std::fabs(zx::math::QuaternionZ(transform().rotation())) <= 0.01f || stop ||
            affectedByExplosion || roadMoves)
            co_return;
        if (zx::RigidBody* body = FindBody()) {
            const zx::Vec2 v = body->velocity();
            body->SetVelocity({zx::math::MoveTowards(v.x, 0.0f, zx::Time::deltaTime()), v.y});
        }
        co_await zx::NextFrame{};
    }
}

zx::Routine PoliceChaser::Recovery() {
    // Contacts during the 1.3 seconds of a running recovery add no further count: they belong to
    // the same hit.
    if (isStopingAlready)
        co_return;
    isStopingAlready = true;
    co_await zx::WaitSeconds{kRecoveryTime};
    hitToStop -= 1;
    if (hitToStop <= 0) {
        // The qualified call picks the follower's Stop; this class's own would start Recovery
        // again.
        StartRoutine(PoliceFollower::Stop(0.0f));
        RewardOnCollision();
    } else {
        isDriftingFromCollision = false;
        // An earlier righting still under way is ended first, so that two do not turn the car at
        // once.
        rotateBack.Stop();
        rotateBack = StartRoutine(Upright());
    }
    isStopingAlready = false;
}

zx::Routine PoliceChaser::Upright() {
    if (zx::RigidBody* body = FindBody())
        body->SetAngularVelocity(0.0f);
    while (std::fabs(zx::math::QuaternionZ(transform().rotation())) > kUprightZ) {
        transform().SetRotation(
            zx::math::LerpAngle(transform().rotation(), 0.0f, kTurnRate * zx::Time::deltaTime()));
        co_await zx::NextFrame{};
    }
    // Removes the last degree or so that the loop's tolerance leaves.
    transform().SetRotation(0.0f);
}

}  // namespace Zandrix
