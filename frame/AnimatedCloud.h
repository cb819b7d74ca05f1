#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zx {
class RectTransform;
}

namespace Zandrix {

/// Drifts a cloud image slowly across (legs of 120 s) and up and down (legs of 8 s), in game
/// time. Starting it sets the time scale to 1: it belongs in menu scenes only.
class AnimatedCloud : public zx::Component {
public:
    /// The cloud (set in the editor); this object's own when empty.
    zx::Ref<zx::RectTransform> RectTransform;
    /// The cloud's position across and up, in canvas units.
    float xOffset = 0.0f;
    float yOffset = 0.0f;

    void OnStart() override;
    /// Places the cloud at (xOffset, yOffset).
    void OnFrame() override;
};

}  // namespace Zandrix
