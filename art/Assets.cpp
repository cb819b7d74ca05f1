/*
 * Looks up a sprite or sound in the engine's registries by name and, when it is missing, generates
 * it, registers it and returns the registered object. EnsureSprite and EnsureSound do this for one
 * name on the calling thread. EnsureAll gathers the missing names first, has several threads fill
 * one result slot per name, and touches the registries again after the threads are joined.
 */
#include "art/Assets.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>
#include <vector>

#include "art/Sounds.h"
#include "art/Sprites.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace Zandrix::Art {

namespace {

// Threads that EnsureAll makes the art on, the calling one included.
constexpr unsigned kMaxWorkers = 8;

}  // namespace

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
    zx::SpriteLibrary& library = engine.GetSystem<zx::Renderer>().sprites();
    auto& audio = engine.GetSystem<zx::AudioSystem>();
    std::vector<std::string_view> sounds, sprites;
    for (const std::string& name : SoundNames())
        if (!audio.HasClip(name))
            sounds.push_back(name);
    for (const std::string& name : SpriteNames())
        if (!library.Find(name))
            sprites.push_back(name);

    // Made across cores, each alone (the same in any order), then registered here in the art's
    // order: the atlas packing and the registries are the main thread's.
    std::vector<std::optional<zx::AudioClip>> clips(sounds.size());
    std::vector<std::optional<zx::SpriteImage>> images(sprites.size());
    // One counter covers both lists: with 3 sounds and 5 sprites, indices 0 to 2 are sounds and 3
    // to 7 are sprites 0 to 4. Each index goes to one thread, so no two threads write the same
    // slot.
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < sounds.size() + sprites.size();)
            if (i < sounds.size())
                clips[i] = GenerateSound(sounds[i]);
            else
                images[i - sounds.size()] = GenerateSprite(sprites[i - sounds.size()]);
    };
    // hardware_concurrency may return 0 when the count is unknown; the clamp makes that 1, and the
    // calling thread then does the work alone.
    const unsigned cores = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxWorkers);
    std::vector<std::thread> workers;
    for (unsigned i = 1; i < cores; ++i)
        workers.emplace_back(work);
    work();
    for (std::thread& worker : workers)
        worker.join();

    // Empty slots are names for which the generator gave nothing.
    for (std::optional<zx::AudioClip>& clip : clips)
        if (clip)
            audio.RegisterClip(std::move(*clip));
    for (std::optional<zx::SpriteImage>& image : images)
        if (image)
            library.Register(std::move(*image));
}

}  // namespace Zandrix::Art
