/*
 * Moves a cloud with two independent endless routines, one for each axis. Each writes its own
 * offset field, and the frame callback copies both fields to the cloud's position.
 */
#include "frame/AnimatedCloud.h"

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "frame/CoroutineHelper.h"

namespace Zandrix {

void AnimatedCloud::OnStart() {
    using E = MathUtils::Easer::Equations;
    // The member hides the type of the same name here, so the type needs its namespace.
    if (!RectTransform)
        RectTransform = GetComponent<zx::RectTransform>();
    auto& renderer = zx::Engine::Current().GetSystem<zx::Renderer>();
    const float width = static_cast<float>(renderer.screenWidth());
    const float height = static_cast<float>(renderer.screenHeight());
    xOffset = 4.0f * width;
    yOffset = 8.0f;
    zx::Time::SetTimeScale(1.0f);
    // Read once and captured by value: OnFrame overwrites the position, so reading it again later
    // would add the offset to itself.
    const zx::Vec2 start = RectTransform ? RectTransform->anchoredPosition : zx::Vec2{};
    constexpr float kEndless = std::numeric_limits<float>::max();
    // On a screen 1000 pixels wide, the cloud travels between 4000 right and 7000 left of its
    // start.
    StartRoutine(CoroutineHelper::ChangeFloatInPingPongBetween(
        120.0f, 4.0f * width, -7.0f * width, kEndless,
        [this, start](float v) { xOffset = start.x + v; }, E::Linear, E::Linear, false, 0.2f));
    StartRoutine(CoroutineHelper::ChangeFloatInPingPongBetween(
        8.0f, 0.0f, height / 40.0f, kEndless, [this, start](float v) { yOffset = start.y + v; },
        E::QuadEaseInOut, E::QuadEaseInOut, false, 0.0f));
}

void AnimatedCloud::OnFrame() {
    if (RectTransform)
        RectTransform->anchoredPosition = {xOffset, yOffset};
    else
        transform().SetLocalPosition({xOffset, yOffset, 1.0f});
}

}  // namespace Zandrix
