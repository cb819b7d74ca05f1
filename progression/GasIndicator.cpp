/*
 * Hides its object when the mode lacks the fuel flag, tested once at start.
 */
#include "progression/GasIndicator.h"

#include "frame/FlagsHelper.h"
#include "frame/GameManager.h"

namespace Zandrix {

void GasIndicator::OnStart() {
    if (!FlagsHelper::IsSet(GameManager::Mode(), GameplayMode::PlayingCostsFuel))
        gameObject().SetActive(false);
}

}  // namespace Zandrix
