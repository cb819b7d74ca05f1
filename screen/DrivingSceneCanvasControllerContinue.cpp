// The driving screen's continue offer and the respawn in a police car.
#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/Audio.h"
#include "frame/AudioHolder.h"
#include "frame/Bus.h"
#include "frame/Extensions.h"
#include "frame/FlagsHelper.h"
#include "frame/GameManager.h"
#include "frame/GrowAndShrinkUIElement.h"
#include "frame/Preferences.h"
#include "frame/RewardedAdsWrapper.h"
#include "progression/Job.h"
#include "progression/JobManager.h"
#include "progression/JobUIOverview.h"
#include "road/LaneBankSpawner.h"
#include "road/VehicleFactory.h"
#include "road/pickups/Briefcase.h"
#include "road/player/VehicleController.h"
#include "screen/ContextualBombCounter.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/LegacyBustedPanel.h"
#include "screen/PregamePowerupPanel.h"
#include "screen/ShowHide.h"
#include "screen/UICountdown.h"
#include "traffic/CarSpawner.h"
#include "traffic/HeatLevelManager.h"
#include "traffic/PoliceContinueSounds.h"

namespace Zandrix {
namespace {

zx::AnalyticsService& Events() {
    return zx::Services::Current().analytics();
}

// Null means either that no job manager exists or that its jobs are inactive, so callers need a
// single null test before using the result.
JobManager* ActiveJobs() {
    JobManager* jobs = JobManager::ExistingInstance();
    return jobs && jobs->AreJobsActive() ? jobs : nullptr;
}

void ShowJobHud(DrivingSceneCanvasController& screen) {
    if (ActiveJobs())
        ShowHide(screen.JobUIOverview, true);
}

void StopPoliceContinueSounds() {
    if (Audio* audio = Audio::Instance(); audio && audio->PoliceContinueSounds)
        audio->PoliceContinueSounds->Stop();
}

}  // namespace

// The panel itself, the onboarding elements and the quit button are not part of this set; callers
// hide continueGamePanel separately.
void DrivingSceneCanvasController::HideContinueElements() {
    ShowHide(ContinueForFree, false);
    ShowHide(ContinueWithVideo, false);
    ShowHide(ContinueWithCoins, false);
    ShowHide(GiveUpButton, false);
    ShowHide(ContinueTutorialPanel, false);
}

void DrivingSceneCanvasController::MoveHUDFilterToBottomOfContinuePanel() {
    if (!GameplayFilter || !continueGamePanel)
        return;
    GameplayFilter->transform().SetParent(&continueGamePanel->transform(), false);
    // Index 0 makes the filter the panel's first child, ahead of the buttons and texts it must not
    // cover.
    GameplayFilter->transform().SetSiblingIndex(0);
}

void DrivingSceneCanvasController::MoveHUDFilterBackToHUDPanel() {
    if (!GameplayFilter || !GameplayHud)
        return;
    GameplayFilter->transform().SetParent(&GameplayHud->transform(), false);
    GameplayFilter->transform().SetSiblingIndex(0);
}

// Decides between an offer and the busted screen. The score is reported first, so a best score
// counts even if the player declines or gets no offer. After that the outcome depends on
// onboarding, the job's state, earlier offers, video availability and the stored coins.
void DrivingSceneCanvasController::ShowContinueScreen(bool busted) {
    busted_ = busted;
    const int score = GameManager::Score();
    // Read before the report below, so the field keeps the earlier best even when reporting
    // changes the stored one.
    UnupdatedBestScore = Preferences::GetInt(Preferences::Keys::BestScore);
    // A tie counts: with a stored best of 500, a score of 500 is reported and 499 is not.
    shouldShowHighscore = score >= UnupdatedBestScore;
    if (shouldShowHighscore) {
        // A failed report is only logged; letting the exception out would leave the player with
        // neither an offer nor a busted screen.
        try {
            GameManager::Instance().ReportHighscore(score);
        } catch (const std::exception& e) {
            zx::Log::Error(std::string("couldnt report score: ") + e.what());
        }
    }
    deactivateFireBtn();
    MoveHUDFilterToBottomOfContinuePanel();
    ShowHide(TouchAreaIndicator, false);
    ShowHide(continueGamePanel, true);

    const Job* job = ActiveJobs() ? ActiveJobs()->GetActiveJob() : nullptr;
    // A finished or failed job rules out the offer only in modes with the AutoSkipJobs bit; in
    // other modes the run may still be continued.
    const bool jobEnded = job && (job->IsCompleted() || job->IsFailed()) &&
                          FlagsHelper::IsSet(GameManager::Mode(), GameplayMode::AutoSkipJobs);
    // Any one of these ends the run without an offer. wasOfferdToContinue is set only further
    // down, so the first crash passes this test and a second crash in the same run goes straight
    // to the busted screen.
    if (!Preferences::HasCollectedOnboardingFreecashFreebie() || jobEnded || wasOfferdToContinue) {
        ShowBustedScreen(busted);
        return;
    }
    if (InitGameFirstTime())
        Events().DesignEvent("ContinueScreenShownFirstTime", score);
    Events().DesignEvent("ContinueScreenShown", score);
    wasOfferdToContinue = true;
    ShowHide(GiveUpButton, true);

    // Both conditions are needed: once onboarding is over, an unused freebie no longer brings up
    // the free layout.
    const bool free =
        Preferences::IsOnBoardingRunning() && !Preferences::HasCollectedOnboardingContinueFreebie();
    auto freeLayout = [this] {
        ShowHide(ContinueCounter, false);
        ShowHide(ContinueForFree, false);
        ShowHide(OnboardingContinueScreenElements, true);
        // The pulse starts a second after the layout appears, so the elements are tested again
        // inside the callback in case they have gone by then.
        Extensions::WaitAndDo(*this, 1.0f, [this] {
            if (OnboardingContinueScreenElements)
                if (auto* pulse = OnboardingContinueScreenElements
                                      ->GetComponentInChildren<GrowAndShrinkUIElement>())
                    pulse->Animate();
        });
    };
    auto policeSounds = [] {
        if (Audio* audio = Audio::Instance())
            audio->PlayContinuePoliceSounds();
    };
    const int stored = Preferences::GetCoins();
    // With a video available the coin price plays no part: the free layout or the video button is
    // shown and the method returns before the coin checks.
    if (RewardedAdsWrapper::Instance().IsAdAvailable()) {
        if (free) {
            freeLayout();
            ShowHide(ContinueScreenQuitButton, false);
        } else {
            ShowHide(ContinueWithVideo, true);
        }
        policeSounds();
        return;
    }
    if (free) {
        freeLayout();
        policeSounds();
    } else if (stored < CoinsToContinue) {
        ShowBustedScreen(busted);
    } else {
        policeSounds();
        ShowHide(ContinueWithCoins, true);
        if (auto* label = ContinueWithCoins->gameObject().GetComponentInChildren<zx::Text>(true))
            label->text = "Continue For " + std::to_string(CoinsToContinue) + " Coins";
    }
    if (Preferences::IsOnBoardingFinished() && stored < CoinsToContinue) {
        zx::Log::Info(
            "Free gift is disabled because the player is no longer in the onboardingand the "
            "player does not have enough coins to continue.Player has " +
            std::to_string(stored) + " and needs " + std::to_string(CoinsToContinue) +
            "to continue");
        if (ContinueWithCoins)
            ContinueWithCoins->interactable = false;
    }
}

// The balance is not checked again here; the handler relies on ShowContinueScreen showing the
// button only when the stored coins cover the price.
void DrivingSceneCanvasController::ContinueScreenContinueForCashButtonHandler() {
    ShowHide(continueGamePanel, false);
    HideContinueElements();
    ShowJobHud(*this);
    ShowHide(TouchAreaIndicator, true);
    MoveHUDFilterBackToHUDPanel();
    // Until onboarding is finished the continue costs nothing. Afterwards the shown wallet is
    // reduced and then stored: 700 coins at a price of 500 leave 200 in both.
    if (Preferences::GetIsOnBoardingFinished()) {
        coins -= CoinsToContinue;
        Preferences::SetCoins(coins);
        Events().DesignEvent("ContinueForCash");
    }
    FadeInAndOutForCarChange(true);
}

void DrivingSceneCanvasController::ContinueScreenContinueForAdOrForFreeButtonHandler() {
    ShowHide(continueGamePanel, false);
    // The freebie is marked as collected before anything else happens, so a later call takes the
    // video path. This path plays no video and starts the respawn itself.
    if (!Preferences::HasCollectedOnboardingContinueFreebie()) {
        Preferences::SetHasCollectedOnboardingContinueFreebie(true);
        addWasWatchedSuccessfully(true);
        FadeInAndOutForCarChange(true);
        return;
    }
    Audio::DisableAllSounds();
    // The callbacks below may run long after this method returns, so they hold a Ref and test it
    // instead of relying on this.
    zx::Ref<DrivingSceneCanvasController> self = this;
    Bus::Instance().FadeOutOfScene([self] {
        if (!self)
            return;
        Bus::Instance().ShowBlackScreen();
        Extensions::WaitAndDo(*self, 0.5f, [self] {
            auto screenBack = [] {
                Bus::Instance().FadeIntoScene(
                    [] { zx::Log::Info("Screen going gone back to clear"); });
            };
            // The first callback does nothing. The second respawns the player, the third opens the
            // not-available box, and the fourth ends the run. Sounds were disabled above, so each
            // outcome has to resume them.
            RewardedAdsWrapper::Instance().ShowVideoAd(
                [] {},
                [self] {
                    if (!self)
                        return;
                    // No screenBack here: this routine holds the black screen while the car is
                    // replaced and does its own fade-in at the end.
                    self->StartRoutine(self->TurnOnEngineWaitAndFadeIntoScene(true));
                    Audio::ResumeAllSounds();
                    self->addWasWatchedSuccessfully(false);
                },
                [self, screenBack] {
                    if (self)
                        self->addWasNotSuccessfull();
                    // Called outside the null test, so the black screen lifts even when this
                    // controller no longer exists.
                    screenBack();
                },
                [self, screenBack] {
                    Audio::ResumeAllSounds();
                    // The run ends here for good: it is counted like any other end.
                    if (self)
                        self->setGameOver();
                    screenBack();
                });
        });
    });
}

// Clean-up shared by the free and the video continue. It does not start the respawn; each caller
// does that itself. freeFirstTime only selects the bookkeeping, and didWatchAd is set in both
// cases.
void DrivingSceneCanvasController::addWasWatchedSuccessfully(bool freeFirstTime) {
    ShowHide(continueGamePanel, false);
    HideContinueElements();
    ShowHide(continuePlayingButton, false);
    ShowHide(continuePlayingPanel, false);
    ShowJobHud(*this);
    ShowHide(TouchAreaIndicator, true);
    MoveHUDFilterBackToHUDPanel();
    if (freeFirstTime) {
        Events().DesignEvent("FirstTimeContinueUsed");
    } else {
        Events().DesignEvent("WatchedAd:ToContinue");
        // The event carries the new total: with 4 videos stored, "AdsWatched_5Ads" is sent and 5
        // is saved.
        const int watched = Preferences::GetAdsWatched() + 1;
        Events().DesignEvent("AdsWatched_" + std::to_string(watched) + "Ads");
        Preferences::SetAdsWatched(watched);
    }
    didWatchAd = true;
}

void DrivingSceneCanvasController::addWasNotSuccessfull() {
    zx::Log::Error("timescale set to 1f within addWasNotSuccessfull");
    // The video paused every sound; nothing else would bring them back.
    Audio::ResumeAllSounds();
    ShowHide(adNotAvailableMessageBox, true);
    SetTimeScaleAndStep(1.0f);
    // The cached car can be empty, since a respawn clears it until the next per-frame lookup,
    // hence the fallback to the instance.
    if (VehicleController* car = controller ? controller.Get() : VehicleController::Instance())
        car->quitPlaying();
}

void DrivingSceneCanvasController::notWatchedAdSinceNotAvailable() {
    ShowHide(adNotAvailableMessageBox, false);
    ShowHide(continueGamePanel, false);
    HideContinueElements();
    // A run already over has had its ending, so the busted screen is not opened a second time.
    if (!gameOver)
        ShowBustedScreen(true);
}

// The flag has two uses: it resets the time scale before the fade, and it is handed on as isPolice
// to the routine that builds the new car.
void DrivingSceneCanvasController::FadeInAndOutForCarChange(bool shouldApplyNormalTimestep) {
    if (shouldApplyNormalTimestep)
        SetTimeScaleAndStep(1.0f);
    zx::Ref<DrivingSceneCanvasController> self = this;
    Bus::Instance().FadeOutOfScene([self, shouldApplyNormalTimestep] {
        if (self)
            self->StartRoutine(self->TurnOnEngineWaitAndFadeIntoScene(shouldApplyNormalTimestep));
    });
}

// The order matters: the old run is cleared and the interface reset while the screen is black, and
// the fade-in comes last. The two routines started here carry on by themselves, so the fade-in
// does not wait for the new car.
zx::Routine DrivingSceneCanvasController::TurnOnEngineWaitAndFadeIntoScene(bool isPolice) {
    Bus::Instance().ShowBlackScreen();
    StopPoliceContinueSounds();
    if (Audio::enableSFX()) {
        if (AudioHolder* holder = AudioHolder::Instance(); holder && holder->EngineStart)
            holder->EngineStart->Play();
        if (Audio::enableMusic())
            if (Audio* audio = Audio::Instance())
                audio->playMusic();
    }
    // The requested wait shrinks with the time scale: 0.1 at scale 1, 0.05 at scale 0.5.
    co_await zx::WaitSeconds{zx::Time::timeScale() * 0.1f};
    // An exception skips the remaining steps of the block but is caught below, so the final
    // fade-in still runs and the player is not left with a black screen.
    try {
        SetTimeScaleAndStep(0.01f);
        RestartScene();
        // Started before the car is replaced, which works because this routine yields a frame
        // before its first look at controller and then waits while replacingCar_ is set.
        StartRoutine(WaitAndResumePlaying(true));
        if (VehicleController* car = VehicleController::Instance())
            car->StopIncrementingScore();
        if (CarSpawner* spawner = CarSpawner::Instance())
            spawner->StopEverythingAndSetMode(true);
        DeleteAllBriefcases();
        StartRoutine(InitPlayerVehicle(isPolice));
        ShowHide(LegacyBustedPanel, false);
        ShowHide(GameplayHud, true);
        ShowHide(TouchAreaIndicator, true);
        ShowScore();
        // Clearing gameOver lets score, coins and buttons react again. wasOfferdToContinue stays
        // set, so the continued run gets no second offer.
        restartingGame = false;
        gameOver = false;
        if (TouchAreaIndicator)
            if (auto* rect = TouchAreaIndicator->GetComponent<zx::RectTransform>())
                rect->anchoredPosition.x = 0.0f;
        if (JobUIOverview)
            JobUIOverview->Reset();
        if (LaneBankSpawner* banks = LaneBankSpawner::Instance())
            banks->ResumeRoadIslands();
        if (pauseGamePanel && pauseGamePanel->activeSelf()) {
            PauseGamePanelShown = false;
            pauseGamePanel->SetActive(false);
        }
        if (LegacyBustedPanel)
            for (zx::Transform* child : LegacyBustedPanel->transform().children()) {
                const std::string& name = child->gameObject().name;
                // Children are kept by object name, so renaming "Filter" or "Coins" in the scene
                // would get them switched off here.
                if (name != "Filter" && name != "Coins")
                    child->gameObject().SetActive(false);
            }
        try {
            HeatLevelManager::Instance().IncrementHeatLevel();
        } catch (const std::exception& e) {
            zx::Log::Error(std::string("Heat levels are crashing: ") + e.what());
        }
    } catch (const std::exception& e) {
        zx::Log::Error(std::string("TurnOnEngineWaitAndFadeIntoScene crashed: ") + e.what());
    }
    Bus::Instance().FadeIntoScene([] {});
}

void DrivingSceneCanvasController::RestartScene() {
    ShowHide(LegacyBustedPanel, false);
    GameManager& manager = GameManager::Instance();
    manager.DestroyAllAutonomousVehicles();
    manager.DestroyAllTrains();
    manager.DestroyAllBarriers();
}

void DrivingSceneCanvasController::DeleteAllBriefcases() {
    zx::Engine& engine = gameObject().engine();
    for (Briefcase* briefcase : engine.FindAllOfType<Briefcase>())
        engine.Destroy(briefcase->gameObject());
}

// Swaps the car over two physics steps: the old one is destroyed, the new one is built a step
// later, and its bombs and tyres are set up a step after that.
zx::Routine DrivingSceneCanvasController::InitPlayerVehicle(bool isPolice) {
    if (ContextualBombCounter)
        ContextualBombCounter->DeleteAllBombSlots();
    zx::Engine& engine = gameObject().engine();
    VehicleController* old = controller ? controller.Get() : VehicleController::Instance();
    // Set before the old car is destroyed, so WaitAndResumePlaying cannot take it if the per-frame
    // lookup finds it again during the wait.
    replacingCar_ = true;
    if (old)
        engine.Destroy(old->gameObject());
    controller = nullptr;
    if (CarSpawner* spawner = CarSpawner::Instance())
        spawner->RemoveAllCars();
    co_await zx::NextFixedStep{};
    VehicleFactory::Instance().InstantiatePlayerVehicle(isPolice);
    // Cleared a second time because the lookup may have picked up the old car during the wait; the
    // next lookup then starts afresh.
    controller = nullptr;
    replacingCar_ = false;
    co_await zx::NextFixedStep{};
    InitializeBombsGauge();
    showFingerIndicator({0.0f, 0.0f, 0.0f});
    // The tyre improvement is applied to a particular car, so an active powerup has to be applied
    // again to the new one.
    if (PregamePowerupPanel && PregamePowerupPanel->IsPowerupTypeActive<SuperTiresPowerup>())
        if (VehicleController* car = VehicleController::Instance())
            car->ImproveTires();
}

zx::Routine DrivingSceneCanvasController::WaitAndResumePlaying(bool shouldApplyNormalTimescale) {
    // The car taken is the one the per-frame step found: never the one being replaced.
    do {
        // Yielding before the test is essential: on entry controller may still hold the old car.
        co_await zx::NextFrame{};
    } while (!controller || replacingCar_);
    VehicleController& car = *controller;
    if (car.carRigidbody)
        car.carRigidbody->SetMass(car.Stats.mass * 0.3f + 1.0f);
    car.continuePlaying(true);
    Audio::ResumeAllSounds();
    GameManager::Instance().StartMovement(shouldApplyNormalTimescale);
    car.StartRegisteringTravelledDistance();
}

}  // namespace Zandrix
