// The player's car: touch steering, the tilt, the sideways clamp and slow motion.
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "frame/Bus.h"
#include "frame/Easer.h"
#include "frame/Preferences.h"
#include "road/Environment.h"
#include "road/RoadServices.h"
#include "road/player/InputReceiver.h"
#include "road/player/PlayerServices.h"
#include "road/player/VehicleController.h"
#include "screen/JobFlavorUI.h"

namespace Zandrix {

namespace {

using MathUtils::Easer;

// The steering law's easing span: MaxSteering - 1.
constexpr float kSteeringSpan = 4.6666665f;
// The projection depth of the finger: the camera stands 10 units before the road.
constexpr float kTouchDepth = 10.0f;

float Ease(float t, Easer::Equations equation) {
    return static_cast<float>(Easer::DoEquation(t, equation));
}

// Angles about z are interpolated along the shorter way, as a rotation would be.
float SlerpAngle(float from, float to, float t) {
    return zx::math::LerpAngle(from, to, t);
}

}  // namespace

// Runs the car's frame as a chain of early exits: drive-off, pause, wreck or loading, tutorial
// video, and then normal play. The order decides which state wins when several hold. The timers
// are advanced before touch is handled, so steering sees this frame's recovery state.
void VehicleController::OnFrame() {
    DustCheck();
    if (movingForwardForCutsceneCoroutine) {
        // The drive-off holds full time but leaves the physics step alone.
        zx::Time::SetTimeScale(1.0f);
        player::DeactivateFireButton();
        Bus::Instance().HandDown();
        return;
    }
    if (player::IsPausePanelShown() || player::IsPrePregame())
        return;
    if (isCarWrecked || onContinueScreen || player::IsLoadingCoverShown())
        return;
    if (Preferences::IsTutorialRunning() && player::IsTutorialVideoPlaying()) {
        SetMovementLocks(MovementLocks::XYSpin);
        const float y = transform().position().y;
        // Lets the car sink towards y = -2, slowing as it nears: at y = 3 the speed is held to -3,
        // at y = 0 it is -2. The speed is not positive, so the car has to start above that line.
        if (zx::RigidBody* body = carRigidbody.Get())
            body->SetVelocity({0.0f, zx::math::Clamp(-std::fabs(y + 2.0f), -3.0f, 0.0f)});
        // The speed fades with the distance, so the end is a tolerance of 0.05 and not an exact
        // match. Clearing the playing flag keeps this branch from being entered again on the next
        // frame.
        if (std::fabs(y + 2.0f) < 0.05f) {
            player::SetTutorialVideoPlaying(false);
            Bus::Instance().TutorialVideoEnded();
            SetTimeScaleAndStep(0.1f);
        }
        return;
    }
    const float dt = zx::Time::deltaTime();
    if (afterExplosion) {
        // Set anew each frame because the touch handling below can ramp the scale down within the
        // same frame.
        SetTimeScaleAndStep(1.0f);
        timerExplosion -= dt;
        if (timerExplosion <= 0.0f) {
            afterExplosion = false;
            // Rearmed on expiry, so the next bomb starts with a full countdown; ActivateExplosion
            // sets the flag and leaves the timer alone.
            timerExplosion = explosionRecoveryTime;
        }
    }
    if (isRecoveringFromCollision) {
        collisionTimer -= dt;
        if (collisionTimer <= 0.0f) {
            isRecoveringFromCollision = false;
            // Reloaded with the current duration, which ApplySteeringAndStability may have changed
            // since the last hit.
            collisionTimer = collisionRecoveryDuration;
        }
    }
    SaveYFixed();
    // While the tutorial runs it steers the car itself.
    if (Preferences::IsTutorialFinished())
        HandleTouchByUser();
}

// Chooses among three cases: a finger outside the input area steers without changing the time
// scale, a valid press speeds time up and steers, and no finger slows time and lets the car
// settle.
void VehicleController::HandleTouchByUser() {
    if (isCarWrecked || player::IsPopupShown())
        return;
    if (prePlay) {
        if (InputReceiver::IsValidFingerPressVertically() &&
            InputReceiver::IsValidFingerPressHorizontally() && !JobFlavorUI::IsShowing())
            StartTouch();
        // Asked a second time because StartTouch may have ended the waiting state. If so, the same
        // press goes on to steer in this frame.
        if (prePlay) {
            NoFinger();
            return;
        }
    }
    if (InputReceiver::HasFingerMovedOutsideInputArea()) {
        player::DeactivateFireButton();
        Bus::Instance().HandDown();
        Steer();
        return;
    }
    if (InputReceiver::IsValidFingerPressVertically()) {
        RampTimeScale(3.0f);
        player::DeactivatePauseButton();
        player::DeactivateFireButton();
        Bus::Instance().HandDown();
        Steer();
        return;
    }
    NoFinger();
}

// The block for the first start is skipped once the game has started, as when play resumes after a
// continue. The driving call below is made either way.
void VehicleController::StartTouch() {
    if (!player::IsGameStarted()) {
        StartRegisteringTravelledDistance();
        player::StartDrivingForTheFirstTime();
        road::SendDesignEvent("StartDriving:" + gameObject().name);
        Bus::Instance().GameStartedWithoutTutorial();
    }
    // A police car is lent for the continue: it costs no fuel.
    if (IsPolice)
        player::StartDriving();
    else
        player::DeductFuel([] { player::StartDriving(); });
}

void VehicleController::NoFinger() {
    // At scale zero the game is stopped, and the buttons must not be changed under whatever
    // stopped it.
    if (zx::Time::timeScale() == 0.0f)
        return;
    RampTimeScale(-3.0f);
    player::ActivatePauseButton();
    if (prePlay || isCarWrecked) {
        player::DeactivateFireButton();
        return;
    }
    const zx::Vec3 position = transform().position();
    if (const zx::Camera* camera = zx::Camera::main())
        player::ActivateFireOrNoAmmoButton(camera->WorldToScreenPoint(position));
    Bus::Instance().HandUp();
    if (isRecoveringFromCollision)
        RecoverFromCollision(position);
    else
        rotateToIdle();
}

// For a real frame of 0.02 seconds at scale 0.5 the frame time is 0.01, and 0.01 * 3 / 0.5 = 0.06,
// the same as 0.02 * 3. Going from 1 down to 0.1 therefore takes about 0.3 real seconds. The floor
// of 0.1 keeps the ramp from reaching the stop value 0.
void VehicleController::RampTimeScale(float direction) {
    const float scale = zx::Time::timeScale();
    if (scale <= 0.0f)
        return;  // nothing to divide by: a stopped clock stays stopped
    // The frame time is real time x scale, so dividing by the scale moves it by 3 a real second.
    const float next =
        zx::math::Clamp(scale + zx::Time::deltaTime() * direction / scale, 0.1f, 1.0f);
    SetTimeScaleAndStep(next);
}

// Takes the first touch, or the mouse if there is none. Without a camera it returns the car's own
// position, which the steering reads as no sideways distance.
zx::Vec3 VehicleController::GetTouchPosition() const {
    zx::Engine& engine = gameObject().engine();
    const zx::Input& input = engine.GetSystem<zx::Input>();
    const zx::Vec2 screen =
        input.touchCount() > 0 ? input.touches().front().position : input.mousePosition();
    const zx::Camera* camera = zx::Camera::main();
    if (!camera)
        return transform().position();
    zx::Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, kTouchDepth});
    // Held to the range SaveYFixed allows the car, so a finger beyond the edge does not pull it
    // past the limit.
    world.x = zx::math::Clamp(world.x, -maxPos, maxPos);
    return world;
}

