#pragma once

#include "engine/core/Component.h"

namespace Zandrix {

/// The building of a chicken coop, whose trigger the player's car drives into.
class ChickenCoopBuilding : public zx::Component {};

}  // namespace Zandrix
