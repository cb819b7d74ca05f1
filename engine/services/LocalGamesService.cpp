/*
 * Answers leaderboard, sign-in and profile calls from local state: scores live in an SQLite table,
 * while boards, friends and names live in memory. The constructor prepares three statements that
 * later calls bind and run again. Submissions and score loads first check boards_, so scores
 * already in the file stay out of reach of those calls until their board is added in this process.
 * The public flags decide which calls fail, and the Show methods only record what was asked for,
 * plus a log line for message boxes.
 */
#include "engine/services/LocalGamesService.h"

#include "engine/core/Log.h"

namespace zx {
namespace {

// The primary key allows one row per player and board, and it is also the conflict target that the
// insert in the constructor relies on. IF NOT EXISTS lets a file from an earlier run be opened
// again with its scores.
constexpr std::string_view kSchema =
    "CREATE TABLE IF NOT EXISTS scores (board TEXT NOT NULL, user TEXT NOT NULL, "
    "score INTEGER NOT NULL, PRIMARY KEY (board, user)) WITHOUT ROWID;";

}  // namespace

LocalGamesService::LocalGamesService(const std::string& path) {
    // The database is opened with its schema before any statement is made, because SQLite looks up
    // table names when it prepares a statement.
    db_.Open(path, kSchema, "Leaderboards");
    // An insert that meets an existing row keeps the higher score: with 50 stored, 30 leaves 50
    // and 70 replaces it.
    put_ = SqliteStatement(db_,
                           "INSERT INTO scores (board, user, score) VALUES (?1, ?2, ?3) "
                           "ON CONFLICT (board, user) DO UPDATE SET score = "
                           "max(score, excluded.score)");
    all_ = SqliteStatement(
        db_, "SELECT user, score FROM scores WHERE board = ?1 ORDER BY score DESC, user ASC");
    one_ = SqliteStatement(db_, "SELECT score FROM scores WHERE board = ?1 AND user = ?2");
}

// Does not look at boards_ itself: SubmitScore checks the board first, and PutScore adds it.
bool LocalGamesService::Put(std::string_view boardId, std::string_view userId, int64_t score) {
    put_.Bind(1, boardId);
    put_.Bind(2, userId);
    put_.Bind(3, score);
    return put_.Run("Leaderboards write");
}

void LocalGamesService::PutScore(std::string_view boardId, std::string_view userId, int64_t score) {
    AddLeaderboard(std::string(boardId));
    Put(boardId, userId, score);
}

void LocalGamesService::PutProfile(std::string userId, std::string userName) {
    profiles_[std::move(userId)] = std::move(userName);
}

void LocalGamesService::Configure(bool requestServerAuthCode, bool forceRefresh,
                                  bool requestIdToken) {
    // Configure(true, false, true) is recorded as "configure:1,0,1".
    auto bit = [](bool b) { return b ? "1" : "0"; };
    setUpCalls.push_back(std::string("configure:") + bit(requestServerAuthCode) + "," +
                         bit(forceRefresh) + "," + bit(requestIdToken));
}

void LocalGamesService::Authenticate(DoneCallback onDone) {
    // The state is set before the callback runs, so isAuthenticated() already gives the new answer
    // there. A failed attempt also ends an earlier sign-in.
    authenticated_ = authenticateSucceeds && !offline;
    if (onDone)
        onDone(authenticated_);
}

void LocalGamesService::LoadLeaderboards(ResultCallback onDone) {
    if (onDone)
        onDone(!offline, offline ? "No connection" : "Leaderboards loaded");
}

bool LocalGamesService::HasLeaderboard(std::string_view boardId) const {
    // The set compares with std::less<>, so the lookup takes the view without building a string.
    return boards_.find(boardId) != boards_.end();
}

void LocalGamesService::SubmitScore(std::string_view boardId, int64_t score,
                                    std::string_view /*tag*/, ResultCallback onDone) {
    if (offline) {
        if (onDone)
            onDone(false, "No connection");
        return;
    }
    // An unknown board stops at the first test, so nothing is written for it. Being signed in is
    // not a condition here.
    bool ok = HasLeaderboard(boardId) && Put(boardId, localUserId(), score);
    if (onDone)
        onDone(ok, ok ? "Score submitted" : "Leaderboard not found");
}

void LocalGamesService::LoadScores(std::string_view boardId, LeaderboardScope scope,
                                   ScoresCallback onDone) {
    LoadScopedScores(boardId, scope, LeaderboardTimeScope::AllTime, std::move(onDone));
}

void LocalGamesService::LoadScopedScores(std::string_view boardId, LeaderboardScope scope,
                                         LeaderboardTimeScope time, ScoresCallback onDone) {
    // Recorded before any check, so a load that fails still updates it.
    lastTimeScope = time;
    std::vector<ScoreEntry> entries;
    bool ok = !offline && HasLeaderboard(boardId) &&
              !(scope == LeaderboardScope::FriendsOnly && friendsLoadsFail);
    if (ok) {
        // The local player is compared by id, so friends boards include that player without an
        // entry in friends_.
        const std::string self = localUserId();
        all_.Bind(1, boardId);
        while (all_.StepRow()) {
            std::string user = all_.Text(0);
            if (scope == LeaderboardScope::FriendsOnly && user != self && !friends_.contains(user))
                continue;
            int64_t value = all_.Int(1);
            // The rank is the number of entries kept so far plus one, so friends boards rank only
            // among themselves. With a stranger at 90, a friend at 70 and the local player at 50,
            // the friend gets rank 1 and the player rank 2. Equal scores get different ranks, in
            // order of user id.
            entries.push_back(
                {static_cast<int>(entries.size()) + 1, user, std::to_string(value), value});
        }
        // The statement is shared by all loads, and SQLite needs it reset before it takes new
        // bindings.
        all_.Reset();
    }
    if (!onDone)
        return;
    if (holdScoreLoads) {
        // The answer owns its callback and entries, so it reports the scores as they were when the
        // load was asked for, even if others are put on the board before delivery.
        heldLoads_.push_back([onDone = std::move(onDone), ok, entries = std::move(entries)] {
            onDone(ok, entries);
        });
        return;
    }
    onDone(ok, entries);
}

void LocalGamesService::DeliverHeldLoads() {
    // An answer may ask for another load.
    std::vector<std::function<void()>> due = std::move(heldLoads_);
    // The list is emptied before the answers run, so a load held by one of them waits for the next
    // delivery and does not change the vector being walked.
    heldLoads_.clear();
    for (auto& answer : due)
        answer();
}

// Gives one profile per requested id, in the same order and with repeats kept. Offline, the
// callback still runs, with an empty list.
void LocalGamesService::LoadUsers(const std::vector<std::string>& userIds,
                                  ProfilesCallback onDone) {
    std::vector<UserProfile> profiles;
    if (!offline) {
        for (const std::string& id : userIds) {
            auto named = profiles_.find(id);
            profiles.push_back({id, named != profiles_.end() ? named->second : id});
        }
    }
    if (onDone)
        onDone(profiles);
}

void LocalGamesService::LoadAchievements(AchievementsCallback onDone) {
    // The game has no achievements.
    if (onDone)
        onDone(!offline, 0);
}

// Reads the table directly, whatever boards_ and offline say. No value means the player has no row
// on the board, which differs from a stored score of 0.
std::optional<int64_t> LocalGamesService::PlayerScore(std::string_view boardId) const {
    one_.Bind(1, boardId);
    one_.Bind(2, localUserId());
    std::optional<int64_t> score;
    if (one_.StepRow())
        score = one_.Int(0);
    // The key allows at most one row, so a single step is enough; the reset then releases that row
    // and readies the statement for the next call.
    one_.Reset();
    return score;
}

void LocalGamesService::ShowLeaderboard(std::string_view boardId) {
    shownScreens.push_back("leaderboard:" + std::string(boardId));
}

void LocalGamesService::ShowAllLeaderboards() {
    shownScreens.push_back("leaderboards");
}

void LocalGamesService::ShowMessageBox(std::string_view title, std::string_view text) {
    shownScreens.push_back("message:" + std::string(title));
    Log::Info(std::string(title) + std::string(text));
}

}  // namespace zx

namespace zx {

void LocalGamesService::ShowLeaderboardUI() {
    shownScreens.push_back("leaderboard-ui");
}

void LocalGamesService::ShowGameCenterLeaderboard(std::string_view boardId,
                                                  LeaderboardTimeScope time) {
    // A scope other than Today or Week is recorded as "alltime"; board "main" with Week gives
    // "gamecenter:main:week".
    const char* scope = time == LeaderboardTimeScope::Today  ? "today"
                        : time == LeaderboardTimeScope::Week ? "week"
                                                             : "alltime";
    shownScreens.push_back("gamecenter:" + std::string(boardId) + ":" + scope);
}

void LocalGamesService::ShowAchievementsUI() {
    shownScreens.push_back("achievements");
}

}  // namespace zx
