#include "screen/UIApproachingIndicator.h"

#include "road/player/VehicleController.h"

namespace Zandrix {
namespace {

zx::Routine ClearAfter(bool& showing, float seconds) {
    co_await zx::WaitSeconds{seconds};
    showing = false;
}

}  // namespace

bool UIApproachingIndicator::Request(zx::Component& owner, bool& showing, zx::RoutineHandle& held) {
    const VehicleController* car = VehicleController::Instance();
    if (car && car->isCarWrecked)
        return false;
    showing = true;
    held.Stop();
    held = owner.StartRoutine(ClearAfter(showing, kShowingTime));
    return true;
}

void UIApproachingIndicator::Show() {
    Request(*this, isShowing, showing_);
}

void UIApproachingIndicator::Reset() {
    showing_.Stop();
    isShowing = false;
}

}  // namespace Zandrix
