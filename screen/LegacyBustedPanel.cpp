/*
 * Drives the end-of-run panel: it reveals results step by step, then offers the strips that fit
 * the player's state. Reveal is a routine over step_; ShowSummary enters it at the start and
 * ShowPostSummary at kHideResults, which the job result panels call once the job is settled. The
 * last step calls PostSummaryRemainder, which shows the strips and starts the free cash countdown.
 * Going to the background stops the routines, and step_ and revealing_ tell ComeBackToApp where to
 * pick up. Button handlers lead out to ads, sharing, rating and other scenes.
 */
#include "screen/LegacyBustedPanel.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/AsyncSceneLoader.h"
#include "frame/AsyncSceneLoaderHub.h"
#include "frame/Audio.h"
#include "frame/Extensions.h"
#include "frame/FlagsHelper.h"
#include "frame/GameManager.h"
#include "frame/Preferences.h"
#include "frame/RewardedAdsWrapper.h"
#include "frame/ScreenshotShare.h"
#include "frame/StringFormattingHelper.h"
#include "progression/Arcade.h"
#include "progression/JobManager.h"
#include "progression/JobUIOverview.h"
#include "progression/Popup.h"
#include "progression/RatingLinks.h"
#include "progression/RewardTierUnlockedPopup.h"
#include "road/PlayableVehicleLibrary.h"
#include "screen/ContextualBombCounter.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/JobSummary.h"
#include "screen/Message.h"
#include "screen/ShowHide.h"