void VehicleController::Steer() {
    const zx::Vec3 p = GetTouchPosition();
    player::ShowFingerIndicator(p);
    // While recovering, the finger does not set the velocity directly; RecoverFromCollision blends
    // its influence in.
    if (isRecoveringFromCollision) {
        RecoverFromCollision(p);
        return;
    }
    // Maps steering 1 to 0 and MaxSteering to 1, so better steering raises the response from 120
    // towards 150.
    const float e = Ease((modulatedSteering - 1.0f) / kSteeringSpan, Easer::Equations::QuadEaseOut);
    RotateTowardsFinger(p, 1.0f);
    const float dx = p.x - transform().position().x;
    const float limit = 2.0f * modulatedSteering;
    // Speed follows the distance to the finger up to twice the steering value. With a frame of
    // 0.02 seconds, e = 1 and steering 5.67, a distance of 0.5 gives 1.5, while a distance of 5
    // gives 15 and is cut to about 11.3.
    const float vx =
        zx::math::Clamp(zx::Time::deltaTime() * (120.0f + 30.0f * e) * dx, -limit, limit);
    if (zx::RigidBody* body = carRigidbody.Get())
        body->SetVelocity({vx, 0.0f});
}

// timeDelta is the share of the remaining angle to turn, not a time. Steer passes 1, which puts
// the car at the target angle at once.
void VehicleController::RotateTowardsFinger(zx::Vec3 position, float timeDelta) {
    const float target = GetRotationTowardsTouchDirection(position.x - transform().position().x);
    transform().SetRotation(SlerpAngle(transform().rotation(), target, timeDelta));
}

