#pragma once

#include <functional>

#include "engine/core/Routine.h"
#include "screen/JobSummaryResultPanel.h"

namespace Zandrix {

/// The result panel of a failed job. After enough failed jobs in a row it offers to skip the
/// job, by a rewarded video in preference to coins; without a skip the same job stays. Whatever
/// the taps, a skip is paid and the story moves on at most once.
class JobSummaryFailurePanel : public JobSummaryResultPanel {
public:
    zx::Ref<zx::Button> WatchAdToSkipJobStripButton;
    zx::Ref<zx::Button> SpendCoinsToSkipJobStripButton;
    zx::Ref<zx::Button> ContinueToPostSummaryDiscreetButton;
    /// Seconds of game time between the headline and the offers.
    float delayBetweenSequenceItems = 0.25f;

    /// Headline, strips and continue button start hidden.
    void OnCreate() override;
    /// The buttons are wired.
    void OnStart() override;
    /// The reveal.
    void OnEnabled() override;

private:
    zx::Routine Sequence();
    zx::Routine ShowSkipStripLater(zx::Ref<zx::Button> strip);
    void PayToSkipJob();
    void WatchAdToSkipJob();
    void SkipJob(std::function<void()> remainderOfSequence);
    void ContinueToPostSummary();

    bool videoPending_ = false;
    bool continued_ = false;
};

}  // namespace Zandrix
