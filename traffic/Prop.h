#pragma once

#include "engine/core/Component.h"

namespace Zandrix {

/// A breakable roadside object: broken by the player's car or a bomb, it pays its reward once
/// and shows its broken look.
class Prop : public zx::Component {
public:
    /// Hit points a hard prop takes from an unshielded car.
    static constexpr int kDamage = 15;

    /// A fixed obstacle: the player's car takes a side contact with it as an unsettling hit.
    bool IsImmovableProp = false;
    /// Driving into it hurts the car (once).
    bool IsHard = false;
    /// It has been broken.
    bool crashed = false;
    /// It has hurt the player's car already.
    bool hurtPlayer = false;

    /// Gives the reward once, shows the broken look and marks it crashed.
    virtual void Break(bool brokenByExplosion);
    /// Break(true) after that many seconds of game time.
    void WaitAndBreakWithBomb(float seconds);

    /// The player's car's front driving into a hard prop: shaken with the shield up, else
    /// hurt, with the red flash; once, and not during the cutscene drive.
    void OnTriggerEnter(zx::BoxShape& other) override;

protected:
    /// The reward of breaking it (coins with PropsAwardCoins).
    virtual void GiveReward(bool brokenByExplosion);
};

}  // namespace Zandrix
