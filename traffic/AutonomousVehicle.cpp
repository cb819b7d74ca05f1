/*
 * Drives a traffic car from its start to its wreck. A start picks a random share of the road's
 * speed, and an endless routine then turns the car's own speeds into a body velocity at each
 * physics step, while another routine may change the lane by setting the sideways speed. A contact
 * first settles job restrictions and the payout, then ProcessCollision marks the car wrecked and
 * lets physics carry it until Stop takes the speeds back from the body and runs them down to zero.
 * The routines share VehicleForwardSpeed, vehicleLateralSpeed and isDriftingFromCollision, and
 * while that flag is set the movement routine leaves the velocity alone.
 */
#include "traffic/AutonomousVehicle.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/Audio.h"
#include "frame/CoroutineHelper.h"
#include "frame/FlagsHelper.h"
#include "frame/GameManager.h"
#include "progression/BreakPropsJob.h"
#include "progression/DestroyVehiclesJob.h"
#include "progression/JobManager.h"
#include "progression/Tutorial.h"
#include "progression/WithoutAScratchJobRestriction.h"
#include "progression/WithoutDamageToVehicleTypeJobRestriction.h"
#include "road/EnemyDestroyerCollider.h"
#include "road/LaneOccupationChecker.h"
#include "road/LaneSpawn.h"
#include "road/Road.h"
#include "road/RoadServices.h"
#include "road/player/VehicleController.h"
#include "screen/DrivingSceneCanvasController.h"
#include "traffic/CarSpawner.h"
#include "traffic/PoliceRodeBlock.h"

