/*
 * Registers the coin, bomb and briefcase as templates that differ only in picture, tag and
 * component. One function template does the work: it resolves the sprite and the world scale at
 * registration, then captures both by value for every later copy.
 */
#include "scenes/PickupTemplates.h"

#include <string>

#include "art/Assets.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "road/pickups/Briefcase.h"
#include "road/pickups/bombs.h"
#include "road/pickups/coins.h"
#include "scenes/RoadTemplates.h"

namespace Zandrix {

namespace {

// Above the road and the props, below the cars.
constexpr int kPickupOrder = 5;

template <class Pickup>
void RegisterPickup(zx::Engine& engine, std::string_view name, const char* tag) {
    const zx::Sprite* sprite = Art::EnsureSprite(engine, name);
    // A missing picture is logged but the template is still registered, so spawning by name keeps
    // working; its trigger falls back to 0.6 by 0.6.
    if (!sprite)
        zx::Log::Error(zx::Format("No sprite \"{0}\" for its pick-up", name));
    const float scale = WorldPerSpriteUnit();
    engine.RegisterTemplate(std::string(name), [=](zx::GameObject& root) {
        if (tag)
            root.tag = tag;
        root.transform().SetLocalScale({scale, scale, 1.0f});
        auto& renderer = root.AddComponent<zx::SpriteRenderer>();
        renderer.SetSprite(sprite);
        renderer.sortingOrder = kPickupOrder;
        root.AddComponent<zx::RigidBody>().SetKinematic(true);
        auto& trigger = root.AddComponent<zx::BoxShape>();
        trigger.SetTrigger(true);
        // The size is in the picture's units, since the root's scale brings picture and box to
        // world size together.
        trigger.SetSize(sprite ? sprite->size() : zx::Vec2(0.6f, 0.6f));
        root.AddComponent<Pickup>();
    });
}

}  // namespace

void RegisterPickupTemplates(zx::Engine& engine) {
    RegisterPickup<coins>(engine, PickupTemplateNames::Coin, "Coin");
    RegisterPickup<bombs>(engine, PickupTemplateNames::Bomb, "Bomb");
    RegisterPickup<Briefcase>(engine, PickupTemplateNames::Briefcase, nullptr);
}

}  // namespace Zandrix
