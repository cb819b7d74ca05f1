#pragma once

#include "engine/core/Component.h"

namespace Zandrix {

/// A breakable roadside object: broken by the player's car or a bomb, it pays its reward once
/// and shows its broken look.
class Prop : public zx::Component {
public:
    /// A fixed obstacle: the player's car takes a side contact with it as an unsettling hit.
    bool IsImmovableProp = false;
    /// It has been broken.
    bool crashed = false;

    /// Gives the reward once, shows the broken look and marks it crashed.
    virtual void Break(bool brokenByExplosion);
    /// Break(true) after that many seconds of game time.
    void WaitAndBreakWithBomb(float seconds);

protected:
    /// The reward of breaking it (coins with PropsAwardCoins).
    virtual void GiveReward(bool brokenByExplosion);
};

}  // namespace Zandrix
