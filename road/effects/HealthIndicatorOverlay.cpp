/*
 * Turns a health share into the overlay's opacity and writes it to the renderer, if there is one.
 */
#include "road/effects/HealthIndicatorOverlay.h"

#include "engine/render/SpriteRenderer.h"
#include "frame/Easer.h"

namespace Zandrix {

float HealthIndicatorOverlay::AlphaFor(float health) {
    // Half health eases to about 0.97, which gives an opacity of about 0.87.
    const auto eased = static_cast<float>(MathUtils::Easer::ExpoEaseOut(1.0 - health));
    return zx::math::Lerp(0.0f, kMaxAlpha, eased);
}

void HealthIndicatorOverlay::SetHealth(float health) {
    if (zx::SpriteRenderer* renderer = SpriteRenderer.Get())
        renderer->color = zx::Color(1.0f, 1.0f, 1.0f, AlphaFor(health));
}

}  // namespace Zandrix
