#include "progression/PowerupCompendium.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/PregamePowerupPanel.h"

// The driving screen's operations that the story's briefing, summary and unlocks call.
namespace Zandrix {

void DrivingSceneCanvasController::ShowPregame() {
    isPrePregame = false;
}

std::vector<std::shared_ptr<Powerup>> DrivingSceneCanvasController::GetLockedPowerups() const {
    std::vector<std::shared_ptr<Powerup>> locked;
    if (!PregamePowerupPanel || !PregamePowerupPanel->Compendium ||
        !PregamePowerupPanel->Compendium->Powerups)
        return locked;
    for (const auto& powerup : *PregamePowerupPanel->Compendium->Powerups)
        if (powerup && !powerup->IsUnlocked)
            locked.push_back(powerup);
    return locked;
}

void DrivingSceneCanvasController::ContinueTimerRanOut() {
    if (ContinuePanel)
        ContinuePanel->SetActive(false);
}

}  // namespace Zandrix
