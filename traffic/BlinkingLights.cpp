#include "traffic/BlinkingLights.h"

#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"

namespace Zandrix {

void BlinkingLights::OnEnabled() {
    StopAllRoutines();
    StartRoutine(Blink());
}

zx::Routine BlinkingLights::Blink() {
    // Lights of one set piece start out of step.
    co_await zx::WaitSeconds{zx::Random::Range(0.0f, 0.5f)};
    for (;;) {
        co_await zx::WaitSeconds{BlinkDelay};
        if (zx::SpriteRenderer* renderer = GetComponent<zx::SpriteRenderer>())
            renderer->SetEnabled(!renderer->enabled());
    }
}

}  // namespace Zandrix