namespace Zandrix {

namespace {

constexpr float kOutOfBounds = 100.0f;
constexpr const char* kHighlightRenderer = "Highlight Renderer";

bool AreJobsActive() {
    const JobManager* jobs = JobManager::ExistingInstance();
    return jobs && jobs->AreJobsActive();
}

bool IsCarWrecked() {
    const VehicleController* car = VehicleController::Instance();
    return car && car->isCarWrecked;
}

// A missing side object or a missing checker counts as an occupied side, so the car then stays in
// its lane.
bool SideIsFree(const zx::Ref<zx::GameObject>& side) {
    const LaneOccupationChecker* checker =
        side ? side->GetComponent<LaneOccupationChecker>() : nullptr;
    return checker && checker->canSpawnCar;
}

}  // namespace

// ---- Start and frame -----------------------------------------------------------------------

void AutonomousVehicle::OnEnabled() {
    // Enabling the object arms the payout again; RewardOnCollision disarms it after paying.
    ProcessCollisionOnce = true;
}

void AutonomousVehicle::OnStart() {
    Vehicle::OnStart();
    if (zx::GameObject* exhaust = ExhaustPipeSmokeHolder.Get())
        exhaust->SetActive(false);
    road = GameManager::Instance().Road();
    playerVehicle = VehicleController::Instance();
    randomSpeedModifier = getRandomSpeedModifier();
    VehicleForwardSpeed = RoadSpeed() * randomSpeedModifier;
    isDriftingFromCollision = false;

    const Tweaks& tweaks = road::CurrentTweaks();
    const Tutorial* tutorial = GameManager::Instance().Tutorial();
    // The choice to change lanes is made once, here. It is ruled out while the tutorial has its
    // video or the player's car is wrecked, and LaneSwitchIfNeed clears switchLane when it starts
    // a move.
    if (zx::Random::value() < tweaks.AVLaneSwitchProbability &&
        !(tutorial && tutorial->tutorialVideo) && !IsCarWrecked()) {
        switchLane = true;
        timeToLaneSwitch =
            zx::Random::Range(tweaks.MinTimeForAVsToSwitchLane, tweaks.MaxTimeForAVsToSwitchLane);
    }
    FindBody();
    StartRoutine(OutOfBoundsCheck());
    Move();
    DoIfVehicleIsOfJobType([this](DestroyVehiclesJob&) { HighlightFor(10.0f); });
}

void AutonomousVehicle::OnFrame() {
    // Both sides are allowed and left is tried first. Nothing is forced, so the edge of the road
    // and the side checkers decide.
    LaneSwitchIfNeed(true, true, false);
}

float AutonomousVehicle::getRandomSpeedModifier() {
    const Tweaks& tweaks = road::CurrentTweaks();
    return zx::Random::Range(tweaks.AutonomousVehicleMinSpeed, tweaks.AutonomousVehicleMaxSpeed);
}

void AutonomousVehicle::OnDestroyed() {
    EnemyDestroyerCollider::CarsDestroyed() += 1;
}

zx::RigidBody* AutonomousVehicle::FindBody() {
    if (!Body)
        Body = GetComponent<zx::RigidBody>();
    return Body.Get();
}

float AutonomousVehicle::RoadSpeed() {
    if (!road)
        road = GameManager::Instance().Road();
    return road ? road->GetSpeed() : 0.0f;
}

// ---- Movement ------------------------------------------------------------------------------

void AutonomousVehicle::Move() {
    // A second movement routine would write the same velocity again, so a running one is kept.
    if (!movingCoroutine.IsRunning())
        movingCoroutine = StartRoutine(MovementRoutine());
}

zx::Routine AutonomousVehicle::MovementRoutine() {
    for (;;) {
        co_await zx::NextFixedStep{};
        const float roadSpeed = RoadSpeed();
        zx::RigidBody* body = FindBody();
        // During a drift the body keeps the velocity the collision gave it; writing here would
        // wipe out the push.
        if (body && !isDriftingFromCollision) {
            // The road scrolls under the cars, so a body moves at its own speed less the road's: 5
            // on a road at 8 gives -3, down the screen. While a cutscene brings the road to a stop
            // the last velocity is kept, and once the road stands the car may go forward but not
            // back.
            if (!road || !road->stoppingDueToCutscene())
                body->SetVelocity({vehicleLateralSpeed, VehicleForwardSpeed - roadSpeed});
            else if (roadSpeed < 0.001f)
                body->SetVelocity(
                    {vehicleLateralSpeed, std::max(VehicleForwardSpeed - roadSpeed, 0.0f)});
        }
        zx::Vec3 at = transform().position();
        // Traffic lives in the plane z = 0, so any depth picked up on the way is removed.
        if (at.z != 0.0f) {
            at.z = 0.0f;
            transform().SetPosition(at);
        }
    }
}

zx::Routine AutonomousVehicle::OutOfBoundsCheck() {
    for (;;) {
        const zx::Vec3 at = transform().position();
        // The first check runs at once and later ones every 3 s, so a car may travel some way past
        // the limit before it goes. The routine ends with the object it belongs to.
        if (std::fabs(at.x) > kOutOfBounds || std::fabs(at.y) > kOutOfBounds) {
            gameObject().engine().Destroy(gameObject());
            co_return;
        }
        co_await zx::WaitSeconds{3.0f};
    }
}

// ---- Lane changes --------------------------------------------------------------------------

void AutonomousVehicle::LaneSwitchIfNeed(bool leftWanted, bool rightWanted, bool moveAnyWay) {
    if (!switchLane || isWrecked)
        return;
    // The frame that uses up the last of the time still returns here, so the move starts on the
    // next frame at the earliest.
    if (timeToLaneSwitch > 0.0f) {
        timeToLaneSwitch -= zx::Time::deltaTime();
        return;
    }
    // moveAnyWay skips both the road's edge and the side checker; what remains is moveLane's own
    // test that the target lane exists.
    if (leftWanted && (moveAnyWay || (Lane > 0 && SideIsFree(LeftSide)))) {
        switchLane = false;
        StartRoutine(moveLane(true));
    }
    if (rightWanted && (moveAnyWay || (Lane < maxLane && SideIsFree(RightSide)))) {
        switchLane = false;
        StartRoutine(moveLane(false));
    }
}

zx::Routine AutonomousVehicle::moveLane(bool left) {
    // When both sides are free, one call of LaneSwitchIfNeed can start two moves. This ends a
    // second one while the first is still under way.
    if (inLaneSwitching)
        co_return;
    const CarSpawner* director = CarSpawner::Instance();
    const LaneSpawn* targetLane =
        director ? director->GetLaneByIndex(Lane + (left ? -1 : 1)) : nullptr;
    if (!targetLane)
        co_return;
    // Set only after the early exits, so a move without a target lane does not leave the car
    // marked as switching.
    inLaneSwitching = true;
    const float target = targetLane->position().x;
    const float sign = left ? -1.0f : 1.0f;

    bool straighten = true;
    float x = transform().position().x;
    while (std::fabs(x - target) > 0.01f) {
        // A collision during the move hands the car over to physics, so the sideways speed and the
        // tilt are no longer steered and the straightening below is skipped.
        if (isDriftingFromCollision) {
            straighten = false;
            break;
        }
        const float remaining = std::fabs(x - target);
        // The speed follows the distance left: 1.5 units to go gives 1.5, more than 2 is capped at
        // 2. The floor of 0.3 keeps the last stretch from slowing to a crawl. MovementRoutine
        // passes the value to the body.
        vehicleLateralSpeed = sign * zx::math::Clamp(remaining, 0.3f, 2.0f);
        // Leaning into the move, 10 degrees a unit of the way still to go.
        const float tilt = -sign * 10.0f * remaining;
        // A move to the left with 1.5 units to go aims at 15 degrees. The lean is eased in over
        // several frames and its target shrinks with the distance.
        transform().SetRotation(
            zx::math::LerpAngle(transform().rotation(), tilt, zx::Time::deltaTime() * 4.0f));
        x = transform().position().x;
        co_await zx::NextFrame{};
    }
    if (straighten) {
        vehicleLateralSpeed = 0.0f;
        // Easing closes a part of the angle at a time and would take very long to reach zero, so
        // about one degree counts as straight.
        while (std::fabs(zx::math::QuaternionZ(transform().rotation())) > 0.009f) {
            transform().SetRotation(
                zx::math::LerpAngle(transform().rotation(), 0.0f, zx::Time::deltaTime() * 4.0f));
            co_await zx::NextFrame{};
        }
    }
    Lane += left ? -1 : 1;
    laneSwitchOver = true;
    inLaneSwitching = false;
}

// ---- Contacts ------------------------------------------------------------------------------

void AutonomousVehicle::OnCollisionEnter(const zx::Collision& collision) {
    // The horn gets its chance before the drift flag is set. ProcessCollision tries again, so a
    // fresh hit has two chances and a car already drifting has none.
    Hock();
    const VehicleController* car = VehicleController::Instance();
    const zx::BoxShape* other = collision.otherShape;
    // Job restrictions come before the payout, so a hit that breaks the job fails it before the
    // hit can count toward it. The scratch restriction applies to the body alone; the front
    // collider below checks just the vehicle type.
    if (car && other && other == car->BodyCollider.Get()) {
        JobManager* jobs = JobManager::ExistingInstance();
        if (jobs && jobs->AreJobsActive() && jobs->HasRestriction<WithoutAScratchJobRestriction>())
            jobs->FailJob();
        CheckTypeRestriction();
        RewardOnCollision();
        ProcessCollision(0.5f);
        return;
    }
    if (car && other && other == car->FrontCollider.Get()) {
        CheckTypeRestriction();
        RewardOnCollision();
        ProcessCollision(0.5f);
        return;
    }
    // Traffic pushed into traffic pays the player, but not a nose-to-tail touch or one below
    // the car.
    const float otherX = collision.otherObject ? collision.otherObject->transform().position().x
                                               : transform().position().x;
    // When the other object is unknown, otherX is the car's own x, the offset is 0 and nothing is
    // paid. An offset of 0.2 is still nose to tail, while a neighbour 1.5 units away pays if this
    // car is above -4.
    const zx::Vec3 at = transform().position();
    if (affectedByExplosion || std::fabs(at.x - otherX) <= 0.3f || at.y <= -4.0f) {
        ProcessCollision(0.5f);
        return;
    }
    RewardOnCollision();
    ProcessCollision(0.5f);
}

void AutonomousVehicle::CheckTypeRestriction() {
    JobManager* jobs = JobManager::ExistingInstance();
    if (!jobs || !jobs->AreJobsActive())
        return;
    // The cast gives null for a job without a restriction or with one of another kind, and the
    // contact then fails nothing.
    const auto* restriction = dynamic_cast<const WithoutDamageToVehicleTypeJobRestriction*>(
        jobs->GetActiveJob()->Restriction.get());
    if (restriction && FlagsHelper::IsSet(restriction->GetVehicleType(), Type))
        jobs->FailJob();
}

void AutonomousVehicle::Hock() {
    if (isDriftingFromCollision)
        return;
    if (zx::Random::Range(0, 100) > 90)
        if (Audio* audio = Audio::Instance())
            audio->PlayHornSound();
}

void AutonomousVehicle::ProcessCollision(float maxTimeToStop) {
    Hock();
    // Tested before isWrecked is set below, so a car already wrecked does not start its smoke
    // again.
    if (!isWrecked)
        if (zx::GameObject* smoke = EngineSmokeHolder.Get())
            GameManager::Instance().PlayHeavySmokeParticles(smoke->transform());
    isWrecked = true;
    if (dynamic_cast<PoliceRodeBlock*>(this)) {
        if (zx::RigidBody* body = FindBody()) {
            const float spin = body->angularVelocity();
            const float sign = spin < 0.0f ? -1.0f : 1.0f;
            // The slower the spin, the bigger the kick: a still car with a draw of 0.1 gets 0.1 /
            // 0.1 = 1, while one spinning at 2 with a draw of 0.2 gets 0.1. The lower bound of 0.1
            // also prevents a division by zero, and no spin counts as positive.
            body->SetAngularVelocity(spin + zx::Random::Range(0.1f, 0.2f) * sign /
                                                std::max(std::fabs(spin), 0.1f));
        }
        VehicleForwardSpeed += zx::Random::Range(0.0f, 0.1f);
        if (std::fabs(vehicleLateralSpeed) < 0.001f)
            vehicleLateralSpeed += zx::Random::Range(-0.1f, 0.1f);
    }
    // From here physics moves the car, for at least 0.2 s and at most maxTimeToStop, until Stop
    // clears the flag.
    isDriftingFromCollision = true;
    StartRoutine(Stop(zx::Random::Range(0.2f, maxTimeToStop)));
}

zx::Routine AutonomousVehicle::Stop(float waitTime) {
    co_await zx::WaitSeconds{waitTime};
    isDriftingFromCollision = false;
    zx::RigidBody* body = FindBody();
    const zx::Vec2 velocity = body ? body->velocity() : zx::Vec2{};
    // The body's velocity is relative to the road, so the road's speed is added back: -6 on a road
    // at 8 means the car still goes forward at 2. Without this the car would jump when
    // MovementRoutine takes over again.
    const float initialForward = velocity.y + RoadSpeed();
    const float initialLateral = velocity.x;
    // A car whose wreck mark is gone by the time the wait ends halts at once, without the slowing
    // below.
    if (!isWrecked) {
        VehicleForwardSpeed = vehicleLateralSpeed = 0.0f;
        if (body)
            body->SetAngularVelocity(0.0f);
        co_return;
    }
    float elapsed = 0.0f;
    while (elapsed < 0.5f) {
        co_await zx::NextFixedStep{};
        elapsed += zx::Time::fixedDeltaTime();
        // The factor 2 maps the half second onto 0 to 1, so after 0.25 s half the speed is left.
        VehicleForwardSpeed = zx::math::Lerp(initialForward, 0.0f, elapsed * 2.0f);
        vehicleLateralSpeed = zx::math::Lerp(initialLateral, 0.0f, elapsed * 2.0f);
    }
    VehicleForwardSpeed = vehicleLateralSpeed = 0.0f;
    if (zx::RigidBody* b = FindBody())
        b->SetAngularVelocity(0.0f);
}

// ---- Payout --------------------------------------------------------------------------------

void AutonomousVehicle::RewardOnCollision() {
    // One car pays once, however many colliders or later contacts ask. The mark is cleared at the
    // end of this method.
    if (!ProcessCollisionOnce)
        return;
    DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance();
    // The hit counts even if the player's car is wrecked or the car is worth nothing; those two
    // conditions hold back only the parts below.
    if (screen)
        screen->carsHit += 1;
    const VehicleController* car = VehicleController::Instance();
    const bool wrecked = car && car->isCarWrecked;
    if (screen && ScoreEarned > 0) {
        // The label shows one unit above the player's car.
        zx::Vec2 labelAt{};
        const zx::Camera* camera = zx::Camera::main();
        if (car && camera)
            labelAt =
                camera->WorldToScreenPoint(car->transform().position() + zx::Vec3(0, 1, 0)).xy();
        // The two mode flags are tested separately, so both can pay for one hit. After a wreck the
        // score still grows, but no coins are handed out.
        if (FlagsHelper::IsSet(GameManager::Mode(), GameplayMode::HittingCarsIncreasesScore)) {
            screen->scoreUpdate(static_cast<float>(ScoreEarned));
            if (!wrecked)
                screen->IncrementContextualCoinCounter(labelAt, ScoreEarned, false);
            Invoke("diablePlusOne", 1.0f, [this] { diablePlusOne(); });
        }
        if (FlagsHelper::IsSet(GameManager::Mode(), GameplayMode::HittingCarsIncreasesCoins) &&
            !wrecked) {
            screen->IncrementContextualCoinCounter(labelAt, ScoreEarned, true);
            screen->collectedCoin(ScoreEarned);
        }
    }
    DoIfVehicleIsOfJobType(
        [this](DestroyVehiclesJob& job) { job.IncrementDestroyedVehicles(affectedByExplosion); });
    // A roadblock car also counts as a police barrier, so one hit can serve a job for breaking
    // props as well as the payout above.
    if (dynamic_cast<PoliceRodeBlock*>(this) && !wrecked && AreJobsActive()) {
        JobManager* jobs = JobManager::ExistingInstance();
        if (jobs->IsJobType<BreakPropsJob>()) {
            auto* job = static_cast<BreakPropsJob*>(jobs->GetActiveJob());
            if (job->GetPropType() == PropType::PoliceBarrier)
                job->IncrementBrokenPropJob(PropType::PoliceBarrier, affectedByExplosion);
        }
    }
    ProcessCollisionOnce = false;
}

void AutonomousVehicle::DoIfVehicleIsOfJobType(
    const std::function<void(DestroyVehiclesJob&)>& action) {
    // The player's wreck ends all progress on the job, and at a car's start it also prevents the
    // highlight.
    if (IsCarWrecked())
        return;
    JobManager* jobs = JobManager::ExistingInstance();
    if (!jobs || !jobs->AreJobsActive() || !jobs->IsJobType<DestroyVehiclesJob>())
        return;
    auto* job = static_cast<DestroyVehiclesJob*>(jobs->GetActiveJob());
    const VehicleType wanted = job->GetVehicleType();
    // None means that the job accepts any vehicle; otherwise the car's type has to be among the
    // wanted flags.
    if (wanted != VehicleType::None && !FlagsHelper::IsSet(wanted, Type))
        return;
    action(*job);
}

void AutonomousVehicle::diablePlusOne() {
    if (DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance())
        screen->disablePlusOne();
}

// ---- Player's car queries ------------------------------------------------------------------

bool AutonomousVehicle::IsStopped() const {
    return std::fabs(VehicleForwardSpeed) < 0.01f;
}

float AutonomousVehicle::getDamageModifier() {
    zx::RigidBody* body = FindBody();
    // The closing speed times the mass: a car at 2 with mass 1.5 on a road at 8 gives 9. A car
    // faster than the road gives a negative value, and one without a body counts as mass 1.
    return (RoadSpeed() - VehicleForwardSpeed) * (body ? body->mass() : 1.0f);
}

void AutonomousVehicle::Bump(zx::Vec3 normal) {
    zx::RigidBody* body = FindBody();
    if (!body)
        return;
    const zx::Vec2 n{normal.x, normal.y};
    // Pushes against the normal with a part that grows with mass and a fixed part of one normal.
    // For the normal (0, 1), mass 1 gives -2.25 - 1 = -3.25 and mass 2 gives -5.5.
    const zx::Vec2 impulse = (n * -1.0f * (body->mass() * 1.5f)) * 1.5f - n;
    body->AddForce(impulse, zx::ForceMode::Impulse);
}

// ---- Bombs, highlight, crossings -----------------------------------------------------------

void AutonomousVehicle::resetSpeedByBomb() {
    // Rotation has to be unfrozen for the blast to spin the car. The explosion mark is set before
    // anything else runs, since it stops traffic contacts from paying and is passed on to the
    // jobs.
    if (zx::RigidBody* body = FindBody())
        body->SetConstraints(body->constraints() & ~zx::RigidBodyConstraints::FreezeRotation);
    affectedByExplosion = true;
    StartRoutine(DampSpin());
    ProcessCollision(0.5f);
}

zx::Routine AutonomousVehicle::DampSpin() {
    co_await zx::WaitSeconds{1.0f};
    zx::RigidBody* body = FindBody();
    if (!body)
        co_return;
    // The spin is read once, after the first second, and faded from that value over half a second:
    // 0.25 s in, half of it is left.
    const float from = body->angularVelocity();
    const float began = zx::Time::time();
    for (;;) {
        co_await zx::NextFixedStep{};
        const float t = (zx::Time::time() - began) / 0.5f;
        if (zx::RigidBody* b = FindBody())
            b->SetAngularVelocity(zx::math::Lerp(from, 0.0f, t));
        if (t >= 1.0f)
            co_return;
    }
}

void AutonomousVehicle::HighlightFor(float duration) {
    zx::GameObject& highlight = gameObject().engine().CreateObject(kHighlightRenderer);
    highlight.transform().SetParent(&transform(), false);
    auto& renderer = highlight.AddComponent<zx::SpriteRenderer>();
    renderer.SetSprite(GameplaySprite);
    if (const zx::SpriteRenderer* own = VehicleSpriteRendererToOverride.Get()) {
        renderer.SetSortingLayerId(own->sortingLayerId());
        // One step above the car's own sprite in the same layer, so the highlight covers the car
        // and not its neighbours in front.
        renderer.sortingOrder = own->sortingOrder + 1;
    }
    // The routine may outlive the highlight object, so the callback holds a reference it can test
    // before each write.
    zx::Ref<zx::SpriteRenderer> look = &renderer;
    StartRoutine(CoroutineHelper::ChangeFloatInPingPongBetween(
        0.5f, 1.0f, 1.5f, duration,
        [look](float value) {
            if (look) {
                look->saturation = value;
                look->brightness = value;
                look->contrast = value;
            }
        },
        MathUtils::Easer::Equations::Linear, MathUtils::Easer::Equations::Linear));
}

void AutonomousVehicle::MoveVehicleSideways(zx::Vec3 trafficDirection, float trafficSpeed) {
    IsMovingOnRoadCrossing = true;
    IsNotMovingOnStandardVector = true;
    if (roadCrossingMovement.IsRunning())
        zx::Log::Warning("Moving vehicle sideways more than once");
    roadCrossingMovement = StartRoutine(CrossingMove(trafficDirection, trafficSpeed));
}

zx::Routine AutonomousVehicle::CrossingMove(zx::Vec3 direction, float speed) {
    for (;;) {
        co_await zx::NextFixedStep{};
        // The car is shifted directly, on top of the velocity that MovementRoutine gives the body,
        // so it crosses while still falling back with the road. At speed 3 a step of 0.02 s moves
        // it 0.06 units, given a direction of length one.
        transform().Translate(direction * (speed * zx::Time::fixedDeltaTime()));
    }
}

}  // namespace Zandrix
