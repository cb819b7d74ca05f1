/*
 * Moves the camera between its starting size and a closer view, driven by two bus events. Each
 * handler stops the opposite routine, then starts its own at the end of the frame, and both
 * routines draw through Apply. The two stored handles and fullyZoomedOut decide whether an event
 * is acted on or ignored.
 */
#include "road/camera/CameraZoom.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "frame/Bus.h"
#include "frame/CoroutineHelper.h"
#include "frame/Easer.h"

namespace Zandrix {

namespace {

float QuintEaseOut(float t) {
    return static_cast<float>(
        MathUtils::Easer::DoEquation(t, MathUtils::Easer::Equations::QuintEaseOut));
}

}  // namespace

void CameraZoom::OnStart() {
    cam = GetComponent<zx::Camera>();
    if (zx::Camera* camera = cam.Get())
        originalSize = camera->orthographicSize;
    Bus& bus = Bus::Instance();
    bus.HandUp.Add(*this, [this] { OnHandUp(); });
    bus.HandDown.Add(*this, [this] { OnHandDown(); });
}

void CameraZoom::OnHandUp() {
    if (zoomInEffectCoroutine)
        return;  // a zoom in has run, or runs, since the last HandDown
    if (zoomOutEffectCoroutine) {
        // Both routines write the same camera size and position, so the running one has to stop
        // before the other starts.
        zoomOutEffectCoroutine->Stop();
        zoomOutEffectCoroutine.reset();
    }
    StartRoutine(CoroutineHelper::WaitForEndOfFrameAndDo(
        [this] { zoomInEffectCoroutine = StartRoutine(ZoomIn()); }));
}

void CameraZoom::OnHandDown() {
    // There is nothing to undo at full size, and a zoom out already started must not be started
    // twice.
    if (zoomOutEffectCoroutine || fullyZoomedOut)
        return;
    if (zoomInEffectCoroutine) {
        zoomInEffectCoroutine->Stop();
        zoomInEffectCoroutine.reset();
    }
    StartRoutine(CoroutineHelper::WaitForEndOfFrameAndDo(
        [this] { zoomOutEffectCoroutine = StartRoutine(ZoomOut()); }));
}

void CameraZoom::Apply(float size, float y) {
    zx::Camera* camera = cam.Get();
    if (!camera)
        return;
    camera->orthographicSize = size;
    camera->transform().SetPosition({0.0f, y, -10.0f});
}

zx::Routine CameraZoom::ZoomIn() {
    co_await zx::EndOfFrame{};
    const zx::Camera* camera = cam.Get();
    // MaxZoomIn is the divisor below, so zero has to leave here.
    if (!camera || MaxZoomIn == 0.0f)
        co_return;
    // A zoom that was partly in resumes at the matching share of the duration.
    float elapsed = (originalSize - camera->orthographicSize) / MaxZoomIn * Duration;
    // With the default values, a view already 0.35 of 0.7 units in gives 0.35 / 0.7 * 1.5 = 0.75 s
    // elapsed; a full zoom gives 1.5 and ends here.
    if (elapsed >= Duration)
        co_return;
    do {
        co_await zx::EndOfFrame{};
        // From this step on, OnHandDown has something to undo and stops ignoring its event.
        fullyZoomedOut = false;
        const float t = QuintEaseOut(elapsed / Duration);
        Apply(zx::math::LerpUnclamped(originalSize, originalSize - MaxZoomIn, t),
              zx::math::LerpUnclamped(0.0f, kZoomedInY, t));
        // One pass waits for two frame ends, so the frame time counts twice to keep real-time
        // pace.
        elapsed += 2.0f * zx::Time::unscaledDeltaTime();
        co_await zx::EndOfFrame{};
    } while (elapsed < Duration);
}

zx::Routine CameraZoom::ZoomOut() {
    co_await zx::EndOfFrame{};
    const zx::Camera* camera = cam.Get();
    if (!camera || MaxZoomIn == 0.0f) {
        fullyZoomedOut = true;
        co_return;
    }
    // Measured from the zoomed-in end, the reverse of ZoomIn: 0 at full zoom, Duration at the
    // starting size.
    float elapsed = (camera->orthographicSize - (originalSize - MaxZoomIn)) / MaxZoomIn * Duration;
    if (elapsed >= Duration) {
        fullyZoomedOut = true;
        co_return;
    }
    do {
        co_await zx::EndOfFrame{};
        const float t = QuintEaseOut(elapsed / Duration);
        Apply(zx::math::LerpUnclamped(originalSize - MaxZoomIn, originalSize, t),
              zx::math::LerpUnclamped(kZoomedInY, 0.0f, t));
        elapsed += 2.0f * zx::Time::unscaledDeltaTime();
        co_await zx::EndOfFrame{};
    } while (elapsed < Duration);
    // A zoom out stopped midway by OnHandUp does not get here, so the flag stays false and the
    // next HandDown is still accepted.
    fullyZoomedOut = true;
}

}  // namespace Zandrix
