/*
 * Turns trigger reports into one free-or-taken flag: a blocking collider clears it on entering and
 * on each stay report, and sets it on leaving.
 */
#include "road/LaneOccupationChecker.h"

#include "engine/physics/BoxShape.h"

namespace Zandrix {

// Tags must match exactly, including case.
bool LaneOccupationChecker::IsBlockingTag(std::string_view tag) {
    return tag == "EnemyCar" || tag == "Car" || tag == "Wall";
}

void LaneOccupationChecker::OnTriggerEnter(zx::BoxShape& other) {
    if (IsBlockingTag(other.tag()))
        canSpawnCar = false;
}

void LaneOccupationChecker::OnTriggerStay(zx::BoxShape& other) {
    if (IsBlockingTag(other.tag()))
        canSpawnCar = false;
}

void LaneOccupationChecker::OnTriggerExit(zx::BoxShape& other) {
    if (IsBlockingTag(other.tag()))
        canSpawnCar = true;
}

}  // namespace Zandrix
