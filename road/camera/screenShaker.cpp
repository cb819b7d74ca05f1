/*
 * Shakes a camera by timed random side steps, then restores its position. shakeNow saves the
 * position and schedules both the repeating CameraShake and the single StopShaking that ends it.
 */
#include "road/camera/screenShaker.h"

#include "engine/core/Random.h"
#include "engine/render/Camera.h"

namespace Zandrix {

namespace {

constexpr const char* kShakeStep = "CameraShake";
constexpr const char* kShakeEnd = "StopShaking";

}  // namespace

void screenShaker::shakeNow(float amount) {
    if (isShaking)
        return;
    zx::Camera* camera = cameraToShake.Get();
    if (!camera)
        return;
    isShaking = true;
    shakeAmt = amount;
    // Has to be saved before the first step; the isShaking guard keeps an already displaced
    // position from replacing it.
    originalCameraPosition = camera->transform().position();
    CameraShake();
    InvokeRepeating(kShakeStep, kStepInterval, kStepInterval, [this] { CameraShake(); });
    Invoke(kShakeEnd, kShakeLength, [this] { StopShaking(); });
}

void screenShaker::CameraShake() {
    zx::Camera* camera = cameraToShake.Get();
    if (!camera || !(shakeAmt > 0.0f))
        return;
    // The steps add up: the camera wanders by up to shakeAmt a step.
    zx::Vec3 p = camera->transform().position();
    // Maps a draw from 0..1 to both sides: with shakeAmt 0.1, a draw of 0.75 moves x by 0.15 - 0.1
    // = +0.05.
    p.x += zx::Random::value() * shakeAmt * 2.0f - shakeAmt;
    camera->transform().SetPosition(p);
}

void screenShaker::StopShaking() {
    CancelInvoke(kShakeStep);
    if (zx::Camera* camera = cameraToShake.Get())
        camera->transform().SetPosition(originalCameraPosition);
    isShaking = false;
}

}  // namespace Zandrix
