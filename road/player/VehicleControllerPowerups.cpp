// The player's car: super tyres, the shield, the job-end drive-off and the idle hint.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/ColorHelper.h"
#include "frame/CoroutineHelper.h"
#include "frame/GameManager.h"
#include "frame/Preferences.h"
#include "road/player/PlayerServices.h"
#include "road/player/VehicleController.h"

namespace Zandrix {

namespace {

// Seconds between two states of the shield blink.
constexpr float kBlinkStep = 0.1f;
// Speed the drive-off reaches, in world units per second.
constexpr float kCutsceneSpeed = 15.0f;

}  // namespace

// Steering and stability are capped at their maximums. The higher stability also shortens the
// recovery after a hit, through ApplySteeringAndStability, and that can happen in the middle of a
// recovery.
void VehicleController::ImproveTires() {
    // From the stats, so that a second call changes nothing more.
    const float steering = std::min(Stats.steering + SupertiresSteerIncrement, MaxSteering);
    const float stability = std::min(Stats.stability + SupertiresStabilityIncrement, MaxStability);
    ApplySteeringAndStability(steering, stability);
    if (zx::GameObject* tires = SuperTiresHolder.Get())
        tires->SetActive(true);
}

void VehicleController::SetShield(bool isShieldActive) {
    zx::RigidBody* body = carRigidbody.Get();
    if (!body)
        return;
    if (isShieldActive) {
        // The mass must be remembered before it is replaced by infinity, since lowering the shield
        // restores it from here. Raising and lowering are expected in pairs: a second raise in a
        // row would remember infinity.
        defaultCarMass = body->mass();
        // Lowering the shield does not undo this lock here; the steering code sets its own locks
        // again when it next turns the car.
        SetMovementLocks(MovementLocks::Frozen);
        body->SetMass(std::numeric_limits<float>::infinity());
    } else if (defaultCarMass > 0.0f) {
        // A car that never raised its shield (a police car lent after the shield began) has
        // nothing remembered and keeps its own mass.
        body->SetMass(defaultCarMass);
    }
}

void VehicleController::SetShieldEffect(bool active) {
    if (zx::SpriteRenderer* renderer = VehicleSpriteRendererToOverride.Get())
        renderer->color = active ? ColorHelper::HexToColor(ShieldPowerupColor) : zx::Color::White();
    // Recorded even without a renderer, because BlinkShieldEffect takes its starting state from
    // this flag.
    isShieldEffectOn = active;
}

// Schedules all the changes at once, one per step of 0.1 seconds. The first repeats the current
// state and the last is its opposite, so the effect ends flipped. With the effect on and times = 2
// it is on at 0, off at 0.1, on at 0.2 and off at 0.3 seconds.
void VehicleController::BlinkShieldEffect(int times, std::function<void()> post) {
    bool state = isShieldEffectOn;
    for (int i = 0; i < 2 * times; ++i) {
        // The state is captured by value, as each delayed call needs its own; by reference they
        // would all read a variable that is gone by then.
        StartRoutine(CoroutineHelper::WaitAndDo(
            static_cast<float>(i) * kBlinkStep, [this, state] { SetShieldEffect(state); }, false));
        state = !state;
    }
    // The follow-up waits two steps beyond the last change: for times = 2 it runs at 0.5 seconds.
    // With times = 0 nothing blinks and it still runs, after 0.1 seconds.
    if (post)
        StartRoutine(CoroutineHelper::WaitAndDo(static_cast<float>(2 * times + 1) * kBlinkStep,
                                                std::move(post), false));
}

void VehicleController::MoveForwardForCutscene(float timeItTakesToReachMaxSpeed) {
    // The handle serves as the "already driving" mark here and in OnFrame, which stops handling
    // touches while it is set.
    if (movingForwardForCutsceneCoroutine) {
        zx::Log::Warning("Already moving vehicle due to cutscene");
        return;
    }
    if (IsSlowmoOn()) {
        // On this path the handle is set inside the callback, one fixed step later, so OnFrame
        // switches to its drive-off branch only then. The duration is captured by value because
        // this call has returned by that time.
        StartRoutine(ExitSlowmoAndDo([this, timeItTakesToReachMaxSpeed] {
            movingForwardForCutsceneCoroutine =
                StartRoutine(ContinuouslyMoveForwardForCutscene(timeItTakesToReachMaxSpeed));
        }));
    } else {
        movingForwardForCutsceneCoroutine =
            StartRoutine(ContinuouslyMoveForwardForCutscene(timeItTakesToReachMaxSpeed));
    }
}

zx::Routine VehicleController::ContinuouslyMoveForwardForCutscene(float t) {
    SetMovementLocks(MovementLocks::XYSpin);
    // Runs beside the acceleration, so the car straightens during the first quarter second while
    // it is already moving.
    StartRoutine(LerpRotationForward(0.25f));
    float elapsed = 0.0f;
    for (;;) {
        // Tested before the division by t below, so a duration of zero or less ends here. The
        // velocity last set is left on the body.
        if (elapsed >= t) {
            co_await zx::NextFrame{};
            co_return;
        }
        // Speed grows in a straight line from 0: with t = 1.5 it is 5 units per second after 0.5
        // seconds and 10 after 1 second.
        const float speed = zx::math::LerpUnclamped(0.0f, kCutsceneSpeed, elapsed / t);
        if (zx::RigidBody* body = carRigidbody.Get())
            body->SetVelocity({0.0f, speed});
        co_await zx::NextFixedStep{};
        elapsed += zx::Time::fixedDeltaTime();
    }
}

zx::Routine VehicleController::LerpRotationForward(float timeItTakesDoFaceForward) {
    // The starting angle stays fixed for the whole turn. Reading the current one at each step
    // would change the even turn into one that slows down.
    const float start = transform().rotation();
    float elapsed = 0.0f;
    while (elapsed < timeItTakesDoFaceForward) {
        const float t = zx::math::Clamp01(elapsed / timeItTakesDoFaceForward);
        // The short way round to upright.
        float delta = std::fmod(-start, 360.0f);
        // Brings the turn into -180 to 180 degrees. From 350 the raw difference is -350, which
        // becomes +10, so the car turns on to 360 and not back through 180.
        if (delta > 180.0f)
            delta -= 360.0f;
        else if (delta < -180.0f)
            delta += 360.0f;
        transform().SetRotation(start + delta * t);
        co_await zx::NextFixedStep{};
        elapsed += zx::Time::fixedDeltaTime();
    }
    // Replaces the lock that allowed the turn. With a duration of zero or less the loop is skipped
    // and this is all that happens.
    SetMovementLocks(MovementLocks::XY);
}

// Restarts the idle clock that ContinuallyCheckIfPlayerIsIdling reads, and removes the hint at
// once without waiting for the next check.
void VehicleController::RegisterCollisionWithCivilianVehicle(zx::GameObject& /*civilian*/) {
    lastTimePlayerCollidedWithCivilianVehicle = zx::Time::time();
    player::HideLongTimeWithoutHittingCarsMessage();
}

zx::Routine VehicleController::ContinuallyCheckIfPlayerIsIdling(
    float maxIdleTime, float idleCheckInterval, std::function<void()> doIfPlayerIsIdle) {
    for (;;) {
        const bool resting = isCarWrecked || onContinueScreen || player::IsChaseRunning() ||
                             Preferences::IsTutorialRunning() || player::IsPausePanelShown() ||
                             prePlay;
        if (resting) {
            // The clock starts afresh once play resumes.
            lastTimePlayerCollidedWithCivilianVehicle = zx::Time::time();
            player::HideLongTimeWithoutHittingCarsMessage();
        } else if (zx::Time::time() - lastTimePlayerCollidedWithCivilianVehicle > maxIdleTime &&
                   doIfPlayerIsIdle) {
            // The clock is not reset here, so the callback runs again at each check until a hit or
            // a rest and must bear repeating. With a last hit at 20, a limit of 10 and checks
            // every 2 seconds, the check at 30 does nothing and those at 32 and 34 call it.
            doIfPlayerIsIdle();
        }
        co_await zx::WaitSeconds{idleCheckInterval};
    }
}

}  // namespace Zandrix
