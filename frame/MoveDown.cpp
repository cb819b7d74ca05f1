/*
 * Moves an object down in a routine that reads the road's speed afresh on every physics step, so
 * the drift follows speed changes.
 */
#include "frame/MoveDown.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "frame/GameManager.h"
#include "road/Road.h"

namespace Zandrix {

void MoveDown::Move() {
    // A second call during the drift must not start another routine, which would double the speed.
    if (!step_.IsRunning())
        step_ = StartRoutine(Step());
}

void MoveDown::MoveBy(float offset) {
    zx::Vec3 p = transform().localPosition();
    p.y -= offset;
    transform().SetLocalPosition(p);
}

zx::Routine MoveDown::Step() {
    for (;;) {
        co_await zx::NextFixedStep{};
        Road* road = GameManager::Instance().Road();
        if (!road) {
            zx::Log::Error(name() + ": drifting needs the driving scene's road; it stops");
            co_return;
        }
        // At speed 30 and a step of 0.02 s this is 0.02 * 30 / 3 = 0.2 units.
        MoveBy(zx::Time::fixedDeltaTime() * road->GetSpeed() / 3.0f);
    }
}

}  // namespace Zandrix
