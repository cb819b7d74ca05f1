/*
 * Helpers that the pick-ups and their spawners call with themselves as the argument; nothing is
 * stored here. Moving pick-ups pass the road they got from SceneRoad back into Scroll every frame.
 */
#include "road/pickups/PickupShared.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxShape.h"
#include "frame/GameManager.h"
#include "road/Road.h"

namespace Zandrix::pickup {

Road* SceneRoad() {
    return GameManager::Instance().Road();
}

// A factor of 0 freezes the pick-up, which is how a wreck stops it. With 0.02 s, speed 0.5 and
// factor 10 it drops 0.1 units.
void Scroll(zx::Component& pickup, const Road* road, float factor) {
    if (!road)
        return;
    const float down = zx::Time::deltaTime() * road->SpeedAsPercentOfScreenHeight * factor;
    pickup.transform().Translate({0.0f, -down, 0.0f});
}

void LeaveAtWall(zx::Component& pickup, const zx::BoxShape& other) {
    zx::GameObject& object = pickup.gameObject();
    // The alive check keeps a second wall contact from destroying the same object again.
    if (other.CompareTag("Wall") && object.IsAlive())
        zx::Destroy(object);
}

// A count of 0 creates nothing. From y 10 with spacing 0.5, three copies stand at 10, 10.5 and 11.
void SpawnColumn(const zx::Component& spawner, std::string_view templateName, float x, int count,
                 float spacing) {
    zx::Engine& engine = spawner.gameObject().engine();
    const zx::Vec3 at = spawner.transform().position();
    const float rotation = spawner.transform().rotation();
    for (int i = 0; i < count; ++i)
        engine.Instantiate(templateName, {x, at.y + spacing * static_cast<float>(i), at.z},
                           rotation);
}

}  // namespace Zandrix::pickup
