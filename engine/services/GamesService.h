#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zx {

/// One line of a leaderboard.
struct ScoreEntry {
    int rank = 0;                ///< 1 for the best
    std::string userId;          ///< the player's id on the service
    std::string formattedValue;  ///< the score as the service shows it
    int64_t value = 0;           ///< the score
};

/// Which players a score query covers.
enum class LeaderboardScope { Global, FriendsOnly };

/// Which scores a query covers by when they were set.
enum class LeaderboardTimeScope { Today, Week, AllTime };

/// A player's public profile.
struct UserProfile {
    std::string id;        ///< the player's id on the service
    std::string userName;  ///< the name the service shows
};

/// The platform's games service: sign-in and leaderboards. Callbacks run on the main thread,
/// at times inside the call that asked for them.
class GamesService {
public:
    using DoneCallback = std::function<void(bool success)>;
    /// success and the service's message.
    using ResultCallback = std::function<void(bool success, const std::string& message)>;
    using ScoresCallback =
        std::function<void(bool success, const std::vector<ScoreEntry>& entries)>;
    using ProfilesCallback = std::function<void(const std::vector<UserProfile>& profiles)>;
    /// success and the number of achievements.
    using AchievementsCallback = std::function<void(bool success, int count)>;

    virtual ~GamesService() = default;

    /// Configures the platform's client before its sign-in: whether it asks for a server
    /// authorisation code (refreshed at each sign-in with forceRefresh) and an identity token.
    virtual void Configure(bool /*requestServerAuthCode*/, bool /*forceRefresh*/,
                           bool /*requestIdToken*/) {}
    /// Initialises the configured client.
    virtual void Initialize() {}
    /// Makes the client the platform's games service.
    virtual void Activate() {}

    /// Signs the local player in; onDone gets the outcome.
    virtual void Authenticate(DoneCallback onDone) = 0;
    virtual bool isAuthenticated() const = 0;
    /// The local player's id on the service.
    virtual std::string localUserId() const = 0;

    /// Loads the list of leaderboards; onDone gets success and a message.
    virtual void LoadLeaderboards(ResultCallback onDone) = 0;
    /// Whether a leaderboard of this id exists.
    virtual bool HasLeaderboard(std::string_view boardId) const = 0;
    /// Submits a score (the service keeps each player's best); onDone gets success and a
    /// message. A null callback is allowed.
    virtual void SubmitScore(std::string_view boardId, int64_t score, std::string_view tag,
                             ResultCallback onDone) = 0;
    /// Loads a board's scores, best first.
    virtual void LoadScores(std::string_view boardId, LeaderboardScope scope,
                            ScoresCallback onDone) = 0;
    /// Loads a board's scores of one time scope, best first; by default the all-time query.
    virtual void LoadScopedScores(std::string_view boardId, LeaderboardScope scope,
                                  LeaderboardTimeScope /*time*/, ScoresCallback onDone) {
        LoadScores(boardId, scope, std::move(onDone));
    }
    /// Loads the profiles of these players (those the service knows); by default none.
    virtual void LoadUsers(const std::vector<std::string>& /*userIds*/, ProfilesCallback onDone) {
        if (onDone)
            onDone({});
    }
    /// Loads the game's achievements; by default none.
    virtual void LoadAchievements(AchievementsCallback onDone) {
        if (onDone)
            onDone(true, 0);
    }
    /// The local player's all-time score on a board, when there is one.
    virtual std::optional<int64_t> PlayerScore(std::string_view boardId) const = 0;

    /// Shows one board's screen.
    virtual void ShowLeaderboard(std::string_view boardId) = 0;
    /// Shows the screen of all boards.
    virtual void ShowAllLeaderboards() = 0;
    /// Shows a native message box.
    virtual void ShowMessageBox(std::string_view title, std::string_view text) = 0;
    /// Shows the engine's generic leaderboard screen; by default nothing.
    virtual void ShowLeaderboardUI() {}
    /// Shows the iOS game center's screen of one board and time scope; by default nothing.
    virtual void ShowGameCenterLeaderboard(std::string_view /*boardId*/,
                                           LeaderboardTimeScope /*time*/) {}
    /// Shows the achievements screen; by default nothing.
    virtual void ShowAchievementsUI() {}
};

}  // namespace zx
