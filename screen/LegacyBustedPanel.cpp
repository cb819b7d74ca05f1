#include "screen/LegacyBustedPanel.h"

#include "frame/GameManager.h"

namespace Zandrix {

float LegacyBustedPanel::ShareReward() {
    return GameManager::Instance().ShareAchievementReward;
}

}  // namespace Zandrix
