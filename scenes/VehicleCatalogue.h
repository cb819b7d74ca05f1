#pragma once

#include <memory>
#include <string>
#include <vector>

#include "road/PlayableVehicleLibrary.h"

namespace Zandrix {

/// One drivable car as the game authors it: its catalogue data and the sprite it is drawn with.
struct AuthoredVehicle {
    PlayableVehicleData data;
    /// Name of the gameplay sprite (also the store picture).
    std::string sprite;
};

/// The game's drivable cars in catalogue order: the default car first, sixteen in all over the
/// three tiers, then the one police car.
const std::vector<AuthoredVehicle>& AuthoredVehicles();

/// A fresh catalogue record of the authored cars (the game manager and the factory share one).
std::shared_ptr<PlayableVehicleLibrary> MakeVehicleCatalogue();

}  // namespace Zandrix
