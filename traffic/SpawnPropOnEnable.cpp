/*
 * Delays a prop by the time the road needs to scroll one screen height, then creates it at this
 * object's position of that moment and passes on the flip setting.
 */
#include "traffic/SpawnPropOnEnable.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "road/Road.h"
#include "road/RoadServices.h"
#include "traffic/Prop.h"

namespace Zandrix {
namespace {

float ScreensPerSecond() {
    const Road* road = road::CurrentRoad();
    return road ? road->SpeedAsPercentOfScreenHeight : 0.0f;
}

}  // namespace

void SpawnPropOnEnable::OnEnabled() {
    StartRoutine(WaitAndSpawn());
}

zx::Routine SpawnPropOnEnable::WaitAndSpawn() {
    // A standing road would never scroll the screen height: wait for it to move.
    while (ScreensPerSecond() <= 0.0f)
        co_await zx::NextFrame{};
    // The loop above ensures a speed over 0 for this division. At 0.5 screens a second the wait is
    // 2 seconds, and later speed changes don't alter it.
    co_await zx::WaitSeconds{1.0f / ScreensPerSecond()};
    zx::GameObject* made =
        gameObject().engine().Instantiate(propPrefab, transform().position(), 0.0f);
    if (!made) {
        zx::Log::Error("Couldn't spawn prop " + name());
        co_return;
    }
    made->transform().SetParent(&transform(), true);
    if (auto* renderer = made->GetComponent<zx::SpriteRenderer>())
        renderer->flipX = IsFlippedOnX;
    if (Prop* prop = made->GetComponent<Prop>())
        prop->IsFlippedOnX = IsFlippedOnX;
    else
        zx::Log::Error("Prop isn't actually a prop " + made->name);
}

}  // namespace Zandrix
