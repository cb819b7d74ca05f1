#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/ScreenLayer.h"

namespace Zandrix {

/// The driving screen's old full-screen fade: while fading, black drawn over the whole window
/// above the canvases, its alpha moving by fadeDirection x fadeSpeed per second of game time.
/// Started after a time without fading it begins fully black and clears in 1 s at speed 1.
class LegacyScreenFade : public zx::Component, public zx::ScreenLayer {
public:
    /// The fade is drawn.
    bool fading = false;
    /// Opacity of the black, 0..1 (2 between fades, clamped to 1 when one starts).
    float alpha = 1.0f;
    /// Drawing depth: lower draws later, over more.
    float drawDepth = -1000.0f;
    /// -1 clears, +1 darkens.
    float fadeDirection = -1.0f;
    /// Alpha per second of game time.
    float fadeSpeed = 1.0f;
    /// The colour of the one pixel drawn over the screen.
    zx::Color fadeTexture{0.0f, 0.0f, 0.0f, 1.0f};

    /// Both start a clearing fade.
    void FadeScene();
    void fadeOutInLight();
    /// Ends the drawing.
    void stopFading() { fading = false; }
    /// Sets the direction; returns fadeSpeed.
    float StartFade(float direction);

    /// One pass a frame: the alpha moves on, or rests at 2 between fades.
    void OnFrame() override;
    void OnEnabled() override;
    void OnDisabled() override;

    const zx::Camera* layerCamera() const override { return nullptr; }
    int layerOrder() const override { return -static_cast<int>(drawDepth); }
    void BuildLayer(zx::QuadBatch& batch, zx::FontCache& fonts) override;
};

}  // namespace Zandrix
