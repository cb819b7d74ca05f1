/*
 * Drives a rewarded-video screen by polling, so no ad event is needed to keep it current. OnCreate
 * disables the button, asks the wrapper to load and starts a routine; each pass of that routine
 * asks the wrapper again and updates whichever of button, title and camera exist. A click on the
 * button leads to WatchAd.
 */
#include "devtools/DebugUI.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "frame/RewardedAdsWrapper.h"

namespace Zandrix {

void DebugUI::OnCreate() {
    if (WatchAdButton) {
        WatchAdButton->onClick.AddListener(*this, [this] { WatchAd(); });
        WatchAdButton->interactable = false;
    }
    RewardedAdsWrapper::Instance().Load();
    StartRoutine(CheckAvailability());
}

zx::Routine DebugUI::CheckAvailability() {
    for (;;) {
        // Waiting comes first, so the button stays disabled for the first second even if a video
        // is ready at once.
        co_await zx::WaitSeconds{kPollSeconds};
        const bool available = RewardedAdsWrapper::Instance().IsAdAvailable();
        if (WatchAdButton)
            WatchAdButton->interactable = available;
        if (Title)
            Title->text = available ? "Ads ARE available" : "Ads not available";
        if (zx::Camera* camera = zx::Camera::main())
            camera->backgroundColor = available ? zx::Color{0, 1, 0, 1} : zx::Color::White();
    }
}

void DebugUI::WatchAd() {
    RewardedAdsWrapper& ads = RewardedAdsWrapper::Instance();
    // Availability only picks the log line; the show request goes out either way.
    zx::Log::Info(ads.IsAdAvailable() ? "Ad is available" : "Ad isnt available");
    ads.ShowVideoAd([] { zx::Log::Info("adOnRewarded"); }, [] { zx::Log::Info("adOnSuccess"); },
                    [] { zx::Log::Info("onFailure"); }, [] { zx::Log::Info("AdOnCanceled"); });
}

void DebugUI::RewardedVideoInitSuccessEvent() {
    zx::Log::Info("RewardedVideoInitSuccessEvent");
}

void DebugUI::RewardedVideoAvailabilityChangedEvent(bool available) {
    zx::Log::Info(zx::Format("RewardedVideo is {0}", available ? "True" : "False"));
}

}  // namespace Zandrix
