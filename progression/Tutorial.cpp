/*
 * Runs the guided first drive as a stage machine stepped once a frame. OnFrame first lets
 * HandleTouch steer the car and ramp time, then does one of three things: it waits out the pause
 * between stages, lets RunStage show the stage's prompt and drain tutorialTimer, or, once that is
 * used up, calls FinishStage to move on. The stages share that timer, timeInThisStage and the
 * looper fields, which step the one-time prompt changes. After the praise stage EndTutorial marks
 * the tutorial finished, and OnFrame then returns at its first test.
 */
#include "progression/Tutorial.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/services/Services.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "frame/Bus.h"
#include "frame/DeveloperToolsSwitch.h"
#include "frame/GameManager.h"
#include "frame/GrowAndShrinkUIElement.h"
#include "frame/Preferences.h"
#include "frame/StaticInstance.h"
#include "road/EnemyDestroyerCollider.h"
#include "road/Road.h"
#include "road/pickups/bombsSpawner.h"
#include "road/player/InputReceiver.h"
#include "road/player/VehicleController.h"
#include "screen/ContextualBombCounter.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/IBombsCounter.h"
#include "screen/TouchAreaIndicator.h"
#include "traffic/CarSpawner.h"

namespace Zandrix {
namespace {

// Units of time scale per real second: the whole way from 0.1 to 1 takes 0.9 / 3 = 0.3 s.
constexpr float kTimeRamp = 3.0f;
// The stages after which the pause before the next is short.
constexpr float kShortPause = 0.1f;
// The run's speed once the tutorial ends, screen heights per second.
constexpr float kSpeedAfterTutorial = 0.8f;

// Without an engine or an input system this reports no touch, which in HandleTouch keeps the
// finger-back countdown at its full 2 s.
bool HasTouch() {
    const zx::Input* input =
        zx::Engine::HasCurrent() ? zx::Engine::Current().FindSystem<zx::Input>() : nullptr;
    return input && input->touchCount() > 0;
}

void SetTraffic(bool on) {
    if (CarSpawner* traffic = CarSpawner::Instance())
        traffic->start = on;
}

void FullSpeed() {
    SetTimeScaleAndStep(1.0f);
}

// Time speeds up (k > 0) or slows down at 3 per real second, between 0.1 and 1.
void RampTime(const VehicleController& car, float k) {
    if (car.afterExplosion || car.isCarWrecked)
        return;
    // deltaTime is already multiplied by the scale, so dividing by the scale gives real time back:
    // at scale 0.5 a real frame of 0.02 s has deltaTime 0.01, and 0.01 * 3 / 0.5 raises the scale
    // by 0.06 to 0.56. A scale of 0 leaves first: it would divide zero by zero, and a stopped game
    // must stay stopped.
    const float scale = zx::Time::timeScale();
    if (scale <= 0.0f)
        return;
    SetTimeScaleAndStep(std::clamp(scale + zx::Time::deltaTime() * k / scale, 0.1f, 1.0f));
}

void PlaceFireButtonAtCar(DrivingSceneCanvasController& screen, const VehicleController& car) {
    if (const zx::Camera* camera = zx::Camera::main()) {
        const zx::Vec3 p = camera->WorldToScreenPoint(car.transform().position());
        screen.activateFireOrNoAmmoBtn({p.x, p.y});
    }
}

// Null when the screen has no indicator object or that object lacks the component, so callers test
// the result before use.
TouchAreaIndicator* TouchHints(const DrivingSceneCanvasController& screen) {
    return screen.TouchAreaIndicator
               ? screen.TouchAreaIndicator->GetComponent<Zandrix::TouchAreaIndicator>()
               : nullptr;
}

}  // namespace

void Tutorial::OnCreate() {
    // Registered so that the per-frame look-ups find it, or its absence, without a search.
    StaticInstance<Tutorial>() = this;
    DeveloperKeys = DeveloperToolsSwitch::On();
}

void Tutorial::OnStart() {
    if (!Preferences::IsTutorialRunning())
        return;
    if (Preferences::IsFirstTimePlayingTutorial()) {
        zx::Services::Current().analytics().DesignEvent("First Time playing tutorial");
        // Written at once so that the event goes once ever, also when this run is quit.
        Preferences::SetInt(Preferences::Keys::IsTutorialFinished, 0);
    }
    tutorialTimer = tutorialStageDelay;
    Stage = TutorialStage::StartDriving;
    if (DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance()) {
        screen->gameStarted = true;
        screen->HideStoreButton();
        screen->UseThumbToDriveStage();
    }
}

void Tutorial::OnFrame() {
    if (!Preferences::IsTutorialRunning())
        return;
    DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance();
    VehicleController* car = VehicleController::Instance();
    if (!screen || !car)
        return;
    // The jump changes only the stage: a pause in progress still runs out first, and tutorialTimer
    // keeps what is left of it instead of being refilled.
    if (DeveloperKeys && gameObject().engine().GetSystem<zx::Input>().GetKeyDown(zx::KeyCode::T))
        Stage = TutorialStage::GetPraise;
    HandleTouch(*screen, *car);
    // The pause counts game time, so slow motion stretches it: 0.8 at scale 0.1 lasts 8 real
    // seconds. A wrecked car freezes a stage that still has an amount to drain, while one already
    // drained finishes all the same.
    if (betweenStagesTimer > 0.0f)
        betweenStagesTimer -= zx::Time::deltaTime();
    else if (tutorialTimer > 0.0f && !car->isCarWrecked)
        RunStage(*screen, *car);
    else if (tutorialTimer <= 0.0f)
        FinishStage(*screen);
}

void Tutorial::HandleTouch(DrivingSceneCanvasController& screen, VehicleController& car) {
    const bool press = InputReceiver::IsValidFingerPressVertically();
    // The countdown runs only while a finger is down without pressing validly; lifting it or
    // pressing properly refills the 2 s. Refilling it after the hint as well makes the hint come
    // again every 2 s of game time as long as the finger stays like that.
    if (!HasTouch() || press) {
        fingerWentUpTimer = 2.0f;
    } else {
        fingerWentUpTimer -= zx::Time::deltaTime();
        if (fingerWentUpTimer <= 0.0f) {
            fingerWentUpTimer = 2.0f;
            screen.showFingerWentUoStage();
            isFingerWentUpMessage = true;
        }
    }
    if (isFingerWentUpMessage && press) {
        screen.deactivateFingerWentUpMessage();
        isFingerWentUpMessage = false;
    }
    if (press) {
        if (Stage == TutorialStage::StartDriving) {
            if (justStartedDriving) {
                justStartedDriving = false;
                car.StartRegisteringTravelledDistance();
            }
            screen.StopCallAttentionToInputAreaMovement();
            PulsePrompt(screen, false);
        }
        screen.deactivateFireBtn();
        RampTime(car, kTimeRamp);
        car.Steer();
        return;
    }
    // There is no valid press from here on. A paused game or one still in the explosion gets no
    // slowdown, fire button or turn back to idle.
    if (zx::Time::timeScale() == 0.0f || car.afterExplosion)
        return;
    // Relies on the order of the enum values: this covers ActivateBomb (4) to GetPraise (7). Not
    // pressing then slows time and brings up the fire button, but only while there are bombs to
    // fire.
    if (Stage >= TutorialStage::ActivateBomb) {
        const IBombsCounter* bombs = screen.BombsCounter();
        if (bombs && bombs->HasBombs()) {
            RampTime(car, -kTimeRamp);
            PlaceFireButtonAtCar(screen, car);
        }
    }
    car.rotateToIdle();
}

void Tutorial::RunStage(DrivingSceneCanvasController& screen, VehicleController& car) {
    // Two clocks: dt follows the time scale and drains the stage, while real time measures how
    // long the player has been in it, so slow motion does not delay the pulsing prompt.
    const float dt = zx::Time::deltaTime();
    const float real = zx::Time::unscaledDeltaTime();
    const bool press = InputReceiver::IsValidFingerPressVertically();
    const bool above = InputReceiver::HasFingerMovedOutsideInputArea();
    switch (Stage) {
        case TutorialStage::StartDriving:
            timeInThisStage += real;
            // Touching is enough to get on: at twice game time the 3.5 is gone after 1.75 s, and
            // without a finger it does not drain.
            if (above || press)
                tutorialTimer -= 2.0f * dt;
            if (press) {
                screen.ThumbHasBeenPressedForTheFirstTime = true;
                FullSpeed();
            }
            break;
        case TutorialStage::AvoidHeadOnCollisions:
            screen.showAvoidHeadsOnCollisionToutorial();
            Bus::Instance().ShowDamageBar();
            SetTraffic(true);
            if (press) {
                FullSpeed();
                // The stage stays until the count of destroyed cars is above 0, then needs 3.5 s
                // of pressing; time without a press does not count.
                if (EnemyDestroyerCollider::CarsDestroyed() > 0)
                    tutorialTimer -= dt;
            }
            break;
        case TutorialStage::HitVehiclesSideways:
            screen.showSideCollisionToutorial();
            car.bombs = car.Stats.bombs;
            timeInThisStage += real;
            if (timeInThisStage > TooLongInThisStageThreshold &&
                sidewaysCollisionStageLooper == 0) {
                sidewaysCollisionStageLooper = 1;
                PulsePrompt(screen, true);
            }
            SetTraffic(true);
            // With the finger neither pressing nor outside the input area the car is stopped and
            // the stage stands still, even when enough cars have been hit.
            if (!above && !press) {
                if (zx::RigidBody* body = car.carRigidbody.Get())
                    body->SetVelocity({0.0f, 0.0f});
                break;
            }
            if (press)
                FullSpeed();
            if (screen.carsHit >= ScoreNeededToBypassHitVehiclesSidewaysStage) {
                tutorialTimer -= dt;
                if (sidewaysCollisionStageLooper == 1) {
                    sidewaysCollisionStageLooper = 2;
                    PulsePrompt(screen, false);
                }
            }
            break;
        case TutorialStage::TriggerSlowMotion:
            screen.showSlowMotionToutorial();
            timeInThisStage += real;
            if (timeInThisStage > TooLongInThisStageThreshold && slowMotionStageLooper == 0)
                slowMotionStageLooper = 1;
            SetTraffic(true);
            // A finger outside the input area counts neither as held nor as lifted, so the stage
            // waits.
            if (above)
                break;
            if (press) {
                Bus::Instance().HandDown();
            } else {
                Bus::Instance().HandUp();
                // Letting go is what ends this stage, and quickly: 3.5 / 20 = 0.175 s of game
                // time.
                tutorialTimer -= 20.0f * dt;
                screen.StopCallAttentionToInputAreaSlowMotion();
                PulsePrompt(screen, false);
            }
            break;
        case TutorialStage::ActivateBomb:
            screen.showActivateWeaponToutorial();
            if (TouchAreaIndicator* hints = TouchHints(screen))
                hints->CallUserAttentionToBombArea();
            timeInThisStage += real;
            // Starts the pulse twice at most: on the first frame of the stage, then again once the
            // threshold has passed. It stands before the explosion test below, so on a frame where
            // both apply the stop wins.
            if (activateWeaponStageLooper == 0 ||
                (activateWeaponStageLooper == 1 && timeInThisStage > TooLongInThisStageThreshold)) {
                ++activateWeaponStageLooper;
                PulsePrompt(screen, true);
            }
            SetTraffic(true);
            HandleBombStageInput(screen, car);
            screen.ShowScore();
            if (car.activatedExplosion) {
                tutorialTimer -= 10.0f * dt;
                PulsePrompt(screen, false);
            }
            break;
        case TutorialStage::LookAtBombMagazine:
            screen.showActivateWeaponToutorial_SecondMessage();
            if (firstTimeWeaponSecondMessageStage) {
                firstTimeWeaponSecondMessageStage = false;
                if (screen.ContextualBombCounter)
                    screen.ContextualBombCounter->Show();
                if (TouchAreaIndicator* hints = TouchHints(screen)) {
                    hints->StopCallUserAttentionToBombArea();
                    hints->CallUserAttentionToBombMagazine();
                }
            }
            SetTraffic(true);
            HandleBombStageInput(screen, car);
            // Drains without a condition, but in game time: with the finger lifted and bombs left,
            // HandleTouch slows time to as little as 0.1, where 3.5 takes 35 real seconds.
            tutorialTimer -= dt;
            break;
        case TutorialStage::RefillBombMagazine:
            screen.showCollectAmmoToutorial();
            timeInThisStage += real;
            if (collectAmmoStageLooper == 0) {
                collectAmmoStageLooper = 1;
                if (TouchAreaIndicator* hints = TouchHints(screen))
                    hints->StopCallUserAttentionToBombMagazine();
            }
            if (collectAmmoStageLooper == 1 && timeInThisStage > TooLongInThisStageThreshold) {
                collectAmmoStageLooper = 2;
                PulsePrompt(screen, true);
            }
            SetTraffic(true);
            if (!timeToSpawnBombUpdated) {
                timeToSpawnBombUpdated = true;
                if (bombsSpawner* spawner = GameManager::Instance().BombSpawner()) {
                    spawner->start = true;
                    Bus::Instance().SetTutorialBomb();
                    spawner->updateTimeToSpawn();
                }
            }
            HandleBombStageInput(screen, car);
            // This stage has no gradual drain: it lasts until a bomb is collected, and the zeroed
            // timer makes OnFrame call FinishStage on the next frame. Step 3 keeps both looper
            // tests above from matching again.
            if (car.isBombCollected) {
                collectAmmoStageLooper = 3;
                PulsePrompt(screen, false);
                if (bombsSpawner* spawner = GameManager::Instance().BombSpawner())
                    spawner->start = false;
                Bus::Instance().SetTutorialBombPart2();
                SetTraffic(false);
                tutorialTimer = 0.0f;
            }
            break;
        case TutorialStage::GetPraise:
            screen.showEndToutorial();
            // The refill stage switched traffic off, and a press here turns it on again. The timer
            // below drains with or without a finger, so praise needs no action to end.
            if (!above) {
                if (press) {
                    screen.deactivateFireBtn();
                    Bus::Instance().HandDown();
                    FullSpeed();
                    car.prePlay = false;
                    SetTraffic(true);
                } else {
                    Bus::Instance().HandUp();
                    PlaceFireButtonAtCar(screen, car);
                }
            }
            tutorialTimer -= dt;
            break;
    }
}

void Tutorial::HandleBombStageInput(DrivingSceneCanvasController& screen, VehicleController& car) {
    if (InputReceiver::HasFingerMovedOutsideInputArea())
        return;
    if (InputReceiver::IsValidFingerPressVertically()) {
        screen.deactivateFireBtn();
        Bus::Instance().HandDown();
    } else if (zx::Time::timeScale() != 0.0f && !car.afterExplosion) {
        Bus::Instance().HandUp();
        PlaceFireButtonAtCar(screen, car);
    }
}

void Tutorial::FinishStage(DrivingSceneCanvasController& screen) {
    const bool shortPause =
        Stage == TutorialStage::TriggerSlowMotion || Stage == TutorialStage::ActivateBomb;
    betweenStagesTimer = shortPause ? kShortPause : timeBetweenStages;
    screen.hideTutorialUI();
    // Tested before the increment, as GetPraise is the last value and one more would leave the
    // enum.
    if (Stage == TutorialStage::GetPraise) {
        EndTutorial(screen);
    } else {
        Stage = static_cast<TutorialStage>(static_cast<int>(Stage) + 1);
        timeInThisStage = 0.0f;
    }
    tutorialTimer = tutorialStageDelay;
}

void Tutorial::EndTutorial(DrivingSceneCanvasController& screen) {
    if (VehicleController* car = VehicleController::Instance())
        car->InvencibleMode = false;
    zx::Services::Current().analytics().DesignEvent("TutorialLevelFinished");
    zx::Log::Info("Tutorial is Over");
    if (screen.CoinsUiFont)
        screen.CoinsUiFont->gameObject().SetActive(true);
    Preferences::SetInt(Preferences::Keys::TutorialScore, GameManager::Score());
    // From the next frame on OnFrame does nothing more, so whatever the normal run needs from the
    // tutorial must be set in this method.
    Preferences::SetIsTutorialFinished(true);
    if (screen.tutorialMessageBox)
        screen.tutorialMessageBox->gameObject().SetActive(false);
    Road* road = GameManager::Instance().Road();
    if (road)
        road->timerForIncreasingSpeed = 0.1f;
    if (CarSpawner* traffic = CarSpawner::Instance())
        traffic->StopEverythingAndSetMode(true);
    if (road) {
        road->SpeedAsPercentOfScreenHeight = kSpeedAfterTutorial;
        road->started = true;
    }
    Bus::Instance().TutorialFinsished();
    // The refill stage switched the bomb spawner off; the run goes on as a chase, and without
    // it no bomb would come again for the rest of the run.
    if (bombsSpawner* spawner = GameManager::Instance().BombSpawner()) {
        spawner->start = true;
        spawner->updateTimeToSpawn();
    }
}

// Does nothing when the prompt text or its pulse component is absent; callers advance their looper
// all the same, so a missed pulse is not made up.
void Tutorial::PulsePrompt(DrivingSceneCanvasController& screen, bool on) {
    if (!screen.tutorialMessageText)
        return;
    auto* pulse = screen.tutorialMessageText->gameObject().GetComponent<GrowAndShrinkUIElement>();
    if (!pulse)
        return;
    if (on)
        pulse->Animate();
    else
        pulse->Stop();
}

}  // namespace Zandrix
