#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace zx {
class Button;
class Text;
class Texture;
}  // namespace zx

namespace Zandrix {

class JobSummary;

/// The end-of-run panel of the driving scene. ShowSummary reveals its items one after another,
/// delayBetweenSequenceItems apart in game time: the coins, the title, a story run's job banner
/// and result panels or an arcade run's score count-up and best score, then the offers and
/// exits. A pause of the app stops the reveal; it goes on from its step on return.
class LegacyBustedPanel : public zx::Component {
public:
    /// The job line of a story run ("JOB " + job number).
    zx::Ref<zx::Text> JobStatus;
    /// The title of the screen.
    zx::Ref<zx::Text> BustedTitle;
    /// The coin total; the job result panels write it too.
    zx::Ref<zx::Text> Coins;
    /// The run's score.
    zx::Ref<zx::Text> SessionScore;
    /// The best score.
    zx::Ref<zx::Text> Highscore;
    /// The label of the brag strip.
    zx::Ref<zx::Text> ShareAchievementText;
    /// The caption of the best score, and the marker of a new best.
    zx::Ref<zx::GameObject> HighscoreLabel;
    zx::Ref<zx::GameObject> NewHighscoreLabel;
    /// The job summary with its result panels.
    zx::Ref<Zandrix::JobSummary> JobSummary;
    /// The strips: card draw, win a car (and its greyed variant), free cash (and its greyed
    /// variant with the countdown), coins for a video, brag.
    zx::Ref<zx::Button> WinCardsStripButton;
    zx::Ref<zx::Button> WinACarStripButton;
    zx::Ref<zx::Button> WinACarDisabledStripButton;
    zx::Ref<zx::Button> CollectYourPaymentStripButton;
    zx::Ref<zx::Button> CollectYourPaymentDisabledStripButton;
    zx::Ref<zx::Button> WatchAdStripButton;
    zx::Ref<zx::Button> ShareHighscoreStripButton;
    /// The round exit buttons.
    zx::Ref<zx::Button> PlayRoundButton;
    zx::Ref<zx::Button> SettingsRoundButton;
    zx::Ref<zx::Button> HomeRoundButton;
    /// The dark filter behind the panel, switched on by the driving screen.
    zx::Ref<zx::GameObject> BustedScreenFilter;
    /// The fuel-canister counter, shown last.
    zx::Ref<zx::GameObject> GasCannisterLoader;
    /// Pause between two reveal steps, seconds of game time.
    float delayBetweenSequenceItems = 0.25f;
    /// The running countdown of the greyed free-cash strip.
    zx::RoutineHandle freeCashGiftTimeDecrementCoroutine;

    /// The app's store id on Android and its rating page on iOS (build settings).
    static std::string& AndroidStoreId();
    static std::string& IOSRatingPage();
    /// Coins paid for sharing a score (the game manager's ShareAchievementReward); paid when
    /// above 0.
    static float ShareReward();

    /// The title of a share intent.
    static constexpr const char* kShareTitle = "Zandrix";
    /// A new screen-sized, opaque picture of the current frame (rows from the bottom); empty
    /// without a window.
    static std::shared_ptr<zx::Texture> MakeScreenshotTexture();
    /// At the end of the frame, shares texture with textToShare + " - " + the app's store page:
    /// on iOS through the share sheet, elsewhere through the share intent titled kShareTitle;
    /// post runs a frame later. Started on the caller's component.
    static zx::Routine MakeAndShareScreenshot(std::string textToShare,
                                              std::shared_ptr<const zx::Texture> texture,
                                              std::function<void()> post);

    /// Starts the reveal.
    void ShowSummary();
    /// The second half of the reveal, once the job result panels are done (or at once without
    /// an active job).
    void ShowPostSummary();
    /// The last step: the offers and the exits.
    void PostSummaryRemainder();
    /// The brag strip, its label when sharing pays, at y -271 (position 2) or -451 (else).
    void ShowBragButton(int position);
    /// The win-a-car strip, greyed with the coins missing when the price is out of reach.
    void ShowWinACarButton();
    /// Shows the greyed strip with its countdown while the cooldown lasts, else (onboarding
    /// finished) the collectable strip.
    void ProcessFreecashStripButton();
    /// The countdown of the greyed strip: "Next payment in " and the time left, once a second of
    /// real time while the text's object is on. At zero it stops and the strip is refreshed,
    /// so the due cash can be taken (it used to count on below zero).
    zx::Routine FreeCashGiftTimeDecrementCoroutine(zx::Ref<zx::Text> text,
                                                   std::chrono::duration<double> timeLeft);
    /// A new best and the onboarding finished.
    static bool ShouldShowBragButton();

    void WinCardsStripButtonHandler();
    void LeaderboardRoundButtonHandler();
    void WatchAdToGetCoinsStripButtonHandler();
    void ShareHighscoreStripButtonHandler();
    void RateUsHandler();
    /// Not available: always throws.
    void SkipCurrentSequence();

    void GoToBackground();
    void ComeBackToApp();

    /// Wires the home, watch-a-video and card-draw buttons.
    void OnStart() override;
    /// A pause stops the countdown and the reveal; the return refreshes the strip and goes on
    /// with the reveal from its step.
    void OnAppPause(bool paused) override;

private:
    zx::Routine Reveal(int fromStep);
    /// Runs the reveal's steps from the given one; each step waits on its own.
    int step_ = 0;
    bool revealing_ = false;
};

}  // namespace Zandrix
