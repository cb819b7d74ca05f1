#pragma once

#include <set>
#include <string>

#include "engine/platform/SqliteDatabase.h"
#include "engine/services/GamesService.h"

namespace zx {

/// The games service kept on this device: scores in an SQLite file, sign-in that succeeds,
/// every callback delivered inside its call. Boards must be added before scores go to them.
/// The screens it would show are recorded in shownScreens.
class LocalGamesService final : public GamesService {
public:
    /// Keeps scores in the file at path (":memory:" for none).
    explicit LocalGamesService(const std::string& path);

    /// Makes a board known (AndroidLeaderboardId, "leaderboard", ...).
    void AddLeaderboard(std::string boardId) { boards_.insert(std::move(boardId)); }
    /// Puts another player's score on a board (to fill boards in tests).
    void PutScore(std::string_view boardId, std::string_view userId, int64_t score);

    /// Whether sign-in succeeds (scripted; true by default).
    bool authenticateSucceeds = true;
    /// What the screens showed: "leaderboard:<id>", "leaderboards", "message:<title>".
    std::vector<std::string> shownScreens;

    void Authenticate(DoneCallback onDone) override;
    bool isAuthenticated() const override { return authenticated_; }
    std::string localUserId() const override { return "LocalPlayer"; }
    void LoadLeaderboards(ResultCallback onDone) override;
    bool HasLeaderboard(std::string_view boardId) const override;
    void SubmitScore(std::string_view boardId, int64_t score, std::string_view tag,
                     ResultCallback onDone) override;
    void LoadScores(std::string_view boardId, LeaderboardScope scope,
                    ScoresCallback onDone) override;
    std::optional<int64_t> PlayerScore(std::string_view boardId) const override;
    void ShowLeaderboard(std::string_view boardId) override;
    void ShowAllLeaderboards() override;
    void ShowMessageBox(std::string_view title, std::string_view text) override;

private:
    bool Put(std::string_view boardId, std::string_view userId, int64_t score);

    SqliteDatabase db_;
    SqliteStatement put_;
    SqliteStatement all_;
    mutable SqliteStatement one_;
    std::set<std::string, std::less<>> boards_;
    bool authenticated_ = false;
};

}  // namespace zx
