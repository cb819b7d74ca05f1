#pragma once

#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "frame/AsyncSceneLoader.h"
#include "frame/SceneHandle.h"

namespace Zandrix {

/// One per scene: preloads the scenes this scene can open, and owns the process-wide scene
/// loaders and the switch history that the back key walks.
class AsyncSceneLoaderHub : public zx::Component {
public:
    /// The scenes this scene preloads, in this order (editor data).
    std::vector<SceneHandle> ScenesToPreload;

    /// The hub of the current scene (the last one started), or null; it hosts the preloads.
    static AsyncSceneLoaderHub* Instance();

    /// The eight loaders, made once per process in this order.
    static AsyncSceneLoader& DrivingSceneLoader();
    static AsyncSceneLoader& CarStoreSceneLoader();
    static AsyncSceneLoader& WinACarSceneLoader();
    static AsyncSceneLoader& CardWinningSceneLoader();
    static AsyncSceneLoader& HomeSceneLoader();
    static AsyncSceneLoader& IntroSceneLoader();
    static AsyncSceneLoader& FreeCashSceneLoader();
    static AsyncSceneLoader& SettingsSceneLoader();

    /// The eight loaders by handle; other code switches scenes through it.
    static const std::map<SceneHandle, AsyncSceneLoader*>& SceneHandleToLoader();
    /// The loader of a handle (SceneHandleToLoader()[handle]).
    static AsyncSceneLoader& LoaderFor(SceneHandle handle);

    /// The handle of the last switch through a loader; each hub sets it back to Home on start.
    static SceneHandle& LoadedScene();
    /// The switch history, oldest first: one entry per switch through a loader (back steps
    /// included); never trimmed.
    static std::vector<SceneHandle>& LoadedScenes();

    /// The handle whose loader is this very object; Home, with a warning, for any other loader.
    static SceneHandle GetHandle(const AsyncSceneLoader& loader);
    /// Where the back key leads: Home when the history holds two entries or fewer or ends with
    /// the car store, else the entry before the last.
    static SceneHandle PreviousScene();
    /// The back step: a switch through the loader of PreviousScene (recorded like any switch).
    static void LoadPreviousScene();

    void OnCreate() override;
    void OnStart() override;
};

}  // namespace Zandrix
