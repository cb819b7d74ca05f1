#pragma once

#include "traffic/Prop.h"

namespace Zandrix {

/// The building of a chicken coop: the player's car driving in is paid its coins in every
/// mode, shaken and (without the shield) hurt; any car or a blast breaks it, which counts for
/// a chicken-coop job with no cooldown.
class ChickenCoopBuilding : public Prop {
public:
    /// Its own: any solid collider of the car counts, and no crash sound plays.
    void OnTriggerEnter(zx::BoxShape& other) override;
    /// Its own: no reward step and no change of look; the job count, once.
    void Break(bool brokenByExplosion) override;
};

}  // namespace Zandrix
