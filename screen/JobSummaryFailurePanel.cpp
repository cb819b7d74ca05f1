/*
 * Runs the end-of-run panel of a failed job from reveal to hand-over. Each opening clears the
 * flags, shows the headline and, after a pause, reveals the continue button and at most one way to
 * skip: the video strip if an ad is available, else the coin strip if the coins suffice. Taps
 * compete for one claim, BeginMovingOn, and videoPending_ refuses them while a video is showing. A
 * skip goes through SkipJob, which changes the job and then calls ContinueToPostSummary; a plain
 * continue goes there directly.
 */
#include "screen/JobSummaryFailurePanel.h"

#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/Analytics.h"
#include "frame/Audio.h"
#include "frame/GameManager.h"
#include "frame/Preferences.h"
#include "frame/RewardedAdsWrapper.h"
#include "progression/JobManager.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/LegacyBustedPanel.h"

namespace Zandrix {
namespace {

// The offer's test, its label and the payment each read the price here, so the three agree as long
// as the screen's value stays put.
int SkipPrice() {
    const DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance();
    return screen ? screen->CoinsNeededToSkipJob : 0;
}

}  // namespace

void JobSummaryFailurePanel::OnCreate() {
    SetShown(ResultLabel, false);
    SetShown(WatchAdToSkipJobStripButton, false);
    SetShown(SpendCoinsToSkipJobStripButton, false);
    SetShown(ContinueToPostSummaryDiscreetButton, false);
}

void JobSummaryFailurePanel::OnStart() {
    if (SpendCoinsToSkipJobStripButton)
        SpendCoinsToSkipJobStripButton->onClick.AddListener(*this, [this] { PayToSkipJob(); });
    if (WatchAdToSkipJobStripButton)
        WatchAdToSkipJobStripButton->onClick.AddListener(*this, [this] { WatchAdToSkipJob(); });
    if (ContinueToPostSummaryDiscreetButton)
        ContinueToPostSummaryDiscreetButton->onClick.AddListener(*this, [this] {
            // videoPending_ is tested first, so a tap refused during a video doesn't use up the
            // single claim that BeginMovingOn grants.
            if (!videoPending_ && BeginMovingOn())
                ContinueToPostSummary();
        });
}

void JobSummaryFailurePanel::OnEnabled() {
    // Each run end opens the panel afresh.
    ResetMovingOn();
    videoPending_ = false;
    // Cleared together with the base class's flag: left set, it would make ContinueToPostSummary
    // return at once on the next opening.
    continued_ = false;
    StartRoutine(Sequence());
}

zx::Routine JobSummaryFailurePanel::Sequence() {
    SetShown(ResultLabel, true);
    co_await zx::WaitSeconds{delayBetweenSequenceItems};
    // Reaching the limit is enough: with a limit of 3, a stored count of 3 allows the skip and 2
    // doesn't.
    const bool skipAllowed =
        Preferences::GetNumberOfConsecutiveFailedJobs() >=
        GameManager::Instance().Settings.Tweaks.NumberOfConsecutiveFailsUntilSkipIsAllowed;
    if (skipAllowed && RewardedAdsWrapper::Instance().IsAdAvailable()) {
        SetShown(SpendCoinsToSkipJobStripButton, false);
        StartRoutine(ShowSkipStripLater(WatchAdToSkipJobStripButton));
    } else if (skipAllowed && Preferences::GetCoins() >= SkipPrice()) {
        SetShown(WatchAdToSkipJobStripButton, false);
        if (SpendCoinsToSkipJobStripButton)
            if (auto* label =
                    SpendCoinsToSkipJobStripButton->GetComponentInChildren<zx::Text>(true))
                label->text = "Skip Job For " + std::to_string(SkipPrice()) + " Coins";
        StartRoutine(ShowSkipStripLater(SpendCoinsToSkipJobStripButton));
    } else {
        SetShown(WatchAdToSkipJobStripButton, false);
        SetShown(SpendCoinsToSkipJobStripButton, false);
    }
    SetShown(ContinueToPostSummaryDiscreetButton, true);
}

zx::Routine JobSummaryFailurePanel::ShowSkipStripLater(zx::Ref<zx::Button> strip) {
    co_await zx::WaitSeconds{0.95f};
    // The continue button has been up during this wait; if it was tapped, the strip must not
    // appear on a panel that is closing.
    if (HasMovedOn())
        co_return;
    SetShown(strip, true);
    FadeInStrips(true);
}

void JobSummaryFailurePanel::PayToSkipJob() {
    if (videoPending_ || !BeginMovingOn())
        return;
    // The claim above is already made, so a second tap can't pay again. With 500 coins and a price
    // of 200 this stores 300.
    StoreCoins(Preferences::GetCoins() - SkipPrice());
    const zx::Ref<JobSummaryFailurePanel> self = this;
    SkipJob([self] {
        if (self)
            self->ContinueToPostSummary();
    });
}

void JobSummaryFailurePanel::WatchAdToSkipJob() {
    // Here the move is tested but not claimed: a video that ends without its reward must leave the
    // continue button working.
    if (videoPending_ || HasMovedOn())
        return;
    videoPending_ = true;
    Audio::DisableAllSounds();
    const zx::Ref<JobSummaryFailurePanel> self = this;
    auto hideStrip = [self] {
        if (self) {
            self->videoPending_ = false;
            SetShown(self->WatchAdToSkipJobStripButton, false);
        }
        Audio::ResumeAllSounds();
    };
    // The first callback counts the video and the second grants the skip; the last two share
    // hideStrip, which frees the buttons and withdraws the video strip.
    RewardedAdsWrapper::Instance().ShowVideoAd([] { CountWatchedAd("ToSkipJob"); },
                                               [self] {
                                                   Audio::ResumeAllSounds();
                                                   if (!self)
                                                       return;
                                                   self->videoPending_ = false;
                                                   if (self->BeginMovingOn())
                                                       self->SkipJob([self] {
                                                           if (self)
                                                               self->ContinueToPostSummary();
                                                       });
                                               },
                                               hideStrip, hideStrip);
}

void JobSummaryFailurePanel::SkipJob(std::function<void()> remainderOfSequence) {
    JobManager* manager = JobManager::RegisteredInstance();
    if (!manager || !manager->AreJobsActive())
        return;
    Preferences::SetNumberOfConsecutiveFailedJobs(0);
    // Read before MoveOntoNextJob so that the events name the skipped job. The text event counts
    // from one, so ID 4 gives "Job#5Skipped", while the keys take the raw ID.
    const int job = manager->JobID();
    const int attempts = Preferences::GetJobAttempts(job);
    zx::AnalyticsService& analytics = zx::Services::Current().analytics();
    analytics.ErrorEvent(zx::AnalyticsSeverity::Info, "Going to register Job Failed");
    analytics.DesignEvent("Job#" + std::to_string(job + 1) + "Skipped");
    analytics.DesignEvent(Analytics::Keys::GetProgressedJobKey(job), attempts);
    analytics.DesignEvent(Analytics::Keys::GetSkippedJobKey(job), attempts);
    manager->MoveOntoNextJob(std::move(remainderOfSequence));
}

void JobSummaryFailurePanel::ContinueToPostSummary() {
    if (continued_)
        return;
    continued_ = true;
    SetShown(ResultLabel, false);
    SetShown(WatchAdToSkipJobStripButton, false);
    SetShown(ContinueToPostSummaryDiscreetButton, false);
    if (LegacyBustedPanel* panel = BustedPanel())
        panel->ShowPostSummary();
}

}  // namespace Zandrix
