// The driving screen's busted screen, the game-over bookkeeping and the exits.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/services/Services.h"
#include "engine/ui/Text.h"
#include "frame/AsyncSceneLoader.h"
#include "frame/AsyncSceneLoaderHub.h"
#include "frame/Audio.h"
#include "frame/Bus.h"
#include "frame/CoroutineHelper.h"
#include "frame/Extensions.h"
#include "frame/FlagsHelper.h"
#include "frame/FlashCanvasGroup.h"
#include "frame/GameManager.h"
#include "frame/GrowAndShrinkUIElement.h"
#include "frame/Loader.h"
#include "frame/Preferences.h"
#include "progression/Fuel.h"
#include "progression/JobManager.h"
#include "road/PlayableVehicleLibrary.h"
#include "road/player/VehicleController.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/IBombsCounter.h"
#include "screen/LegacyBustedPanel.h"
#include "screen/ShowHide.h"
#include "traffic/CarSpawner.h"
#include "traffic/HeatLevelManager.h"
#include "traffic/OnlyShowOnChase.h"
#include "traffic/PoliceContinueSounds.h"

namespace Zandrix {
namespace {

// Ends a run on the driving screen and leaves it for other scenes. ShowBustedScreen silences the
// chase, stops the car, reports the score and hands over to setGameOver, which saves the coins and
// the games count, halts the car's body and finishes in ShowBustedPanel. The panel step fails an
// unfinished job, then fills one of two layouts. The exits load their scenes directly, behind a
// fade or through an async loader, and the two that may leave a changed time scale behind put it
// back with NormalTime first.
void NormalTime() {
    zx::Time::SetTimeScale(1.0f);
    zx::Time::SetFixedDeltaTime(GameManager::FixedDeltaTime());
}

zx::AnalyticsService& Events() {
    return zx::Services::Current().analytics();
}

void StopGameMusic() {
    if (Audio* audio = Audio::Instance(); audio && audio->gameMusic)
        audio->gameMusic->Stop();
}

void RemoveFlash(zx::Engine& engine) {
    if (auto* flash = engine.FindFirstOfType<FlashCanvasGroup>(true))
        flash->RemoveFlash();
}

}  // namespace

void DrivingSceneCanvasController::ShowBustedScreen(bool busted) {
    // The music is already stopped below without delay. This later pass stops it again and swaps
    // the clip to NormalMusic, so the chase track is not what plays next. The busted sounds wait
    // here too, so that they follow GameOverSounds by a second instead of covering it.
    Extensions::WaitAndDo(*this, 1.0f, [busted] {
        if (Audio* audio = Audio::Instance()) {
            if (audio->PoliceContinueSounds)
                audio->PoliceContinueSounds->Stop();
            if (audio->gameMusic) {
                audio->gameMusic->Stop();
                audio->gameMusic->clip = audio->NormalMusic;
            }
            if (busted)
                audio->PlayBustedSounds();
        }
    });
    if (busted)
        if (Audio* audio = Audio::Instance())
            audio->GameOverSounds();
    StopGameMusic();
    ShowHide(continueGamePanel, false);
    HideContinueElements();
    // The assigned controller wins; the global instance is only the fallback when none is set.
    // setGameOver picks the car in the same way, so both act on the same one.
    if (VehicleController* car = controller ? controller.Get() : VehicleController::Instance())
        car->quitPlaying();
    const double score = GameManager::Score();
    // Exactly one of the two missed-continue events can go out. A first-time player without an ad
    // sends DidntUseFreeContiune and then EndScreenShownFirstTime; a later player without one
    // sends AdNotWatchedForContinue and then EndScreenShown. With didWatchAd set, only the
    // end-screen event is sent.
    if (!didWatchAd && !InitGameFirstTime())
        Events().DesignEvent("AdNotWatchedForContinue");
    if (InitGameFirstTime()) {
        if (!didWatchAd)
            Events().DesignEvent("DidntUseFreeContiune");
        Events().DesignEvent("EndScreenShownFirstTime", score);
    } else {
        Events().DesignEvent("EndScreenShown", score);
    }
    setGameOver();
}

// Does the bookkeeping before it shows the panel, because the panel reads back what is saved here.
// Each call adds one to the games count, so a run should come through here once.
void DrivingSceneCanvasController::setGameOver() {
    gameOver = true;
    deactivateFireBtn();
    deactivatePauseBtn();
    zx::Engine& engine = gameObject().engine();
    RemoveFlash(engine);
    // A second removal half a second later catches a flash that appears after the first one. It
    // ignores the time scale, so slow motion at the moment of the crash does not put it off.
    Extensions::WaitAndDoIgnoringTimeScale(*this, 0.5f, [&engine] { RemoveFlash(engine); });
    if (IBombsCounter* bombs = BombsCounter())
        bombs->SetActive(false);
    ShowHide(TouchAreaIndicator, false);
    // Must come before ShowBustedPanel, which takes its coin text from Preferences and not from
    // the coins field.
    Preferences::SetCoins(coins);
    ++numberOfGamesPlayed;
    Preferences::SetInt(Preferences::Keys::NumberOfGamesPlayed, numberOfGamesPlayed);
    if (VehicleController* car = controller ? controller.Get() : VehicleController::Instance())
        if (car->carRigidbody) {
            // Both the linear and the angular velocity are cleared, or the car would go on sliding
            // or spinning behind the panel.
            car->carRigidbody->SetVelocity({});
            car->carRigidbody->SetAngularVelocity(0.0f);
        }
    ShowBustedPanel();
}

void DrivingSceneCanvasController::ShowBustedPanel() {
    if (OnlyShowOnChase)
        OnlyShowOnChase->Hide();
    JobManager* jobs = JobManager::ExistingInstance();
    // A job that already failed during the run is not failed (and counted) a second time.
    if (jobs && jobs->AreJobsActive() && !jobs->IsActiveJobCompleted() &&
        !jobs->IsActiveJobFailed())
        jobs->FailJob();
    ShowHide(HudBestScoreUiFont, false);
    ShowHide(LegacyBustedPanel, true);
    if (!LegacyBustedPanel)
        return;
    // The member LegacyBustedPanel hides the type of the same name inside this class, so the type
    // has to be written with its namespace.
    Zandrix::LegacyBustedPanel& panel = *LegacyBustedPanel;
    // Once the onboarding freebie is collected, the panel fills itself through ShowSummary. Until
    // then the first-time layout is shown and its three texts are written here, each only if it is
    // present.
    if (Preferences::HasCollectedOnboardingFreecashFreebie()) {
        ShowHide(panel.BustedScreenFilter, true);
        panel.ShowSummary();
        return;
    }
    ShowHide(panel.BustedTitle, true);
    ShowHide(FirstTimeBustedScreenElements, true);
    if (panel.Coins)
        panel.Coins->text = std::to_string(Preferences::GetCoins());
    if (panel.SessionScore)
        panel.SessionScore->text = std::to_string(GameManager::Score());
    if (panel.Highscore)
        panel.Highscore->text = std::to_string(Preferences::GetInt(Preferences::Keys::BestScore));
    // The elements are looked up again after the wait, since they may be gone by then.
    Extensions::WaitAndDo(*this, 1.0f, [this] {
        if (FirstTimeBustedScreenElements)
            if (auto* pulse =
                    FirstTimeBustedScreenElements->GetComponentInChildren<GrowAndShrinkUIElement>())
                pulse->Animate();
    });
}

bool DrivingSceneCanvasController::ShouldShowHighscore() {
    return shouldShowHighscore && !FlagsHelper::IsSet(GameManager::Mode(), GameplayMode::StoryMode);
}

// Counts from 0 up to the score in half a second and passes post on to run with the count. The
// callback holds its own reference to the text and checks it at each step, so a text that
// disappears midway is skipped.
zx::Routine DrivingSceneCanvasController::CountScore(std::function<void()> post) {
    zx::Ref<zx::Text> text = endScoreText;
    return CoroutineHelper::ChangeIntBetween(
        0.5f, 0, GameManager::Score(),
        [text](int value) {
            if (text)
                text->text = std::to_string(value);
        },
        std::move(post));
}

void DrivingSceneCanvasController::Replay() {
    if (restartingGame)
        return;
    // The fuel test comes before restartingGame is set, so a refused press leaves the button
    // usable. The action handed over is empty: nothing restarts from there, and the player has to
    // press again.
    if (!Fuel::HasEnoughFuel()) {
        Fuel::CheckFuelBefore([] {});
        return;
    }
    // Set before the fade starts, so that further presses during the fade do not load the scene
    // twice.
    restartingGame = true;
    zx::Ref<DrivingSceneCanvasController> self = this;
    Bus::Instance().FadeOutOfScene([self] {
        if (!self)
            return;
        self->StopAllRoutines();
        self->gameObject().engine().LoadScene("main");
    });
}

void DrivingSceneCanvasController::GoToStartMenu() {
    // Leaving in the middle of a job counts as failing it, without waiting for the busted panel to
    // do so.
    if (JobManager* jobs = JobManager::ExistingInstance(); jobs && jobs->IsJobOngoing())
        jobs->FailJob();
    // Routines are stopped before the time is reset, because some of them, such as the tutorial's
    // crash recovery, change the time scale themselves.
    StopAllRoutines();
    NormalTime();
    gameObject().engine().LoadScene(0);
}

void DrivingSceneCanvasController::carStore() {
    // Both the just-unlocked mark and the active vehicle are cleared before the load, so the store
    // opens with neither set.
    if (const auto& catalogue = GameManager::Instance().VehicleLibrary)
        catalogue->VehicleThatWasJustUnlocked = nullptr;
    GameManager::Instance().SetActiveVehicle(nullptr);
    NormalTime();
    gameObject().engine().LoadScene("carStore");
}

void DrivingSceneCanvasController::Settings() {
    Preferences::SetString(Preferences::Keys::LastScene, "main");
    gameObject().engine().LoadScene("settings");
}

void DrivingSceneCanvasController::WinAPrizeButtonHandler() {
    ShowHide(TransitionToWinACar, true);
    LeaveMainScene();
    AsyncSceneLoaderHub::LoaderFor(SceneHandle::WinACar).Activate();
}

void DrivingSceneCanvasController::freeCashGift() {
    zx::Log::Info("Registered click in free cash gift");
    // The free-cash scene writes the date when it pays: written here, the due cash was lost.
    Preferences::SetString(Preferences::Keys::LastScene, "main");
    ShowHide(TransitionToFreeCash, true);
    AsyncSceneLoaderHub::LoaderFor(SceneHandle::FreeCash).Activate();
}

void DrivingSceneCanvasController::Exit() {
    gameObject().engine().Quit();
}

// Stops the heat and spawning routines before another scene is activated, so they do not keep
// working on a road that is being left.
void DrivingSceneCanvasController::LeaveMainScene() {
    HeatLevelManager::Instance().StopAllRoutines();
    if (CarSpawner* spawner = CarSpawner::Instance())
        spawner->StopAllRoutines();
}

void DrivingSceneCanvasController::earnCoinsFromAd() {
    IncrementCoins(CoinsForAd);
    Events().DesignEvent("WatchedAd:ToEarnCoins");
    // The event name carries the new total: with 4 ads stored, it sends AdsWatched_5Ads and then
    // stores 5.
    const int watched = Preferences::GetAdsWatched() + 1;
    Events().DesignEvent("AdsWatched_" + std::to_string(watched) + "Ads");
    Preferences::SetAdsWatched(watched);
}

void DrivingSceneCanvasController::EarnCoinsFromBragging() {
    IncrementCoins(CoinsForBragging);
}

}  // namespace Zandrix
