/*
 * Resolves built-in names against the current engine. A template is only checked for and wrapped
 * as a named handle, with no object built until Instantiate, while a sound comes back as its clip.
 * An unknown name logs an error and gives null in both cases.
 */
#include "frame/ResourceLoader.h"

#include "art/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace Zandrix {

zx::GameObject* ObjectTemplate::Instantiate(zx::Transform* parent) const {
    // The name is resolved again on each call, in the engine current at that time.
    return zx::Engine::Current().Instantiate(name, parent);
}

std::shared_ptr<const ObjectTemplate> ResourceKind<ObjectTemplate>::Load(std::string_view name) {
    if (!zx::Engine::Current().HasTemplate(name)) {
        zx::Log::Error("No built-in template named " + std::string(name));
        return nullptr;
    }
    return std::make_shared<const ObjectTemplate>(ObjectTemplate{std::string(name)});
}

std::shared_ptr<const zx::AudioClip> ResourceKind<zx::AudioClip>::Load(std::string_view name) {
    auto clip = Art::EnsureSound(zx::Engine::Current(), name);
    if (!clip)
        zx::Log::Error("No built-in sound named " + std::string(name));
    return clip;
}

}  // namespace Zandrix
