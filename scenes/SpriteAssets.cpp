/*
 * Finds a sprite in the renderer's library or, on a miss, generates and registers it.
 */
#include "scenes/SpriteAssets.h"

#include "art/Sprites.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace Zandrix {

const zx::Sprite* EnsureSprite(zx::Engine& engine, std::string_view name) {
    zx::SpriteLibrary& library = engine.GetSystem<zx::Renderer>().sprites();
    if (const zx::Sprite* s = library.Find(name))
        return s;
    // A failed name is not remembered, so the next call tries again.
    if (auto image = Art::GenerateSprite(name))
        return &library.Register(std::move(*image));
    return nullptr;
}

}  // namespace Zandrix
