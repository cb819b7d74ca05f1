#include "scenes/AutoPlayer.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxShape.h"
#include "engine/render/Camera.h"
#include "engine/services/LocalVideoAds.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/Bus.h"
#include "frame/Extensions.h"
#include "frame/FlagsHelper.h"
#include "frame/GameManager.h"
#include "frame/Preferences.h"
#include "frame/SceneHandle.h"
#include "frame/StaticInstance.h"
#include "progression/BuyFuelPopup.h"
#include "progression/FreeFuelRefillPopup.h"
#include "progression/Fuel.h"
#include "progression/JobManager.h"
#include "progression/Popup.h"
#include "road/Road.h"
#include "road/player/VehicleController.h"
#include "scenes/DrivingScene.h"
#include "scenes/FrameScenes.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/JobFlavorUI.h"
#include "screen/LegacyBustedPanel.h"
#include "screen/PregamePowerupButton.h"
#include "screen/PregamePowerupPanel.h"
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
// Real seconds: the wait for a new car after a continue, for the end-of-run panel's exits, for
// a fresh store's home to open the intro, for the pregame row to show, and the longest way
// through the screens to a run before the run is loaded by name.
constexpr float kRespawnWait = 10.0f;
constexpr float kExitsWait = 30.0f;
constexpr float kIntroWait = 10.0f;
constexpr float kPregameWait = 1.0f;
constexpr float kTourWait = 90.0f;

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
    player.tour_.Seed(engine.random().seed());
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
    NoteScene(engine);
    const auto say = [this](const std::string& line) { Say(line); };

    switch (phase_) {
        case Phase::Opening:
            if (!IsDrivingSceneActive(engine)) {
                // A fresh store's home opens the intro, which is tapped through to the run.
                const std::string scene = engine.activeScene() ? engine.activeScene()->name : "";
                if (scene == SceneNameOf(SceneHandle::Intro)) {
                    tour_.Step(engine, say);
                    return;
                }
                if ((scene == kBootSceneName || scene == SceneNameOf(SceneHandle::Home)) &&
                    Preferences::IsTutorialRunning() &&
                    Preferences::GetString(Preferences::Keys::CurrentCar).empty() &&
                    phaseClock_ < kIntroWait)
                    return;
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
            if (tap_.Release(engine))
                return;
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
                    tour_.Visit("popup fuel");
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
                tour_.Visit("popup fuel");
                Say("autoplay: popup fuel -> closed");
                buy->ShowPopupAgainClose();
                return;
            }
            // The run's own fuel may have been the last canister: the game asks for fuel with
            // its popup when it has none for the run.
            if (costsFuel && !car->IsPolice && Fuel::Cannisters() <= 0 &&
                engine.FindFirstOfType<BuyFuelPopup>()) {
                // As a player who wants to play on: a video for a canister, where one is had;
                // the first run of a launch waits as it always has.
                if (runs_ > 0 && tour_.ClosePopup(engine, say, /*fuelOnly=*/true)) {
                    LiftFinger();
                    return;
                }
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
            // A popup takes the touch from the car until it has gone.
            if (tour_.ClosePopup(engine, say) || Popup::AnyInScene() || StepPregame(engine)) {
                LiftFinger();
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
                if (car->isCarWrecked)
                    PlanContinue();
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
            if (auto* ads = zx::Services::Current().localVideoAds())
                ads->rewardedAvailable = true;
            if (offered && TakeContinue(engine)) {
                phase_ = Phase::Respawning;
                phaseClock_ = 0.0f;
                return;
            }
            // The offer is declined as by a player who lets its countdown run out.
            if (offered)
                screen->ContinueTimerRanOut();
            else if (car && car->onContinueScreen)
                car->quitPlaying();
            story_.Reset();
            phase_ = Phase::SummingUp;
            return;
        }
        case Phase::Respawning: {
            tap_.Release(engine);
            if (car && car != car_.Get() && !car->isCarWrecked) {
                tour_.Visit("respawn");
                Say("autoplay: continue offer (" + taken_ + ") -> respawn in " +
                    (car->IsPolice ? "police car" : "car"));
                car_ = car;
                laneX_ = car->transform().position().x;
                phase_ = Phase::Waiting;
                phaseClock_ = 0.0f;
                return;
            }
            const auto* screen = DrivingSceneCanvasController::Instance();
            const bool summed = screen && screen->LegacyBustedPanel &&
                                screen->LegacyBustedPanel->gameObject().activeInHierarchy();
            if (!summed && phaseClock_ < kRespawnWait)
                return;
            Say("autoplay: continue offer (" + taken_ + ") -> no respawn");
            if (car && car->onContinueScreen && !summed)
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
            phase_ = Phase::Ending;
            phaseClock_ = 0.0f;
            return;
        case Phase::Ending:
            // A popup's answer may have opened the next run already.
            if (IsDrivingSceneActive(engine) && car && car != car_.Get()) {
                BeginRun(*car);
                return;
            }
            if (phaseClock_ >= kExitsWait || !IsDrivingSceneActive(engine)) {
                Say("autoplay: end of run -> no exit shown, loading the run");
                ReloadRun();
                return;
            }
            // An unlock popup may cover the panel's exits.
            if (tour_.ClosePopup(engine, say) || Popup::AnyInScene())
                return;
            if (LeaveEndPanel(engine)) {
                phase_ = Phase::Touring;
                phaseClock_ = 0.0f;
            }
            return;
        case Phase::Touring:
            tap_.Release(engine);
            if (IsDrivingSceneActive(engine)) {
                if (car && car != car_.Get()) {
                    BeginRun(*car);
                    return;
                }
                // A replay without fuel meets the fuel popup; once answered, the panel again.
                if (tour_.ClosePopup(engine, say)) {
                    phase_ = Phase::Ending;
                    phaseClock_ = 0.0f;
                    return;
                }
                // An exit that leads nowhere (no fuel for a replay): the run is loaded by name.
                if (phaseClock_ < kExitsWait)
                    return;
            } else if (phaseClock_ < kTourWait) {
                tour_.Step(engine, say);
                return;
            }
            Say("autoplay: no way on from " + scene_ + ", loading the run");
            ReloadRun();
            return;
    }
}

void AutoPlayer::ReloadRun() {
    phase_ = Phase::Reloading;
    phaseClock_ = -kReloadPause;
    Extensions::WaitAndDoIgnoringTimeScale(
        *this, kReloadPause, [this] { gameObject().engine().LoadScene(kDrivingSceneName); });
}

void AutoPlayer::NoteScene(zx::Engine& engine) {
    const zx::Scene* scene = engine.activeScene();
    if (!scene || scene->name == scene_)
        return;
    scene_ = scene->name;
    if (scene_ == kBootSceneName)
        return;
    tour_.Arrive(scene_);
    Say("autoplay: screen " + scene_);
}

bool AutoPlayer::StepPregame(zx::Engine& engine) {
    if (tap_.Release(engine))
        return true;
    // The first run of a launch starts as it always has.
    if (runs_ == 0 || pregameDone_)
        return false;
    pregameClock_ += zx::Time::unscaledDeltaTime();
    const auto* screen = DrivingSceneCanvasController::Instance();
    const PregamePowerupPanel* panel = screen ? screen->PregamePowerupPanel.Get() : nullptr;
    if (!panel || !panel->isShowing || panel->PregamePowerupButtons.empty()) {
        pregameDone_ = pregameClock_ >= kPregameWait;
        return !pregameDone_;
    }
    pregameDone_ = true;
    tour_.Visit("pregame powerups");
    const auto count = static_cast<int>(panel->PregamePowerupButtons.size());
    const int pick = tour_.Choose("pregame", count + 1);
    const PregamePowerupButton* choice =
        pick < count ? panel->PregamePowerupButtons[static_cast<size_t>(pick)].Get() : nullptr;
    const zx::Button* button = choice ? choice->Button.Get() : nullptr;
    if (!AutoPlayTap::Tappable(button)) {
        Say("autoplay: pregame powerups -> none tapped");
        return false;
    }
    Say(zx::Format("autoplay: pregame powerups -> tapped {0} of {1}", pick + 1, count));
    tap_.Tap(engine, *button);
    return true;
}

void AutoPlayer::PlanContinue() {
    continueChoice_ = -1;
    // Only a player who has had the onboarding's gift is offered to continue.
    if (!Preferences::HasCollectedOnboardingFreecashFreebie())
        return;
    continueChoice_ = tour_.Choose("continue", 3);
    zx::LocalVideoAds* ads = zx::Services::Current().localVideoAds();
    // A window's video overlay waits for a person: there the video is not taken.
    if (continueChoice_ == 0 && (!ads || ads->presenter))
        continueChoice_ = 2;
    if (ads && continueChoice_ == 1)
        ads->rewardedAvailable = false;
}

bool AutoPlayer::TakeContinue(zx::Engine& engine) {
    tour_.Visit("continue offer");
    const auto* screen = DrivingSceneCanvasController::Instance();
    const zx::Button* take = nullptr;
    if (continueChoice_ == 0 || continueChoice_ == 1) {
        const zx::Button* free = AutoPlayTap::Find(engine, "FreeContinueButton");
        const zx::Button* paid = continueChoice_ == 0 ? screen->ContinueWithVideo.Get()
                                                      : screen->ContinueWithCoins.Get();
        taken_ = AutoPlayTap::Tappable(free) ? "free" : continueChoice_ == 0 ? "video" : "coins";
        take = AutoPlayTap::Tappable(free) ? free : AutoPlayTap::Tappable(paid) ? paid : nullptr;
    }
    continueChoice_ = -1;
    if (!take) {
        Say("autoplay: continue offer (declined)");
        return false;
    }
    tap_.Tap(engine, *take);
    return true;
}

bool AutoPlayer::LeaveEndPanel(zx::Engine& engine) {
    const auto* screen = DrivingSceneCanvasController::Instance();
    const LegacyBustedPanel* panel = screen ? screen->LegacyBustedPanel.Get() : nullptr;
    if (!panel || !panel->gameObject().activeInHierarchy())
        return false;
    // An arcade run that earned reward cards offers only them; a car draw on offer is taken
    // the first time (the onboarding's first car ends it); a first wreck's panel has only its
    // try-again; else the panel's replay or home, in turn.
    const zx::Button* exit = nullptr;
    const char* way = nullptr;
    const zx::Button* again = AutoPlayTap::Find(engine, "TryAgainButton");
    if (AutoPlayTap::Tappable(panel->WinCardsStripButton.Get())) {
        exit = panel->WinCardsStripButton.Get();
        way = "reward cards";
    } else if (AutoPlayTap::Tappable(panel->WinACarStripButton.Get()) &&
               !tour_.HasVisited("winacar")) {
        exit = panel->WinACarStripButton.Get();
        way = "win a car";
    } else if (again && tour_.Choose("try again", 3) == 0) {
        // As a player who leaves the run's loop for the home with the system's back.
        tour_.Visit("end of run");
        Say("autoplay: end of run -> back key");
        tap_.PressBack(engine);
        return true;
    } else if (again) {
        exit = again;
        way = "try again";
    } else if (!AutoPlayTap::Tappable(panel->PlayRoundButton.Get())) {
        return false;
    } else if (tour_.Choose("end of run", 2) == 0 ||
               !AutoPlayTap::Tappable(panel->HomeRoundButton.Get())) {
        exit = panel->PlayRoundButton.Get();
        way = "replay";
    } else {
        exit = panel->HomeRoundButton.Get();
        way = "home";
    }
    tour_.Visit("end of run");
    Say(std::string("autoplay: end of run -> ") + way);
    tap_.Tap(engine, *exit);
    return true;
}

void AutoPlayer::BeginRun(VehicleController& car) {
    car_ = &car;
    phase_ = Phase::Waiting;
    phaseClock_ = 0.0f;
    pregameDone_ = false;
    pregameClock_ = 0.0f;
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
    Say("autoplay: screens visited: " + tour_.Visited());
}

}  // namespace Zandrix
