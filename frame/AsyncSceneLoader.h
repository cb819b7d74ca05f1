#pragma once

#include <memory>
#include <string>

#include "engine/core/Scene.h"

namespace Zandrix {

/// The switch to one scene: it keeps the scene's latest preload and, on a switch, releases that
/// preload or falls back to a synchronous load. One loader per scene for the whole process
/// (AsyncSceneLoaderHub owns them); a loader is known by its identity, so it cannot be copied.
class AsyncSceneLoader {
public:
    explicit AsyncSceneLoader(std::string sceneName) : SceneName(std::move(sceneName)) {}
    AsyncSceneLoader(const AsyncSceneLoader&) = delete;
    AsyncSceneLoader& operator=(const AsyncSceneLoader&) = delete;

    /// Name of the scene this loader opens.
    std::string SceneName;
    /// The last preload started for the scene, or null; replaced by the next preload and kept
    /// after the scene was activated.
    std::shared_ptr<zx::AsyncLoad> async;

    /// Starts a preload with its activation held, as a routine hosted by the current hub. It
    /// waits until the scene it was started in is left.
    void Load();
    /// Switches to the scene: records the switch in the history, then releases the held preload
    /// or, when there is none to release, loads the scene synchronously and logs the error.
    void Activate();
    /// Whether async is a preload that waits only for its release (progress 0.9, neither done
    /// nor void). A finished preload, or one whose scene was left, does not count.
    bool HasHeldPreload() const;
};

}  // namespace Zandrix
