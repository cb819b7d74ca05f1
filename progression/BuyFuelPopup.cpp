#include "progression/BuyFuelPopup.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/GameManager.h"
#include "frame/SceneHandle.h"
#include "progression/Fuel.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/LegacyBustedPanel.h"

namespace Zandrix {
namespace {

bool IsDrivingSceneActive(const zx::Engine& engine) {
    const zx::Scene* scene = engine.activeScene();
    return scene && scene->name == SceneNameOf(SceneHandle::Driving);
}

// In the driving scene, before the run or after it: neither the pause panel nor the end-of-run
// panel is open.
bool IsDrivingScreenIdle(const zx::Engine& engine) {
    const DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance();
    if (screen && screen->PauseGamePanelShown)
        return false;
    return engine.FindFirstOfType<LegacyBustedPanel>() == nullptr;
}

}  // namespace

void BuyFuelPopup::ShowPopupAgainClose() {
    if (IsClosing())
        return;
    OnSuccessfullClose();
    Close();
}

void BuyFuelPopup::OnStart() {
    zx::Engine& engine = gameObject().engine();
    if (TitlePopup)
        TitlePopup->text = Fuel::Cannisters() == 0 ? kNoFuelTitle : kNeedFuelTitle;

    // No rewarded video is offered yet.
    if (WatchAnAddForACannisterButton)
        WatchAnAddForACannisterButton->interactable = false;

    const bool inDrivingScene = IsDrivingSceneActive(engine);
    if (WaitButton) {
        if (inDrivingScene && IsDrivingScreenIdle(engine)) {
            if (auto* caption = WaitButton->gameObject().GetComponentInChildren<zx::Text>())
                caption->text = kHomeText;
            WaitButton->onClick.AddListener(*this, [] {
                zx::Time::SetTimeScale(1.0f);
                zx::Time::SetFixedDeltaTime(GameManager::FixedDeltaTime());
                zx::Engine::Current().LoadScene(SceneNameOf(SceneHandle::Home));
            });
        } else {
            CloseOn(WaitButton);
        }
    }
    if (inDrivingScene)
        if (zx::Transform* parent = transform().parent())
            transform().SetSiblingIndex(parent->childCount() - 2);
}

}  // namespace Zandrix
