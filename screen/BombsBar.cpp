/*
 * Both answers come from the player's car at the moment of asking, not from the shown count;
 * without a car they are false.
 */
#include "screen/BombsBar.h"

#include "road/player/VehicleController.h"

namespace Zandrix {

bool BombsBar::HasBombs() const {
    const VehicleController* car = VehicleController::Instance();
    return car && car->bombs > 0;
}

bool BombsBar::HasReachedCap() const {
    const VehicleController* car = VehicleController::Instance();
    return car && car->bombs >= car->Stats.bombs;
}

}  // namespace Zandrix
