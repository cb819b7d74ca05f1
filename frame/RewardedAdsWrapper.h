#pragma once

#include <functional>
#include <memory>
#include <string>

#include "frame/GameObjectSingleton.h"

namespace Zandrix {

/// The one way the game shows rewarded videos. It starts the video service once and turns its
/// three events (reward, close, show failed) into four callbacks handed over with each show.
///
/// Each show keeps its own flags and callbacks: the close routine of an earlier show reports to
/// that show only, never to a later one, and a show gets at most one of success, cancel or
/// failure.
class RewardedAdsWrapper : public GameObjectSingleton<RewardedAdsWrapper> {
public:
    using Action = std::function<void()>;

    /// The video service's app key of the iOS build (8 lower-case hex characters). A setting;
    /// never written to the log.
    static std::string& iOSAppKey();
    /// The video service's app key of the Android build (8 lower-case hex characters). A
    /// setting; never written to the log.
    static std::string& androidAppKey();

    /// Seconds of scaled game time a closed video waits for a late reward before it counts as
    /// cancelled.
    static constexpr double kRewardWindowSeconds = 2.0;

    /// Shows a rewarded video. No video available: onAdClosedFailure at once, inside the call,
    /// and no show. Otherwise onReward when the reward is granted, then onAdClosedSuccess when
    /// the video closed with its reward (within kRewardWindowSeconds of the close), else
    /// onAdClosedCanceled; onAdClosedFailure when the show failed.
    void ShowVideoAd(Action onReward, Action onAdClosedSuccess, Action onAdClosedFailure,
                     Action onAdClosedCanceled);
    /// Whether a rewarded video is ready; always true on the editor identity (no service there).
    bool IsAdAvailable() const;
    /// Does nothing: the service loads its videos by itself.
    void Load() {}

    /// Handlers of the video service's events.
    void RewardedVideoAdRewardedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAdShowFailedEvent();

    /// Flags of the current show (the last one that was shown).
    bool hasRewardBeenGiven() const { return show_ && show_->hasRewardBeenGiven; }
    bool hasAdFailed() const { return show_ && show_->hasAdFailed; }
    bool hasAdBeenCanceled() const { return show_ && show_->hasAdBeenCanceled; }

    void OnCreate() override;
    void OnStart() override;
    void OnDestroyed() override;
    void OnAppPause(bool paused) override;

private:
    // One show's flags and the caller's callbacks.
    struct Show {
        bool hasRewardBeenGiven = false;
        bool hasAdFailed = false;
        bool hasAdBeenCanceled = false;
        bool closedWithSuccess = false;
        Action onReward;
        Action onAdClosedSuccess;
        Action onAdClosedFailure;
        Action onAdClosedCanceled;
        // Success, cancel or failure was delivered.
        bool Ended() const { return closedWithSuccess || hasAdFailed || hasAdBeenCanceled; }
    };

    zx::Routine WaitAndResumeGame(std::shared_ptr<Show> show);

    std::shared_ptr<Show> show_;
    int subscription_ = 0;
};

}  // namespace Zandrix
