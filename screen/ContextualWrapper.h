#pragma once

#include "engine/core/Component.h"

namespace Zandrix {

/// Carries the near-car bomb counter along under the player's car, across only.
class ContextualWrapper : public zx::Component {
public:
    /// Follows the car's screen x.
    bool FollowPlayer = false;

    /// Moves across to the car's screen x when it is more than 0.1 pixels away.
    void OnFrame() override;
};

}  // namespace Zandrix
