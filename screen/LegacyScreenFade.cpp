/*
 * Moves an opacity once a frame and paints a quad over the whole window with it. The two fade
 * starters only raise fading and set the direction; OnFrame then moves alpha and BuildLayer draws
 * with it. The layer is registered with the renderer while the component is enabled.
 */
#include "screen/LegacyScreenFade.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/Renderer.h"

namespace Zandrix {

void LegacyScreenFade::FadeScene() {
    fading = true;
    fadeDirection = -1.0f;
}

void LegacyScreenFade::fadeOutInLight() {
    fading = true;
    fadeDirection = -1.0f;
}

float LegacyScreenFade::StartFade(float direction) {
    // Leaves fading as it is, so this alone does not make the layer draw.
    fadeDirection = direction;
    return fadeSpeed;
}

void LegacyScreenFade::OnFrame() {
    if (!fading) {
        // Resting at 2 makes the next fade begin opaque: at speed 1 and a 0.02 s frame, 2 - 0.02 =
        // 1.98 is clamped to 1. A fade started while one is on goes on from the current alpha.
        alpha = 2.0f;
        drawDepth = -2000.0f;
        return;
    }
    alpha = std::clamp(alpha + fadeDirection * fadeSpeed * zx::Time::deltaTime(), 0.0f, 1.0f);
}

void LegacyScreenFade::OnEnabled() {
    gameObject().engine().GetSystem<zx::Renderer>().Add(static_cast<zx::ScreenLayer&>(*this));
}

void LegacyScreenFade::OnDisabled() {
    if (auto* renderer = gameObject().engine().FindSystem<zx::Renderer>())
        renderer->Remove(static_cast<zx::ScreenLayer&>(*this));
}

void LegacyScreenFade::BuildLayer(zx::QuadBatch& batch, zx::FontCache& /*fonts*/) {
    if (!fading)
        return;
    const zx::Renderer& renderer = gameObject().engine().GetSystem<zx::Renderer>();
    const zx::Vec2 size{static_cast<float>(renderer.screenWidth()),
                        static_cast<float>(renderer.screenHeight())};
    const zx::Vec2 corners[4] = {{0.0f, 0.0f}, {size.x, 0.0f}, {size.x, size.y}, {0.0f, size.y}};
    batch.AddQuad(nullptr, corners, {0.0f, 0.0f}, {1.0f, 1.0f},
                  fadeTexture.WithAlpha(fadeTexture.a * alpha).ToRgba32());
}

}  // namespace Zandrix
