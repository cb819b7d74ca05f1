/*
 * Crops camera views to a fixed aspect by setting their normalized rectangles, then sets the
 * interface scalers to follow the width. The creation hook uses both lists as they stand, so they
 * must be filled beforehand, by hand or with the find methods.
 */
#include "frame/ViewportCropper.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"

namespace Zandrix {

void ViewportCropper::OnCreate() {
    zx::Camera* first = Cameras.empty() ? nullptr : Cameras.front().Get();
    if (!first) {
        zx::Log::Error("ViewportCropper has no camera to crop");
        return;
    }
    // The limit lies a little under the target, so a view of 0.56 is left alone although 0.5625 is
    // the target.
    if (!(first->aspect() < kUncroppedAspect))
        return;
    const zx::Vec2 screen = first->screenSize();
    const float a = (screen.x / screen.y) / kTargetAspect;
    for (auto& camera : Cameras) {
        if (!camera)
            continue;
        // For a 1:2 screen, a = 0.5 / 0.5625 = 0.889: the view takes 0.889 of the height, with a
        // band of about 0.056 at each end.
        if (a < 1.0f)
            camera->rect = {0.0f, (1.0f - a) / 2.0f, 1.0f, a};
        else
            camera->rect = {(1.0f - 1.0f / a) / 2.0f, 0.0f, 1.0f / a, 1.0f};
    }
    for (auto& scaler : CanvasScalers)
        if (scaler)
            scaler->matchWidthOrHeight = 0.0f;
}

void ViewportCropper::FindCamerasAndCanvases() {
    FindCameras();
    FindCanvasScalers();
}

void ViewportCropper::FindCameras() {
    // Cleared first, so a repeated call rebuilds the list without duplicates.
    Cameras.clear();
    for (zx::Camera* camera : gameObject().engine().FindAllOfType<zx::Camera>())
        Cameras.emplace_back(camera);
}

void ViewportCropper::FindCanvasScalers() {
    CanvasScalers.clear();
    for (zx::CanvasScaler* scaler : gameObject().engine().FindAllOfType<zx::CanvasScaler>())
        CanvasScalers.emplace_back(scaler);
}

}  // namespace Zandrix
