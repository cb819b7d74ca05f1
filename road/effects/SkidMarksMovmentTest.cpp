/*
 * Moves a mark down in step with the road and destroys it after a fixed delay. The delay is
 * started once in OnStart, apart from the movement, so a halted road does not prolong it.
 */
#include "road/effects/SkidMarksMovmentTest.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "frame/Extensions.h"
#include "frame/GameManager.h"
#include "road/Road.h"

namespace Zandrix {

void SkidMarksMovmentTest::OnStart() {
    Extensions::WaitAndDo(*this, kLifetime, [this] { zx::Destroy(gameObject()); });
}

void SkidMarksMovmentTest::OnFrame() {
    if (!road_)
        road_ = GameManager::Instance().Road();
    const Road* road = road_.Get();
    if (!road || !road->shouldMove || road->continueScreen)
        return;
    zx::Vec3 p = transform().position();
    // At a road speed of 0.5 and a frame of 0.02 s, the mark drops 0.02 * 0.5 * 13.97, about 0.14
    // units.
    p.y -= zx::Time::deltaTime() * road->SpeedAsPercentOfScreenHeight * Speed;
    transform().SetPosition(p);
}

}  // namespace Zandrix
