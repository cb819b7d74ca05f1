#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Zandrix {

/// A sprite that blinks: after a random wait of up to 0.5 s, its renderer switches every
/// BlinkDelay seconds of game time.
class BlinkingLights : public zx::Component {
public:
    /// Seconds between two switches.
    float BlinkDelay = 0.5f;

    void OnEnabled() override;

private:
    zx::Routine Blink();
};

}  // namespace Zandrix
