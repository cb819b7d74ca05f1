/*
 * Builds a sprite's shadow once, at start: the object is cloned, stripped of this component,
 * placed under the same parent, shifted by the active light's offset and painted translucent
 * black. Nothing here updates the copy afterwards.
 */
#include "frame/ShadedSprite.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "road/Environment.h"

namespace Zandrix {
namespace {

// The active light's shadow offset, or none (logged) without an environment and its light.
zx::Vec2 ActiveShadowOffset() {
    const Environment* environment = Environment::Instance();
    // Each step may yield null, and all such cases end in the one warning and a zero offset.
    const zx::GameObject* light = environment ? environment->ActiveLight.Get() : nullptr;
    const LightSourceCamera* source = light ? light->GetComponent<LightSourceCamera>() : nullptr;
    if (!source) {
        zx::Log::Warning("ShadedSprite found no active light; the shadow is not offset");
        return {};
    }
    return source->ShadowOffset;
}

}  // namespace

void ShadedSprite::OnStart() {
    zx::Engine& engine = gameObject().engine();
    zx::GameObject& shadow = engine.Clone(gameObject());
    // The clone carries this component too; left in place, it would start and cast a shadow of its
    // own.
    for (ShadedSprite* copy : shadow.GetComponents<ShadedSprite>())
        engine.Destroy(*copy);
    shadow.transform().SetParent(transform().parent(), false);
    shadow.name = name() + "'s Shadow";
    zx::SpriteRenderer* renderer = shadow.GetComponent<zx::SpriteRenderer>();
    if (renderer)
        renderer->SetSortingLayerId(0);
    // A light offset of (1, -2) moves the shadow by (0.2, -0.4).
    const zx::Vec2 offset = ActiveShadowOffset() * distanceFromGround;
    shadow.transform().Translate({offset.x, offset.y, 0.0f});
    if (renderer)
        renderer->color = zx::Color(0.0f, 0.0f, 0.0f, opacity);
}

}  // namespace Zandrix
