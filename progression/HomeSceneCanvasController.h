#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zx {
class AudioSource;
class Button;
class Text;
}  // namespace zx

namespace Zandrix {

class FadeOutUIElement;
class PushBehaviour;

/// The home scene's controller: the wallet and best score, the job-dependent buttons once the
/// jobs are loaded, the arcade lock and its reveal, the first run's way to the intro, the
/// games-service sign-in, and the ways to the car store (and from there a run), the free cash,
/// the settings, the prize and the leaderboard screen.
class HomeSceneCanvasController : public zx::Component {
public:
    /// The lock text of the arcade button; {0} is the threshold job.
    static constexpr const char* kUnlockText = "finish job {0} to unlock";
    /// The analytics design event of every home start.
    static constexpr const char* kStartNewGame = "StartNewGame";
    /// The interstitial placement shown once the interstitials' configuration has loaded.
    static constexpr const char* kBootupPlacement = "bootup";

    /// The controller created last; never cleared (reads as absent once its scene is gone).
    static HomeSceneCanvasController* Instance();

    // Set in the editor.
    zx::Ref<zx::Text> coinsText;
    zx::Ref<zx::Text> bestScoreText;
    /// "Job " + the current job's number.
    zx::Ref<zx::Text> JobStatusText;
    /// The lock text of the arcade button.
    zx::Ref<zx::Text> UnlockEndlessThresholdText;
    zx::Ref<zx::Button> StartStoryModeButton;
    zx::Ref<zx::Button> StartSurvivalModeButton;
    zx::Ref<zx::Button> LockedSurvivalModeButton;
    zx::Ref<zx::Button> DailyJobModeButton;
    zx::Ref<zx::Button> LockedDailyJobModeButton;
    /// Collects the due free cash; hidden at the start while it is not due.
    zx::Ref<zx::Button> CollectYourPaymentButton;
    zx::Ref<zx::Button> leaderboardButton;
    zx::Ref<zx::Button> exitBtn;
    /// The notification behaviour; holds the last cash date.
    zx::Ref<Zandrix::PushBehaviour> PushBehaviour;
    /// The menu music.
    zx::Ref<zx::AudioSource> Music;
    /// Hidden until the job list is loaded.
    std::vector<zx::Ref<zx::GameObject>> HiddenElements;
    /// Hidden at every start.
    std::vector<zx::Ref<zx::GameObject>> GameObjectsThatStartHidden;
    /// The loading bar's fade.
    zx::Ref<FadeOutUIElement> LoadingBarFader;
    /// The cover shown while the leaderboard screen opens; hidden 2 s of game time later.
    zx::Ref<zx::GameObject> LoadingPanel;
    /// The reveal of the arcade button (holds an UnlockHomeButton).
    zx::Ref<zx::GameObject> ArcadeModeButtonUnlockAnimation;
    /// The key M spends a fuel canister: only with the developer tools in the process.
    bool DeveloperKeys = false;

    // Button handlers.
    void StartStoryModeButtonHandler();
    void StartSurvivalModeButtonHandler();
    void LockedSurvivalModeButtonHandler();
    void DailyJobModeButtonHandler();
    void LockedDailyJobModeButtonHandler();
    void CollectYourPaymentButtonHandler();
    void LeaderboardHandler();
    /// With fuel enough, the car store; otherwise the fuel popups.
    void play();
    void settings();
    void freeCashGift();
    void prize();
    void exit();

    /// Shows the job-dependent buttons and texts and the arcade lock.
    void ShowAllHiddenElements();

    /// The interstitials' configuration loaded: the boot-up interstitial loads and shows
    /// 0.25 s of game time later.
    void OnInterstitialConfigurationLoaded();
    /// An interstitial became available, or none could be had: nothing to do.
    void OnAdAvailable() {}
    void OnAdNotAvailable() {}

    void OnCreate() override;
    void OnEnabled() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDisabled() override;

private:
    zx::Routine WaitForJobManagerAndShowElements();
    zx::Routine SwitchToIntro();
    void SignIn();
    void ShowLeaderboardForPlatform();

    int interstitialSubscription_ = 0;
};

}  // namespace Zandrix
