/*
 * Drives the home screen, from its first display to the scene each button leads to. OnCreate
 * registers the instance and attaches the buttons; OnStart then fills the texts, chooses between
 * the intro and sign-in, and shows the menu once JobManager has loaded. The story and survival
 * handlers write the shared game mode and then call play, which checks fuel under that mode.
 * Handlers that leave for another scene store what it will read before they start the switch.
 */
#include "progression/HomeSceneCanvasController.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/DateTime.h"
#include "engine/services/GamesService.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/AsyncSceneLoader.h"
#include "frame/AsyncSceneLoaderHub.h"
#include "frame/Audio.h"
#include "frame/CoroutineHelper.h"
#include "frame/FadeOutUIElement.h"
#include "frame/GameManager.h"
#include "frame/LeaderboardIds.h"
#include "frame/LoadingScreen.h"
#include "frame/Preferences.h"
#include "frame/ProcessStatics.h"
#include "frame/PushBehaviour.h"
#include "progression/BuySurvivalModePopup.h"
#include "progression/Fuel.h"
#include "progression/JobManager.h"
#include "progression/Popup.h"

namespace Zandrix {
namespace {

using Keys = Preferences::Keys;

// A first run's switch to the intro waits at most this many frames for its preload.
constexpr int kIntroPreloadFrames = 10;

// Filled by OnCreate, so Instance returns the controller created last.
struct Registration {
    zx::Ref<HomeSceneCanvasController> instance;
};

zx::Services& Services() {
    return zx::Services::Current();
}

void SetActive(const zx::Ref<zx::GameObject>& object, bool active) {
    if (object)
        object->SetActive(active);
}

// Serves components by switching their whole object. For a reference to a GameObject both
// overloads match, and the plain one above wins because it is not a template.
template <class C>
void SetActive(const zx::Ref<C>& component, bool active) {
    if (component)
        component->gameObject().SetActive(active);
}

}  // namespace

HomeSceneCanvasController* HomeSceneCanvasController::Instance() {
    return ProcessStatics::Get<Registration>().instance.Get();
}

void HomeSceneCanvasController::OnCreate() {
    ProcessStatics::Get<Registration>().instance = this;
#ifndef NDEBUG
    DeveloperKeys = true;
#endif
    // Takes the handler as a member pointer, so one lambda serves all buttons; a button not set in
    // the scene is skipped.
    auto attach = [this](const zx::Ref<zx::Button>& button,
                         void (HomeSceneCanvasController::*handler)()) {
        if (button)
            button->onClick.AddListener(*this, [this, handler] { (this->*handler)(); });
    };
    attach(StartStoryModeButton, &HomeSceneCanvasController::StartStoryModeButtonHandler);
    attach(StartSurvivalModeButton, &HomeSceneCanvasController::StartSurvivalModeButtonHandler);
    attach(LockedSurvivalModeButton, &HomeSceneCanvasController::LockedSurvivalModeButtonHandler);
    attach(DailyJobModeButton, &HomeSceneCanvasController::DailyJobModeButtonHandler);
    attach(LockedDailyJobModeButton, &HomeSceneCanvasController::LockedDailyJobModeButtonHandler);
    attach(CollectYourPaymentButton, &HomeSceneCanvasController::CollectYourPaymentButtonHandler);
    attach(leaderboardButton, &HomeSceneCanvasController::LeaderboardHandler);
}

void HomeSceneCanvasController::OnStart() {
    zx::Time::SetTimeScale(1.0f);
    if (Preferences::HasPendingArcadeModeButtonUnlockAnimation()) {
        // Cleared before the animation is shown, so the unlock plays on one visit only.
        Preferences::SetHasPendingArcadeModeButtonUnlockAnimation(false);
        SetActive(ArcadeModeButtonUnlockAnimation, true);
    }
    for (const zx::Ref<zx::GameObject>& hidden : GameObjectsThatStartHidden)
        SetActive(hidden, false);
    if (Preferences::GetBool(Keys::IsMusicActive, true) && Music)
        StartRoutine(CoroutineHelper::WaitAndDo(
            0.5f,
            [this] {
                // Tested again because the music object may have gone during the half second.
                if (Music)
                    Music->Play();
            },
            false));
    Services().analytics().DesignEvent(kStartNewGame);
    if (bestScoreText)
        bestScoreText->text = std::to_string(Preferences::GetInt(Keys::BestScore));
    // A negative stored balance is shown as 0; the stored value is not changed.
    if (coinsText)
        coinsText->text = std::to_string(std::max(Preferences::GetInt(Keys::Coins), 0));

    // A running tutorial with no current car stored marks a first run. It goes to the intro and
    // skips the sign-in, which would otherwise start on this screen.
    if (Preferences::IsTutorialRunning() && Preferences::GetString(Keys::CurrentCar).empty())
        StartRoutine(SwitchToIntro());
    else
        StartRoutine(CoroutineHelper::WaitAndDo(
            0.25f, [this] { SignIn(); }, false));

    // Job data may already be there, in which case the menu appears at once and the loading bar is
    // not switched on here. Otherwise the elements stay hidden until the routine sees the data.
    if (JobManager::Instance().Loaded) {
        ShowAllHiddenElements();
    } else {
        SetActive(LoadingBarFader, true);
        for (const zx::Ref<zx::GameObject>& hidden : HiddenElements)
            SetActive(hidden, false);
        StartRoutine(WaitForJobManagerAndShowElements());
    }
}

zx::Routine HomeSceneCanvasController::SwitchToIntro() {
    // The intro's preload is started by this scene's hub; a release, not a synchronous load.
    AsyncSceneLoader& intro = AsyncSceneLoaderHub::LoaderFor(SceneHandle::Intro);
    // Stops as soon as the preload is held, or after 10 frames without it; Activate follows in
    // either case, so the player is not kept waiting here longer.
    for (int frame = 0; frame < kIntroPreloadFrames && !intro.HasHeldPreload(); ++frame)
        co_await zx::NextFrame{};
    intro.Activate();
}

// Checks once a frame with no time limit, so the menu stays hidden for as long as the jobs are not
// loaded.
zx::Routine HomeSceneCanvasController::WaitForJobManagerAndShowElements() {
    while (!JobManager::Instance().Loaded)
        co_await zx::EndOfFrame{};
    ShowAllHiddenElements();
}

// Needs loaded job data, since it reads the job number; both callers make sure of that first.
void HomeSceneCanvasController::ShowAllHiddenElements() {
    for (const zx::Ref<zx::GameObject>& hidden : HiddenElements)
        SetActive(hidden, true);
    const int jobID = JobManager::Instance().JobID();
    const float threshold = GameManager::Instance().Settings.Tweaks.UnlockSurvivalModeThreshold;
    if (JobStatusText && UnlockEndlessThresholdText) {
        // Job numbers are stored from 0 and shown from 1: a JobID of 4 reads "Job 5".
        JobStatusText->text = "Job " + std::to_string(jobID + 1);
        UnlockEndlessThresholdText->text = zx::Format(kUnlockText, threshold);
    } else {
        SetActive(JobStatusText, false);
    }
    // Compares the stored number, not the shown one: with a threshold of 5 the mode opens at JobID
    // 5, shown as "Job 6". A stored unlock opens it at any job. The same value drives both buttons
    // below, so the open and the locked one are not shown together.
    const bool arcadeOpen =
        threshold <= static_cast<float>(jobID) || Preferences::HasUnlockedSurvivalMode();
    SetActive(StartSurvivalModeButton, arcadeOpen);
    SetActive(LockedSurvivalModeButton, !arcadeOpen);
    SetActive(StartStoryModeButton, true);
    SetActive(LockedDailyJobModeButton, true);
    StartRoutine(CoroutineHelper::WaitAndDo(
        0.05f,
        [this] {
            // The bar is inactive when the jobs were loaded before the start, and then there is
            // nothing to fade out.
            if (LoadingBarFader && LoadingBarFader->gameObject().activeInHierarchy())
                LoadingBarFader->AnimateOut([] {});
        },
        false));
}

void HomeSceneCanvasController::StartStoryModeButtonHandler() {
    Audio::PlayStandardButtonSound();
    // A reference to the shared mode, so the assignment takes effect everywhere. Only the story
    // and arcade bits are exchanged; others, such as PlayingCostsFuel, keep their value for the
    // fuel check in play.
    GameplayMode& mode = GameManager::Mode();
    mode = (mode | GameplayMode::StoryMode) & ~GameplayMode::Arcade;
    play();
}

void HomeSceneCanvasController::StartSurvivalModeButtonHandler() {
    Audio::PlayStandardButtonSound();
    Preferences::SetIsTutorialFinished(true);
    GameplayMode& mode = GameManager::Mode();
    mode = (mode | GameplayMode::Arcade) & ~GameplayMode::StoryMode;
    play();
}

void HomeSceneCanvasController::LockedSurvivalModeButtonHandler() {
    Audio::PlayStandardButtonSound();
    if (BuySurvivalModePopup* popup = Popup::CreateBuySurvivalModePopup())
        popup->Show();
}

void HomeSceneCanvasController::DailyJobModeButtonHandler() {
    zx::Log::Error("The daily-job mode is not implemented");
}

void HomeSceneCanvasController::LockedDailyJobModeButtonHandler() {
    zx::Log::Error("The daily-job mode is not implemented");
}

// Does not spend a canister, only checks that a run is possible before opening the car store.
void HomeSceneCanvasController::play() {
    if (Fuel::HasEnoughFuel()) {
        zx::Time::SetFixedDeltaTime(GameManager::FixedDeltaTime() * zx::Time::timeScale());
        AsyncSceneLoaderHub::LoaderFor(SceneHandle::CarStore).Activate();
    } else {
        // The action is empty, so a refill does not start a run by itself; the player presses the
        // button again.
        Fuel::CheckFuelBefore([] {});
    }
}

void HomeSceneCanvasController::CollectYourPaymentButtonHandler() {
    const zx::DateTime now = Services().clock().Now();
    if (PushBehaviour)
        PushBehaviour->lastCashDate = now;
    // Both values are stored before the switch, because the free-cash scene reads the notification
    // flag when it starts.
    Preferences::SetString(Keys::LastScene, SceneNameOf(SceneHandle::Driving));
    Preferences::SetCameFromPushNotification(true);
    AsyncSceneLoaderHub::LoaderFor(SceneHandle::FreeCash).Activate();
}

void HomeSceneCanvasController::LeaderboardHandler() {
    SetActive(LoadingPanel, true);
    ShowLeaderboardForPlatform();
}

void HomeSceneCanvasController::ShowLeaderboardForPlatform() {
    zx::GamesService& games = Services().games();
    switch (Services().platform()) {
        case zx::PlatformIdentity::Android:
            games.ShowLeaderboard(AndroidLeaderboardId);
            games.ShowAllLeaderboards();
            break;
        case zx::PlatformIdentity::IOS:
            games.ShowLeaderboard("leaderboard");
            break;
        case zx::PlatformIdentity::Editor:
        case zx::PlatformIdentity::Desktop:
            break;
    }
    // Where no leaderboard screen opens the cover must not stay for good: hidden everywhere.
    StartRoutine(CoroutineHelper::WaitAndDo(
        2.0f, [this] { SetActive(LoadingPanel, false); }, false));
}

// Does nothing once a login has succeeded. The quarter second here adds to the one in OnStart, so
// the request goes out about half a second after the scene starts.
void HomeSceneCanvasController::SignIn() {
    if (GameManager::AndroidUserLogged())
        return;
    StartRoutine(CoroutineHelper::WaitAndDo(
        0.25f,
        [] {
            // The reply captures nothing, so it can arrive after this screen is gone.
            Services().games().Authenticate([](bool success) {
                zx::Log::Error(std::string("Autentication was a ") +
                               (success ? "success" : "failure"));
                // Only a success sets the flag, so after a failure the next visit tries again.
                if (success)
                    GameManager::AndroidUserLogged() = true;
            });
        },
        false));
}

void HomeSceneCanvasController::settings() {
    Preferences::SetString(Keys::LastScene, SceneNameOf(SceneHandle::Home));
    gameObject().engine().LoadScene(SceneNameOf(SceneHandle::Settings));
}

void HomeSceneCanvasController::freeCashGift() {
    Preferences::SetString(Keys::LastScene, SceneNameOf(SceneHandle::Home));
    const zx::PlatformIdentity platform = Services().platform();
    // Android and the editor ask for the overlay variant of the loading screen; the other
    // platforms do not.
    const bool overlay =
        platform == zx::PlatformIdentity::Android || platform == zx::PlatformIdentity::Editor;
    LoadingScreen::Instance().LoadScene(SceneHandle::FreeCash, 2.0f, overlay);
}

void HomeSceneCanvasController::prize() {
    Preferences::SetString(Keys::LastScene, SceneNameOf(SceneHandle::Home));
    gameObject().engine().LoadScene("prize");
}

void HomeSceneCanvasController::exit() {
    gameObject().engine().Quit();
}

// TryDeduct does not look at the game mode, so the key spends a canister even when runs cost no
// fuel.
void HomeSceneCanvasController::OnFrame() {
    const zx::Input& input = gameObject().engine().GetSystem<zx::Input>();
    // Spending a canister by key is a developer's shortcut, never a player's.
    if (DeveloperKeys && input.GetKeyDown(zx::KeyCode::M))
        Fuel::TryDeduct();
}

}  // namespace Zandrix
