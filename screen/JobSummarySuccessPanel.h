#pragma once

#include <functional>

#include "engine/core/Routine.h"
#include "screen/JobSummaryResultPanel.h"

namespace zx {
class Text;
}

namespace Zandrix {

/// The result panel of a completed job: counts the reward in and pays it at once, offers a
/// rewarded video that doubles it, and moves the story on to the next job. Whatever the taps,
/// the story moves on once and the doubled reward is stored the moment the video grants it.
class JobSummarySuccessPanel : public JobSummaryResultPanel {
public:
    /// The reward line and the amount shown in it.
    zx::Ref<zx::GameObject> Reward;
    zx::Ref<zx::Text> RewardValue;
    zx::Ref<zx::Button> WatchAdToDoubleJobRewardStripButton;
    zx::Ref<zx::Button> ContinueToPostSummaryStripButton;
    /// Seconds of game time the doubling count-up takes.
    float AnimationDuration = 0.75f;
    /// Seconds of game time the doubled amount holds before the panel goes on.
    float DelayAfterAnimation = 1.0f;
    /// Seconds of game time between the headline and the reward.
    float delayBetweenSequenceItems = 0.5f;

    /// Counts from previousReward up to reward over AnimationDuration (a frame a step, each
    /// logging "anmaten"), holds reward for DelayAfterAnimation, then action.
    zx::Routine AnimateIncreasingReward(int previousReward, int reward,
                                        std::function<void()> action);

    /// Headline, reward line and strips start hidden.
    void OnCreate() override;
    /// The strips' buttons are wired.
    void OnStart() override;
    /// The reveal.
    void OnEnabled() override;

private:
    zx::Routine Sequence();
    void GiveReward(int howMuch);
    void WatchAdToDoubleJobReward();
    void WatchToDoubleJobRewardSuccess();
    void ContinueToPostSummary();

    int reward_ = 0;
    bool videoPending_ = false;
    bool doubling_ = false;
};

}  // namespace Zandrix
