// The score tables and the service component behind them, over the local games service.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/DevTools.h"
#include "engine/services/LocalGamesService.h"
#include "engine/ui/Text.h"
#include "frame/GameCenterSocial.h"
#include "frame/LeaderboardRow.h"
#include "frame/LeaderboardTable.h"
#include "tests/frame/prefs/PrefsFixture.h"

namespace {

using namespace Zandrix;

// Builds a board of players in the local games service, loads a scene with a friends and a global
// table, and reads the resulting rows back as text.
class LeaderboardTablesTest : public zxtest::PrefsTest {
protected:
    LeaderboardTablesTest() { Reset(); }

    // A fresh process with the row template and a scene holding both tables.
    void Reset() {
        // The old engine must be gone before the next is built. Assigning make_unique directly
        // would construct the new one while the old still lived.
        engine = nullptr;
        engine = std::make_unique<zx::Engine>();
        Configure("");
        RegisterDevTools(*engine);
        engine->RegisterScene("board", 0, [this] {
            for (const char* name : {"Friends", "Global"}) {
                zx::GameObject& o = engine->CreateObject(name);
                // Both branches of the conditional need one common type, so the friends table is
                // cast to the base and the global table converts to it.
                LeaderboardTable& table =
                    name[0] == 'F'
                        ? static_cast<LeaderboardTable&>(o.AddComponent<TopFriendsTable>())
                        : o.AddComponent<GlobalTable>();
                table.LeaderBoardRow = "LeaderboardRow";
            }
        });
        games().AddLeaderboard(GameCenterSocial::LeaderboardID);
    }
    // The cast to a reference throws std::bad_cast if the services hold another implementation, so
    // a wrong setup stops the test at once.
    zx::LocalGamesService& games() {
        return dynamic_cast<zx::LocalGamesService&>(services().games());
    }
    // Players P1..Pn with falling scores; the first friends of the local player.
    void Board(int players, int friends) {
        for (int i = 1; i <= players; ++i) {
            const std::string id = "P" + std::to_string(i);
            // P1 gets 990, P2 980 and so on, so a player's number is also the expected rank.
            games().PutScore(GameCenterSocial::LeaderboardID, id, 1000 - 10 * i);
            if (i <= friends)
                games().AddFriend(id);
        }
    }
    // "rank name score" of each row under a table.
    std::vector<std::string> Rows(const char* table) {
        std::vector<std::string> rows;
        for (zx::Transform* child : engine->Find(table)->transform().children()) {
            auto* row = child->gameObject().GetComponent<LeaderboardRow>();
            rows.push_back(row->Rank->text + " " + row->Name->text + " " + row->Score->text);
        }
        return rows;
    }
    // Asking for the base type finds either kind of table.
    bool Filled(const char* table) {
        return engine->Find(table)->GetComponent<LeaderboardTable>()->didUpdate;
    }
};

TEST_F(LeaderboardTablesTest, ATableFillsOnceWithAtMostFiveRows) {
    struct Case {
        int players;
        size_t rows;
    };
    for (Case c : {Case{8, 5}, Case{2, 2}, Case{0, 0}}) {
        SCOPED_TRACE(c.players);
        // Scores stay in the service and a filled table stays filled, so each case needs its own
        // engine.
        Reset();
        Board(c.players, 0);
        engine->LoadScene("board");
        Frames(2);
        // An empty board counts as filled too: the flag tells that the load was handled, not that
        // rows exist.
        EXPECT_TRUE(Filled("Global"));
        ASSERT_EQ(Rows("Global").size(), c.rows);
        if (c.rows > 0) {
            EXPECT_EQ(Rows("Global")[0], "1 P1 990");
        }
        // Later scores change nothing: a table fills once.
        games().PutScore(GameCenterSocial::LeaderboardID, "Late", 5000);
        // The small boards prove the point: a refill would give three rows instead of two, and one
        // instead of none.
        GameCenterSocial::Instance().LoadLeaderboards();
        Frames(2);
        EXPECT_EQ(Rows("Global").size(), c.rows);
    }
}

TEST_F(LeaderboardTablesTest, TablesWaitForTheirOwnLoads) {
    Board(3, 2);
    // Set before the scene loads, because the tables' scene starts the score loads.
    games().holdScoreLoads = true;
    engine->LoadScene("board");
    Frames(3);
    EXPECT_EQ(GameCenterSocial::Instance().GetFriendsLeaderBoard(), nullptr);
    EXPECT_EQ(GameCenterSocial::Instance().GetGlobalLeaderBoard(), nullptr);
    EXPECT_FALSE(Filled("Friends"));
    EXPECT_FALSE(Filled("Global"));
    games().DeliverHeldLoads();
    Frames(1);
    // P3 is on the board but is no friend, so it appears in the global table alone.
    EXPECT_EQ(Rows("Friends"), (std::vector<std::string>{"1 P1 990", "2 P2 980"}));
    EXPECT_EQ(Rows("Global").size(), 3u);

    // A failed friends load leaves that table waiting; the global one fills.
    Reset();
    Board(3, 2);
    // The flag belongs to the current engine's service, so it has to follow Reset, which would
    // discard it.
    games().friendsLoadsFail = true;
    engine->LoadScene("board");
    Frames(3);
    EXPECT_FALSE(GameCenterSocial::FriendsScoresLoaded());
    EXPECT_FALSE(Filled("Friends"));
    EXPECT_TRUE(Rows("Friends").empty());
    EXPECT_EQ(Rows("Global").size(), 3u);
}

TEST_F(LeaderboardTablesTest, TheServiceComponentEndsWithItsScene) {
    engine->LoadScene("board");
    Frames(1);
    // The reference turns false once its object is destroyed, which is how the end of the first
    // component is seen after the second load.
    zx::Ref<GameCenterSocial> first(&GameCenterSocial::Instance());
    EXPECT_EQ(first->name(), "GameCenterSocial");
    EXPECT_EQ(&GameCenterSocial::Instance(), first.Get());
    engine->LoadScene("board");
    Frames(1);
    EXPECT_FALSE(first);
    // After the reload Instance must hand out the component living in the new scene, not a
    // remembered pointer to the old one.
    EXPECT_EQ(engine->FindFirstOfType<GameCenterSocial>(), &GameCenterSocial::Instance());
    EXPECT_EQ(std::string(GameCenterSocial::LeaderboardID), "leaderboard");
}

}  // namespace
