#pragma once

namespace Zandrix {

/// The best-score leaderboard's identifier on the Android games service (configuration).
inline constexpr const char* AndroidLeaderboardId = "ZandrixBestScore";
/// The context value sent with a score to the iOS game center.
inline constexpr const char* kGameCenterScoreContext = "17";

}  // namespace Zandrix
