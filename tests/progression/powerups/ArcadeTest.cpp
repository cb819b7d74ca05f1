// The arcade's objectives against a run's score, and the reward cards' draw.
#include <map>

#include "frame/GameManager.h"
#include "progression/Arcade.h"
#include "progression/PowerupReward.h"
#include "progression/ScoreObjective.h"
#include "tests/progression/powerups/PowerupsFixture.h"

namespace {

using Zandrix::Arcade;
using Zandrix::PowerupType;

// Checks how a run's score turns into a number of reward cards, and what a randomly drawn card may
// grant. The helpers write the game-wide objective list and score that the static Arcade functions
// work from, so a test sets these before it asks. The draw test goes another way: it loads records
// into the live compendium, seeds the engine's random source and compares how often each powerup
// kind and time bonus comes up with the expected share.
class ArcadeTest : public zxtest::PowerupsTest {
protected:
    // Keeps the objectives in the order given, without sorting, because the order decides which
    // one counts.
    void Objectives(std::vector<std::pair<int, int>> list) {
        auto& objectives = Zandrix::GameManager::Instance().Settings.Tweaks.Objectives;
        objectives.clear();
        for (auto [score, cards] : list)
            objectives.push_back(std::make_shared<Zandrix::ScoreObjective>(score, cards));
    }
    static void Score(float score) { Zandrix::GameManager::PreciseScore() = score; }
};

TEST_F(ArcadeTest, TheCardsComeFromTheLastAchievedObjectiveInListOrder) {
    // The last achieved objective in the list wins, not the highest. A score of 20000 meets 1000,
    // 10000 and 5000 in that order, so the last one gives 3 cards and not 5. Reaching a score
    // exactly is enough. The card count is no sign of a reward: at 900 it is still 1 and with no
    // objectives it is 10, while the player deserves nothing.
    struct Case {
        std::vector<std::pair<int, int>> objectives;
        float score;
        bool deserves;
        int cards;
    } cases[] = {
        {{{1000, 1}, {5000, 3}, {10000, 5}}, 900, false, 1},
        {{{1000, 1}, {5000, 3}, {10000, 5}}, 1000, true, 1},
        {{{1000, 1}, {5000, 3}, {10000, 5}}, 6000, true, 3},
        {{{1000, 1}, {5000, 3}, {10000, 5}}, 10000, true, 5},
        {{{1000, 1}, {10000, 5}, {5000, 3}}, 20000, true, 3},
        {{}, 20000, false, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.objectives.size() << " objectives, " << c.score);
        Objectives(c.objectives);
        Score(c.score);
        EXPECT_EQ(Arcade::PlayerDeservesReward(), c.deserves);
        EXPECT_EQ(Arcade::NumberOfCardsThePlayerDeserves(), c.cards);
    }
}

TEST_F(ArcadeTest, TheBannerListsEveryObjectiveOneALine) {
    Objectives({{1000, 1}, {5000, 3}});
    // The singular is used for one card, and the line break stands between the lines only, not
    // after the last.
    EXPECT_EQ(Arcade::PregameMessage(), "Score 1000 = 1 boost card\nScore 5000 = 3 boost cards");
    Objectives({});
    EXPECT_EQ(Arcade::PregameMessage(), "");
}

// Draws many cards from the engine's seeded source and counts the kinds and minutes drawn.
TEST_F(ArcadeTest, ACardGrantsAnUnlockedKindOrWithNoneUnlockedAnyKind) {
    // The draw goes over records, not kinds: two unlocked SuperBomb records and one SuperTires
    // give 2/3 and 1/3, and the locked doubler gets nothing. With no record unlocked, each of the
    // five kinds has a share of 0.2, even those without a record.
    struct Case {
        const char* what;
        std::string compendium;
        std::map<PowerupType, double> share;
    } cases[] = {
        {"a kind with two records counts twice",
         "[" + Record("SuperBombPowerup", "B", 0) + "," + Record("SuperTiresPowerup", "T", 0) +
             "," + Record("SuperBombPowerup", "B2", 0) + "," +
             Record("CoinDoublerPowerup", "D", 0, false) + "]",
         {{PowerupType::SuperBomb, 2.0 / 3}, {PowerupType::SuperTires, 1.0 / 3}}},
        {"none unlocked",
         "[" + Record("CoinDoublerPowerup", "D", 0, false) + "]",
         {{PowerupType::ShieldDeflector, 0.2},
          {PowerupType::SuperBomb, 0.2},
          {PowerupType::SuperTires, 0.2},
          {PowerupType::CoinMagnet, 0.2},
          {PowerupType::CoinDoubler, 0.2}}},
    };
    // While onboarding runs, the cache hands out the default list, so this has to come before the
    // compendium is asked for.
    Zandrix::Preferences::SetIsOnBoardingFinished(true);
    WriteBuiltIn(file, "[]");
    auto live = StartCache().PowerupCompendium();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the records inside the live object, so one cache serves both cases.
        ASSERT_TRUE(live->Deserialize(c.compendium));
        std::map<PowerupType, int> kinds;
        std::map<int, int> minutes;
        // With 3000 draws a share of 2/3 varies by a standard deviation of about 0.009, so the
        // tolerance of 0.04 leaves ample room.
        constexpr int kDraws = 3000;
        engine->random().Seed(11);
        for (int i = 0; i < kDraws; ++i) {
            auto reward =
                std::dynamic_pointer_cast<Zandrix::PowerupReward>(Arcade::GetRandomReward());
            ASSERT_TRUE(reward);
            ++kinds[reward->PowerupType];
            ++minutes[reward->TimeBonus];
            EXPECT_EQ(reward->Duration(), std::chrono::minutes(reward->TimeBonus));
        }
        // Comes before the lookups below, since indexing the map would add a missing kind with a
        // count of zero. It also catches a kind that should not have been drawn.
        ASSERT_EQ(kinds.size(), c.share.size());
        for (auto [kind, share] : c.share)
            EXPECT_NEAR(kinds[kind] / double(kDraws), share, 0.04) << static_cast<int>(kind);
        ASSERT_EQ(minutes.size(), 4u);
        for (int m : {10, 20, 30, 45})
            EXPECT_NEAR(minutes[m] / double(kDraws), 0.25, 0.04) << m;
    }
    // The same seed, the same cards: nothing is drawn from the clock.
    engine->random().Seed(5);
    auto a = std::dynamic_pointer_cast<Zandrix::PowerupReward>(Arcade::GetRandomReward());
    // The clock moves on between two draws from the same seed, so a draw that depended on the time
    // could give a different card.
    services().clock().Set(noon.AddMinutes(17));
    engine->random().Seed(5);
    auto b = std::dynamic_pointer_cast<Zandrix::PowerupReward>(Arcade::GetRandomReward());
    EXPECT_EQ(a->PowerupType, b->PowerupType);
    EXPECT_EQ(a->TimeBonus, b->TimeBonus);
}

}  // namespace
