// The game booted headless as the program boots it, from the store of a returning player
// (tutorial and first gift done, job index 15, 2500 coins, two cars, two gifts collected, the
// last 10 minutes before the set clock, two videos watched, two canisters pending), tapped
// with a finger: the free cash from home pays once and its video doubles it, a back step from
// the next run pays nothing; the win-a-car draw buys a car that the store then opens on, and
// browsing to a locked car and going back keeps the car won. Checked in the store, the
// analytics and the sounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/services/LocalVideoAds.h"
#include "engine/services/MemoryAnalytics.h"
#include "engine/services/Services.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/Preferences.h"
#include "scenes/GameSetup.h"
#include "support/EngineTest.h"
#include "support/ShippedContent.h"

namespace {

using Zandrix::Preferences;
using Keys = Preferences::Keys;
using Step = zx::VideoAdStep;

constexpr const char* kFirstCar = "zandrix.pv.001.pebble";
constexpr const char* kSecondCar = "zandrix.pv.002.dustyhatch";

class StoreVisitsTest : public zxtest::EngineTest {
protected:
    const zx::DateTime T = *zx::DateTime::FromParts(2026, 6, 1, 10, 0);

    void Boot() {
        zxtest::UseShippedContent(*engine);
        engine->GetSystem<zx::AudioSystem>().UseRecordingBackend();
        Zandrix::LaunchOptions options;
        options.headless = true;
        Zandrix::RegisterGame(*engine, options);
        Services().clock().Set(T);
        Preferences::SetBool(Keys::IsTutorialFinished, true);
        Preferences::SetHasCollectedOnboardingFreecashFreebie(true);
        Preferences::SetJobID(15);
        Preferences::SetInt(Keys::Coins, 2500);
        Preferences::SetVehicle(kFirstCar, true);
        Preferences::SetVehicle(kSecondCar, true);
        Preferences::SetString(Keys::CurrentCar, kFirstCar);
        Preferences::SetInt(Keys::NumberOfCollectedCashGifts, 2);
        Preferences::SetDate(Keys::LAST_CASH_DATE, T.AddMinutes(-10));
        Preferences::SetAdsWatched(2);
        Preferences::SetHasCollectFreeRefill(true);
        Preferences::SetCannisterRenewalDates(
            Keys::CannisterRenewalDates, {T.AddMinutes(-90), T.AddMinutes(-60), T.AddMinutes(-30),
                                          T.AddMinutes(10), T.AddMinutes(40)});
        engine->LoadScene(Zandrix::kBootSceneIndex);
        Seconds(1.0);
        ASSERT_EQ(Active(), "start");
    }
    zx::Services& Services() { return engine->GetSystem<zx::Services>(); }
    std::string Active() const { return engine->activeScene()->name; }
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
    /// A finger's tap in the middle of the active object of that name.
    void TapOn(const char* name) {
        zx::GameObject* o = engine->Find(name);
        ASSERT_NE(o, nullptr) << name;
        ASSERT_TRUE(o->activeInHierarchy()) << name;
        const zx::Rect r = o->GetComponent<zx::RectTransform>()->screenRect();
        engine->GetSystem<zx::Input>().Play(
            zx::InputScript().Tap(0, 1, {r.x + r.width / 2, r.y + r.height / 2}));
        Frames(3);
    }
    void Back() {
        engine->GetSystem<zx::Input>().Play(zx::InputScript().Press(0, zx::KeyCode::Escape));
        Frames(3);
    }
    bool Shown(const char* name) {
        zx::GameObject* o = engine->Find(name);
        return o && o->activeInHierarchy();
    }
    int Events(std::string_view name) {
        int n = 0;
        for (const auto& e : dynamic_cast<zx::MemoryAnalytics&>(Services().analytics()).events)
            n += e.name == name ? 1 : 0;
        return n;
    }
    int Coins() { return Preferences::GetInt(Keys::Coins); }
    int Plays(std::string_view clip) {
        return engine->GetSystem<zx::AudioSystem>().recording()->CountOf(clip);
    }
};

TEST_F(StoreVisitsTest, TheDueGiftPaysOnceItsVideoDoublesItAndABackStepPaysNothing) {
    Boot();
    // A look at the car store first: the back step then has a scene before the driving one.
    TapOn("StoryButton");
    ASSERT_EQ(Active(), "carStore");
    Back();
    ASSERT_EQ(Active(), "start");
    Seconds(1.0);
    ASSERT_TRUE(Shown("CollectPayment")) << "the gift is due";
    TapOn("CollectPayment");
    Seconds(2.2);  // the tip overlay
    ASSERT_EQ(Active(), "freeCash");
    EXPECT_EQ(Coins(), 2500) << "leaving home pays nothing yet";
    EXPECT_EQ(Preferences::GetString(Keys::LAST_CASH_DATE), zx::ToIsoText(T.AddMinutes(-10)));

    TapOn("Closed Briefcase");
    Seconds(2.0);
    const int gift = Coins() - 2500;
    EXPECT_GE(gift, 100);
    EXPECT_LT(gift, 250);
    EXPECT_EQ(Events("FreeCash"), 1);
    EXPECT_EQ(Preferences::GetString(Keys::LAST_CASH_DATE), zx::ToIsoText(T));
    EXPECT_EQ(Preferences::GetInt(Keys::NumberOfCollectedCashGifts), 3);

    Services().localVideoAds()->rewardedAvailable = true;
    Services().localVideoAds()->ScriptNextShow(
        {{Step::Kind::Rewarded, 0.5}, {Step::Kind::Closed, 0.6}});
    TapOn("Watch Video For Double Coins");
    EXPECT_FALSE(Shown("Watch Video For Double Coins")) << "one doubling a visit";
    Seconds(4.0);
    EXPECT_EQ(Coins(), 2500 + 2 * gift);
    EXPECT_EQ(Events("WatchedAd:ToDoubleCoins"), 1);
    EXPECT_EQ(Events("AdsWatched_3Ads"), 1);
    EXPECT_EQ(Preferences::GetAdsWatched(), 3);
    EXPECT_FALSE(engine->GetSystem<zx::AudioSystem>().paused());

    TapOn("Play Button");
    Seconds(3.0);
    ASSERT_EQ(Active(), "main");
    Back();  // before the first touch: back to the free cash
    Seconds(1.0);
    ASSERT_EQ(Active(), "freeCash");
    if (Shown("Closed Briefcase"))
        TapOn("Closed Briefcase");
    Seconds(2.5);
    EXPECT_EQ(Coins(), 2500 + 2 * gift) << "the gift was paid already";
    EXPECT_EQ(Events("FreeCash"), 1);
    EXPECT_EQ(Preferences::GetString(Keys::LAST_CASH_DATE), zx::ToIsoText(T));
    EXPECT_EQ(Preferences::GetInt(Keys::NumberOfCollectedCashGifts), 3);
}

TEST_F(StoreVisitsTest, TheDrawBuysARareCarTheStoreOpensOnAndALockedCarLeavesItCurrent) {
    Boot();
    engine->LoadScene("winacar");
    Frames(10);
    TapOn("Center Card");
    Seconds(2.0);
    const std::string won = Preferences::GetString(Keys::CurrentCar);
    EXPECT_NE(won, kFirstCar);
    EXPECT_NE(won, kSecondCar);
    EXPECT_EQ(Coins(), 500) << "a Rare car's 2000 coins";
    EXPECT_EQ(Events("UnlockNewCar:" + won), 1);
    int wonEvents = 0;
    for (const auto& e : dynamic_cast<zx::MemoryAnalytics&>(Services().analytics()).events)
        wonEvents += e.name.starts_with("WonNewCar:") ? 1 : 0;
    EXPECT_EQ(wonEvents, 1);
    EXPECT_TRUE(Preferences::GetBool(Keys::IsOnBoardingFinished));
    EXPECT_EQ(Preferences::GetString(Keys::FirstPlay_prize), "false");

    const int fanfares = Plays("Coin_Collect");
    TapOn("Store Button");
    Seconds(1.0);
    ASSERT_EQ(Active(), "carStore");
    EXPECT_EQ(Events("Entered Store scene"), 1);
    EXPECT_EQ(Plays("Coin_Collect"), fanfares + 1) << "the new-car sound";
    const std::string title = engine->Find("Car Title")->GetComponent<zx::Text>()->text;
    EXPECT_EQ(Events("WonNewCar:" + title), 1) << "it opens on the car won";

    for (int i = 0; i < 20 && !Shown("Locked Button"); ++i) {
        TapOn("Right Arrow");
        Seconds(0.8);
    }
    ASSERT_TRUE(Shown("Locked Button")) << "a car the player lacks";
    EXPECT_FALSE(Shown("Play Button"));
    TapOn("Back Button");
    Seconds(2.5);
    EXPECT_NE(Active(), "carStore");
    EXPECT_EQ(Preferences::GetString(Keys::CurrentCar), won) << "the locked car is not driven";
}

}  // namespace