namespace Zandrix {
namespace {

// Visibility and interactability are set together, so a strip reused after being greyed can't keep
// its old state. An unassigned strip is skipped.
void ShowStrip(const zx::Ref<zx::Button>& strip, bool shown, bool interactable) {
    if (!strip)
        return;
    strip->gameObject().SetActive(shown);
    strip->interactable = interactable;
}

zx::Text* LabelOf(const zx::Ref<zx::Button>& strip) {
    return strip ? strip->gameObject().GetComponentInChildren<zx::Text>(true) : nullptr;
}

void SetLabel(const zx::Ref<zx::Button>& strip, const std::string& text) {
    if (zx::Text* label = LabelOf(strip))
        label->text = text;
}

bool IsMode(GameplayMode bit) {
    return FlagsHelper::IsSet(GameManager::Mode(), bit);
}

JobManager* ActiveJobs() {
    JobManager* jobs = JobManager::ExistingInstance();
    return jobs && jobs->AreJobsActive() ? jobs : nullptr;
}

// IDs count from zero and the line from one: ID 4 reads "JOB 5". Without a manager the stored ID
// stands in.
std::string JobLine() {
    const JobManager* jobs = JobManager::ExistingInstance();
    return "JOB " + std::to_string((jobs ? jobs->JobID() : Preferences::GetJobID()) + 1);
}

DrivingSceneCanvasController* Screen() {
    return DrivingSceneCanvasController::Instance();
}

void SwitchOffBombCounter() {
    if (DrivingSceneCanvasController* screen = Screen(); screen && screen->ContextualBombCounter)
        screen->ContextualBombCounter->SetActive(false);
}

// The reveal's steps; the waits come between them.
enum Step : int {
    // The values order the reveal: ++step_ goes to the next one and the loop ends at kDone, which
    // must stay the largest. A new step belongs at the place where it should play.
    kCoins = 0,
    kTitle,
    kJobs,
    kHideResults,
    kStoryOrScore,
    kScore,
    kBombCounterOff,
    kBestScore,
    kNewBest,
    kDone
};

}  // namespace

std::string& LegacyBustedPanel::AndroidStoreId() {
    static std::string id = "com.zandrix.game";
    return id;
}

std::string& LegacyBustedPanel::IOSRatingPage() {
    static std::string page = "https://apps.apple.com/app/zandrix?action=write-review";
    return page;
}

std::shared_ptr<zx::Texture> LegacyBustedPanel::MakeScreenshotTexture() {
    zx::Renderer* renderer = zx::Engine::Current().FindSystem<zx::Renderer>();
    zx::Image frame = renderer ? renderer->ReadFrame() : zx::Image{};
    // Colour only: the frame's alpha says nothing about the picture.
    for (uint32_t& pixel : frame.pixels)
        pixel |= 0xff000000u;
    return std::make_shared<zx::Texture>(std::move(frame));
}

// The text, texture and callback are taken by value because the routine outlives the call that
// starts it; references could dangle across the waits.
zx::Routine LegacyBustedPanel::MakeAndShareScreenshot(std::string textToShare,
                                                      std::shared_ptr<const zx::Texture> texture,
                                                      std::function<void()> post) {
    co_await zx::EndOfFrame{};
    const zx::Image none;
    const zx::Image& picture = texture ? texture->image() : none;
    if (zx::Services::Current().platform() == zx::PlatformIdentity::IOS)
        ScreenshotShare::SharePicture(picture, {},
                                      textToShare + " - " + RatingLinks::IOSStorePage());
    else
        ScreenshotShare::SharePicture(picture, kShareTitle,
                                      textToShare + " - " + RatingLinks::AndroidStorePage());
    co_await zx::NextFrame{};
    if (post)
        post();
}

float LegacyBustedPanel::ShareReward() {
    return GameManager::Instance().ShareAchievementReward;
}

void LegacyBustedPanel::OnStart() {
    if (HomeRoundButton)
        HomeRoundButton->onClick.AddListener(*this, [this] { LeaderboardRoundButtonHandler(); });
    if (WatchAdStripButton)
        WatchAdStripButton->onClick.AddListener(*this,
                                                [this] { WatchAdToGetCoinsStripButtonHandler(); });
    if (WinCardsStripButton)
        WinCardsStripButton->onClick.AddListener(*this, [this] { WinCardsStripButtonHandler(); });
}

void LegacyBustedPanel::ShowSummary() {
    // Stays set until PostSummaryRemainder, so a return from the background can tell an
    // interrupted reveal from a finished panel.
    revealing_ = true;
    StartRoutine(Reveal(kCoins));
}

void LegacyBustedPanel::ShowPostSummary() {
    if (JobStatus) {
        // Written again because the job may have changed since the title step: after a move from
        // ID 4 to 5 the line turns from "JOB 5" to "JOB 6".
        JobStatus->text = JobLine();
        JobStatus->gameObject().SetActive(ActiveJobs() != nullptr);
    }
    revealing_ = true;
    StartRoutine(Reveal(kHideResults));
}

zx::Routine LegacyBustedPanel::Reveal(int fromStep) {
    DrivingSceneCanvasController* screen = Screen();
    const bool arcade = IsMode(GameplayMode::Arcade);
    const bool story = IsMode(GameplayMode::StoryMode);
    // The position lives in a member, not a local, so it survives StopAllRoutines. Two Reveal
    // routines must not run at once, as both would advance it; a step that starts another
    // therefore returns.
    for (step_ = fromStep; step_ < kDone;) {
        switch (step_) {
            case kCoins:
                if (arcade)
                    SwitchOffBombCounter();
                if (screen) {
                    ShowHide(screen->ScoreUiFont, false);
                    ShowHide(screen->CoinsUiFont, false);
                    ShowHide(screen->CoinDoublerIndicatorImage, false);
                }
                if (Coins) {
                    Coins->text = std::to_string(Preferences::GetCoins());
                    Coins->gameObject().SetActive(true);
                }
                // Advanced before the wait: a routine stopped while waiting resumes at the next
                // step and doesn't repeat this one.
                ++step_;
                co_await zx::WaitSeconds{delayBetweenSequenceItems};
                break;
            case kTitle:
                if (arcade) {
                    if (HighscoreLabel)
                        if (auto* label = HighscoreLabel->GetComponent<zx::Text>())
                            label->alignment = zx::TextAnchor::MiddleLeft;
                    if (Highscore)
                        Highscore->alignment = zx::TextAnchor::MiddleLeft;
                    ShowHide(BustedTitle, true);
                } else {
                    if (JobStatus) {
                        JobStatus->text = JobLine();
                        JobStatus->gameObject().SetActive(false);
                    }
                    // The general title gives way while either job result panel is active; without
                    // a screen it shows.
                    const bool jobPanel =
                        screen &&
                        ((screen->JobSuccessPanel && screen->JobSuccessPanel->activeSelf()) ||
                         (screen->JobFailurePanel && screen->JobFailurePanel->activeSelf()));
                    if (screen)
                        ShowHide(screen->JobUIOverview, false);
                    ShowHide(BustedTitle, !jobPanel);
                }
                ++step_;
                co_await zx::WaitSeconds{delayBetweenSequenceItems};
                break;
            case kJobs:
                if (JobManager* jobs = ActiveJobs()) {
                    Message::Show(jobs->GetJobOutline(), jobs->JobID(), jobs->GetJobRewardValue(),
                                  true);
                    // The job result panels lead on to ShowPostSummary.
                    step_ = kDone;
                    co_await zx::WaitSeconds{delayBetweenSequenceItems};
                    if (JobSummary)
                        JobSummary->Show();
                    co_return;
                }
                step_ = kDone;
                // With no active jobs there is no result panel to wait for. ShowPostSummary sets
                // step_ anew in its own routine, so this one must end here.
                ShowPostSummary();
                co_return;
            case kHideResults:
                if (JobSummary) {
                    ShowHide(JobSummary->FailurePanel, false);
                    ShowHide(JobSummary->SuccessPanel, false);
                }
                ++step_;
                co_await zx::WaitSeconds{delayBetweenSequenceItems};
                break;
            case kStoryOrScore:
                if (story) {
                    // A story run shows no score.
                    Message::Hide();
                    // The break below leaves the switch, not the loop, so the jump to
                    // kBombCounterOff takes effect at once without a wait.
                    step_ = kBombCounterOff;
                    break;
                }
                ++step_;
                co_await zx::WaitSeconds{delayBetweenSequenceItems};
                break;
            case kScore:
                if (SessionScore) {
                    SessionScore->text = std::to_string(GameManager::Score());
                    SessionScore->gameObject().SetActive(true);
                }
                if (Highscore) {
                    Highscore->text = std::to_string(screen ? screen->UnupdatedBestScore : 0);
                    Highscore->gameObject().SetActive(true);
                }
                ShowHide(HighscoreLabel, true);
                if (!screen) {
                    step_ = kBombCounterOff;
                    break;
                }
                // The count-up's end goes on with the reveal.
                step_ = kBombCounterOff;
                // Runs on this panel, so a pause stops the count as well; step_ already points
                // past it and the reveal then resumes with the bomb counter. On a normal finish
                // the callback starts that same step.
                StartRoutine(screen->CountScore([this] { StartRoutine(Reveal(kBombCounterOff)); }));
                co_return;
            case kBombCounterOff:
                SwitchOffBombCounter();
                ++step_;
                co_await zx::WaitSeconds{delayBetweenSequenceItems};
                break;
            case kBestScore:
                // No new best, or no screen to ask: the reveal ends here, and the best-score label
                // stays only outside story mode.
                if (!(screen && screen->ShouldShowHighscore())) {
                    ShowHide(NewHighscoreLabel, false);
                    ShowHide(HighscoreLabel, !story);
                    step_ = kDone;
                    PostSummaryRemainder();
                    co_return;
                }
                ++step_;
                co_await zx::WaitSeconds{delayBetweenSequenceItems};
                break;
            case kNewBest:
                if (Highscore && screen && screen->endScoreText)
                    Highscore->text = screen->endScoreText->text;
                ShowHide(NewHighscoreLabel, true);
                zx::Services::Current().analytics().DesignEvent("NewHighScore",
                                                                GameManager::Score());
                step_ = kDone;
                PostSummaryRemainder();
                co_return;
            default:
                step_ = kDone;
                break;
        }
    }
}

void LegacyBustedPanel::PostSummaryRemainder() {
    // From here on a return from the background refreshes the countdown instead of replaying
    // steps.
    revealing_ = false;
    if (IsMode(GameplayMode::Arcade)) {
        if (ShouldShowBragButton())
            ShowBragButton(2);
        // A deserved reward leaves the card strip, with the brag strip if shown, as the whole
        // offer: the return skips everything below, the round buttons included.
        if (Arcade::PlayerDeservesReward()) {
            ShowStrip(WinCardsStripButton, true, true);
            return;
        }
    }
    ShowWinACarButton();
    ProcessFreecashStripButton();
    if (JobManager* jobs = JobManager::ExistingInstance();
        jobs && jobs->HasUnlockedNewRewardTier()) {
        if (RewardTierUnlockedPopup* popup = Popup::CreateRewardTierUnlockedPopup())
            popup->Show();
        // The tier is registered even when no popup could be created.
        jobs->RegisterNewRewardTier();
    }
    DrivingSceneCanvasController* screen = Screen();
    // Bragging takes precedence over the coin video. An arcade run that got this far may already
    // show the strip at position 2; this call moves it to 3.
    if (ShouldShowBragButton()) {
        ShowBragButton(3);
    } else if (screen &&
               screen->numberOfGamesPlayed >= screen->GamesBeforeWatchAdForCoinsIsEnabled &&
               RewardedAdsWrapper::Instance().IsAdAvailable()) {
        ShowStrip(WatchAdStripButton, true, true);
        SetLabel(WatchAdStripButton, " Earn " + std::to_string(screen->CoinsForAd) + " coins");
    }
    const bool exits = Preferences::IsOnBoardingFinished();
    for (const zx::Ref<zx::Button>& round : {PlayRoundButton, SettingsRoundButton, HomeRoundButton})
        ShowStrip(round, exits, true);
    ShowHide(GasCannisterLoader, true);
}

bool LegacyBustedPanel::ShouldShowBragButton() {
    DrivingSceneCanvasController* screen = Screen();
    return screen && screen->ShouldShowHighscore() && Preferences::GetIsOnBoardingFinished();
}

void LegacyBustedPanel::ShowBragButton(int position) {
    if (!ShareHighscoreStripButton)
        return;
    // A reward of zero keeps the strip from being switched on, though its position is set all the
    // same.
    if (ShareReward() > 0.0f) {
        if (ShareAchievementText)
            ShareAchievementText->text = "Brag ";
        ShareHighscoreStripButton->gameObject().SetActive(true);
    }
    // Position 2 sits at -271 and anything else at -451, 180 units apart.
    if (auto* rect = ShareHighscoreStripButton->gameObject().GetComponent<zx::RectTransform>())
        rect->anchoredPosition.y = position == 2 ? -271.0f : -451.0f;
}

void LegacyBustedPanel::ShowWinACarButton() {
    DrivingSceneCanvasController* screen = Screen();
    if (!screen || !screen->HaveCarToUnlock())
        return;
    const auto& catalogue = GameManager::Instance().VehicleLibrary;
    const int price = catalogue ? catalogue->HighestUnlockedTierPrice() : 1000;
    // Exactly the price is enough. With a price of 1000, 700 coins grey the strip with "300 Coins
    // to Win a car", and 1000 coins enable the other. 1000 is also the price used without a
    // catalogue.
    if (screen->coins < price) {
        zx::Log::Info("Greying win car button because this feature is on cooldown");
        ShowStrip(WinACarDisabledStripButton, true, false);
        SetLabel(WinACarDisabledStripButton,
                 std::to_string(price - screen->coins) + " Coins to Win a car");
        ShowStrip(WinACarStripButton, false, false);
    } else {
        ShowStrip(WinACarStripButton, true, true);
        SetLabel(WinACarStripButton, "Win a car for " + std::to_string(price) + " coins");
        ShowStrip(WinACarDisabledStripButton, false, false);
    }
}

void LegacyBustedPanel::ProcessFreecashStripButton() {
    // Both strips go dark first, so at most one is left showing: greyed while time remains,
    // collectable when due and onboarding is finished, otherwise none.
    ShowStrip(CollectYourPaymentStripButton, false, false);
    ShowStrip(CollectYourPaymentDisabledStripButton, false, false);
    const TimeSpan left = GameManager::GetTimeSpanLeftUntilFreeCash();
    if (left > TimeSpan::zero()) {
        zx::Log::Info("Greying out free cash button because this feature is on cooldown");
        ShowStrip(CollectYourPaymentDisabledStripButton, true, false);
    } else if (Preferences::IsOnBoardingFinished()) {
        ShowStrip(CollectYourPaymentStripButton, true, true);
        SetLabel(CollectYourPaymentStripButton, "Collect your payment");
    }
    // Ends every routine of this panel, not just an earlier countdown, so it must not run while
    // the reveal still has steps to wait for. Callers inside a routine return without waiting
    // again.
    StopAllRoutines();
    // Starts even when the greyed strip is hidden; the routine then ends at its first check.
    freeCashGiftTimeDecrementCoroutine = StartRoutine(FreeCashGiftTimeDecrementCoroutine(
        LabelOf(CollectYourPaymentDisabledStripButton),
        std::chrono::duration<double>(std::abs(std::chrono::duration<double>(left).count()))));
    if (DrivingSceneCanvasController* screen = Screen())
        screen->freeCashGiftTimeDecrementCoroutine = freeCashGiftTimeDecrementCoroutine;
}

zx::Routine LegacyBustedPanel::FreeCashGiftTimeDecrementCoroutine(
    zx::Ref<zx::Text> text, std::chrono::duration<double> timeLeft) {
    using Seconds = std::chrono::duration<double>;
    for (;;) {
        // Leaving here lets the countdown end with its label; showing the strip again needs
        // ProcessFreecashStripButton to start a new one.
        if (!text || !text->gameObject().activeInHierarchy())
            co_return;
        if (timeLeft <= Seconds::zero()) {
            // Due now: the collectable strip replaces the greyed one.
            ProcessFreecashStripButton();
            co_return;
        }
        text->text =
            "Next payment in " + StringFormattingHelper::GetTimerString(timeLeft, false, false);
        // The remainder drops by a whole second per pass: 2.5 s left gives passes at 2.5, 1.5 and
        // 0.5, and at -0.5 the strips are swapped. The time left is not read again here, so a
        // return from the background computes it anew.
        timeLeft -= Seconds(1.0);
        co_await zx::WaitRealSeconds{1.0f};
    }
}

void LegacyBustedPanel::WinCardsStripButtonHandler() {
    DrivingSceneCanvasController* screen = Screen();
    if (screen) {
        ShowHide(screen->TransitionToCardWinning, true);
        screen->LeaveMainScene();
    }
    AsyncSceneLoaderHub::LoaderFor(SceneHandle::CardWinning).Activate();
}

void LegacyBustedPanel::LeaderboardRoundButtonHandler() {
    if (DrivingSceneCanvasController* screen = Screen())
        screen->GoToStartMenu();
}

void LegacyBustedPanel::WatchAdToGetCoinsStripButtonHandler() {
    DrivingSceneCanvasController* screen = Screen();
    if (!screen)
        return;
    // Reset before the video, in memory and in the preferences, so the count towards the next
    // offer starts again whatever the video's outcome.
    screen->numberOfGamesPlayed = 0;
    Preferences::SetInt(Preferences::Keys::NumberOfGamesPlayed, 0);
    Audio::DisableAllSounds();
    zx::Ref<DrivingSceneCanvasController> owner = screen;
    zx::Ref<LegacyBustedPanel> self = this;
    RewardedAdsWrapper::Instance().ShowVideoAd(
        [owner] {
            if (owner)
                owner->earnCoinsFromAd();
        },
        [self] {
            if (!self)
                return;
            ShowStrip(self->WatchAdStripButton, false, false);
            Audio::ResumeAllSounds();
            // The coins may now cover the price, so the car strips are judged again.
            self->ShowWinACarButton();
        },
        [owner] {
            if (owner)
                owner->addWasNotSuccessfull();
        },
        [] { Audio::ResumeAllSounds(); });
}

void LegacyBustedPanel::ShareHighscoreStripButtonHandler() {
    zx::Services& services = zx::Services::Current();
    // Sent before the platform test, so taps on other platforms are counted too though nothing is
    // shared.
    services.analytics().DesignEvent("Sharing new achievement");
    const zx::PlatformIdentity platform = services.platform();
    if (platform != zx::PlatformIdentity::IOS && platform != zx::PlatformIdentity::Android)
        return;
    // The screenshot arrives through the driving screen's share hook.
    ScreenshotShare::Instance().TakeScreenshot();
    Extensions::WaitAndDo(*this, 0.25f, [] {
        if (DrivingSceneCanvasController* screen = Screen())
            ShowHide(screen->LoadingPanel, true);
    });
}

void LegacyBustedPanel::RateUsHandler() {
    zx::Services& services = zx::Services::Current();
    if (services.platform() == zx::PlatformIdentity::IOS)
        services.urls().Open(IOSRatingPage());
    else if (services.platform() == zx::PlatformIdentity::Android)
        services.urls().Open("market://details?id=" + AndroidStoreId());
    // Set on every platform, also where no page was opened.
    Preferences::SetHasClickedRateUsButton(true);
}

void LegacyBustedPanel::SkipCurrentSequence() {
    throw std::logic_error("Skip current busted screen animation sequence");
}

// Stops the countdown as well as the reveal. step_ and revealing_ stay as they are, which is what
// ComeBackToApp relies on.
void LegacyBustedPanel::GoToBackground() {
    StopAllRoutines();
}

void LegacyBustedPanel::ComeBackToApp() {
    // Paused in the wait after kTitle, step_ is already kJobs, so the reveal goes on with the
    // jobs. Once the reveal is over, the loader or the greyed strip marks a finished panel, and
    // the countdown restarts from the current time left.
    if (revealing_ && step_ < kDone) {
        StartRoutine(Reveal(step_));
        return;
    }
    if ((GasCannisterLoader && GasCannisterLoader->activeSelf()) ||
        (CollectYourPaymentDisabledStripButton &&
         CollectYourPaymentDisabledStripButton->gameObject().activeSelf()))
        ProcessFreecashStripButton();
}

void LegacyBustedPanel::OnAppPause(bool paused) {
    if (paused)
        GoToBackground();
    else
        ComeBackToApp();
}

}  // namespace Zandrix
