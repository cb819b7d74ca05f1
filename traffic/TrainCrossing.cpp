/*
 * Runs a crossing from the moment it is enabled: one of two trains is picked, timed waits are set
 * for the warnings and for removal, and the train stands until the player's car enters the proxy
 * trigger, which calls StartTrain. The mover then shifts that train each physics step, using the
 * side and speed fixed at enabling. A separate trigger stops civilian cars, and a pole struck by
 * the player's car flies off on a routine of its own.
 */
#include "traffic/TrainCrossing.h"

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/Collision.h"
#include "frame/Extensions.h"
#include "frame/Tweaks.h"
#include "road/Road.h"
#include "road/RoadServices.h"
#include "road/Vehicle.h"
#include "traffic/CivilianVehicle.h"
#include "traffic/PlayerContact.h"

namespace Zandrix {

void TrainCrossing::OnEnabled() {
    const Road* road = road::CurrentRoad();
    // Sampled once, so later changes of road speed do not reach the train; with no wreck and no
    // road it is 0 and the train would stand still.
    speedModifier = road::IsPlayerCarWrecked() ? kWreckedSpeed : (road ? road->GetSpeed() : 0.0f);
    isLeft = zx::Random::Range(0.0f, 1.0f) > 0.5f;
    if (LeftTrain)
        LeftTrain->SetActive(isLeft);
    if (RightTrain)
        RightTrain->SetActive(!isLeft);
    Extensions::WaitAndDo(*this, delayUntilDisableGateWarnings, [this] {
        for (auto* group : {&GateSounds, &GateLights})
            for (zx::Ref<zx::GameObject>& warning : *group)
                if (warning)
                    warning->SetActive(false);
    });
    Extensions::WaitAndDo(*this, kLifetime, [this] {
        // A crossing that outlives a wreck stays until the road's despawn or a restart.
        if (!road::IsPlayerCarWrecked())
            zx::Destroy(gameObject());
    });
}

void TrainCrossing::OnDisabled() {
    StopAllRoutines();
}

void TrainCrossing::StartTrain() {
    if (!mover_.IsRunning())
        mover_ = StartRoutine(WaitAndContinuallyMoveTrain());
}

zx::Routine TrainCrossing::WaitAndContinuallyMoveTrain() {
    zx::GameObject* train = isLeft ? LeftTrain.Get() : RightTrain.Get();
    const float direction = isLeft ? 1.0f : -1.0f;
    co_await zx::NextFixedStep{};
    while (train) {
        const zx::Vec3 at = train->transform().position();
        // With speed 2, speedModifier 20 and a 0.02 s step the train shifts 0.8 units, to +x for
        // the left train and to -x for the right one.
        train->transform().SetPosition(
            {at.x + direction * zx::Time::fixedDeltaTime() * speed * speedModifier, at.y, at.z});
        co_await zx::NextFixedStep{};
    }
}

void ProxyTrainTrigger::OnEnabled() {
    if (!MinTriggerPosition || !MaxTriggerPosition)
        return;
    const Tweaks& tweaks = road::CurrentTweaks();
    const Road* road = road::CurrentRoad();
    const float run = road ? road->SpeedAsPercentOfScreenHeight : 0.0f;
    // With bounds 10 and 30, a run of 15 gives 5 / 20, so t is 0.25 and the trigger sits a quarter
    // of the way from the minimum mark; runs outside the bounds end on a mark.
    const float span = tweaks.PlayerMaxSpeed - tweaks.PlayerMinimumSpeed;
    // Equal bounds would divide by zero: below them the low mark, at or above the high one.
    const float t = span > 0.0f
                        ? zx::math::Clamp((run - tweaks.PlayerMinimumSpeed) / span, 0.0f, 1.0f)
                        : (run < tweaks.PlayerMinimumSpeed ? 0.0f : 1.0f);
    const zx::Vec3 a = MinTriggerPosition->transform().position();
    const zx::Vec3 b = MaxTriggerPosition->transform().position();
    transform().SetPosition({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t});
}

void ProxyTrainTrigger::OnTriggerEnter(zx::BoxShape& other) {
    if (TrainCrossing && PlayerContact::CarOf(other))
        TrainCrossing->StartTrain();
}

void PreTrainCrossingTrigger::StopCivilian(zx::BoxShape& other) {
    Vehicle* vehicle = other.gameObject().GetComponentInParent<Vehicle>();
    CivilianVehicle* civilian = vehicle ? vehicle->GetComponent<CivilianVehicle>() : nullptr;
    // The routine is started on the civilian, so it belongs to the car and not to this trigger.
    if (civilian && civilian->isActiveAndEnabled())
        civilian->StartRoutine(civilian->Stop(0.0f));
}

void PreTrainCrossingTrigger::OnTriggerEnter(zx::BoxShape& other) {
    StopCivilian(other);
}

// Repeating the stop covers a car whose CivilianVehicle was not yet active when it entered.
void PreTrainCrossingTrigger::OnTriggerStay(zx::BoxShape& other) {
    StopCivilian(other);
}

zx::Routine TrainCrossingFlyingPole::PoleFlight(zx::Vec3 direction) {
    for (;;) {
        co_await zx::NextFixedStep{};
        const zx::Vec3 at = transform().position();
        const float step = zx::Time::fixedDeltaTime() * kFlightSpeed;
        transform().SetPosition(
            {at.x + direction.x * step, at.y + direction.y * step, at.z + direction.z * step});
    }
}

void TrainCrossingFlyingPole::OnCollisionEnter(const zx::Collision& collision) {
    // One flight a pole: a second contact would stack another mover.
    if (IsFlying || !collision.otherObject || collision.contacts.empty() ||
        !PlayerContact::CarOf(*collision.otherObject))
        return;
    // TrainCrossingBarrier reads this flag to decide whether its arm may still leave the pole.
    IsFlying = true;
    const zx::Vec2 n = collision.contacts.front().normal;
    StartRoutine(PoleFlight({n.x, n.y, 0.0f}));
}

}  // namespace Zandrix
