#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zx {

/// Handlers of the video service's events; any may be empty.
struct VideoAdHandlers {
    /// The player earned the reward of a rewarded video (the placement's name).
    std::function<void(const std::string& placement)> onRewarded;
    /// A rewarded video was closed.
    std::function<void()> onClosed;
    /// A rewarded video could not be shown (the service's reason).
    std::function<void(const std::string& error)> onShowFailed;
    /// An interstitial video was closed.
    std::function<void()> onInterstitialClosed;
    /// The interstitial side's configuration has loaded (once a process, after its start).
    std::function<void()> onInterstitialConfigurationLoaded = nullptr;
    /// An interstitial of this placement loaded and may be shown.
    std::function<void(const std::string& placement)> onInterstitialAvailable = nullptr;
    /// No interstitial of this placement could be loaded.
    std::function<void(const std::string& placement)> onInterstitialNotAvailable = nullptr;
};

/// The rewarded and interstitial video service, as an advertising SDK offers it: shows are
/// asked for, and the outcome arrives later as events on the main thread.
class VideoAdsService {
public:
    virtual ~VideoAdsService() = default;

    /// The user id the service reports with (the device id).
    virtual void SetUserId(std::string_view userId) = 0;
    /// Starts the service with the build's app key and its ad units.
    virtual void Init(std::string_view appKey, const std::vector<std::string>& adUnits) = 0;
    /// The application was paused (true) or resumed (false).
    virtual void OnApplicationPause(bool paused) = 0;

    /// Whether a rewarded video is ready to show.
    virtual bool IsRewardedVideoAvailable() const = 0;
    /// Shows a rewarded video; the outcome comes as events.
    virtual void ShowRewardedVideo(std::string_view placement = {}) = 0;
    /// Starts the interstitial side; its configuration-loaded event follows the first start
    /// only.
    virtual void InitInterstitials() = 0;
    /// Loads an interstitial of a placement; an available or a not-available event follows.
    virtual void LoadInterstitial(std::string_view placement) = 0;
    /// Whether an interstitial video is ready to show.
    virtual bool IsInterstitialReady() const = 0;
    /// Shows an interstitial video of a placement; onInterstitialClosed follows.
    virtual void ShowInterstitial(std::string_view placement = {}) = 0;

    /// Subscribes handlers; returns an id for Unsubscribe.
    virtual int Subscribe(VideoAdHandlers handlers) = 0;
    virtual void Unsubscribe(int id) = 0;
};

}  // namespace zx
