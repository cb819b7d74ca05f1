#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/VideoAdsService.h"

namespace zx {

/// One event of a scripted rewarded show.
struct VideoAdStep {
    enum class Kind { Rewarded, Closed, ShowFailed };
    Kind kind = Kind::Closed;
    /// Real seconds after the show was asked for.
    double afterSeconds = 0.0;
};

/// The video service on this device. Until Init it shows no rewarded video and raises no
/// rewarded events. The interstitial side raises its configuration-loaded event once, the frame
/// after its first start; a load raises its availability event the frame after the call.
/// Headless, each show plays a script of events, delivered by Update once their real time has
/// come (never inside the show call). In a window, a
/// presenter (a short skippable overlay) can take over the shows and report their outcome
/// through Deliver*.
class LocalVideoAds final : public VideoAdsService {
public:
    /// realTime gives the real seconds since start (the engine's unscaled clock).
    explicit LocalVideoAds(std::function<double()> realTime) : realTime_(std::move(realTime)) {}

    /// Whether rewarded videos are available (scripted; true by default).
    bool rewardedAvailable = true;
    /// Whether interstitials are ready (scripted; true by default).
    bool interstitialReady = true;
    /// The events of each rewarded show unless one is queued: reward, then close, 1 s in.
    std::vector<VideoAdStep> defaultScript{{VideoAdStep::Kind::Rewarded, 1.0},
                                           {VideoAdStep::Kind::Closed, 1.0}};
    /// Real seconds an interstitial lasts before it closes.
    double interstitialSeconds = 1.0;
    /// When set, shows rewarded videos itself (the window's overlay) instead of the script;
    /// it reports the outcome through DeliverRewarded, DeliverClosed and DeliverShowFailed.
    std::function<void(const std::string& placement)> presenter;

    /// Queues the events of the next rewarded show (several queue in order).
    void ScriptNextShow(std::vector<VideoAdStep> steps) { queued_.push_back(std::move(steps)); }
    /// Delivers the scripted events whose time has come, in script order.
    void Update();

    /// Raise the events at once (the presenter and tests).
    void DeliverRewarded(const std::string& placement = "DefaultRewardedVideo");
    void DeliverClosed();
    void DeliverShowFailed(const std::string& error);

    /// Rewarded shows asked for.
    int showCount() const { return showCount_; }
    /// Interstitials asked for.
    int interstitialCount() const { return interstitialCount_; }
    /// The placements of the interstitials shown, in order.
    const std::vector<std::string>& shownInterstitials() const { return shownInterstitials_; }
    /// Interstitial starts asked for.
    int interstitialStarts() const { return interstitialStarts_; }
    /// The user id last set.
    const std::string& userId() const { return userId_; }
    /// Whether Init was called.
    bool initialised() const { return initialised_; }
    /// The ad units Init was given.
    const std::vector<std::string>& adUnits() const { return adUnits_; }
    /// Whether the application is paused, as last reported.
    bool paused() const { return paused_; }
    /// Whether scripted events are still to come.
    bool hasPendingEvents() const { return !pending_.empty(); }

    void SetUserId(std::string_view userId) override { userId_ = std::string(userId); }
    void Init(std::string_view appKey, const std::vector<std::string>& adUnits) override;
    void OnApplicationPause(bool paused) override { paused_ = paused; }
    bool IsRewardedVideoAvailable() const override { return rewardedAvailable; }
    void ShowRewardedVideo(std::string_view placement = {}) override;
    void InitInterstitials() override;
    void LoadInterstitial(std::string_view placement) override;
    bool IsInterstitialReady() const override { return interstitialReady; }
    void ShowInterstitial(std::string_view placement = {}) override;
    int Subscribe(VideoAdHandlers handlers) override;
    void Unsubscribe(int id) override;

private:
    struct Pending {
        enum class Kind {
            Rewarded,
            Closed,
            ShowFailed,
            InterstitialClosed,
            InterstitialConfigured,
            InterstitialAvailable,
            InterstitialNotAvailable
        } kind;
        double at;
        std::string text;
    };
    void Schedule(Pending::Kind kind, double at, std::string text);
    template <class F>
    void Raise(F&& call);

    std::function<double()> realTime_;
    std::deque<std::vector<VideoAdStep>> queued_;
    std::vector<Pending> pending_;
    std::vector<std::pair<int, VideoAdHandlers>> handlers_;
    int nextHandlerId_ = 1;
    int showCount_ = 0;
    int interstitialCount_ = 0;
    int interstitialStarts_ = 0;
    std::vector<std::string> shownInterstitials_;
    bool initialised_ = false;
    bool paused_ = false;
    std::string userId_;
    std::vector<std::string> adUnits_;
};

}  // namespace zx
