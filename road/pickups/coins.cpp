/*
 * Scrolls a coin with the road and removes it at a wall, using the shared pick-up helpers. The
 * wreck event zeroes coinSpeed, which makes every later scroll step zero.
 */
#include "road/pickups/coins.h"

#include "frame/Bus.h"
#include "road/Road.h"
#include "road/effects/SkidMarksMovmentTest.h"
#include "road/pickups/PickupShared.h"

namespace Zandrix {

void coins::OnStart() {
    track = pickup::SceneRoad();
    coinSpeed = SkidMarksMovmentTest::Speed;
    Bus::Instance().Wrecked.Add(*this, [this] { coinSpeed = 0.0f; });
}

void coins::OnFrame() {
    pickup::Scroll(*this, track.Get(), coinSpeed);
}

void coins::OnTriggerStay(zx::BoxShape& other) {
    pickup::LeaveAtWall(*this, other);
}

}  // namespace Zandrix
