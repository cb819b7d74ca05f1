/*
 * Copies rank, name and score into their text elements, skipping any that is not set.
 */
#include "frame/LeaderboardRow.h"

namespace Zandrix {

void LeaderboardRow::setScore(const std::string& rank, const std::string& name,
                              const std::string& score) {
    if (Rank)
        Rank->text = rank;
    if (Name)
        Name->text = name;
    if (Score)
        Score->text = score;
}

}  // namespace Zandrix
