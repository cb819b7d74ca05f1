/*
 * Every frame, while FollowPlayer is set, it measures the sideways screen distance from its own
 * pivot to the car and shifts its anchor by that much, leaving its height alone.
 */
#include "screen/ContextualWrapper.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "road/player/VehicleController.h"

namespace Zandrix {

void ContextualWrapper::OnFrame() {
    if (!FollowPlayer)
        return;
    const VehicleController* car = VehicleController::Instance();
    const zx::Camera* camera = zx::Camera::main();
    auto* rect = GetComponent<zx::RectTransform>();
    if (!car || !camera || !rect)
        return;
    // The wrapper's pivot and one canvas unit to its right, in screen pixels.
    const zx::Affine2 toScreen = rect->localToScreen();
    const zx::Vec2 own = toScreen.Apply({0.0f, 0.0f});
    const float pixelsPerUnit = toScreen.Apply({1.0f, 0.0f}).x - own.x;
    const float d = camera->WorldToScreenPoint(car->transform().position()).x - own.x;
    // The gap is in screen pixels but the anchor is in canvas units: at 2 pixels per unit, a 30
    // pixel gap moves it 15.
    if (std::abs(d) > 0.1f && pixelsPerUnit > 0.0f)
        rect->anchoredPosition.x += d / pixelsPerUnit;
}

}  // namespace Zandrix
