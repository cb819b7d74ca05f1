#include "frame/AsyncSceneLoader.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "frame/AsyncSceneLoaderHub.h"

namespace Zandrix {
namespace {

// Voids a preload that is still held when its routine ends (its scene was left), so that no
// later switch can release it and the engine stops carrying it.
struct HeldPreloadGuard {
    std::shared_ptr<zx::AsyncLoad> op;
    explicit HeldPreloadGuard(std::shared_ptr<zx::AsyncLoad> load) : op(std::move(load)) {}
    HeldPreloadGuard(const HeldPreloadGuard&) = delete;
    HeldPreloadGuard& operator=(const HeldPreloadGuard&) = delete;
    ~HeldPreloadGuard() {
        if (op && !op->isDone && !op->allowSceneActivation)
            op->dropped = true;
    }
};

zx::Routine Preload(AsyncSceneLoader* loader) {
    if (loader->SceneName.empty())
        throw std::invalid_argument("Can't load empty string as scene name");
    std::shared_ptr<zx::AsyncLoad> op = zx::Engine::Current().LoadSceneAsync(loader->SceneName);
    loader->async = op;
    if (!op)
        co_return;  // unknown scene: the engine logged it
    op->allowSceneActivation = false;
    HeldPreloadGuard guard{op};
    // A held load never finishes: this waits until the hub's scene is left.
    while (!op->isDone && !op->dropped)
        co_await zx::NextFrame{};
}

}  // namespace

void AsyncSceneLoader::Load() {
    AsyncSceneLoaderHub* hub = AsyncSceneLoaderHub::Instance();
    if (!hub) {
        zx::Log::Warning(zx::Format("No scene loader hub to preload {0}", SceneName));
        return;
    }
    hub->StartRoutine(Preload(this));
}

bool AsyncSceneLoader::HasHeldPreload() const {
    return async && !async->isDone && !async->dropped && async->progress >= 0.9f;
}

void AsyncSceneLoader::Activate() {
    const SceneHandle handle = AsyncSceneLoaderHub::GetHandle(*this);
    AsyncSceneLoaderHub::LoadedScene() = handle;
    AsyncSceneLoaderHub::LoadedScenes().push_back(handle);
    if (HasHeldPreload()) {
        async->allowSceneActivation = true;
        return;
    }
    // Not preloaded by this scene, not far enough yet, or finished long ago: a finished or void
    // preload would switch nothing, so it is treated as missing.
    zx::Engine::Current().LoadScene(SceneName);
    zx::Log::Error("Activating " + SceneName + " syncronously");
}

}  // namespace Zandrix
