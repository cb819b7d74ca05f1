#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zx {
class UIImage;
}

namespace Zandrix {

/// The scene fader: a full-screen black image faded in and out on the bus's fade events, with
/// the pending callback run when a fade has finished. The fade to black runs per frame in real
/// time, the fade from black per physics step in game time; each step moves the colour toward
/// its target by a growing fraction, so it is exactly there once the fraction reaches 1.
class FadeImageInAndOut : public zx::Component {
public:
    // Set in the editor.
    /// The image whose colour is faded.
    zx::Ref<zx::UIImage> BlackImage;
    /// Growth of the fade to black's fraction per second of real time.
    float FadeOutOfSceneSpeed = 2.0f;
    /// Growth of the fade from black's fraction per second of game time.
    float FadeIntoSceneSpeed = 2.0f;

    /// The callback of the pending fade.
    std::function<void()> action;
    /// How close to the target opacity counts as reached.
    float tolerance = 0.001f;

    /// Starts a fade to black without changing the pending callback.
    void FadeOut();
    /// Starts a fade from black without changing the pending callback.
    void FadeIn();

    void OnCreate() override;

private:
    zx::Routine FadeToBlack();
    zx::Routine FadeFromBlack();
};

}  // namespace Zandrix
