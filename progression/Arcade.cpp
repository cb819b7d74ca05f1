#include "progression/Arcade.h"

#include "frame/GameManager.h"
#include "progression/Objective.h"

namespace Zandrix {

std::string Arcade::PregameMessage() {
    std::string message;
    for (const auto& objective : GameManager::Instance().Settings.Tweaks.Objectives)
        if (objective)
            message += objective->ToString() + "\n";
    if (!message.empty())
        message.pop_back();
    return message;
}

bool Arcade::PlayerDeservesReward() {
    const auto& objectives = GameManager::Instance().Settings.Tweaks.Objectives;
    return !objectives.empty() && objectives.front() && objectives.front()->IsAchieved();
}

}  // namespace Zandrix
