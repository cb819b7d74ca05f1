#pragma once

#include <memory>
#include <string>

#include "progression/Objective.h"

namespace zx {
class JsonReader;
}

namespace Zandrix {

/// The arcade objective of reaching a score in one run.
class ScoreObjective final : public Objective {
public:
    /// The name that "$type" gives this kind in content files.
    static constexpr const char* kTypeName = "ScoreObjective";

    ScoreObjective() = default;
    ScoreObjective(int score, int numberOfRewardCards) : Score(score) {
        NumberOfRewardCards = numberOfRewardCards;
    }

    /// "Score 1000 = 1 boost card", "Score 5000 = 3 boost cards".
    std::string ToString() const override;
    /// The run's score (GameManager::Score) has reached Score.
    bool IsAchieved() const override;
    /// {"Score":1000,"NumberOfRewardCards":1,"$type":"ScoreObjective"}
    void WriteJson(zx::JsonWriter& writer) const override;
    /// Builds one from the members of its object.
    static std::unique_ptr<Objective> ReadJson(zx::JsonReader& members);

    /// The score to reach.
    int Score = 0;
};

}  // namespace Zandrix
