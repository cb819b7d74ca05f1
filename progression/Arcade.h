#pragma once

#include <string>

namespace Zandrix {

/// The arcade mode's questions about its score objectives (the tuning file's Objectives).
class Arcade {
public:
    /// The text of every objective, each on its own line, for the banner before an arcade run.
    static std::string PregameMessage();
    /// This run's score reached the first objective.
    static bool PlayerDeservesReward();
};

}  // namespace Zandrix
