#pragma once

#include "engine/render/SpriteRenderer.h"

namespace Zandrix {

/// A per-renderer look (the sprite renderer's saturation, brightness and contrast), standing
/// in for a material.
struct SpriteLook {
    float saturation = 1.0f;
    float brightness = 1.0f;
    float contrast = 1.0f;

    /// The darker, duller look of wrecks.
    static constexpr SpriteLook Shadowed() { return {0.75f, 0.6f, 0.95f}; }

    void ApplyTo(zx::SpriteRenderer& renderer) const {
        renderer.saturation = saturation;
        renderer.brightness = brightness;
        renderer.contrast = contrast;
    }
};

}  // namespace Zandrix
