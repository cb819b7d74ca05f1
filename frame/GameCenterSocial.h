#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "frame/Leaderboard.h"

namespace Zandrix {

/// The game's side of the platform leaderboards: the best-score board's friends and global
/// scores for the in-game tables, and the score report. A scene component made on demand by
/// Instance; it ends with its scene.
class GameCenterSocial : public zx::Component {
public:
    /// The leaderboard of best scores under its shared name.
    static constexpr const char* LeaderboardID = "leaderboard";

    /// The global board: LeaderboardID, every player.
    Leaderboard GlobalLeaderboard;
    /// The friends board: LeaderboardID, friends only.
    Leaderboard FriendsLeaderboard;

    /// The last friends-score load reported success (process-wide, never reset).
    static bool& FriendsScoresLoaded();
    /// The last global-score load reported success (process-wide, never reset).
    static bool& GlobalScoresLoaded();

    /// The component made here; when there is none, or it went with its scene, a new object
    /// "GameCenterSocial" in the active scene carrying a new one. A copy placed in a scene by
    /// hand is not registered.
    static GameCenterSocial& Instance();

    /// Loads the friends board's scores, then the global board's; each completion stores its
    /// success in its flag. Needs no signed-in player.
    void LoadLeaderboards();
    /// Does nothing.
    static void AuthenticateToGameCenter(const std::function<void()>& /*onSuccess*/) {}
    /// Submits the score to the Android games service under LeaderboardID, with an empty tag,
    /// ignoring the outcome. Nothing on other platforms.
    static void ReportScore(int64_t score);
    /// The friends board's entries once loaded with success; else null.
    const std::vector<zx::ScoreEntry>* GetFriendsLeaderBoard() const;
    /// The global board's entries once loaded with success; else null.
    const std::vector<zx::ScoreEntry>* GetGlobalLeaderBoard() const;

    /// Sets up both queries and loads them.
    void OnCreate() override;
};

}  // namespace Zandrix
