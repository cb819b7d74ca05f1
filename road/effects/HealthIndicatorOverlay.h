#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zx {
class SpriteRenderer;
}

namespace Zandrix {

/// The darkening overlay on the player's car: invisible at full health, 0.9 opaque at none,
/// rising fast at the first losses (an exponential ease-out of the health lost).
class HealthIndicatorOverlay : public zx::Component {
public:
    /// Largest opacity, at no health left.
    static constexpr float kMaxAlpha = 0.9f;

    /// The overlay's renderer (set on the template).
    zx::Ref<zx::SpriteRenderer> SpriteRenderer;

    /// Health 0..1 sets the renderer's colour to white at lerp(0, 0.9, ExpoEaseOut(1 - health)).
    void SetHealth(float health);
    /// The opacity a health gives.
    static float AlphaFor(float health);
};

}  // namespace Zandrix
