#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "frame/Easer.h"

namespace zx {
class Graphic;
}

namespace Zandrix {

/// Fades a list of graphics together, in real time (the pregame powerup panel closing).
class FadeGraphics : public zx::Component {
public:
    // Set in the editor.
    /// The graphics faded together.
    std::vector<zx::Ref<zx::Graphic>> Graphics;
    /// Length of a fade, in seconds of real time.
    float Duration = 0.0f;
    MathUtils::Easer::Equations Easer = MathUtils::Easer::Equations::Linear;

    /// Every graphic from alpha 0 to 1 over Duration. A fade already running goes on beside it.
    void FadeIn();
    /// Every graphic from alpha 1 to 0 over Duration.
    void FadeOut();
    /// Sets the alpha of every graphic, keeping its colour.
    void SetGraphicsOpacity(float a);
    /// Fills Graphics with every graphic on this object and its active descendants.
    void FindGraphicsInSubstructure();
    /// Opacity 0 at once.
    void SetGraphicsTransparent() { SetGraphicsOpacity(0.0f); }
    /// Opacity 1 at once.
    void SetGraphicsOpaque() { SetGraphicsOpacity(1.0f); }

private:
    void Tween(float from, float to);
};

}  // namespace Zandrix
