#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace zx {
class Camera;
}

namespace Zandrix {

/// Jitters the driving camera sideways for a moment when the player's car is hit (0.1) or
/// wrecked (0.2). The steps run in game time, so slow motion stretches a shake.
class screenShaker : public zx::Component {
public:
    /// Seconds of game time between two jitter steps, and the length of a shake.
    static constexpr float kStepInterval = 0.01f;
    static constexpr float kShakeLength = 0.3f;

    /// The camera to shake.
    zx::Ref<zx::Camera> cameraToShake;
    /// The current amount, in world units per step.
    float shakeAmt = 0.0f;
    /// Where the camera was when the shake began.
    zx::Vec3 originalCameraPosition;
    bool isShaking = false;

    /// Starts a shake of amount unless one runs (a request meanwhile is dropped, not queued).
    void shakeNow(float amount);
    /// One jitter step: x moves by a uniform draw in -shakeAmt..shakeAmt.
    void CameraShake();
    /// Ends the shake and puts the camera back where it was.
    void StopShaking();
};

}  // namespace Zandrix
