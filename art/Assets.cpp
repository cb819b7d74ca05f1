#include "art/Assets.h"

#include "art/Sounds.h"
#include "art/Sprites.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace Zandrix::Art {

const zx::Sprite* EnsureSprite(zx::Engine& engine, std::string_view name) {
    zx::SpriteLibrary& library = engine.GetSystem<zx::Renderer>().sprites();
    if (const zx::Sprite* s = library.Find(name))
        return s;
    if (auto image = GenerateSprite(name))
        return &library.Register(std::move(*image));
    return nullptr;
}

std::shared_ptr<const zx::AudioClip> EnsureSound(zx::Engine& engine, std::string_view name) {
    auto& audio = engine.GetSystem<zx::AudioSystem>();
    if (audio.HasClip(name))
        return audio.GetClip(name);
    if (auto clip = GenerateSound(name))
        return audio.RegisterClip(std::move(*clip));
    return nullptr;
}

void EnsureAll(zx::Engine& engine) {
    for (const std::string& name : SpriteNames())
        EnsureSprite(engine, name);
    for (const std::string& name : SoundNames())
        EnsureSound(engine, name);
}

}  // namespace Zandrix::Art
