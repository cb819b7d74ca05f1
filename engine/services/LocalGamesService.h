#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/SqliteDatabase.h"
#include "engine/services/GamesService.h"

namespace zx {

/// The games service kept on this device: scores in an SQLite file, sign-in that succeeds,
/// every callback delivered inside its call (score loads may be held back to come later).
/// Boards must be added before scores go to them. It keeps each player's best only, so every
/// time scope serves the same scores. The screens it would show are recorded in shownScreens.
class LocalGamesService final : public GamesService {
public:
    /// Keeps scores in the file at path (":memory:" for none).
    explicit LocalGamesService(const std::string& path);

    /// Makes a board known (AndroidLeaderboardId, "leaderboard", ...).
    void AddLeaderboard(std::string boardId) { boards_.insert(std::move(boardId)); }
    /// Puts another player's score on a board (to fill boards in tests).
    void PutScore(std::string_view boardId, std::string_view userId, int64_t score);

    /// Makes a player a friend of the local player (friends boards hold them and the player).
    void AddFriend(std::string userId) { friends_.insert(std::move(userId)); }
    /// Gives a player a user name (the id serves until then).
    void PutProfile(std::string userId, std::string userName);

    /// Whether sign-in succeeds (scripted; true by default).
    bool authenticateSucceeds = true;
    /// No connection: sign-in, loads and submissions fail.
    bool offline = false;
    /// Friends-only score loads fail (scripted).
    bool friendsLoadsFail = false;
    /// Score loads wait for DeliverHeldLoads instead of answering inside the call.
    bool holdScoreLoads = false;
    /// Answers the held score loads, in the order they were asked.
    void DeliverHeldLoads();
    /// The time scope of the last score query.
    LeaderboardTimeScope lastTimeScope = LeaderboardTimeScope::AllTime;
    /// What the screens showed: "leaderboard:<id>", "leaderboards", "message:<title>".
    std::vector<std::string> shownScreens;
    /// The client's set-up calls, in order: "configure:<auth code>,<refresh>,<id token>" (each
    /// 0 or 1), "initialize", "activate".
    std::vector<std::string> setUpCalls;

    void Configure(bool requestServerAuthCode, bool forceRefresh, bool requestIdToken) override;
    void Initialize() override { setUpCalls.push_back("initialize"); }
    void Activate() override { setUpCalls.push_back("activate"); }

    void Authenticate(DoneCallback onDone) override;
    bool isAuthenticated() const override { return authenticated_; }
    std::string localUserId() const override { return "LocalPlayer"; }
    void LoadLeaderboards(ResultCallback onDone) override;
    bool HasLeaderboard(std::string_view boardId) const override;
    void SubmitScore(std::string_view boardId, int64_t score, std::string_view tag,
                     ResultCallback onDone) override;
    void LoadScores(std::string_view boardId, LeaderboardScope scope,
                    ScoresCallback onDone) override;
    void LoadScopedScores(std::string_view boardId, LeaderboardScope scope,
                          LeaderboardTimeScope time, ScoresCallback onDone) override;
    void LoadUsers(const std::vector<std::string>& userIds, ProfilesCallback onDone) override;
    void LoadAchievements(AchievementsCallback onDone) override;
    std::optional<int64_t> PlayerScore(std::string_view boardId) const override;
    void ShowLeaderboard(std::string_view boardId) override;
    void ShowAllLeaderboards() override;
    void ShowMessageBox(std::string_view title, std::string_view text) override;
    void ShowLeaderboardUI() override;
    void ShowGameCenterLeaderboard(std::string_view boardId, LeaderboardTimeScope time) override;
    void ShowAchievementsUI() override;

private:
    bool Put(std::string_view boardId, std::string_view userId, int64_t score);

    SqliteDatabase db_;
    SqliteStatement put_;
    SqliteStatement all_;
    mutable SqliteStatement one_;
    std::set<std::string, std::less<>> boards_;
    std::set<std::string, std::less<>> friends_;
    std::map<std::string, std::string, std::less<>> profiles_;
    std::vector<std::function<void()>> heldLoads_;
    bool authenticated_ = false;
};

}  // namespace zx
