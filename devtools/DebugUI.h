#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Zandrix {

/// The rewarded-video test screen: a watch-ad button that is clickable while a video is
/// available, and a title (with the camera's background) that says whether one is.
class DebugUI : public zx::Component {
public:
    /// The watch-ad button and the title (editor-set).
    zx::Ref<zx::Button> WatchAdButton;
    zx::Ref<zx::Text> Title;

    /// Seconds of game time between two availability checks.
    static constexpr float kPollSeconds = 1.0f;

    /// Wires the button (not clickable yet), asks the wrapper to load and starts the checks.
    void OnCreate() override;
    /// The button: shows a video whose callbacks only log.
    void WatchAd();
    /// Handlers nothing subscribes: they log.
    void RewardedVideoInitSuccessEvent();
    void RewardedVideoAvailabilityChangedEvent(bool available);

private:
    zx::Routine CheckAvailability();
};

}  // namespace Zandrix
