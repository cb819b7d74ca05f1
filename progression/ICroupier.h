#pragma once

#include "progression/Card.h"
#include "road/PlayableVehicle.h"

namespace Zandrix {

class RewardCard;

/// The dealer behind a card draw.
class ICroupier {
public:
    virtual ~ICroupier() = default;
    /// A picked card finished turning.
    virtual void AfterCardTurned(RewardCard& card) = 0;
    /// The prize of a pick; vehicle is the car dealt to the picked card (may be null).
    virtual Card DrawCard(const PlayableVehicleData* vehicle) = 0;
    /// Whether another pick is allowed.
    virtual bool CanDrawMoreCards() = 0;
};

}  // namespace Zandrix
