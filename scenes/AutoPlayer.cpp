#include "scenes/AutoPlayer.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxShape.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "frame/Bus.h"
#include "frame/Extensions.h"
#include "frame/FlagsHelper.h"
#include "frame/GameManager.h"
#include "frame/Preferences.h"
#include "frame/StaticInstance.h"
#include "progression/BuyFuelPopup.h"
#include "progression/FreeFuelRefillPopup.h"
#include "progression/Fuel.h"
#include "progression/JobManager.h"
#include "road/Road.h"
#include "road/player/VehicleController.h"
#include "scenes/DrivingScene.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/JobFlavorUI.h"
#include "screen/LegacyBustedPanel.h"
#include "traffic/AutonomousVehicle.h"

namespace Zandrix {

namespace {

constexpr int kFinger = 7;
// Kinds of objects the player keeps away from.
constexpr const char* kObstacleTags[] = {"EnemyCar", "StartOfWall", "Wall", "RodeBlock", "Block"};
// Real seconds: the longest wait for the continue offer, and the pause before the reload.
constexpr float kOfferWait = 3.0f;
constexpr float kReloadPause = 0.5f;
// Seconds before the car meets something in the best lane it can reach: a bomb clears the way.
constexpr float kBoxedIn = 0.5f;
// Seconds before the car's front meets something in its own lane, too few to steer away.
constexpr float kCornered = 0.25f;

zx::Input& InputOf(zx::Engine& engine) {
    return engine.GetSystem<zx::Input>();
}

bool IsDrivingSceneActive(const zx::Engine& engine) {
    const zx::Scene* scene = engine.activeScene();
    return scene && scene->name == kDrivingSceneName;
}

}  // namespace

AutoPlayer& AutoPlayer::Start(zx::Engine& engine) {
    zx::GameObject& object = engine.CreateObject("AutoPlayer");
    engine.DontDestroyOnLoad(object);
    AutoPlayer& player = object.AddComponent<AutoPlayer>();
    StaticInstance<AutoPlayer>() = &player;
    return player;
}

AutoPlayer* AutoPlayer::Instance() {
    return StaticInstance<AutoPlayer>().Get();
}

void AutoPlayer::OnFrame() {
    zx::Engine& engine = gameObject().engine();
    const float real = zx::Time::unscaledDeltaTime();
    phaseClock_ += real;
    VehicleController* car = VehicleController::Instance();

    switch (phase_) {
        case Phase::Opening:
            if (!IsDrivingSceneActive(engine)) {
                // The home leaves for a run only once the job list is in.
                if (const JobManager* jobs = JobManager::ExistingInstance(); jobs && !jobs->Loaded)
                    return;
                engine.LoadScene(kDrivingSceneName);
                phase_ = Phase::Reloading;
                phaseClock_ = 0.0f;
            } else if (car) {
                BeginRun(*car);
            }
            return;
        case Phase::Reloading:
            if (IsDrivingSceneActive(engine) && car && car != car_.Get())
                BeginRun(*car);
            return;
        case Phase::Waiting: {
            if (!car || car != car_.Get()) {
                phase_ = Phase::Opening;
                return;
            }
            if (Preferences::IsTutorialRunning()) {
                phase_ = Phase::Tutorial;
                tutorialSeconds_ = 0.0f;
                tutorialCrashes_ = 0;
                return;
            }
            // The free refill is taken as a player would, by closing its popup.
            if (auto* refill = engine.FindFirstOfType<FreeFuelRefillPopup>()) {
                if (!refill->IsClosing()) {
                    Say("autoplay: closing the free refill popup");
                    refill->OnPopupClose();
                }
                LiftFinger();
                return;
            }
            const bool costsFuel =
                FlagsHelper::IsSet(GameManager::Mode(), GameplayMode::PlayingCostsFuel);
            // The not-enough-fuel popup is closed once a canister has refilled.
            if (auto* buy = engine.FindFirstOfType<BuyFuelPopup>();
                buy && !buy->IsClosing() && (!costsFuel || Fuel::Cannisters() > 0)) {
                buy->ShowPopupAgainClose();
                return;
            }
            if (costsFuel && !car->IsPolice && Fuel::Cannisters() <= 0) {
                if (!outOfFuel_)
                    Say("autoplay: out of fuel, waiting for a canister to refill");
                outOfFuel_ = true;
                LiftFinger();
                return;
            }
            if (outOfFuel_) {
                Say("autoplay: a fuel canister refilled");
                outOfFuel_ = false;
            }
            // A briefing holds the run's first touch: tap it away once its hint shows.
            if (JobFlavorUI::IsShowing()) {
                LiftFinger();
                const auto* screen = DrivingSceneCanvasController::Instance();
                JobFlavorUI* briefing = screen ? screen->JobFlavorUI.Get() : nullptr;
                if (briefing && briefing->TapToContinue &&
                    briefing->TapToContinue->gameObject().activeSelf()) {
                    Say("autoplay: tapping the briefing away");
                    briefing->HideJobFlavorUIAndFinishPregame();
                }
                return;
            }
            PutFinger({0.5f * static_cast<float>(InputOf(engine).screenWidth()),
                       0.12f * static_cast<float>(InputOf(engine).screenHeight())});
            if (!car->prePlay) {
                phase_ = Phase::Driving;
                phaseClock_ = 0.0f;
                runOpen_ = true;
                fingerClock_ = zx::Random::Range(minHold, maxHold);
                lifted_ = false;
            }
            return;
        }
        case Phase::Driving:
            if (!car || car != car_.Get()) {
                EndRun("stopped");
                phase_ = Phase::Opening;
                return;
            }
            // A job's end drives the car off and ends the session without a wreck.
            if (car->isCarWrecked || car->onContinueScreen) {
                LiftFinger();
                // The busted screen wrecks the car again later: the end is told now.
                notBusted_ = !car->isCarWrecked;
                phase_ = Phase::Wrecked;
                phaseClock_ = 0.0f;
                return;
            }
            Drive(*car);
            return;
        case Phase::Tutorial:
            if (!car || car != car_.Get()) {
                phase_ = Phase::Opening;
                return;
            }
            PlayTutorial(*car);
            return;
        case Phase::Wrecked: {
            auto* screen = DrivingSceneCanvasController::Instance();
            const bool offered =
                screen && screen->continueGamePanel && screen->continueGamePanel->activeSelf();
            const bool summed = screen && screen->LegacyBustedPanel &&
                                screen->LegacyBustedPanel->gameObject().activeInHierarchy();
            if (!offered && !summed && phaseClock_ < kOfferWait)
                return;
            how_ = notBusted_       ? std::string("not busted")
                   : cause_.empty() ? std::string("wrecked")
                                    : "wrecked by " + cause_;
            // The offer is declined as by a player who lets its countdown run out.
            if (offered)
                screen->ContinueTimerRanOut();
            else if (car && car->onContinueScreen)
                car->quitPlaying();
            story_.Reset();
            phase_ = Phase::SummingUp;
            return;
        }
        case Phase::SummingUp:
            // The job's end as the end-of-run panel leaves it, before a continue moves it on.
            if (!story_.Tapped())
                job_ = JobOutcome();
            if (story_.Step(engine))
                return;
            EndRun(how_.c_str(), job_);
            phase_ = Phase::Reloading;
            phaseClock_ = -kReloadPause;
            Extensions::WaitAndDoIgnoringTimeScale(*this, kReloadPause, [this] {
                gameObject().engine().LoadScene(kDrivingSceneName);
            });
            return;
    }
}

void AutoPlayer::BeginRun(VehicleController& car) {
    car_ = &car;
    phase_ = Phase::Waiting;
    phaseClock_ = 0.0f;
    length_ = runSeconds_ = slowMotion_ = 0.0f;
    hits_ = carsHit_ = coins_ = 0;
    cause_.clear();
    tally_.Reset();
    laneX_ = car.transform().position().x;
    // A hit is a frame in which the car was hit or wrecked (a crash may raise both).
    const auto hit = [this] {
        const uint64_t frame = zx::Time::frameCount();
        if (frame != lastHitFrame_)
            ++hits_;
        lastHitFrame_ = frame;
    };
    Bus& bus = Bus::Instance();
    bus.CarSideCollision.Add(*this, hit);
    bus.Wrecked.Add(*this, [this, hit] {
        if (phase_ == Phase::Tutorial)
            ++tutorialCrashes_;
        hit();
        if (const VehicleController* wrecked = car_.Get())
            cause_ = WreckCause(*wrecked);
    });
}

void AutoPlayer::Drive(VehicleController& car) {
    const float real = zx::Time::unscaledDeltaTime();
    if (const Road* road = GameManager::Instance().Road())
        length_ += road->GetSpeed() * zx::Time::deltaTime();
    runSeconds_ += zx::Time::deltaTime();
    if (zx::Time::timeScale() < 1.0f)
        slowMotion_ += real;
    if (const auto* screen = DrivingSceneCanvasController::Instance()) {
        carsHit_ = screen->carsHit;
        coins_ = screen->coins;
    }

    zx::Engine& engine = gameObject().engine();
    tally_.Observe(engine, car, runSeconds_);
    driver_.Look(engine, car, laneX_);
    const bool boxedIn =
        driver_.TimeInChosenLane() < kBoxedIn || driver_.TimeInOwnLane() < kCornered;
    if (bomber_.Step(engine, car, tally_.chasing(), boxedIn)) {
        LiftFinger();
        return;
    }
    // Now and then the finger comes off: slow motion, the fire button under the car. Only
    // while the car's lane is clear: a lifted finger does not steer.
    fingerClock_ -= real;
    if (fingerClock_ <= 0.0f) {
        lifted_ = !lifted_;
        fingerClock_ =
            lifted_ ? zx::Random::Range(minLift, maxLift) : zx::Random::Range(minHold, maxHold);
    }
    if (lifted_ && driver_.TimeInOwnLane() >= driver_.horizon) {
        LiftFinger();
        return;
    }
    laneX_ = driver_.laneX();
    const zx::Camera* camera = zx::Camera::main();
    if (!camera)
        return;
    const zx::Vec3 p = car.transform().position();
    const zx::Vec3 at = camera->WorldToScreenPoint({driver_.FingerX(p.x), p.y, 0.0f});
    const float height = static_cast<float>(InputOf(gameObject().engine()).screenHeight());
    PutFinger({at.x, 0.12f * height});
}

std::string AutoPlayer::WreckCause(const VehicleController& car) const {
    const zx::Vec2 p = car.transform().position().xy();
    const char* nearest = nullptr;
    const zx::GameObject* nearestObject = nullptr;
    float best = 4.0f;  // world units: only what touches the car
    for (const char* tag : kObstacleTags)
        for (const zx::GameObject* o : gameObject().engine().FindAllWithTag(tag))
            for (const zx::BoxShape* shape : o->GetComponentsInChildren<zx::BoxShape>()) {
                const zx::OrientedBox box = shape->worldBox();
                const zx::Vec2 half = box.boundsHalf();
                const float dx = std::max(std::fabs(box.centre.x - p.x) - half.x, 0.0f);
                const float dy = std::max(std::fabs(box.centre.y - p.y) - half.y, 0.0f);
                const float d = std::sqrt(dx * dx + dy * dy);
                if (d < best) {
                    best = d;
                    nearest = tag;
                    nearestObject = o;
                }
            }
    if (!nearest)
        return {};
    const std::string_view tag = nearest;
    if (tag == "EnemyCar") {
        // The chase's cars are tagged as traffic; their kind tells them apart.
        const auto* vehicle = nearestObject->GetComponent<AutonomousVehicle>();
        return vehicle && FlagsHelper::IsSet(vehicle->Type, VehicleType::PoliceVehicle)
                   ? "the police"
                   : "traffic";
    }
    if (tag == "RodeBlock")
        return "a roadblock";
    if (tag == "Block")
        return "a barrier";
    return "a wall";
}

void AutoPlayer::PutFinger(zx::Vec2 screen) {
    zx::Input& input = InputOf(gameObject().engine());
    if (fingerDown_)
        input.InjectTouchMove(kFinger, screen);
    else
        input.InjectTouchDown(kFinger, screen);
    fingerDown_ = true;
}

void AutoPlayer::LiftFinger() {
    if (!fingerDown_)
        return;
    InputOf(gameObject().engine()).InjectTouchUp(kFinger);
    fingerDown_ = false;
}

std::string AutoPlayer::JobOutcome() {
    const JobManager* jobs = JobManager::ExistingInstance();
    if (!jobs || !jobs->AreJobsActive())
        return {};
    return zx::Format(", job {0} {1}", jobs->JobID() + 1,
                      jobs->IsActiveJobCompleted() ? "completed"
                      : jobs->IsActiveJobFailed()  ? "failed"
                                                   : "unfinished");
}

void AutoPlayer::EndRun(const char* how, const std::string& job) {
    if (!runOpen_)
        return;
    runOpen_ = false;
    ++runs_;
    // The seed lets the run be repeated with --seed.
    const std::string line = zx::Format(
        "run {0}: length {1} units in {2} s, slow motion {3} s, hits {4}, traffic wrecked {5}, "
        "coins {6}, {9}, ended: {7}{10}, seed {8}",
        runs_, static_cast<int>(std::lround(length_)), std::lround(runSeconds_ * 10.0f) / 10.0,
        std::lround(slowMotion_ * 10.0f) / 10.0, hits_, carsHit_, coins_, how,
        gameObject().engine().random().seed(), tally_.Summary(), job);
    Say(line);
}

void AutoPlayer::Say(const std::string& line) const {
    if (print)
        print(line);
    else
        std::printf("%s\n", line.c_str());
}

void AutoPlayer::Finish() {
    LiftFinger();
    if (phase_ == Phase::SummingUp)
        EndRun(how_.c_str(), job_);
    else
        EndRun("stopped");
}

}  // namespace Zandrix
