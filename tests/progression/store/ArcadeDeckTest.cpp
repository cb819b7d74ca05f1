// The arcade reward deck: the cards an arcade run earned, each pick granting free powerup time.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/platform/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/Cache.h"
#include "progression/ArcadeRewardCroupier.h"
#include "progression/RewardCard.h"
#include "progression/ScoreObjective.h"
#include "tests/progression/store/StoreFixture.h"

namespace storetest {
namespace {

using Zandrix::ArcadeRewardCroupier;

class ArcadeDeck : public StoreTest {
protected:
    ArcadeRewardCroupier* deck = nullptr;

    ArcadeDeck() {
        // The shipped compendium, every kind locked: a card may grant any of them.
        WriteBuiltIn("powerup-compendium.json",
                     *zx::ReadFileText(ZANDRIX_CONTENT_DIR "/powerup-compendium.json"));
        auto& objectives = Zandrix::GameManager::Instance().Settings.Tweaks.Objectives;
        objectives = {std::make_shared<Zandrix::ScoreObjective>(1000, 1),
                      std::make_shared<Zandrix::ScoreObjective>(5000, 3),
                      std::make_shared<Zandrix::ScoreObjective>(10000, 0)};
    }
    void Open(float score) {
        Zandrix::GameManager::PreciseScore() = score;
        engine->LoadScene("Arcade Reward Deck Win Card Scene");
        Frames(2);
        deck = engine->FindFirstOfType<ArcadeRewardCroupier>();
        ASSERT_NE(deck, nullptr);
    }
    bool PostPickingShown() const { return deck->PostPickingScreen->activeInHierarchy(); }
    std::string Left() const {
        return deck->CardsLeftText->gameObject().activeInHierarchy() ? deck->CardsLeftText->text
                                                                     : "(hidden)";
    }
    /// Minutes of free use over every powerup record.
    static long FreeMinutes() {
        long minutes = 0;
        for (const auto& p : *Zandrix::Cache::Instance().PowerupCompendium()->Powerups)
            if (p->HasInfiniteCharges())
                minutes += static_cast<long>(
                    std::chrono::round<std::chrono::minutes>(p->GetTimeLeftTillExpiryDate())
                        .count());
        return minutes;
    }
};

// A 6000-point run: three cards, picked from the top of the pile one after another.
TEST_F(ArcadeDeck, EachPickGrantsItsTimeAndCountsDownTheCardsLeft) {
    Open(6000);
    ASSERT_EQ(deck->cards.size(), 3u);
    EXPECT_EQ(Left(), "(hidden)");
    EXPECT_FALSE(PostPickingShown());
    EXPECT_EQ(FreeMinutes(), 0);
    long granted = 0;
    const char* left[] = {"2 left", "1 left", "0 left"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Zandrix::RewardCard& top = *deck->cards[2 - i];
        top.OnTap();
        EXPECT_EQ(Left(), left[i]);
        Seconds(0.7f);  // turned, waiting to leave: a tap on it is no new pick
        top.OnTap();
        EXPECT_EQ(deck->numberOfCardsDrawn, i + 1);
        EXPECT_FALSE(PostPickingShown());
        Seconds(0.8f);  // 1.5 s: the time bonus shows
        const std::string bonus = deck->CardTimeBonus->text;
        ASSERT_EQ(bonus.size(), 6u) << bonus;
        granted += std::stol(bonus.substr(0, 2)) * 60 + std::stol(bonus.substr(3, 2));
        EXPECT_EQ(FreeMinutes(), granted);
        EXPECT_EQ(PostPickingShown(), i == 2);
        Seconds(1.0f);
        EXPECT_EQ(deck->CardTimeBonus->text.empty(), i < 2) << "cleared while cards remain";
        EXPECT_EQ(top.gameObject().activeInHierarchy(), i == 2) << "the last card stays";
    }
    deck->PlayButton->onClick.Invoke();
    Seconds(1.0f);
    EXPECT_EQ(ActiveScene(), "main");
}

// The deck wins no car: owning every one takes nothing from it.
TEST_F(ArcadeDeck, APlayerWhoOwnsEveryCarStillGetsTheCards) {
    for (const auto& car : catalogue->PlayableVehicles)
        Own(&car);
    Open(6000);
    ASSERT_EQ(deck->cards.size(), 3u);
    deck->cards.back()->OnTap();
    EXPECT_EQ(Left(), "2 left");
    Seconds(1.5f);
    EXPECT_GT(FreeMinutes(), 0);
}

// A visit with nothing earned shows its way out at once and deals nothing.
TEST_F(ArcadeDeck, ADeckOfNoCardsShowsItsPlayButtonAtOnce) {
    struct Row {
        const char* what;
        float score;
    } rows[] = {{"a back step from the next run", 0}, {"an objective of no cards", 10000}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Open(row.score);
        EXPECT_TRUE(deck->cards.empty());
        EXPECT_EQ(engine->FindFirstOfType<Zandrix::RewardCard>(), nullptr);
        EXPECT_TRUE(PostPickingShown());
    }
    EXPECT_EQ(FreeMinutes(), 0);
}

}  // namespace
}  // namespace storetest
