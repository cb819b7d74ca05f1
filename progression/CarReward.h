#pragma once

#include <string>

#include "progression/IReward.h"
#include "road/PlayableVehicle.h"

namespace Zandrix {

/// A car won in the win-a-car draw. The car is granted when its card is drawn, so GiveOut
/// only reports that it is not used.
class CarReward : public IReward {
public:
    explicit CarReward(const PlayableVehicleData* vehicle)
        : PlayableVehicle(vehicle), Texture(vehicle ? vehicle->StoreSprite : std::string()) {}

    const PlayableVehicleData* PlayableVehicle;
    /// The car's store picture, taken when the reward is made.
    std::string Texture;

    std::string GetTexture() const override { return Texture; }
    void GiveOut() override;
    TimeSpan Duration() const override { return TimeSpan::zero(); }
};

}  // namespace Zandrix
