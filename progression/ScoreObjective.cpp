/*
 * Checks the run's score against a target and carries the objective to and from JSON. WriteJson
 * and ReadJson must use the same member names, or a stored objective loses its values.
 */
#include "progression/ScoreObjective.h"

#include "engine/platform/JsonReader.h"
#include "engine/platform/JsonWriter.h"
#include "frame/GameManager.h"

namespace Zandrix {

std::string ScoreObjective::ToString() const {
    // Zero cards also takes the singular, as the test is for fewer than two.
    return "Score " + std::to_string(Score) + " = " + std::to_string(NumberOfRewardCards) +
           " boost " + (NumberOfRewardCards < 2 ? "card" : "cards");
}

bool ScoreObjective::IsAchieved() const {
    // Reaching the target exactly is enough: 1000 points achieve a Score of 1000.
    return GameManager::Score() >= Score;
}

void ScoreObjective::WriteJson(zx::JsonWriter& writer) const {
    writer.BeginObject()
        .Member("Score", Score)
        .Member("NumberOfRewardCards", NumberOfRewardCards)
        .Member("$type", kTypeName)
        .EndObject();
}

std::unique_ptr<Objective> ScoreObjective::ReadJson(zx::JsonReader& members) {
    auto objective = std::make_unique<ScoreObjective>();
    members.Read("Score", objective->Score);
    members.Read("NumberOfRewardCards", objective->NumberOfRewardCards);
    return objective;
}

}  // namespace Zandrix
