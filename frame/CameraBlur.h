#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zx {
class ScreenEffect;
}

namespace Zandrix {

/// A short blur of the picture on a side hit of the player's car: the spread rises to MaxBlur
/// and falls back at 10 a second of real time. Only in the engine's editor: device builds never
/// subscribe.
class CameraBlur : public zx::Component {
public:
    /// Spread change per second of real time.
    static constexpr float kRate = 10.0f;

    /// The camera's blur pass ("Blur", spread in "_BlurSpread").
    zx::Ref<zx::ScreenEffect> Blur;
    /// The spread the blur rises to.
    float MaxBlur = 1.0f;
    /// A hit blur is running, and still rising.
    bool isBluring = false;
    bool bluringUp = false;

    void OnStart() override;
    void OnFrame() override;
};

}  // namespace Zandrix
