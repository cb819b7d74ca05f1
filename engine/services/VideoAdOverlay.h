#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace zx {

class LocalVideoAds;

/// The rewarded video of the local video service in a window: a dark overlay over the whole
/// screen with a countdown and a Skip button. When the countdown of real time ends the reward
/// and the close are reported; Skip reports the close only. The overlay then goes.
class VideoAdOverlay : public Component {
public:
    /// Real seconds until the reward.
    static constexpr float kSeconds = 3.0f;
    /// Sorting order of its canvas, above the game's.
    static constexpr int kSortingOrder = 10000;

    /// Puts an overlay up for one show of ads; it survives scene changes until it ends.
    static VideoAdOverlay& Show(Engine& engine, LocalVideoAds& ads);

    /// The player skipped: the close alone.
    void Skip();
    /// Real seconds left of the countdown.
    float secondsLeft() const { return left_; }

    /// Counts down in real time, also while the game is paused.
    void OnFrame() override;

private:
    void End(bool rewarded);

    LocalVideoAds* ads_ = nullptr;
    Ref<Text> countdown_;
    float left_ = kSeconds;
    bool ended_ = false;
};

}  // namespace zx
