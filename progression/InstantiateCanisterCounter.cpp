/*
 * Tests the PlayingCostsFuel flag just once, on start, so a mode change later neither adds the
 * panel nor takes it away.
 */
#include "progression/InstantiateCanisterCounter.h"

#include "frame/FlagsHelper.h"
#include "frame/GameManager.h"
#include "frame/UserInterfaceResources.h"

namespace Zandrix {

void InstantiateCanisterCounter::OnStart() {
    if (FlagsHelper::IsSet(GameManager::Mode(), GameplayMode::PlayingCostsFuel))
        UserInterfaceResources::CanisterCounterPanelTemplatePrefabLoader().Instantiate(
            &transform());
}

}  // namespace Zandrix
