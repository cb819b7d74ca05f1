#include "progression/SurvivalModeUnlockedPopup.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "frame/GameManager.h"
#include "frame/SceneHandle.h"

namespace Zandrix {

void SurvivalModeUnlockedPopup::ContinuePlayingInStoryModeButtonHandler() {
    OnClose();
    if (IsAlive())
        gameObject().SetActive(false);
}

void SurvivalModeUnlockedPopup::ChooseModeButtonHandler() {
    zx::Time::SetTimeScale(1.0f);
    zx::Time::SetFixedDeltaTime(GameManager::FixedDeltaTime());
    zx::Engine::Current().LoadScene(SceneNameOf(SceneHandle::Home));
}

void SurvivalModeUnlockedPopup::OnStart() {
    if (ContinuePlayingInStoryModeButton)
        ContinuePlayingInStoryModeButton->onClick.AddListener(
            *this, [this] { ContinuePlayingInStoryModeButtonHandler(); });
    if (ChoseModeButton)
        ChoseModeButton->onClick.AddListener(*this, [this] { ChooseModeButtonHandler(); });
}

}  // namespace Zandrix