// Also sets the movement locks, so calling it is more than a query. At full steering and a damper
// of 2, a finger 2 units to the left gives 10 degrees and one 2 units to the right gives 350, if
// the cap allows. A distance of 0 gives 360, which is upright.
float VehicleController::GetRotationTowardsTouchDirection(float touchDirection) {
    SetMovementLocks(MovementLocks::XSpin);
    const float s = modulatedSteering / MaxSteering * touchDirection;
    const float damper = RotationLengthDamper;
    const float a = zx::math::Clamp(std::fabs(s) * 10.0f / damper, 0.0f,
                                    static_cast<float>(maxSteeringRotationAngle) / damper);
    // Finger left of the car: the nose turns left (counter-clockwise).
    return s < 0.0f ? a : 360.0f - a;
}

// Works on collisionTimer, which OnFrame counts down from the full duration. For a duration of 1
// second the car is left to slide until 0.5 remains, then is brought back under control over the
// last 0.5.
void VehicleController::RecoverFromCollision(zx::Vec3 position) {
    const float d = collisionRecoveryDuration;
    const float t = collisionTimer;
    const float half = d / 2.0f;
    if (t > half && t <= d) {
        // First half: the car spins and slides as the hit pushed it.
        timeSinceSecondPartOfCollisionHappened = zx::Time::time();
        return;
    }
    if (t > half || half <= 0.0f)
        return;  // the recovery was shortened meanwhile (super tyres)
    const float u = Ease((zx::Time::time() - timeSinceSecondPartOfCollisionHappened) / half,
                         Easer::Equations::QuadEaseInOut);
    const float dx = position.x - transform().position().x;
    const float target = GetRotationTowardsTouchDirection(dx);
    transform().SetRotation(SlerpAngle(transform().rotation(), target, u));
    // The same blend moves the sideways speed from what the hit left towards the distance to the
    // finger, so control returns gradually.
    if (zx::RigidBody* body = carRigidbody.Get())
        body->SetVelocity({zx::math::Lerp(body->velocity().x, dx, u), 0.0f});
}

void VehicleController::rotateToIdle() {
    if (isRecoveringFromCollision || isCarWrecked)
        return;
    SetMovementLocks(MovementLocks::XOnly);
    // Turns a share of the remaining angle each frame, so the motion slows near upright: a frame
    // of 0.02 seconds covers 6 percent of what is left.
    transform().SetRotation(SlerpAngle(transform().rotation(), 0.0f, 3.0f * zx::Time::deltaTime()));
}

// Despite the name it limits x to the range -maxPos to maxPos and leaves y and z alone. The
// position is written only when the clamp changed it.
void VehicleController::SaveYFixed() {
    const zx::Vec3 p = transform().position();
    const float x = zx::math::Clamp(p.x, -maxPos, maxPos);
    if (x != p.x)
        transform().SetPosition({x, p.y, p.z});
}

void VehicleController::ApplySteeringAndStability(float steering, float stability) {
    modulatedSteering = steering;
    // The duration falls as stability rises: with a factor of 1, stability 2 gives 1.75 seconds
    // and 3.5 gives 1. Stability must not be 0. A running collisionTimer is not adjusted and may
    // exceed the new duration, a case RecoverFromCollision returns from early.
    collisionRecoveryDuration = Environment::instabilityFactor() * 3.5f / stability;
}

bool VehicleController::IsSlowmoOn() const {
    return player::IsPauseButtonActive() || zx::Time::deltaTime() < 1.0f;
}

zx::Routine VehicleController::ExitSlowmoAndDo(std::function<void()> action) {
    player::SetGameStarted(false);
    player::DeactivatePauseButton();
    Bus::Instance().HandDown();
    // The action waits for the next fixed step, so it runs after the listeners of HandDown have
    // been told. It is held by value in the routine, which outlives the caller's expression.
    co_await zx::NextFixedStep{};
    if (action)
        action();
}

}  // namespace Zandrix
