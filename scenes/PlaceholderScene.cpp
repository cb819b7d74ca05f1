/*
 * Polls input each frame and turns it into scene switches, a back press taking precedence over
 * touches.
 */
#include "scenes/PlaceholderScene.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "frame/AsyncSceneLoaderHub.h"

namespace Zandrix {

void PlaceholderScene::OnTap() {
    const AsyncSceneLoaderHub* hub = GetComponent<AsyncSceneLoaderHub>();
    // front() below needs a non-empty list; without one, a tap does nothing.
    if (!hub || hub->ScenesToPreload.empty())
        return;
    AsyncSceneLoaderHub::LoaderFor(hub->ScenesToPreload.front()).Activate();
}

void PlaceholderScene::OnBack() {
    AsyncSceneLoaderHub::LoadPreviousScene();
}

void PlaceholderScene::OnFrame() {
    const zx::Input& input = gameObject().engine().GetSystem<zx::Input>();
    if (input.backPressed()) {
        OnBack();
        return;
    }
    for (const zx::Touch& touch : input.touches()) {
        if (touch.phase == zx::TouchPhase::Began) {
            OnTap();
            // Two fingers landing in the same frame still cause only one switch.
            return;
        }
    }
}

}  // namespace Zandrix
