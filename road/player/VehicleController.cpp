// The player's car: creation, start, the driving session's end and the continue.
#include "road/player/VehicleController.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "frame/Bus.h"
#include "frame/FlagsHelper.h"
#include "frame/GameManager.h"
#include "frame/Preferences.h"
#include "frame/StaticInstance.h"
#include "road/Environment.h"
#include "road/PlayableVehicleLibrary.h"
#include "road/Road.h"
#include "road/RoadServices.h"
#include "road/effects/SkidMarksTest.h"
#include "road/player/PlayerServices.h"

namespace Zandrix {

namespace {

// The object name as the car's vehicle id: no "(Clone)", no surrounding blanks.
std::string WithoutCloneSuffix(std::string name) {
    // Searches from the start after each erase, because removing one suffix can join two halves
    // into another. 7 is the length of "(Clone)": "Taxi (Clone)(Clone)" becomes "Taxi ", and the
    // loops below drop the blank.
    for (size_t at = name.find("(Clone)"); at != std::string::npos; at = name.find("(Clone)"))
        name.erase(at, 7);
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!name.empty() && blank(static_cast<unsigned char>(name.back())))
        name.pop_back();
    size_t first = 0;
    while (first < name.size() && blank(static_cast<unsigned char>(name[first])))
        ++first;
    return name.substr(first);
}

}  // namespace

// Scaling the step together with the time keeps the number of physics steps per real second
// unchanged: at scale 0.1 the step is 0.002 s, still about 50 steps a second.
void SetTimeScaleAndStep(float scale) {
    zx::Time::SetTimeScale(scale);
    zx::Time::SetFixedDeltaTime(GameManager::FixedDeltaTime() * scale);
}

VehicleController* VehicleController::Instance() {
    return StaticInstance<VehicleController>().Get();
}

void VehicleController::OnCreate() {
    PlayableVehicle::OnCreate();
    StaticInstance<VehicleController>() = this;
    explosionRecoveryTime = 1.0f;
    if (!carRigidbody)
        carRigidbody = GetComponent<zx::RigidBody>();
}

void VehicleController::OnStart() {
    PlayableVehicle::OnStart();
    zx::Engine& engine = gameObject().engine();
    MakeHealthIndicatorOverlay();
    gameObject().name = WithoutCloneSuffix(gameObject().name);
    // A police car is only lent for the continue: the player's own car stays the current one.
    if (!IsPolice) {
        if (const auto& library = GameManager::Instance().VehicleLibrary)
            library->SetCurrentVehicle(*this);
        else
            road::SetPreferenceText(road::kCurrentCarKey, id);
    }
    const zx::Input& input = engine.GetSystem<zx::Input>();
    // The band follows the screen's aspect ratio: 1080 x 1920 gives 5.5 x 0.5625, about 3.09 units
    // to each side. The lower bound of 1 keeps a zero height from causing a division by zero.
    maxPos = static_cast<float>(input.screenWidth()) * 5.5f /
             static_cast<float>(std::max(1, input.screenHeight()));
    player::AddFireButtonListener(*this, [this] { ActivateExplosion(); });
    player::PlayCarSound();

    isRecoveringFromCollision = false;
    collisionTimer = 1.0f;
    isCarWrecked = false;
    onContinueScreen = false;
    continueScreenCount = NUM_OF_CONTINUE_SCREEN;
    prePlay = true;
    timerExplosion = explosionRecoveryTime;
    if (zx::GameObject* lights = HeadLights.Get()) {
        const Environment* environment = Environment::Instance();
        lights->SetActive(environment && environment->IsNight());
    }
    DetermineHeadlights();
    skidControllers.clear();
    for (SkidMarksTest* emitter : gameObject().GetComponentsInChildren<SkidMarksTest>(true))
        skidControllers.emplace_back(emitter);
    // Sets collisionRecoveryDuration, which ProcessCollision uses for the loss of control and for
    // the wait before the speed climbs back, so it has to come before the first hit.
    ApplySteeringAndStability(Stats.steering, Stats.stability);
    // The added 1 keeps the mass above zero for a stat of 0; a stat of 10 gives 4.
    // GameOverBehavierOnCol later replaces this mass with 20.
    if (zx::RigidBody* body = carRigidbody.Get())
        body->SetMass(Stats.mass * 0.3f + 1.0f);
    // Comes after the overlay and the headlights are set up, because it also resets the damage
    // effects that act on them.
    ResetHitpoint();
    // The run opens with one climb toward the big-hit value: it ends at once unless the
    // starting speed is below it.
    StartRoutine(ChangeSpeedDueToCollision(road::CurrentTweaks().BigHitSpeedDecrement));
    RepeatedlySpawnJobVehicle();
    if (FlagsHelper::IsSet(GameManager::Mode(), GameplayMode::RemindPlayerToHitOtherCars))
        StartRoutine(ContinuallyCheckIfPlayerIsIdling(
            GameManager::Instance().MaxCollisionlessPeriodBeforeShowingMessage, 1.0f,
            [] { player::ShowLongTimeWithoutHittingCarsMessage(); }));
}

