/*
 * Runs the local games service through sign-in, score keeping, lookups and screen requests.
 * Results arrive through callbacks that fire before the call returns, so the tests read captured
 * locals straight afterwards. The persistence test writes a database in a temporary folder, closes
 * the service at the end of a scope and opens a second one over the same path. The others work on
 * ":memory:".
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/services/LocalGamesService.h"

namespace {

namespace fs = std::filesystem;

struct TempFolder {
    std::string path;
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "zx-games-XXXXXX").string();
        // mkdtemp overwrites the X characters in place, so the pattern has to be a writable local
        // string and not a temporary.
        path = ::mkdtemp(pattern.data());
    }
    ~TempFolder() { fs::remove_all(path); }
    std::string File(const std::string& name) const { return path + "/" + name; }
};

// Turns the callback form of LoadScores into a return value. The lambda captures locals by
// reference, which holds only because the service answers before LoadScores returns. A failed load
// still gives back whatever entries came with it, and success is written only when a pointer was
// passed.
std::vector<zx::ScoreEntry> Load(zx::GamesService& g, const std::string& board,
                                 zx::LeaderboardScope scope, bool* success = nullptr) {
    std::vector<zx::ScoreEntry> out;
    bool called = false;
    g.LoadScores(board, scope, [&](bool ok, const std::vector<zx::ScoreEntry>& entries) {
        called = true;
        if (success)
            *success = ok;
        out = entries;
    });
    EXPECT_TRUE(called);  // inside the call
    return out;
}

TEST(LocalGamesService, SignInSucceedsInsideTheCall) {
    zx::LocalGamesService g(":memory:");
    EXPECT_FALSE(g.isAuthenticated());
    int calls = 0;
    g.Authenticate([&](bool ok) {
        EXPECT_TRUE(ok);
        ++calls;
    });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(g.isAuthenticated());
    g.authenticateSucceeds = false;  // scripted failure
    g.Authenticate([&](bool ok) { EXPECT_FALSE(ok); });
    EXPECT_FALSE(g.isAuthenticated());
}

TEST(LocalGamesService, KeepsEachPlayersBestScoreRankedAcrossRestarts) {
    TempFolder folder;
    const std::string path = folder.File("leaderboards.db");
    {
        zx::LocalGamesService g(path);
        g.AddLeaderboard("leaderboard");
        for (int i = 1; i <= 7; ++i)
            g.PutScore("leaderboard", "rival" + std::to_string(i), i * 100);
        std::string message;
        bool ok = false;
        g.SubmitScore("leaderboard", 450, "", [&](bool s, const std::string& m) {
            ok = s;
            message = m;
        });
        EXPECT_TRUE(ok);
        g.SubmitScore("leaderboard", 200, "", nullptr);  // lower: the best stays
    }
    // The board is added again after reopening, and the scores then come from the file. Rivals
    // hold 100 to 700 and the player 450, so 700, 600 and 500 stand above it: index 3, rank 4,
    // among eight entries.
    zx::LocalGamesService g(path);
    g.AddLeaderboard("leaderboard");
    EXPECT_EQ(g.PlayerScore("leaderboard"), 450);
    auto global = Load(g, "leaderboard", zx::LeaderboardScope::Global);
    ASSERT_EQ(global.size(), 8u);
    EXPECT_EQ(global[0].rank, 1);
    EXPECT_EQ(global[0].userId, "rival7");
    EXPECT_EQ(global[0].value, 700);
    EXPECT_EQ(global[0].formattedValue, "700");
    EXPECT_EQ(global[3].userId, g.localUserId());
    EXPECT_EQ(global[3].rank, 4);
    // Nobody else is a friend on this device.
    auto friends = Load(g, "leaderboard", zx::LeaderboardScope::FriendsOnly);
    ASSERT_EQ(friends.size(), 1u);
    EXPECT_EQ(friends[0].value, 450);
    // Ranks are counted within the scope: the same 450 that is fourth globally is first among
    // friends.
    EXPECT_EQ(friends[0].rank, 1);
}

TEST(LocalGamesService, AnUnknownBoardFailsAndAnEmptyBoardLoadsEmpty) {
    zx::LocalGamesService g(":memory:");
    g.AddLeaderboard("leaderboard");
    EXPECT_FALSE(g.HasLeaderboard("CgkI0000000000"));
    bool ok = true;
    std::string message;
    g.SubmitScore("CgkI0000000000", 10, "", [&](bool s, const std::string& m) {
        ok = s;
        message = m;
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(message, "Leaderboard not found");
    // Both the unknown and the empty board give no entries, so the success flag is what tells them
    // apart. It must turn false here and true for the board that exists.
    EXPECT_TRUE(Load(g, "CgkI0000000000", zx::LeaderboardScope::Global, &ok).empty());
    EXPECT_FALSE(ok);
    EXPECT_TRUE(Load(g, "leaderboard", zx::LeaderboardScope::Global, &ok).empty());
    EXPECT_TRUE(ok);
    EXPECT_FALSE(g.PlayerScore("leaderboard").has_value());
    bool loaded = false;
    g.LoadLeaderboards([&](bool s, const std::string&) { loaded = s; });
    EXPECT_TRUE(loaded);
}

TEST(LocalGamesService, RecordsTheScreensItWouldShow) {
    zx::LocalGamesService g(":memory:");
    g.ShowLeaderboard("leaderboard");
    g.ShowAllLeaderboards();
    g.ShowMessageBox("Leader-Boards Loaded error: ", "offline");
    EXPECT_EQ(g.shownScreens, (std::vector<std::string>{"leaderboard:leaderboard", "leaderboards",
                                                        "message:Leader-Boards Loaded error: "}));
}

}  // namespace
