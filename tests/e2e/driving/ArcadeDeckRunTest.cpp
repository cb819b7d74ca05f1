// The real game headless, from a seeded store and compendium file, entered by home's arcade
// button and the car store's play: a run that ends past the second objective (6000 points) offers
// the reward cards on its end-of-run panel; the deck deals three, each tap counts down the cards
// left and moves a powerup's free time on in the compendium file; its play button opens the next
// run, whose back step returns to a deck with no card and leaves the file as it was.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "e2e/driving/DrivingGame.h"
#include "e2e/driving/PowerupSeed.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/InputScript.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/FlagsHelper.h"
#include "frame/GameManager.h"
#include "frame/Preferences.h"
#include "progression/ArcadeRewardCroupier.h"
#include "progression/JobManager.h"
#include "progression/PowerupCompendium.h"
#include "progression/RewardCard.h"
#include "road/player/VehicleController.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/LegacyBustedPanel.h"
#include "support/EngineTest.h"
#include "support/LogLines.h"

namespace {

using Zandrix::GameManager;
using Zandrix::GameplayMode;
using Zandrix::Preferences;

class ArcadeDeckRunTest : public zxtest::EngineTest {
protected:
    const zx::DateTime T = *zx::DateTime::FromParts(2026, 6, 1, 12);
    GameplayMode savedMode{};
    std::string file;

