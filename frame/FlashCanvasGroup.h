#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zx {
class AudioSource;
class CanvasGroup;
}  // namespace zx

namespace Zandrix {

/// The periodic lightning over the driving scene: the overlay group flashes to full and fades
/// in a third of a second, with a thunder clap 0.2 to 1 s later; every flash comes
/// totalTimeToFlash + 1 s after the previous one, in game time. The wreck, or a run's end
/// (RemoveFlash), ends the flashing for the rest of the scene.
class FlashCanvasGroup : public zx::Component {
public:
    // Set in the editor.
    /// The flash overlay whose group alpha flashes.
    zx::Ref<zx::CanvasGroup> myCG;
    /// Seconds of game time before the first flash; afterwards the countdown to the next.
    float TimeToFlash = 10.0f;
    /// Thunder claps, one played per flash; their pitch follows the time scale.
    std::vector<zx::Ref<zx::AudioSource>> ThunderSound;

    // Run-time state.
    /// A flash is fading out.
    bool flash = false;
    /// TimeToFlash as it was when the component started.
    float totalTimeToFlash = 0.0f;
    /// No more flashes (the car was wrecked or the run ended).
    bool stopFlash = false;

    /// Flashes now; with effects on, a thunder clap follows.
    void Flash();
    /// Hides the overlay at once and ends the flashing: its callers end the run.
    void RemoveFlash();

    void OnStart() override;
    void OnFrame() override;

private:
    void PlayThunder();
};

}  // namespace Zandrix
