/*
 * Runs a scene's exit as a chain: OnStart starts the routine, which waits, shows the flash and
 * hands Open to the flash's grower as its completion callback. If the flash or its grower is
 * missing, Open is called directly, so a faulty set-up does not leave the player stuck in this
 * scene.
 */
#include "frame/OpenSceneWithFlash.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "frame/AsyncSceneLoader.h"
#include "frame/AsyncSceneLoaderHub.h"
#include "frame/GameManager.h"
#include "frame/GrowAndRotateGameObject.h"
#include "frame/LoadingScreen.h"

namespace Zandrix {

void OpenSceneWithFlash::OnStart() {
    // This first growth is independent of the flash and has nothing to call when it ends.
    if (auto* grower = GetComponentInChildren<GrowAndRotateGameObject>())
        grower->Grow(nullptr);
    StartRoutine(FlashThenOpen());
}

zx::Routine OpenSceneWithFlash::FlashThenOpen() {
    co_await zx::WaitSeconds{SceneOpeningDelay};
    if (!FlashedScreen) {
        zx::Log::Error(name() + ": no flash to show; the scene opens without it");
        Open();
        co_return;
    }
    FlashedScreen->SetActive(true);
    if (auto* grower = FlashedScreen->GetComponentInChildren<GrowAndRotateGameObject>()) {
        grower->Grow([this] { Open(); });
    } else {
        zx::Log::Error(name() + ": the flash has nothing that grows; the scene opens at once");
        Open();
    }
}

void OpenSceneWithFlash::Open() {
    // Slow motion must not carry over into the next scene, so time scale and physics step are both
    // reset before the switch.
    zx::Time::SetTimeScale(1.0f);
    zx::Time::SetFixedDeltaTime(GameManager::FixedDeltaTime() * 1.0f);
    if (UseTip)
        LoadingScreen::Instance().LoadScene(SceneHandle, 2.0f, false);
    else
        AsyncSceneLoaderHub::LoaderFor(SceneHandle).Activate();
}

}  // namespace Zandrix
