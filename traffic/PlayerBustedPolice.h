#pragma once

#include "road/Vehicle.h"

namespace Zandrix {

/// A police car that comes from below to a wrecked player's car; the game manager destroys
/// them when it clears the road.
class PlayerBustedPolice : public Vehicle {};

}  // namespace Zandrix
