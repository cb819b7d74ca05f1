/*
 * Restores time scale 1 and the game's fixed step before activating the driving scene's loader, so
 * an earlier slowdown does not carry over.
 */
#include "progression/SceneExits.h"

#include "engine/core/Time.h"
#include "frame/AsyncSceneLoaderHub.h"
#include "frame/GameManager.h"

namespace Zandrix {

void LoadMainScreen(float /*timeToWait*/) {
    zx::Time::SetTimeScale(1.0f);
    zx::Time::SetFixedDeltaTime(GameManager::FixedDeltaTime());
    AsyncSceneLoaderHub::LoaderFor(SceneHandle::Driving).Activate();
}

}  // namespace Zandrix