int VehicleController::CarLane() const {
    return player::TrafficLaneAt(transform().position().x);
}

// The constraints passed name what is frozen, the reverse of the lock's name: XSpin freezes only
// Y. Without a rigid body nothing changes.
void VehicleController::SetMovementLocks(MovementLocks locks) {
    using C = zx::RigidBodyConstraints;
    zx::RigidBody* body = carRigidbody.Get();
    if (!body)
        return;
    switch (locks) {
        case MovementLocks::XOnly:
            body->SetConstraints(C::FreezePositionY | C::FreezeRotation);
            break;
        case MovementLocks::XSpin:
            body->SetConstraints(C::FreezePositionY);
            break;
        case MovementLocks::XYSpin:
            body->SetConstraints(C::None);
            break;
        case MovementLocks::XY:
            body->SetConstraints(C::FreezeRotation);
            break;
        case MovementLocks::Frozen:
            body->SetConstraints(C::FreezeAll);
            break;
    }
}

void VehicleController::EndSession(bool busted) {
    onContinueScreen = true;
    // With one continue per session this goes from 1 to 0, which makes GameOverBehavierOnCol
    // return early until continuePlaying restores the count.
    continueScreenCount -= 1;
    player::SetTrafficSpawning(false);
    // After a wreck this takes back the free Y movement that WreckCar allowed: the car can still
    // slide across and spin, but no longer drifts along the road.
    SetMovementLocks(MovementLocks::XSpin);
    player::ResetApproachSigns();
    if (Preferences::IsTutorialFinished()) {
        player::HideFirstPoliceChaseMessage();
        if (IsSlowmoOn())
            StartRoutine(ExitSlowmoAndDo([busted] { player::WaitAndShowContinueScreen(busted); }));
        else
            player::WaitAndShowContinueScreen(busted);
    } else {
        player::FadeAndShowMessageAndComeBackToScene();
    }
    player::StopCarSound();
    player::StopWorld();
    StopLightEngineSmoke();
    PlaySparks(false);
}

void VehicleController::continuePlaying(bool shouldApplyNormalTimescale) {
    isCarWrecked = false;
    onContinueScreen = false;
    continueScreenCount = NUM_OF_CONTINUE_SCREEN;
    if (Road* road = player::CurrentRoad())
        road->continueMovement();
    continuePlayingBehaviour(shouldApplyNormalTimescale);
}

void VehicleController::continuePlayingBehaviour(bool shouldApplyNormalTimescale) {
    StopAllDamageEffects();
    transform().SetRotation(0.0f);
    transform().SetPosition({0.0f, -2.0f, 0.0f});
    if (Road* road = player::CurrentRoad())
        road->ResetSpeed();
    player::SetTrafficSpawning(true);
    SetTimeScaleAndStep(shouldApplyNormalTimescale ? 1.0f : 0.1f);
}

void VehicleController::quitPlaying() {
    onContinueScreen = false;
    // Has to be set before WreckCar, which reads it to leave out the crash sound, the sparks and
    // the shake, and then clears it.
    quitPlayingBehaviour = true;
    // Spawning and the road are switched on only briefly: WreckCar stops the world again within
    // this same call.
    player::SetTrafficSpawning(true);
    if (Road* road = player::CurrentRoad())
        road->continueMovement();
    WreckCar(transform().position());
    // WreckCar restores the time scale only for a car that was not wrecked yet, so it is set here
    // for one that already was.
    SetTimeScaleAndStep(1.0f);
}

}  // namespace Zandrix
