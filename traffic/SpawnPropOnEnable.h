#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Zandrix {

/// Places one prop at its own place once the road has scrolled a screen height after its object
/// is enabled, the prop its child and mirrored as asked.
class SpawnPropOnEnable : public zx::Component {
public:
    /// Template of the prop.
    std::string propPrefab;
    /// Mirror the prop's sprite on x.
    bool IsFlippedOnX = false;

    /// Starts the wait: 1 / the road's speed in screen heights per second of game time (while
    /// the road stands, the wait begins once it moves).
    void OnEnabled() override;

private:
    zx::Routine WaitAndSpawn();
};

}  // namespace Zandrix
