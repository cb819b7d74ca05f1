#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Zandrix {

/// The blinking roof lights of a chaser: the left ones come on when it starts, then every
/// half second of game time both sides flip, so the two sides alternate.
class ChaserLights : public zx::Component {
public:
    /// Seconds of game time between two flips.
    static constexpr float kBlinkInterval = 0.5f;

    /// The light objects of the left side.
    std::vector<zx::Ref<zx::GameObject>> LeftLights;
    /// The light objects of the right side.
    std::vector<zx::Ref<zx::GameObject>> RightLights;

    /// Starts the blinking.
    void OnStart() override;

private:
    zx::Routine Blink();
};

}  // namespace Zandrix
