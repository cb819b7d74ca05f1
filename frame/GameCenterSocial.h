#pragma once

#include <cstdint>

namespace Zandrix {

/// The game's side of the platform leaderboards. Only its score report is needed by the run's
/// end so far; the score tables come with the leaderboard screens.
class GameCenterSocial {
public:
    /// The leaderboard of best scores under its shared name.
    static constexpr const char* LeaderboardID = "leaderboard";

    /// Submits the score to the Android games service under LeaderboardID, with an empty tag,
    /// ignoring the outcome. Nothing on other platforms.
    static void ReportScore(int64_t score);
};

}  // namespace Zandrix
