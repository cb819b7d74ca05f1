/*
 * Logs an error, as the car was already granted at the draw.
 */
#include "progression/CarReward.h"

#include "engine/core/Log.h"

namespace Zandrix {

void CarReward::GiveOut() {
    zx::Log::Error("CarReward::GiveOut is not implemented: the car is granted when drawn");
}

}  // namespace Zandrix
