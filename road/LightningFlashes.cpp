/*
 * Runs a sprite's lightning by changing only its alpha, in a routine started on each enable that
 * ends at once without a renderer.
 */
#include "road/LightningFlashes.h"

#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"

namespace Zandrix {

void LightningFlashes::OnEnabled() {
    StartRoutine(Flashing());
}

zx::Routine LightningFlashes::Flashing() {
    auto* renderer = GetComponent<zx::SpriteRenderer>();
    if (!renderer)
        co_return;
    for (;;) {
        renderer->color.a = 0.0f;
        co_await zx::WaitSeconds{zx::Random::Range(minimumPause, maximumPause)};
        // A double flash that fades out.
        for (float a : {brightness, 0.1f, brightness * 0.8f, brightness * 0.4f, 0.15f}) {
            // At brightness 0.55 the alphas are 0.55, 0.1, 0.44, 0.22 and 0.15, lasting 0.25
            // seconds together.
            renderer->color.a = a;
            co_await zx::WaitSeconds{0.05f};
        }
    }
}

}  // namespace Zandrix
