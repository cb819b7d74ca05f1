/*
 * Turns the ad service's separate events into one outcome per rewarded video: success, failure or
 * cancellation. ShowVideoAd stores the caller's callbacks in a shared Show record, and the events
 * subscribed to in OnStart mark that record. Closing the video does not settle the outcome,
 * because the reward event may come later; a coroutine waits for it for a limited time.
 */
#include "frame/RewardedAdsWrapper.h"

#include <utility>
#include <vector>

#include "engine/services/Services.h"

namespace Zandrix {
namespace {

// Held as a per-engine record that the accessors expose by reference; a changed key has to be set
// before OnStart, which passes it to Init.
struct AppKeys {
    std::string ios = "5a0d3e71";
    std::string android = "9c4f2b86";
};

double GameTime() {
    return zx::Engine::Current().time().time;
}

void Call(const RewardedAdsWrapper::Action& action) {
    if (action)
        action();
}

}  // namespace

std::string& RewardedAdsWrapper::iOSAppKey() {
    return ProcessStatics::Get<AppKeys>().ios;
}

std::string& RewardedAdsWrapper::androidAppKey() {
    return ProcessStatics::Get<AppKeys>().android;
}

void RewardedAdsWrapper::OnCreate() {
    GameObjectSingleton<RewardedAdsWrapper>::OnCreate();
    // If the base's OnCreate leaves this component no longer alive, its object must not be kept
    // across scene loads.
    if (!IsAlive())
        return;
    gameObject().engine().DontDestroyOnLoad(gameObject());
}

void RewardedAdsWrapper::OnStart() {
    zx::Services& services = zx::Services::Current();
    zx::VideoAdsService& ads = services.videoAds();
    ads.SetUserId(services.deviceId());
    const std::vector<std::string> adUnits{"rewardedvideo", "interstitial", "offerwall"};
    if (services.platform() == zx::PlatformIdentity::IOS) {
        zx::Log::Info("Unitializing with ios key ");
        ads.Init(iOSAppKey(), adUnits);
    } else if (services.platform() == zx::PlatformIdentity::Android) {
        zx::Log::Info("Unitializing with android key ");
        ads.Init(androidAppKey(), adUnits);
    }
    // The handlers capture a Ref and test it, so an event that arrives after this component is
    // gone does nothing; a captured raw pointer would dangle.
    zx::Ref<RewardedAdsWrapper> self(this);
    subscription_ = ads.Subscribe({
        [self](const std::string&) {
            if (self)
                self->RewardedVideoAdRewardedEvent();
        },
        [self] {
            if (self)
                self->RewardedVideoAdClosedEvent();
        },
        [self](const std::string&) {
            if (self)
                self->RewardedVideoAdShowFailedEvent();
        },
        {},
    });
}

void RewardedAdsWrapper::OnDestroyed() {
    // Zero means there is no subscription, as when the component is destroyed before OnStart ran.
    if (subscription_ != 0)
        zx::Services::Current().videoAds().Unsubscribe(subscription_);
    subscription_ = 0;
}

void RewardedAdsWrapper::OnAppPause(bool paused) {
    zx::Services::Current().videoAds().OnApplicationPause(paused);
}

bool RewardedAdsWrapper::IsAdAvailable() const {
    zx::Services& services = zx::Services::Current();
    return services.platform() == zx::PlatformIdentity::Editor ||
           services.videoAds().IsRewardedVideoAvailable();
}

void RewardedAdsWrapper::ShowVideoAd(Action onReward, Action onAdClosedSuccess,
                                     Action onAdClosedFailure, Action onAdClosedCanceled) {
    // With no ad available, failure is reported before a record is made, so show_ keeps the
    // previous show.
    if (!IsAdAvailable()) {
        Call(onAdClosedFailure);
        return;
    }
    auto show = std::make_shared<Show>();
    show->onReward = std::move(onReward);
    show->onAdClosedSuccess = std::move(onAdClosedSuccess);
    show->onAdClosedFailure = std::move(onAdClosedFailure);
    show->onAdClosedCanceled = std::move(onAdClosedCanceled);
    // The record is in place before the service is asked to show, so an event raised during that
    // call finds the new callbacks.
    show_ = std::move(show);
    zx::Services::Current().videoAds().ShowRewardedVideo();
}

void RewardedAdsWrapper::RewardedVideoAdRewardedEvent() {
    if (!show_)
        return;
    // Keep the show alive through its callback, which may start the next one.
    std::shared_ptr<Show> show = show_;
    show->hasRewardBeenGiven = true;
    Call(show->onReward);
}

void RewardedAdsWrapper::RewardedVideoAdClosedEvent() {
    if (!show_)
        return;
    // The routine gets its own reference to the record, so a later ShowVideoAd that replaces show_
    // cannot redirect its outcome to the new callbacks.
    StartRoutine(WaitAndResumeGame(show_));
}

void RewardedAdsWrapper::RewardedVideoAdShowFailedEvent() {
    std::shared_ptr<Show> show = show_;
    // A show that has already ended ignores a failure, so its caller does not get a second
    // outcome.
    if (!show || show->Ended())
        return;
    show->hasAdFailed = true;
    Call(show->onAdClosedFailure);
}

zx::Routine RewardedAdsWrapper::WaitAndResumeGame(std::shared_ptr<Show> show) {
    double timer = GameTime();
    const double timeout = timer + kRewardWindowSeconds;
    for (;;) {
        if (show->Ended())
            co_return;
        // The reward is tested before the time limit, so one given before closing succeeds without
        // waiting a frame, and one that arrives during the last wait still counts.
        if (show->hasRewardBeenGiven) {
            show->closedWithSuccess = true;
            Call(show->onAdClosedSuccess);
            co_return;
        }
        if (!(timer < timeout))
            break;
        co_await zx::EndOfFrame{};
        timer = GameTime();
    }
    // Reached only when the window passes with no reward; the flag is set before the callback, so
    // the show already reads as canceled while the callback runs.
    show->hasAdBeenCanceled = true;
    Call(show->onAdClosedCanceled);
}

}  // namespace Zandrix
