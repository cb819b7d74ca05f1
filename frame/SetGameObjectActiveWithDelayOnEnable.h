#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Zandrix {

/// Some game time after its object is enabled, switches another object on or off. Switching
/// its own object off first cancels the pending switch.
class SetGameObjectActiveWithDelayOnEnable : public zx::Component {
public:
    // Set in the editor.
    zx::Ref<zx::GameObject> TargetGameObject;
    /// The state to give the target.
    bool Active = false;
    /// Seconds of game time after the enabling.
    float Delay = 0.0f;

    void OnEnabled() override;
};

}  // namespace Zandrix
