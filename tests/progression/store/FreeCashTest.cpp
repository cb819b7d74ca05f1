/*
 * Drives the free-cash scene as a player would and checks what a visit leaves behind. A test seeds
 * Preferences, opens the scene, taps the briefcase or the doubling button through the scene's
 * controller, then reads back coins, dates, button visibility and analytics. Time moves in two
 * separate ways: the service clock is set to T for judging the cooldown, while Seconds() runs
 * frames so that the scene's delays can elapse.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/services/LocalVideoAds.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "progression/FreecashSceneCanvasController.h"
#include "screen/RavavCanvas.h"
#include "tests/progression/store/StoreFixture.h"

namespace storetest {
namespace {

using Zandrix::FreecashSceneCanvasController;
using Zandrix::Preferences;
using Step = zx::VideoAdStep;
using Keys = Preferences::Keys;

const zx::DateTime T = *zx::DateTime::FromParts(2026, 6, 1, 10, 0);

class FreeCash : public StoreTest {
protected:
    FreecashSceneCanvasController* cash = nullptr;

    // Sets the service clock before a scene loads, so that dates written as T minus some minutes
    // have a known age and a payment's stored date can be compared with T exactly.
    FreeCash() { services().clock().Set(T); }

    /// A returning player: the first gift and its doubling done, two gifts collected, the
    /// last 10 minutes ago (3 minutes of cooldown: due), two videos watched, 2500 coins.
    void Returning() {
        Preferences::SetHasCollectedOnboardingFreecashFreebie(true);
        Preferences::SetInt(Keys::NumberOfCollectedCashGifts, 2);
        Preferences::SetDate(Keys::LAST_CASH_DATE, T.AddMinutes(-10));
        // Two watched videos put the next rewarded one at three, the count at which the
        // AdsWatched_3Ads event is expected.
        Preferences::SetAdsWatched(2);
        Preferences::SetInt(Keys::Coins, 2500);
    }
    // Call it once for each visit, after seeding: it loads the scene anew and looks the controller
    // up again, so that cash refers to the scene now running.
    void Open() {
        engine->LoadScene("freeCash");
        Frames(2);
        cash = engine->FindFirstOfType<FreecashSceneCanvasController>();
        ASSERT_NE(cash, nullptr);
    }
    bool Shown(zx::Button* b) const { return b->gameObject().activeInHierarchy(); }
    int StoredCoins() const { return Preferences::GetInt(Keys::Coins); }
    zx::LocalVideoAds& ads() { return *services().localVideoAds(); }
};

TEST_F(FreeCash, TheFirstVisitTellsTheMonologuePaysTheFirstTimeRangeAndDoublesForFree) {
    // A balance other than zero shows that the gift is added to the coins rather than replacing
    // them: a gift of 60 would give 100, then 160 after doubling.
    Preferences::SetInt(Keys::Coins, 40);
    Open();
    EXPECT_TRUE(cash->OnboardingFreecashMonologue->gameObject().activeSelf());
    ASSERT_EQ(cash->OnboardingFreecashMonologue->LineHolder->transform().children().size(), 1u);
    EXPECT_FALSE(Shown(cash->PlayButton));

    cash->BriefcaseClick();
    Seconds(1.6f);
    const int gift = cash->coinsWon;
    EXPECT_GE(gift, cash->minCoinsFirstTime);
    EXPECT_LT(gift, cash->maxCoinsFirstTime);
    EXPECT_EQ(StoredCoins(), 40 + gift);
    EXPECT_TRUE(Sent(FreecashSceneCanvasController::kFreeCashFirstTime));
    EXPECT_TRUE(Shown(cash->GetDoubleCoinsForFree));
    EXPECT_FALSE(Shown(cash->WatchVideoForDoubleCoins));
    Seconds(0.5f);
    EXPECT_FALSE(Shown(cash->PlayButton)) << "the play button comes with the free doubling";

    cash->ClickDoubleCoins();
    Seconds(1.2f);
    EXPECT_EQ(StoredCoins(), 40 + 2 * gift);
    EXPECT_EQ(cash->BriefcaseCoins->text, std::to_string(2 * gift));
    EXPECT_TRUE(Shown(cash->PlayButton));
    EXPECT_TRUE(Preferences::HasCollectedOnboardingFreecashFreebie());
    EXPECT_TRUE(Sent(FreecashSceneCanvasController::kDoubleFreeCoinsReward));
    EXPECT_EQ(Preferences::GetAdsWatched(), 0) << "no video was watched";
}

TEST_F(FreeCash, ADueVisitPaysOnceStoresTheClockAndOffersTheVideoThenPlay) {
    Returning();
    Open();
    EXPECT_FALSE(cash->OnboardingFreecashMonologue->gameObject().activeSelf());
    cash->minCoins = 100;
    cash->maxCoins = 101;
    cash->BriefcaseClick();
    cash->BriefcaseClick();  // a second tap is ignored
    // The case opens about half a second after the tap, so the video button is due near 1.5 s and
    // the checks at 1.45 s and 1.55 s sit on either side of it. Play, due near 2.25 s, is checked
    // at 2.35 s.
    Seconds(1.45f);
    EXPECT_FALSE(Shown(cash->WatchVideoForDoubleCoins)) << "not before 1 s after the opening";
    Seconds(0.1f);
    EXPECT_TRUE(Shown(cash->WatchVideoForDoubleCoins));
    EXPECT_FALSE(Shown(cash->GetDoubleCoinsForFree));
    EXPECT_FALSE(Shown(cash->PlayButton));
    Seconds(0.8f);
    EXPECT_TRUE(Shown(cash->PlayButton)) << "1.75 s after the opening";

    EXPECT_EQ(StoredCoins(), 2600);
    EXPECT_EQ(cash->Coins->text, "2600");
    EXPECT_EQ(Preferences::GetString(Keys::LAST_CASH_DATE), zx::ToIsoText(T));
    EXPECT_EQ(Preferences::GetInt(Keys::NumberOfCollectedCashGifts), 3);
    EXPECT_TRUE(Sent(FreecashSceneCanvasController::kFreeCash));
    // Sent() tells whether an event exists, not how often, so the events are counted to show that
    // the second tap added no payment.
    int payments = 0;
    for (const zx::AnalyticsEvent& e : analytics->events)
        payments += e.name == FreecashSceneCanvasController::kFreeCash ? 1 : 0;
    EXPECT_EQ(payments, 1);
}

// Only a due gift pays, and only the payment writes its date: a visit during the cooldown (a
// back step from the driving scene) or one left before the tap changes nothing.
TEST_F(FreeCash, AVisitBeforeTheGiftIsDuePaysNothingAndWritesNoDate) {
    Returning();
    const std::string last = zx::ToIsoText(T.AddMinutes(-1));
    Preferences::SetDate(Keys::LAST_CASH_DATE, T.AddMinutes(-1));
    Open();
    cash->BriefcaseClick();
    Seconds(2.5f);
    EXPECT_EQ(StoredCoins(), 2500);
    EXPECT_EQ(Preferences::GetString(Keys::LAST_CASH_DATE), last);
    EXPECT_EQ(Preferences::GetInt(Keys::NumberOfCollectedCashGifts), 2);
    EXPECT_TRUE(cash->ClosedBriefcase->activeSelf());
    EXPECT_FALSE(cash->OpenBriefcase->activeSelf());
    EXPECT_TRUE(Shown(cash->PlayButton));

    // Now the gift is due, but the visit ends without a tap; the stored date has to stay ten
    // minutes old.
    Preferences::SetDate(Keys::LAST_CASH_DATE, T.AddMinutes(-10));
    Open();
    engine->LoadScene("main");
    Frames(2);
    EXPECT_EQ(Preferences::GetString(Keys::LAST_CASH_DATE), zx::ToIsoText(T.AddMinutes(-10)))
        << "leaving before the tap keeps the gift due";
    EXPECT_EQ(StoredCoins(), 2500);
}

// The doubling video counts as watched only when it rewards; whatever it does, it is offered
// once a visit and the music comes back.
TEST_F(FreeCash, TheDoublingVideoPaysAndCountsOnlyWhenItRewards) {
    struct Row {
        const char* name;
        std::vector<Step> script;
        bool doubled;
    };
    // The success row has to stay last: Returning() resets the coins and the video count, but
    // recorded events stay from row to row, so a rewarded row placed earlier would make Sent()
    // true where a later row expects false.
    const std::vector<Row> rows = {
        {"cancel", {{Step::Kind::Closed, 0.5}}, false},
        {"failure", {{Step::Kind::ShowFailed, 0.5}}, false},
        {"success", {{Step::Kind::Rewarded, 0.5}, {Step::Kind::Closed, 0.6}}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Returning();
        Open();
        cash->BriefcaseClick();
        Seconds(2.0f);
        const int gift = cash->coinsWon;
        ASSERT_TRUE(Shown(cash->WatchVideoForDoubleCoins));
        ads().ScriptNextShow(row.script);
        cash->ClickDoubleCoins();
        EXPECT_FALSE(Shown(cash->WatchVideoForDoubleCoins)) << "hidden at the tap";
        EXPECT_FALSE(cash->MenuMusic->gameObject().activeSelf());
        Seconds(4.0f);
        // With a gift of 100 the balance ends at 2600 without the reward and at 2700 with it.
        EXPECT_EQ(StoredCoins(), 2500 + (row.doubled ? 2 : 1) * gift);
        EXPECT_EQ(Preferences::GetAdsWatched(), row.doubled ? 3 : 2);
        EXPECT_EQ(Sent(FreecashSceneCanvasController::kWatchedAdToDoubleCoins), row.doubled);
        EXPECT_EQ(Sent("AdsWatched_3Ads"), row.doubled);
        EXPECT_TRUE(cash->MenuMusic->gameObject().activeSelf()) << "the music is back";
        EXPECT_FALSE(Shown(cash->WatchVideoForDoubleCoins)) << "one doubling a visit";
    }
}

}  // namespace
}  // namespace storetest
