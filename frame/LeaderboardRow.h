#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Zandrix {

/// One line of a leaderboard table.
class LeaderboardRow : public zx::Component {
public:
    /// The player's name, score and rank (editor-set).
    zx::Ref<zx::Text> Name;
    zx::Ref<zx::Text> Score;
    zx::Ref<zx::Text> Rank;

    /// Writes the three texts.
    void setScore(const std::string& rank, const std::string& name, const std::string& score);
};

}  // namespace Zandrix
