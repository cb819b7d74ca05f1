// The busted screen's bookkeeping and the end-of-run panel's reveal.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/services/LocalVideoAds.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/GameManager.h"
#include "progression/CanisterCounter.h"
#include "progression/JobManager.h"
#include "progression/RewardTierUnlockedPopup.h"
#include "progression/ScoreObjective.h"
#include "road/player/PlayerFixture.h"
#include "scenes/EndOfRunInterface.h"
#include "scenes/InterfaceTemplates.h"
#include "screen/LegacyBustedPanel.h"

namespace {

using Zandrix::GameManager;
using Zandrix::GameplayMode;
using Zandrix::Preferences;

// Each test starts with the end-of-run interface built on the driving screen, arcade mode on, the
// onboarding done and a stored best of 100000. Tests then change just the value they are about,
// end a run with EndRun and step time with Seconds to watch the panel fill in.
class EndOfRunPanelTest : public playertest::PlayerFixture {
protected:
    Zandrix::LegacyBustedPanel* panel = nullptr;
    // Mode() hands out a reference to state that outlives the test, so the value found at the
    // start is kept here and put back in TearDown.
    GameplayMode savedMode{};

    void SetUp() override {
        PlayerFixture::SetUp();
        savedMode = GameManager::Mode();
        // The build sets screen->LegacyBustedPanel, so panel can be fetched only after it.
        Zandrix::BuildEndOfRunInterface(*engine, screen->gameObject(), *screen);
        screen->CoinsForAd = 50;
        screen->GamesBeforeWatchAdForCoinsIsEnabled = 3;
        panel = screen->LegacyBustedPanel.Get();
        Preferences::SetHasCollectedOnboardingFreecashFreebie(true);
        Preferences::SetIsOnBoardingFinished(true);
        // A best far above the scores played keeps the new-highscore parts hidden; a test that
        // wants them lowers this value.
        Preferences::SetInt(Preferences::Keys::BestScore, 100000);
        // A second payment was taken just now: the free cash waits its 3 minutes.
        Preferences::SetInt(Preferences::Keys::NumberOfCollectedCashGifts, 2);
        Preferences::SetDate(Preferences::Keys::LAST_CASH_DATE,
                             zx::Services::Current().clock().Now());
        // The single objective sits at 5000, between the scores the tests use: 6000 brings the
        // reward cards, while 1234 and 100 do not.
        GameManager::Instance().Settings.Tweaks.Objectives = {
            std::make_shared<Zandrix::ScoreObjective>(5000, 1)};
        GameManager::Mode() = GameplayMode::Arcade;
        Frames(1);
    }
    void TearDown() override {
        GameManager::Mode() = savedMode;
        PlayerFixture::TearDown();
    }
    zx::LocalVideoAds& ads() { return *zx::Services::Current().localVideoAds(); }
    // Time runs in steps of 0.02 s, fifty to the second. Adding a half before the cast rounds to
    // the nearest frame, so 0.3 s gives 15 frames even if the float product lands just under 15.
    void Seconds(float s) { Frames(static_cast<int>(s * 50.0f + 0.5f), 0.02f); }
    template <class T>
    static bool Shown(const zx::Ref<T>& c) {
        // A game object is asked directly, a component through the object it sits on. An empty
        // reference counts as not shown.
        if constexpr (std::is_same_v<T, zx::GameObject>)
            return c && c->activeSelf();
        else
            return c && c->gameObject().activeSelf();
    }
    static std::string Label(const zx::Ref<zx::Button>& strip) {
        return strip->GetComponentInChildren<zx::Text>(true)->text;
    }
    /// A run of the given score ends without an offer.
    void EndRun(int score) {
        // The score has to be in place before the screen opens, because the panel counts up to it.
        // Setting wasOfferdToContinue is what makes ShowContinueScreen pass over the offer and go
        // on to the busted screen.
        GameManager::PreciseScore() = static_cast<float>(score);
        Preferences::SetHasCollectedOnboardingFreecashFreebie(true);
        screen->wasOfferdToContinue = true;
        FullSpeed();
        screen->ShowContinueScreen(true);
    }
};

TEST_F(EndOfRunPanelTest, TheBustedScreenCountsTheRunAndNamesItsFirstTime) {
    // Both lists matter: a first game must report its own event names and must not also report
    // those of a later game. Has must compare whole names for this to work, since EndScreenShown
    // is the beginning of EndScreenShownFirstTime.
    struct Case {
        bool firstGame, continued;
        std::vector<const char*> sent, notSent;
    };
    // Read once before the loop and raised by one in each pass, so a run counted twice or not at
    // all fails in that pass.
    int games = Preferences::GetInt(Preferences::Keys::NumberOfGamesPlayed);
    for (const Case& c : std::vector<Case>{
             {false,
              false,
              {"AdNotWatchedForContinue", "EndScreenShown"},
              {"EndScreenShownFirstTime", "DidntUseFreeContiune"}},
             {true,
              false,
              {"DidntUseFreeContiune", "EndScreenShownFirstTime"},
              {"AdNotWatchedForContinue", "EndScreenShown"}},
             {true,
              true,
              {"EndScreenShownFirstTime"},
              {"DidntUseFreeContiune", "AdNotWatchedForContinue"}},
         }) {
        SCOPED_TRACE(std::string(c.firstGame ? "first game" : "later game") +
                     (c.continued ? ", continued" : ""));
        // Events of the previous case would otherwise satisfy or break the checks of this one.
        analytics->events.clear();
        Zandrix::DrivingSceneCanvasController::InitGameFirstTime() = c.firstGame;
        screen->didWatchAd = c.continued;
        screen->gameOver = false;
        screen->ShowBustedScreen(true);
        for (const char* name : c.sent)
            EXPECT_TRUE(analytics->Has(zx::AnalyticsKind::Design, name)) << name;
        for (const char* name : c.notSent)
            EXPECT_FALSE(analytics->Has(zx::AnalyticsKind::Design, name)) << name;
        EXPECT_EQ(Preferences::GetInt(Preferences::Keys::NumberOfGamesPlayed), ++games);
        EXPECT_EQ(screen->numberOfGamesPlayed, games);
        EXPECT_TRUE(screen->gameOver);
    }
    // The flag is static and would carry the first-game state over into later tests.
    Zandrix::DrivingSceneCanvasController::InitGameFirstTime() = false;
}

TEST_F(EndOfRunPanelTest, AnArcadeRevealCountsTheScoreUpThenShowsTheOffersAndExits) {
    // Puts the games played exactly at the threshold of 3, where the coins-for-a-video strip is
    // already expected.
    screen->numberOfGamesPlayed = screen->GamesBeforeWatchAdForCoinsIsEnabled;
    EndRun(1234);
    EXPECT_TRUE(Shown(panel->BustedScreenFilter));
    // The checks fall at 0.3 s, 1.1 s and 2.6 s after the run's end: title and coins first, then
    // the score while it is still counting, then the final score with the buttons and strips.
    Seconds(0.3f);
    EXPECT_EQ(panel->Coins->text, std::to_string(Preferences::GetCoins()));
    EXPECT_TRUE(Shown(panel->BustedTitle));
    EXPECT_FALSE(Shown(panel->SessionScore)) << "the score comes later";
    Seconds(0.8f);
    ASSERT_TRUE(Shown(panel->SessionScore));
    EXPECT_EQ(panel->Highscore->text, "100000");
    const int counted = std::stoi(panel->SessionScore->text);
    // Strict bounds on both sides show that the number is on its way: neither still at 0 nor set
    // to 1234 in one go.
    EXPECT_GT(counted, 0);
    EXPECT_LT(counted, 1234) << "counting up";
    Seconds(1.5f);
    EXPECT_EQ(panel->SessionScore->text, "1234");
    EXPECT_FALSE(Shown(panel->NewHighscoreLabel));
    for (const auto* round :
         {&panel->PlayRoundButton, &panel->SettingsRoundButton, &panel->HomeRoundButton})
        EXPECT_TRUE(Shown(*round));
    EXPECT_TRUE(Shown(panel->GasCannisterLoader));
    EXPECT_TRUE(Shown(panel->CollectYourPaymentDisabledStripButton)) << "cash just taken";
    ASSERT_TRUE(Shown(panel->WatchAdStripButton));
    // The amount is the CoinsForAd of 50 from SetUp, and the leading space belongs to the label.
    EXPECT_EQ(Label(panel->WatchAdStripButton), " Earn 50 coins");
    EXPECT_FALSE(Shown(panel->WinCardsStripButton));
}

TEST_F(EndOfRunPanelTest, TheRemainderOffersCardsAloneOrTheCarTheBragAndTheExits) {
    // The price comes from the catalogue, so the cases are written relative to it: holding price -
    // 250 coins must give the label that 250 are missing, and holding exactly the price is enough.
    const int price = catalogue->HighestUnlockedTierPrice();
    struct Case {
        const char* name;
        int score, best, coins;
        bool onboardingDone;
        bool cards, rounds, brag;
        float bragY;
        std::string carStrip, greyedCarStrip;
    };
    const std::string missing = std::to_string(250) + " Coins to Win a car";
    const std::string affordable = "Win a car for " + std::to_string(price) + " coins";
    // A score equal to the stored best counts as a new best (6000 against 6000), while 6000
    // against 100000 does not. The brag strip sits at -271 below the cards and at -451 when the
    // car strip and round buttons are up as well.
    for (const Case& c : std::vector<Case>{
             {"reward cards alone", 6000, 100000, price, true, true, false, false, 0, "", ""},
             {"cards and a new best", 6000, 6000, price, true, true, false, true, -271, "", ""},
             {"a car out of reach", 100, 100000, price - 250, true, false, true, false, 0, "",
              missing},
             {"a car for its price, a new best", 100, 100, price, true, false, true, true, -451,
              affordable, ""},
             {"before the onboarding's end", 100, 100000, price, false, false, false, false, 0,
              affordable, ""},
         }) {
        SCOPED_TRACE(c.name);
        Preferences::SetIsOnBoardingFinished(c.onboardingDone);
        Preferences::SetInt(Preferences::Keys::BestScore, c.best);
        Preferences::SetCoins(c.coins);
        // The screen keeps its own coin count beside the stored one, so both are set to the same
        // value.
        screen->coins = c.coins;
        screen->numberOfGamesPlayed = 0;
        // Whatever the previous case revealed is hidden again, as it would otherwise read as shown
        // in this one.
        for (zx::Transform* child : panel->transform().children())
            child->gameObject().SetActive(false);
        screen->LegacyBustedPanel->gameObject().SetActive(false);
        screen->gameOver = false;
        EndRun(c.score);
        Seconds(3.0f);
        EXPECT_EQ(Shown(panel->WinCardsStripButton), c.cards);
        EXPECT_EQ(Shown(panel->PlayRoundButton), c.rounds);
        EXPECT_EQ(Shown(panel->GasCannisterLoader), !c.cards);
        EXPECT_EQ(Shown(panel->ShareHighscoreStripButton), c.brag);
        if (c.brag) {
            EXPECT_FLOAT_EQ(panel->ShareHighscoreStripButton->GetComponent<zx::RectTransform>()
                                ->anchoredPosition.y,
                            c.bragY);
        }
        // The label column decides two things: whether the strip must be visible and, if so, what
        // it must say. The greyed strip below is checked the same way.
        EXPECT_EQ(Shown(panel->WinACarStripButton), !c.carStrip.empty());
        if (!c.carStrip.empty()) {
            EXPECT_EQ(Label(panel->WinACarStripButton), c.carStrip);
        }
        EXPECT_EQ(Shown(panel->WinACarDisabledStripButton), !c.greyedCarStrip.empty());
        if (!c.greyedCarStrip.empty()) {
            EXPECT_EQ(Label(panel->WinACarDisabledStripButton), c.greyedCarStrip);
        }
    }
}

TEST_F(EndOfRunPanelTest, TheRemainderAnnouncesANewRewardTierOnce) {
    // The popup is made from a registered template, so the templates must be there before the
    // reveal reaches it.
    Zandrix::RegisterInterfaceTemplates(*engine);
    screen->gameObject().AddComponent<zx::Canvas>();
    Preferences::SetJobID(15);
    Zandrix::JobManager& jobs = Zandrix::JobManager::Instance();
    // Without this precondition the later check that no new tier is left would pass even if the
    // panel had announced nothing.
    ASSERT_TRUE(jobs.HasUnlockedNewRewardTier());
    EndRun(100);
    Seconds(3.0f);
    const auto* popup = engine->FindFirstOfType<Zandrix::RewardTierUnlockedPopup>();
    EXPECT_FALSE(jobs.HasUnlockedNewRewardTier()) << "registered";
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsActive()) << "shown";
}

