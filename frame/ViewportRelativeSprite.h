#pragma once

#include "engine/core/Component.h"

namespace Zandrix {

/// Scales a sprite drawn for a 1920-pixel-high screen (at 100 pixels per unit) to the world's
/// screen height, once, when it starts.
class ViewportRelativeSprite : public zx::Component {
public:
    /// Pixels of the art per world unit.
    static constexpr float ReferencePixelsPerUnit = 100.0f;
    /// Screen height in pixels for which the art is drawn.
    static constexpr float ReferenceHeight = 1920.0f;

    /// The world screen height / 19.2.
    static float GetScale();
    /// Without a sprite renderer on the object nothing; else local scale (s, s, 1).
    void Resize();

    /// Resizes; a police car left below 0.7 logs "Resizing sprite for police car is off".
    void OnStart() override;
};

}  // namespace Zandrix
