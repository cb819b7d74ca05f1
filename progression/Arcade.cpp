/*
 * Turns the tuned objective list into the pregame text, the reward decision and the card count,
 * and draws a random reward for each card. Nothing is kept between calls: the list is read from
 * the game settings each time, and each objective answers for itself whether it is achieved. Entry
 * 0 decides whether there is a reward; later entries only change the number of cards.
 */
#include "progression/Arcade.h"

#include <vector>

#include "engine/core/Random.h"
#include "frame/Cache.h"
#include "frame/GameManager.h"
#include "progression/Objective.h"
#include "progression/PowerupReward.h"

namespace Zandrix {
namespace {

const std::vector<std::shared_ptr<Objective>>& Objectives() {
    return GameManager::Instance().Settings.Tweaks.Objectives;
}

bool Achieved(const std::shared_ptr<Objective>& objective) {
    return objective && objective->IsAchieved();
}

}  // namespace

std::string Arcade::PregameMessage() {
    std::string message;
    for (const auto& objective : Objectives())
        if (objective)
            message += objective->ToString() + "\n";
    if (!message.empty())
        message.pop_back();
    return message;
}

bool Arcade::PlayerDeservesReward() {
    return !Objectives().empty() && Achieved(Objectives().front());
}

int Arcade::NumberOfCardsThePlayerDeserves() {
    const auto& objectives = Objectives();
    if (objectives.empty() || !objectives.front())
        return 10;
    // Runs from the back, so the last achieved entry wins. Stopping at 1 leaves entry 0 to the
    // fallback and keeps the unsigned index from wrapping. With entries 0 and 1 of three achieved,
    // i goes 2, 1 and entry 1's cards are returned.
    for (size_t i = objectives.size() - 1; i >= 1; --i)
        if (Achieved(objectives[i]))
            return objectives[i]->NumberOfRewardCards;
    return objectives.front()->NumberOfRewardCards;
}

std::shared_ptr<IReward> Arcade::GetRandomReward() {
    std::vector<PowerupType> candidates;
    for (const auto& powerup : Cache::Instance().PowerupCompendium()->UnlockedPowerups())
        candidates.push_back(powerup->Type());
    if (candidates.empty())
        candidates = {PowerupType::ShieldDeflector, PowerupType::SuperBomb, PowerupType::SuperTires,
                      PowerupType::CoinMagnet, PowerupType::CoinDoubler};
    const PowerupType type =
        candidates[static_cast<size_t>(zx::Random::Range(0, static_cast<int>(candidates.size())))];
    // The engine's seeded source, not the clock: a headless run repeats its cards.
    const int minutes = ArcadeConfiguration::TimeBonuses[static_cast<size_t>(
        zx::Random::Range(0, static_cast<int>(ArcadeConfiguration::TimeBonuses.size())))];
    return std::make_shared<PowerupReward>(type, minutes);
}

}  // namespace Zandrix
