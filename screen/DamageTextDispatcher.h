#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Zandrix {

/// Shows the damage the player's car takes as floating texts, except during the tutorial's
/// video (until its head-on stage).
class DamageTextDispatcher : public zx::Component {
public:
    /// Damage texts are shown.
    bool textsOn = true;
    /// Damage texts shown so far, and the last one.
    int shownCount = 0;
    int lastAmount = 0;
    zx::Vec3 lastPosition;

    /// Shows one damage text at a world position.
    void ShowDamage(zx::Vec3 position, int amount);

    void OnCreate() override;
};

}  // namespace Zandrix