    void SetUp() override {
        savedMode = GameManager::Mode();
        zx::Services::Current().clock().Set(T);
        file = drivingtest::SeedPowerupStore(T);
        ASSERT_FALSE(file.empty());
        engine->GetSystem<zx::AudioSystem>().UseRecordingBackend();
        drivingtest::SetUpDrivingGame(*engine);
        auto* jobs = engine->Instantiate(Zandrix::ManagerTemplateNames::JobManager)
                         ->GetComponent<Zandrix::JobManager>();
        jobs->BypassRemote = true;
        Preferences::SetBool(Preferences::Keys::HasGreetedCharacterOnArcadeMode, true);
        Preferences::SetString(Preferences::Keys::InitGameFirstTime, "false");
        Preferences::SetInt(Preferences::Keys::NumberOfCollectedCashGifts, 2);
        Preferences::SetDate(Preferences::Keys::LAST_CASH_DATE, T);
        Preferences::RegisterStarsPopupShown();  // asked today: no rating popup at a run's start
        Frames(2);
        // Home's arcade button, then the store's play.
        engine->LoadScene("start");
        Seconds(1.0f);
        TapOn("ArcadeButton", 60);
        ASSERT_EQ(Scene(), "carStore");
        zx::Random::InitState(20261227u);
        TapOn("Play Button", 150);
        ASSERT_EQ(Scene(), Zandrix::kDrivingSceneName);
        drivingtest::WithoutTraffic();  // the run lasts until its points are in
        ASSERT_TRUE(Zandrix::FlagsHelper::IsSet(GameManager::Mode(), GameplayMode::Arcade));
    }
    void TearDown() override { GameManager::Mode() = savedMode; }

    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    std::string Scene() const { return engine->activeScene()->name; }
    static Zandrix::DrivingSceneCanvasController& Screen() {
        return *Zandrix::DrivingSceneCanvasController::Instance();
    }
    /// A finger's tap in the middle of an interface element, or of the object of that name.
    void TapOn(const char* name, int framesAfter) {
        zx::GameObject* o = engine->Find(name);
        ASSERT_NE(o, nullptr) << name;
        TapOn(*o, framesAfter);
    }
    void TapOn(const zx::GameObject& o, int framesAfter) {
        const zx::Rect r = o.GetComponent<zx::RectTransform>()->screenRect();
        engine->GetSystem<zx::Input>().Play(
            zx::InputScript().Tap(0, 1, {r.x + r.width / 2, r.y + r.height / 2}));
        Frames(2 + framesAfter);
    }
    void TapToStart() {
        engine->GetSystem<zx::Input>().Play(
            zx::InputScript().Tap(0, 1, drivingtest::StartAreaMiddle(*engine)));
        Frames(3);
    }
    /// Seconds of free use past the set clock over every record the file holds.
    std::optional<double> FreeSecondsInTheFile() const {
        const auto records = Zandrix::PowerupCompendium::Parse(zx::ReadFileText(file).value_or(""));
        if (!records)
            return std::nullopt;
        double seconds = 0;
        for (const auto& p : *records)
            if (T < p->infiniteChargesExpiryDate)
                seconds += p->infiniteChargesExpiryDate.SecondsSince(T);
        return seconds;
    }
    template <typename Component>
    Component* Find() {
        return engine->FindFirstOfType<Component>();
    }
};

TEST_F(ArcadeDeckRunTest, ASixThousandPointRunDealsThreeCardsAndTheBackStepDealsNone) {
    TapToStart();
    Seconds(3.0f);
    // The points of a long run, as its distance and rams pay them, through the screen's count.
    Screen().scoreUpdate(6000.0f);
    Seconds(0.5f);
    ASSERT_GE(GameManager::Score(), 6000);
    ASSERT_TRUE(drivingtest::WreckTheCar(*engine));
    // The continue offer's countdown runs out untouched.
    Zandrix::LegacyBustedPanel& panel = *Screen().LegacyBustedPanel;
    for (int i = 0; i < 30 * 60 && !panel.WinCardsStripButton->gameObject().activeInHierarchy();
         ++i)
        Frames(1);
    ASSERT_TRUE(panel.WinCardsStripButton->gameObject().activeInHierarchy())
        << "the end-of-run panel offers the reward cards";
    EXPECT_EQ(panel.SessionScore->text, std::to_string(GameManager::Score()));
    const std::optional<double> before = FreeSecondsInTheFile();
    ASSERT_TRUE(before.has_value()) << "the compendium file reads";

    TapOn(panel.WinCardsStripButton->gameObject(), 60);
    ASSERT_EQ(Scene(), "Arcade Reward Deck Win Card Scene");
    std::vector<Zandrix::RewardCard*> cards = engine->FindAllOfType<Zandrix::RewardCard>();
    ASSERT_EQ(cards.size(), 3u) << "the second objective's three cards";
    auto* deck = Find<Zandrix::ArcadeRewardCroupier>();
    ASSERT_NE(deck, nullptr);
    zx::GameObject* cardsLeft = &deck->CardsLeftText->gameObject();
    zx::GameObject* timeBonus = &deck->CardTimeBonus->gameObject();
    zx::GameObject* post = deck->PostPickingScreen.Get();
    EXPECT_FALSE(cardsLeft->activeInHierarchy());
    EXPECT_FALSE(post->activeInHierarchy());

    // The top of the pile is the card built last.
    long granted = 0;
    const char* left[] = {"2 left", "1 left", "0 left"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        TapOn(cards[static_cast<size_t>(2 - i)]->gameObject(), 0);
        ASSERT_TRUE(cardsLeft->activeInHierarchy());
        EXPECT_EQ(cardsLeft->GetComponent<zx::Text>()->text, left[i]);
        Seconds(1.5f);
        const std::string bonus = timeBonus->GetComponent<zx::Text>()->text;
        ASSERT_EQ(bonus.size(), 6u) << bonus;  // "00h10m"
        granted += std::stol(bonus.substr(0, 2)) * 60 + std::stol(bonus.substr(3, 2));
        Seconds(1.0f);
        EXPECT_EQ(post->activeInHierarchy(), i == 2);
    }
    EXPECT_GE(granted, 30);
    const std::optional<double> after = FreeSecondsInTheFile();
    ASSERT_TRUE(after.has_value());
    EXPECT_NEAR(*after - *before, granted * 60.0, 0.5)
        << "the granted kinds' expiry dates moved on in the file";
    EXPECT_EQ(zxtest::LinesStartingWith(log, "Drawn ").size(), 3u);
    EXPECT_TRUE(log.Contains("Drawn 3 cards, Player deserves 3"));

    TapOn(deck->PlayButton->gameObject(), 120);
    ASSERT_EQ(Scene(), Zandrix::kDrivingSceneName) << "the flash opens the next run";
    const std::string fileAfterDeck = zx::ReadFileText(file).value_or("");
    // Back before the first touch: the step returns to the deck, with nothing earned.
    engine->GetSystem<zx::Input>().Play(zx::InputScript().Press(0, zx::KeyCode::Escape));
    Seconds(1.0f);
    ASSERT_EQ(Scene(), "Arcade Reward Deck Win Card Scene");
    EXPECT_TRUE(engine->FindAllOfType<Zandrix::RewardCard>().empty()) << "no card";
    deck = Find<Zandrix::ArcadeRewardCroupier>();
    ASSERT_NE(deck, nullptr);
    post = deck->PostPickingScreen.Get();
    EXPECT_TRUE(post->activeInHierarchy()) << "its play button at once";
    Seconds(2.0f);
    EXPECT_EQ(zx::ReadFileText(file).value_or(""), fileAfterDeck);
    EXPECT_EQ(zxtest::LinesStartingWith(log, "Drawn ").size(), 3u);
}

}  // namespace
