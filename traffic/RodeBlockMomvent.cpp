/*
 * Copies the shared speed once at start; the Wrecked event then zeroes this copy, and the scroll
 * in OnFrame continues with a factor of 0.
 */
#include "traffic/RodeBlockMomvent.h"

#include "frame/Bus.h"
#include "frame/GameManager.h"
#include "road/Road.h"
#include "road/effects/SkidMarksMovmentTest.h"
#include "road/pickups/PickupShared.h"

namespace Zandrix {

void RodeBlockMomvent::OnStart() {
    track = GameManager::Instance().Road();
    Speed = SkidMarksMovmentTest::Speed;
    Bus::Instance().Wrecked.Add(*this, [this] { Speed = 0.0f; });
}

void RodeBlockMomvent::OnFrame() {
    pickup::Scroll(*this, track.Get(), Speed);
}

}  // namespace Zandrix
