// The player's car: hits, damage, the speed loss and its climb back, the game-over step and
// the wreck.
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "frame/Bus.h"
#include "frame/FlagsHelper.h"
#include "frame/GameManager.h"
#include "frame/Preferences.h"
#include "frame/Tweaks.h"
#include "road/Road.h"
#include "road/RoadServices.h"
#include "road/player/PlayerServices.h"
#include "road/player/VehicleController.h"
#include "traffic/AutonomousVehicle.h"

namespace Zandrix {

namespace {

bool ModeHas(GameplayMode flag) {
    return FlagsHelper::IsSet(GameManager::Mode(), flag);
}

}  // namespace

void VehicleController::OnCollisionEnter(const zx::Collision& collision) {
    // The drive-off handle is tested for having been set, not for still running, so once the
    // cutscene has started, contacts no longer count for this car.
    if (onContinueScreen || isCarWrecked || movingForwardForCutsceneCoroutine)
        return;
    if (!collision.thisShape || !collision.otherObject)
        return;
    if (collision.thisShape == FrontCollider.Get())
        HandleFrontContact(collision);
    else if (collision.thisShape == BodyCollider.Get())
        HandleBodyContact(collision);
}

// Two tags decide the outcome: the object's tag separates wall from traffic, and the tag of the
// shape that was hit sets the kind of hit and the damage factor. A traffic shape with none of the
// three tags keeps the base amount and costs no speed.
void VehicleController::HandleFrontContact(const zx::Collision& collision) {
    zx::GameObject& other = *collision.otherObject;
    const std::string otherTag = collision.otherShape ? collision.otherShape->tag() : std::string();
    if (other.CompareTag("StartOfWall")) {
        zx::Log::Error(otherTag);
        // The bar shows the crash; the hit points themselves stay.
        player::MoveHealthBarTo(0);
        GameOverBehavierOnCol(&collision, true);
        // The crash above has normally set isCarWrecked by now, so this adds sounds, flash and
        // sparks but skips the side-collision event, the skid marks and the lock change.
        ProcessCollision(CollisionType::Huge);
    }
    if (!other.CompareTag("EnemyCar"))
        return;

    const float now = zx::Time::time();
    // Keeps one crash from being charged several times: with a cooldown of 0.2 s, a hit at 10.0
    // makes one at 10.1 ignored (10.0 >= 9.9), while one at 10.3 counts.
    if (lastTimeVehicleTookDamage >= now - postDamageCooldownDuration)
        return;
    lastTimeVehicleTookDamage = now;

    float amount = Preferences::IsTutorialRunning() ? 0.25f : 1.0f;
    AutonomousVehicle* traffic = other.GetComponent<AutonomousVehicle>();
    if (traffic)
        amount *= traffic->getDamageModifier();
    if (InvencibleMode)
        return;

    if (otherTag == "back") {
        if (ModeHas(GameplayMode::FrontToBumperHitKills)) {
            GameOverBehavierOnCol(&collision, true);
            return;
        }
        if (traffic && !collision.contacts.empty())
            traffic->Bump(zx::Vec3(collision.contacts.front().normal, 0.0f));
        if (zx::RigidBody* body = carRigidbody.Get()) {
            const float kick = zx::Random::value() < 0.5f ? -2.0f : 2.0f;
            body->SetVelocity(body->velocity() + zx::Vec2(kick, 0.0f));
        }
        ProcessCollision(CollisionType::Big);
        // With a damage modifier of 1 this gives 6 points, or 1.5 in the tutorial, which DamageOf
        // cuts to 1.
        amount *= 6.0f;
    } else if (otherTag == "front") {
        if (ModeHas(GameplayMode::FrontToBumperHitKills)) {
            GameOverBehavierOnCol(&collision, true);
            return;
        }
        ProcessCollision(CollisionType::Big);
        amount *= 5.0f;
    } else if (otherTag == "body") {
        if (ModeHas(GameplayMode::SideHitKills))
            GameOverBehavierOnCol(&collision, true);
        if (ModeHas(GameplayMode::SingleHitKills))
            return;
        if (traffic && traffic->IsStopped()) {
            ProcessCollision(CollisionType::Big);
            amount *= 0.3f;
        } else {
            ProcessCollision(CollisionType::LightUnstabilizing);
            amount = 0.0f;
        }
    }

    if (!player::IsShieldActive()) {
        TakeDamage(DamageOf(amount, maxHitpoints));
        player::MoveHealthBarTo(hitpoints);
    }
    // When TakeDamage has just brought the points to 0 it has already run the game over; this
    // second call then finds the car wrecked and only stops it again.
    if (hitpoints == 0 && !InvencibleMode)
        GameOverBehavierOnCol(&collision, true);
    // Compares the amount before it is limited and truncated, also under a shield. At a modifier
    // of 1, hits of 5 or 6 vibrate, the tutorial's 1.25 or 1.5 do not.
    if (amount > static_cast<float>(considerableDamageThreshold))
        player::Vibrate();
}

// Contacts on the body shape cost speed and control but no hit points, and walls cost nothing
// here; traffic damage comes from the front shape.
void VehicleController::HandleBodyContact(const zx::Collision& collision) {
    zx::GameObject& other = *collision.otherObject;
    if (other.CompareTag("Wall"))
        return;
    if (player::IsFixedObstacle(other))
        ProcessCollision(CollisionType::LightUnstabilizing);
}

void VehicleController::ProcessCollision(CollisionType type) {
    const Tweaks& tweaks = road::CurrentTweaks();
    float decrement = tweaks.LightHitSpeedDecrement;
    if (type == CollisionType::Big)
        decrement = tweaks.BigHitSpeedDecrement;
    else if (type == CollisionType::Huge)
        decrement = tweaks.HugeHitSpeedDecrement;
    Road* road = player::CurrentRoad();
    // Read before reduceSpeed, since this is the speed the car climbs back to; read afterwards,
    // the target would count as reached at once and the loss would stay.
    const float target = road ? road->SpeedAsPercentOfScreenHeight : 0.0f;
    const bool shielded = player::IsShieldActive();
    if (!shielded && road) {
        road->reduceSpeed(decrement);
        StartRoutine(WaitAndIncrementSpeed(collisionRecoveryDuration, target));
    }
    player::PlayCrash();
    player::PlayWheels();
    if (type != CollisionType::LightDamaging) {
        if (!shielded)
            isRecoveringFromCollision = true;
        collisionTimer = collisionRecoveryDuration;
    }
    if (type != CollisionType::LightUnstabilizing)
        player::FlashRedOverlay();
    if (!isCarWrecked) {
        Bus::Instance().CarSideCollision();
        StartSkidMarks();
    }
    PlaySparks(true);
    if (isCarWrecked)
        return;
    SetMovementLocks(MovementLocks::XSpin);
    player::ShakeScreen(0.1f);
}

zx::Routine VehicleController::WaitAndIncrementSpeed(float delay, float targetSpeed) {
    // The delay is scaled once, when the wait begins: 2 s at time scale 0.1 becomes 0.2 s of game
    // time, so slow motion does not stretch the wait in real time.
    co_await zx::WaitSeconds{delay * zx::Time::timeScale()};
    co_await ChangeSpeedDueToCollision(targetSpeed);
}

zx::Routine VehicleController::ChangeSpeedDueToCollision(float targetSpeed) {
    // The target is capped at PlayerMaxSpeed because the climb is clamped there; with a higher
    // target the loop below would never end.
    const auto reached = [targetSpeed](const Road& road) {
        return road.SpeedAsPercentOfScreenHeight >=
               std::min(targetSpeed, road::CurrentTweaks().PlayerMaxSpeed);
    };
    Road* road = player::CurrentRoad();
    if (!road || reached(*road))
        co_return;
    for (;;) {
        co_await zx::NextFixedStep{};
        road = player::CurrentRoad();
        if (!road)
            co_return;
        // Paused during a loss of control, and while the road stands: a stopped road must not
        // creep.
        if (!isRecoveringFromCollision && road->shouldMove) {
            // A gain of 0.25 per second: with a step of 0.02 s that is 0.005 a step, so a loss of
            // 0.1 takes 20 steps, or 0.4 s.
            const float speed = zx::math::Clamp(
                road->SpeedAsPercentOfScreenHeight + zx::Time::fixedDeltaTime() * 0.25f, 0.0f,
                road::CurrentTweaks().PlayerMaxSpeed);
            road->SetCollisionSpeed(speed);
        }
        if (reached(*road))
            co_return;
    }
}

// Limited before the conversion, so that no amount can overflow it.
int VehicleController::DamageOf(float amount, int maxHitpoints) {
    if (!(amount > 0.0f))
        return 0;
    const float cap = static_cast<float>(maxHitpoints > 0 ? maxHitpoints : 0);
    return static_cast<int>(amount < cap ? amount : cap);
}

void VehicleController::TakeDamage(int damage) {
    // Subtracted in 64 bits so that no int damage can overflow. From 5 points, damage 8 gives -3,
    // raised to 0; damage -4 gives 9, held at 5. hitpoints must not be negative here, as
    // std::clamp needs its lower bound not above the upper.
    const int64_t left = static_cast<int64_t>(hitpoints) - damage;
    hitpoints = static_cast<int>(std::clamp<int64_t>(left, 0, hitpoints));
    if (hitpoints <= 0 && !InvencibleMode)
        GameOverBehavierOnCol(nullptr, true);
    ApplyDamageThresholdFXs(
        maxHitpoints > 0 ? static_cast<float>(hitpoints) / static_cast<float>(maxHitpoints) : 0.0f);
}

void VehicleController::ResetHitpoint() {
    maxHitpoints = hitpoints = static_cast<int>(Stats.toughness * toughnessToHitpointsRatio);
    player::ShowHealthBar(maxHitpoints);
    player::MoveHealthBarTo(hitpoints);
    StopAllDamageEffects();
}

void VehicleController::GameOverBehavierOnCol(const zx::Collision* collision, bool onCollision) {
    // Done before the early return below, so that a repeated crash also brings the car to rest.
    if (zx::RigidBody* body = carRigidbody.Get()) {
        body->SetMass(20.0f);
        body->SetVelocity({});
        body->SetAngularVelocity(0.0f);
    }
    SetTimeScaleAndStep(1.0f);
    // A second crash of the same session only stops the car again.
    if (continueScreenCount <= 0 || isCarWrecked)
        return;
    player::ShakeScreen(0.1f);
    player::ShakeScreen(0.2f);
    player::Vibrate();
    player::StopCarSound();
    if (onCollision) {
        player::PlayFrontCrashSound();
    } else {
        Bus::Instance().CarSideCollision();
        StartSkidMarks();
        player::PlayTireBlown();
    }
    PlaySparks(true);
    const zx::GameObject* other = collision ? collision->otherObject : nullptr;
    // The order matters: WreckCar sets isCarWrecked, which bars a second pass through here, and
    // frees the car in Y; EndSession then freezes Y again and uses up the continue.
    WreckCar(other ? other->transform().position() : transform().position());
    EndSession(true);
}

void VehicleController::WreckCar(zx::Vec3 /*position*/) {
    SetMovementLocks(MovementLocks::XYSpin);
    player::StopCarSound();
    player::StopWorld();
    StartHeavyEngineSmoke();
    if (zx::GameObject* dust = DustParticlesHolder.Get())
        dust->SetActive(false);
    if (!quitPlayingBehaviour) {
        player::PlayFrontCrashSound();
        PlaySparks(true);
    }
    if (!isCarWrecked) {
        if (!quitPlayingBehaviour)
            player::ShakeScreen(0.2f);
        // Raised before isCarWrecked is set, so a listener called at once still reads the car as
        // not wrecked; the flag then keeps a later call from raising it again.
        Bus::Instance().Wrecked();
        SetTimeScaleAndStep(1.0f);
        isCarWrecked = true;
    }
    player::DeactivateFireButton();
    // Cleared last, so that the quiet variant covers this wreck alone and the next crash has its
    // sound, sparks and shake again.
    quitPlayingBehaviour = false;
}

}  // namespace Zandrix
