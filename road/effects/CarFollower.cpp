/*
 * Rewrites this object's position from the car's each frame; the frame that finds the car only
 * stores it, so following begins a frame later.
 */
#include "road/effects/CarFollower.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace Zandrix {

void CarFollower::OnStart() {
    pos = {};
}

void CarFollower::OnFrame() {
    if (zx::GameObject* target = car.Get()) {
        pos = target->transform().position() + zx::Vec3(XAdd, YAdd, ZAdd);
        transform().SetPosition(pos);
    } else {
        car = gameObject().engine().FindWithTag("Car");
    }
}

}  // namespace Zandrix
