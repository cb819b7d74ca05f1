/*
 * Makes two glowing child sprites for a chaser car and lists them in a ChaserLights component
 * added to the same car. Both come from one helper, called with a different name, side and colour,
 * which takes the glow's draw order from the car's body.
 */
#include "scenes/ChaserLightsRig.h"

#include <string>

#include "art/Assets.h"
#include "engine/render/SpriteRenderer.h"
#include "traffic/ChaserLights.h"

namespace Zandrix {
namespace {

// Across and along the car from its centre, in its own units, and the glow's size.
constexpr float kLightX = 0.22f;
constexpr float kLightY = 0.05f;
constexpr float kLightScale = 0.45f;

zx::GameObject& Light(zx::Engine& engine, zx::GameObject& vehicle, std::string name, float x,
                      zx::Color color) {
    zx::GameObject& light = engine.CreateObject(std::move(name));
    light.transform().SetParent(&vehicle.transform(), false);
    light.transform().SetLocalPosition({x, kLightY, 0.0f});
    light.transform().SetLocalScale({kLightScale, kLightScale, 1.0f});
    auto& glow = light.AddComponent<zx::SpriteRenderer>();
    glow.SetSprite(Art::EnsureSprite(engine, "Light_Glow"));
    glow.color = color;
    // The body's layer and order are copied once, so they must be set before the lights are added:
    // a body at order 5 gives a glow at 6. Without a body sprite the glow keeps its default
    // sorting.
    if (const auto* body = vehicle.GetComponent<zx::SpriteRenderer>()) {
        glow.SetSortingLayerId(body->sortingLayerId());
        glow.sortingOrder = body->sortingOrder + 1;
    }
    return light;
}

}  // namespace

ChaserLights& AddChaserLights(zx::Engine& engine, zx::GameObject& vehicle) {
    auto& lights = vehicle.AddComponent<ChaserLights>();
    lights.LeftLights.emplace_back(
        &Light(engine, vehicle, "LeftLight", -kLightX, zx::Color(1.0f, 0.1f, 0.1f, 0.95f)));
    zx::GameObject& right =
        Light(engine, vehicle, "RightLight", kLightX, zx::Color(0.15f, 0.35f, 1.0f, 0.95f));
    right.SetActive(false);
    lights.RightLights.emplace_back(&right);
    return lights;
}

}  // namespace Zandrix
