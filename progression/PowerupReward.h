#pragma once

#include <string>

#include "progression/IReward.h"
#include "progression/PowerupType.h"

namespace Zandrix {

/// A card's prize of free use: minutes without spending charges for one kind of powerup.
class PowerupReward : public IReward {
public:
    PowerupReward(Zandrix::PowerupType type, int timeBonus)
        : PowerupType(type), TimeBonus(timeBonus) {}

    /// The kind whose free use is extended.
    Zandrix::PowerupType PowerupType;
    /// Minutes of free use.
    int TimeBonus;

    /// The name of the kind's icon picture; empty when it has none.
    std::string GetTexture() const override;
    /// Extends the first compendium record of the kind by Duration; none of that kind: nothing.
    void GiveOut() override;
    /// TimeBonus minutes.
    TimeSpan Duration() const override { return std::chrono::minutes(TimeBonus); }
};

}  // namespace Zandrix
