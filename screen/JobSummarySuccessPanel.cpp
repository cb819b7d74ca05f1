/*
 * Runs the end-of-run panel of a completed job. Once opened, Sequence shows the headline, reads
 * and stores the reward, then reveals the doubling strip and, a second later, the continue strip.
 * A granted video sets doubling_, stores the reward a second time and counts the shown amount up
 * before going on. Both routes claim BeginMovingOn and end in ContinueToPostSummary, which asks
 * the job manager for the next job and clears the panel. The counting amounts are display; the
 * stored coins change through StoreCoins.
 */
#include "screen/JobSummarySuccessPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/Audio.h"
#include "frame/CoroutineHelper.h"
#include "frame/Preferences.h"
#include "frame/RewardedAdsWrapper.h"
#include "progression/JobManager.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/LegacyBustedPanel.h"

namespace Zandrix {
namespace {

void Write(const zx::Ref<zx::Text>& text, int value) {
    if (text)
        text->text = std::to_string(value);
}

}  // namespace

void JobSummarySuccessPanel::OnCreate() {
    SetShown(ResultLabel, false);
    SetShown(Reward, false);
    SetShown(WatchAdToDoubleJobRewardStripButton, false);
    SetShown(ContinueToPostSummaryStripButton, false);
}

void JobSummarySuccessPanel::OnStart() {
    if (WatchAdToDoubleJobRewardStripButton)
        WatchAdToDoubleJobRewardStripButton->onClick.AddListener(
            *this, [this] { WatchAdToDoubleJobReward(); });
    if (ContinueToPostSummaryStripButton)
        ContinueToPostSummaryStripButton->onClick.AddListener(*this, [this] {
            // The doubling's own end goes on; a video still showing answers first.
            if (!doubling_ && !videoPending_ && BeginMovingOn())
                ContinueToPostSummary();
        });
}

void JobSummarySuccessPanel::OnEnabled() {
    // Each run end opens the panel afresh.
    ResetMovingOn();
    reward_ = 0;
    videoPending_ = false;
    doubling_ = false;
    StartRoutine(Sequence());
}

zx::Routine JobSummarySuccessPanel::Sequence() {
    SetShown(ResultLabel, true);
    co_await zx::WaitSeconds{delayBetweenSequenceItems};
    SetShown(Reward, true);
    const JobManager* manager = JobManager::RegisteredInstance();
    reward_ = manager ? manager->GetJobRewardValue() : 0;
    const zx::Ref<zx::Text> value = RewardValue;
    StartRoutine(CoroutineHelper::ChangeIntBetween(1.0f, 0, reward_,
                                                   [value](int shown) { Write(value, shown); }));
    // Stores the full reward while the count-up is still running, so an early exit doesn't cost
    // the player coins. A reward of 100 is saved at once although the text climbs from 0.
    GiveReward(reward_);
    co_await zx::WaitSeconds{1.0f};
    if (RewardedAdsWrapper::Instance().IsAdAvailable() && !doubling_ && !HasMovedOn())
        SetShown(WatchAdToDoubleJobRewardStripButton, true);
    co_await zx::WaitSeconds{1.0f};
    // Once the story is moving on, the continue strip has nothing left to do.
    if (doubling_ || HasMovedOn())
        co_return;
    SetShown(ContinueToPostSummaryStripButton, true);
    FadeInStrips(false);
}

void JobSummarySuccessPanel::GiveReward(int howMuch) {
    StoreCoins(Preferences::GetCoins() + howMuch);
    Write(RewardValue, howMuch);
}

void JobSummarySuccessPanel::WatchAdToDoubleJobReward() {
    if (videoPending_ || doubling_ || HasMovedOn())
        return;
    videoPending_ = true;
    Audio::DisableAllSounds();
    const zx::Ref<JobSummarySuccessPanel> self = this;
    auto hideStrip = [self] {
        if (!self)
            return;
        self->videoPending_ = false;
        SetShown(self->WatchAdToDoubleJobRewardStripButton, false);
    };
    // After a grant, doubling_ takes over from videoPending_: the second callback clears the
    // latter, yet taps stay refused while the amount counts up.
    RewardedAdsWrapper::Instance().ShowVideoAd(
        [self] {
            if (self)
                self->WatchToDoubleJobRewardSuccess();
        },
        [self] {
            if (self)
                self->videoPending_ = false;
            Audio::ResumeAllSounds();
        },
        [hideStrip] {
            hideStrip();
            Audio::ResumeAllSounds();
        },
        [hideStrip] {
            hideStrip();
            Audio::ResumeAllSounds();
        });
}

void JobSummarySuccessPanel::WatchToDoubleJobRewardSuccess() {
    // One grant per opening: a repeated callback would otherwise store the reward again.
    if (doubling_)
        return;
    doubling_ = true;
    CountWatchedAd("ToDoubleJobReward");
    SetShown(WatchAdToDoubleJobRewardStripButton, false);
    SetShown(ContinueToPostSummaryStripButton, false);
    // Stored now: the count-up only shows it, so leaving the scene meanwhile loses nothing.
    StoreCoins(Preferences::GetCoins() + reward_);
    const zx::Ref<JobSummarySuccessPanel> self = this;
    // With a reward of 100, Sequence stored the first 100 and the call above the second; the count
    // then runs from 100 to 200. The move is claimed at its end, so the doubled amount is seen
    // before the panel clears.
    StartRoutine(AnimateIncreasingReward(reward_, 2 * reward_, [self] {
        if (self && self->BeginMovingOn())
            self->ContinueToPostSummary();
    }));
}

zx::Routine JobSummarySuccessPanel::AnimateIncreasingReward(int previousReward, int reward,
                                                            std::function<void()> action) {
    // Going from 100 to 200 over 0.75 s, an elapsed 0.375 s shows 100 + 0.5 * 100 = 150. A
    // duration of 0 skips the loop, so it is never divided by.
    const int difference = reward - previousReward;
    float elapsed = 0.0f;
    while (AnimationDuration > elapsed) {
        elapsed += zx::Time::deltaTime();
        Write(RewardValue,
              static_cast<int>(static_cast<float>(previousReward) +
                               elapsed / AnimationDuration * static_cast<float>(difference)));
        zx::Log::Info("anmaten");
        co_await zx::EndOfFrame{};
    }
    // The last step can pass the end, as elapsed grows before the text is written: a frame ending
    // at 0.78 s of 0.75 s shows about 204. This line settles on the exact amount.
    Write(RewardValue, reward);
    co_await zx::WaitSeconds{DelayAfterAnimation};
    if (action)
        action();
}

void JobSummarySuccessPanel::ContinueToPostSummary() {
    JobManager* manager = JobManager::RegisteredInstance();
    if (manager && manager->AreJobsActive()) {
        // The callback holds the busted panel rather than this one, so opening the post summary
        // doesn't depend on this panel still being there.
        const zx::Ref<LegacyBustedPanel> panel = BustedPanel();
        manager->MoveOntoNextJob([panel] {
            if (panel)
                panel->ShowPostSummary();
        });
    }
    if (DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance())
        screen->ResetActivePowerups();
    SetShown(ResultLabel, false);
    SetShown(Reward, false);
    SetShown(WatchAdToDoubleJobRewardStripButton, false);
    SetShown(ContinueToPostSummaryStripButton, false);
}

}  // namespace Zandrix