TEST_F(EndOfRunPanelTest, AStoryRevealShowsNoScore) {
    GameManager::Mode() = GameplayMode::StoryMode;
    EndRun(700);
    Seconds(3.0f);
    // Story mode leaves out the score step but must still reach the steps behind it, which the
    // loader below proves.
    EXPECT_FALSE(Shown(panel->SessionScore));
    EXPECT_FALSE(Shown(panel->HighscoreLabel));
    EXPECT_TRUE(Shown(panel->GasCannisterLoader)) << "the remainder ran";
}

TEST_F(EndOfRunPanelTest, TheRevealShowsTheCanisterCounterWhenRunsCostFuel) {
    Zandrix::RegisterInterfaceTemplates(*engine);
    // The mode is a set of flags, so a story run can carry the fuel cost as a second bit.
    GameManager::Mode() = GameplayMode::StoryMode | GameplayMode::PlayingCostsFuel;
    EndRun(700);
    Seconds(3.0f);
    ASSERT_TRUE(Shown(panel->GasCannisterLoader));
    EXPECT_NE(panel->GasCannisterLoader->GetComponentInChildren<Zandrix::CanisterCounter>(),
              nullptr);
}

TEST_F(EndOfRunPanelTest, APauseStopsTheRevealAndTheReturnGoesOnFromItsStep) {
    EndRun(300);
    // At 0.3 s the title is up and the score is not, so the pause falls between two steps. The 3 s
    // that follow would be enough for a whole reveal if it were still running.
    Seconds(0.3f);
    panel->OnAppPause(true);
    Seconds(3.0f);
    EXPECT_FALSE(Shown(panel->SessionScore)) << "stopped";
    panel->OnAppPause(false);
    Seconds(3.0f);
    // The full score and the loader together show that the reveal resumed and ran to its end.
    EXPECT_EQ(panel->SessionScore->text, "300");
    EXPECT_TRUE(Shown(panel->GasCannisterLoader));
}

}  // namespace
