/*
 * Drives a police car up to a fixed line, then has it skid and slide until it stops. OnFixedStep
 * does all the moving; the contact callbacks only set shouldStop, which takes effect at the next
 * physics step. OnStart resets the state and gathers the emitters.
 */
#include "traffic/PlayerBustedPolice.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/RigidBody.h"
#include "frame/Audio.h"
#include "road/effects/SkidMarksTest.h"

namespace Zandrix {

namespace {

constexpr float kApproachGain = 5.0f;
constexpr float kTurnInDistance = 4.0f;
constexpr float kRotationLimitZ = -0.15f;
constexpr float kTorque = 3.0f;
constexpr float kSlideSpeed = 2.0f;
constexpr float kSlideStep = 0.3f;
constexpr float kSkidTime = 1.0f;

}  // namespace

void PlayerBustedPolice::OnStart() {
    Vehicle::OnStart();
    maxSpeed = zx::Random::Range(7.0f, 9.0f);
    if (!rb)
        rb = GetComponent<zx::RigidBody>();
    skids.clear();
    for (SkidMarksTest* skid : gameObject().GetComponentsInChildren<SkidMarksTest>(true))
        skids.emplace_back(skid);
    shouldStop = false;
    startedSkid = false;
    location = {0.0f, -2.0f, 0.0f};
}

void PlayerBustedPolice::OnFixedStep() {
    zx::RigidBody* body = rb.Get();
    if (!body)
        return;
    // Applied again at every step, so a push between steps cannot set the car moving. The rotation
    // freeze is added to the constraints already set.
    if (shouldStop) {
        body->SetConstraints(body->constraints() | zx::RigidBodyConstraints::FreezeRotation);
        body->SetVelocity({});
        body->SetAngularVelocity(0.0f);
        for (const auto& skid : skids)
            if (skid)
                skid->StopSkidMarks();
        return;
    }
    const zx::Vec3 at = transform().position();
    // Up toward the line, never backwards.
    zx::Vec2 velocity = body->velocity();
    // Speed falls with the distance left: at y = -10 the product is 40 and maxSpeed caps it, at y
    // = -3 it is 5, and above the line it is 0.
    velocity.y = std::clamp((location.y - at.y) * kApproachGain, 0.0f, maxSpeed);
    body->SetVelocity(velocity);
    if (at.y <= location.y - kTurnInDistance)
        return;
    if (zx::math::QuaternionZ(transform().rotation()) <= kRotationLimitZ) {
        shouldStop = true;
        return;
    }
    if (!startedSkid) {
        startedSkid = true;
        if (Audio* audio = Audio::Instance())
            audio->playWheels();
        for (const auto& skid : skids)
            if (skid)
                skid->StartSkidMarks(kSkidTime);
    }
    // Toward the middle of the road.
    const float side = at.x > location.x ? -1.0f : 1.0f;
    body->AddTorque(-kTorque * side);
    // Sideways speed changes by at most 0.3 a step: from 0 it reaches 2 in seven steps if nothing
    // else acts on the body.
    velocity.x += std::clamp(kSlideSpeed * side - velocity.x, -kSlideStep, kSlideStep);
    body->SetVelocity(velocity);
}

void PlayerBustedPolice::OnCollisionEnter(const zx::Collision&) {
    shouldStop = true;
}

void PlayerBustedPolice::OnTriggerEnter(zx::BoxShape& other) {
    const std::string& tag = other.gameObject().tag;
    if (tag == "EnemyCar" || tag == "Wall" || tag == "Car")
        shouldStop = true;
}

}  // namespace Zandrix
