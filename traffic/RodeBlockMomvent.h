#pragma once

#include "engine/core/Component.h"

namespace Zandrix {

/// Scrolls a roadblock down with the road; it stands still once the player's car is wrecked.
class RodeBlockMomvent : public zx::Component {
public:
    /// Scrolling speed factor on the road speed.
    float speed = 1.0f;

    void OnStart() override;
};

}  // namespace Zandrix
